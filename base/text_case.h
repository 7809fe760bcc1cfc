// SPDX-License-Identifier: GPL-3.0-or-later
// ASCII case of names: the command line, the settings file and the front ends' choices compare
// names without regard to the case of a-z. VISCII letters keep their codes.
#pragma once

#include <string>
#include <string_view>

namespace glypho {

/// A copy of text with a-z turned into A-Z; every other byte, VISCII letters included, stays.
/// The text is kept whole, however long: a name is never cut into another name.
std::string upperCased(std::string_view text);

/// A copy of text with A-Z turned into a-z; every other byte stays.
std::string lowerCased(std::string_view text);

/// Whether two names are equal but for the case of ASCII letters.
bool sameName(std::string_view a, std::string_view b);

}  // namespace glypho
