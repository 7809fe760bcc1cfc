// SPDX-License-Identifier: GPL-3.0-or-later
// The nearest form of a character VISCII has not, so that a text keeps its meaning when printed:
// dashes and minus as "-", curly quotes as straight ones, the ellipsis as "...", every kind of
// space as a space, bullets as "*", the đồng sign as "đ", the letters of other Latin languages
// without the marks VISCII lacks (ç, ñ, ö, ł as c, n, o, l; ß, æ, œ as ss, ae, oe), and what
// Unicode's compatibility forms spell out (ﬁ, ², ½, fullwidth letters).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace glypho {

/// The characters that stand for code, each one that printable accepts; empty when nothing
/// fits and the character prints as "?".
std::vector<std::int32_t> nearForm(std::int32_t code,
                                   const std::function<bool(std::int32_t)>& printable);

}  // namespace glypho
