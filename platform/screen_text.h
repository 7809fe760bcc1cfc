// SPDX-License-Identifier: GPL-3.0-or-later
// Screen text: messages, the usage screen and progress. They go to the screen (standard error on
// POSIX), never to standard output, which may carry the printer stream.
#pragma once

#include <string_view>

namespace glypho {

/// Where screen text goes. Bytes are written as they stand: CR, backspace and bell included.
class TextConsole {
public:
    virtual ~TextConsole() = default;
    virtual void write(std::string_view bytes) = 0;
};

/// The line end of screen text, CR LF.
inline constexpr std::string_view kScreenLineEnd = "\r\n";

/// Writes bytes to the screen; acts first on a pending Ctrl-Break.
void screenWrite(std::string_view bytes);

/// Writes text followed by the line end.
void screenWriteLine(std::string_view text);

}  // namespace glypho
