// SPDX-License-Identifier: GPL-3.0-or-later
// The usage screen as the tests expect it, byte for byte: the banner and syntax lines, the
// short hint, the long help, and the error screen around a message. Header only: the end-to-end
// tests use it too.
#pragma once

#include <string>

#include "testing/printer_bytes.h"

namespace glypho {

inline const std::string kUsage =
    "GLYPHO Version 1.2        by The glypho makers      10/1992" + CRLF +
    "Purpose: Convert VISCII file(s) to a certain printer format" + CRLF +
    "Syntax : GLYPHO -Pformat filename -Ooutputdevice" + CRLF +
    "      or GLYPHO -Pformat filename filename [ > outputdevice ]" + CRLF +
    "      or GLYPHO -Pformat        < filename [ > outputdevice ]" + CRLF +
    " -Pformat:      Allowed formats are: HPLASER, EPSONLX, EPSONLQ, IBMPRO" + CRLF +
    " -outputdevice: Output port (PRN: default), or filename" + CRLF;

inline const std::string kShortHint = "\nType GLYPHO ? for more help" + CRLF;

inline const std::string kLongHelp =
    "Additional options:" + CRLF + " -W : Enable wide mode (works only with EPSON printers)" +
    CRLF + " -Q : Enable quiet mode (do not report progresses)" + CRLF +
    "Return codes (errorlevel):" + CRLF +
    "  0 : run successful               1 : wrong parameters" + CRLF +
    "  2 : Failure to open datafile     3 : Failure to write to outputdevice" + CRLF;

/// The screen of a wrong command line: the error line, its underline with a bell, the usage.
inline std::string errorScreen(const std::string& message) {
    return "Error: " + message + CRLF + "------" + BELL + CRLF + kUsage + kShortHint;
}

}  // namespace glypho
