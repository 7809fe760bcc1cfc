// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/text_case.h"

namespace glypho {
namespace {

// Changes case by moving ASCII letters 32 codes, whatever the locale; sameName folds both sides
// with upperOf as it goes, without making copies.
char upperOf(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

}  // namespace

std::string upperCased(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = upperOf(c);
    return result;
}

std::string lowerCased(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return result;
}

bool sameName(std::string_view a, std::string_view b) {
    // The loop indexes b by a's length, so unequal lengths must leave first; two empty names are
    // equal.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upperOf(a[i]) != upperOf(b[i])) return false;
    return true;
}

}  // namespace glypho
