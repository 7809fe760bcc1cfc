// SPDX-License-Identifier: GPL-3.0-or-later
// The printer application's strings in other languages than English, for clients that ask for
// them (a browser's Accept-Language, an IPP client's natural language): strings/LANGUAGE.strings
// built into the program.
#pragma once

namespace glypho {

/// strings/vi.strings: glypho's job options and PAPPL's web interface in Vietnamese.
const char* vietnameseStrings();

}  // namespace glypho
