// SPDX-License-Identifier: GPL-3.0-or-later
// The dot-matrix command strings of a run: the graphics prefix of every pass and the printer
// initialisation, chosen once for the run's format and wide mode.
#pragma once

namespace glypho {

/// Chooses the active graphics prefix and printer init for the run's format and wide mode (the
/// dot-matrix formats only; IBMPRO always prints at the normal density).
void selectPrinterStrings();

}  // namespace glypho
