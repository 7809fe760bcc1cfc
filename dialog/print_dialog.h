// SPDX-License-Identifier: GPL-3.0-or-later
// The print dialog that a host program opens with the host-call option: the user picks the
// printer format and the output device, then Ok (print) or Cancel (status 5).
#pragma once

#include <string_view>

namespace glypho {

/// Takes the host-call option's text after "-^" (SEGMENT:OFFSET), sets the host line-list cursor
/// and runs the dialog. Returns only after Ok; Cancel ends the run with status 5.
void enterHostCall(std::string_view argument);

/// Runs the dialog on the text screen. Returns after Ok with the printing screen shown, a format
/// of 1-5, a device name without spaces and the verbose flag off; Cancel clears the screen and
/// ends the run with status 5.
void runPrintDialog();

}  // namespace glypho
