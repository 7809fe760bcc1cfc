// SPDX-License-Identifier: GPL-3.0-or-later
// The document loop: prints one document line by line, with the progress line, blank-line
// batching and a page end at every form feed.
#pragma once

#include <string_view>

namespace glypho {

/// Prints one document: a named file, or (empty name) standard input or the host line list.
/// Ends the run with status 2 when a named file cannot be opened.
void printDocument(std::string_view name);

}  // namespace glypho
