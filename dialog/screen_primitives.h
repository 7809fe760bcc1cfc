// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog's own screen and key operations on top of the text screen: key presses as KeyCodes,
// and framed boxes in the PC's line-drawing characters.
#pragma once

#include <cstdint>

#include "base/key_code.h"

namespace glypho {

/// 2: double lines; 0: single lines without the top edge; any other value: single lines.
using FrameStyle = std::int16_t;
inline constexpr FrameStyle kDoubleFrame = 2;
inline constexpr FrameStyle kOpenTopFrame = 0;
inline constexpr FrameStyle kSingleFrame = 1;

/// Waits for a key press: its character with a-z upper-cased, or for a key without a
/// character its scan code with bit 7 set.
KeyCode readKeyCode();

/// Draws the frame from (x1,y1) to (x2,y2) in the current attribute; the inside is left as it
/// is. The horizontal edge holds at most 78 characters.
void drawFrame(int x1, int y1, int x2, int y2, FrameStyle style);

}  // namespace glypho
