// SPDX-License-Identifier: GPL-3.0-or-later
// The address text of the host-call option: SEGMENT:OFFSET, each a decimal or $hexadecimal
// number, as the host program writes the address of the first node of its line list.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/run_settings.h"

namespace glypho {

/// The low 16 bits of a number: leading spaces, an optional sign, then "$" and hexadecimal
/// digits or decimal digits up to the end. Empty, malformed or beyond 32 bits: 0.
std::uint16_t hostNumber(std::string_view piece);

/// The address in the option's text after "-^": segment before the first ":", offset after
/// it; without a ":" the whole text is the offset. Nothing is ever reported.
HostAddress hostAddressFromArgument(std::string_view argument);

}  // namespace glypho
