// SPDX-License-Identifier: GPL-3.0-or-later
// The laser soft font: the built-in VISCII bitmap font, stored imploded, expanded straight to the
// printer stream while it is being sent.
#pragma once

namespace glypho {

/// Expands the built-in soft font to the output device. Returns on success; on damaged font data
/// reports (when verbose) "Error in fontdata" and ends the run with status 3.
void sendSoftFont();

}  // namespace glypho
