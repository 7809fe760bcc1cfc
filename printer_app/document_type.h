// SPDX-License-Identifier: GPL-3.0-or-later
// The type of a document sent as application/octet-stream (as CUPS sends a raw job): the server
// knows PDF, JPEG, PNG and the raster formats by their first bytes; this knows plain text.
#pragma once

#include <cstddef>

namespace glypho {

/// "text/plain" when the document's first bytes are UTF-8 text (tabs, line ends and form feeds
/// the only control characters; a character cut at the end of the header counts), else null.
/// VISCII text is not told from its bytes: its letters include control codes.
const char* typeOfDocument(const unsigned char* header, std::size_t size, void* context);

}  // namespace glypho
