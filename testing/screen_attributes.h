// SPDX-License-Identifier: GPL-3.0-or-later
// The colour bytes the dialog tests expect on the text screen, as the PC writes them:
// foreground in bits 0-3, background in bits 4-6, blink in bit 7.
#pragma once

#include "platform/terminal.h"

namespace glypho {

inline constexpr TextAttribute kBlackOnBlack = 0x00;
inline constexpr TextAttribute kLightGreyOnBlack = 0x07;
inline constexpr TextAttribute kLightGreenOnBlack = 0x0A;
inline constexpr TextAttribute kLightCyanOnBlack = 0x0B;
inline constexpr TextAttribute kWhiteOnBlack = 0x0F;
inline constexpr TextAttribute kLightCyanOnBlue = 0x1B;
inline constexpr TextAttribute kWhiteOnBlue = 0x1F;
inline constexpr TextAttribute kBlinkingLightCyanOnBlack = 0x8B;
inline constexpr TextAttribute kBlinkingLightRedOnBlack = 0x8C;
inline constexpr TextAttribute kBlinkingWhiteOnBlue = 0x9F;
inline constexpr TextAttribute kBlinkingWhiteOnRed = 0xCF;

}  // namespace glypho
