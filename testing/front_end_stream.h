// SPDX-License-Identifier: GPL-3.0-or-later
// What a front end (the CUPS filter, the printer application, glypho-text) sends for a text,
// told from what glypho's command line sends for it: the tests that compare the two state their
// one difference here. On EPSONLX and IBMPRO the front ends draw the zero as the 9-pin zero,
// with a dot in place of the slash that a 9-pin print merges into a bar; every other byte is
// glypho's.
#pragma once

#include <string>
#include <string_view>

#include "base/run_settings.h"

namespace glypho {

/// glypho's printer stream for format as a front end sends it: on EPSONLX and IBMPRO every DOS
/// zero of a line's passes redrawn as the 9-pin zero, each pass split again where its bytes
/// hold 09 or 1A; the stream as it is for any other format.
std::string frontEndStream(std::string_view glyphoStream, PrinterFormat format);

}  // namespace glypho
