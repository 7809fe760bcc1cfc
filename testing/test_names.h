// SPDX-License-Identifier: GPL-3.0-or-later
// Readable names for the cases of parameterised tests, so that ctest lists what each case is
// instead of the bytes of its parameter.
#pragma once

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace glypho {

/// A description as a test name: its words in UpperCamelCase, other characters dropped
/// ("code 6" gives "Code6", "1A first" gives "1AFirst").
inline std::string camelCaseName(std::string_view description) {
    std::string name;
    bool wordStart = true;
    for (char c : description) {
        if (std::isalnum(static_cast<unsigned char>(c)) == 0) {
            wordStart = true;
            continue;
        }
        name.push_back(wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c)))
                                 : c);
        wordStart = false;
    }
    return name;
}

/// A command line as a test name: the arguments joined by "_", without their leading "-", with
/// "?" spelt Query and "/" Slash; "None" for no arguments.
inline std::string argumentsName(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return "None";
    std::string name;
    for (const std::string& argument : arguments) {
        if (!name.empty()) name += "_";
        std::string_view word = argument;
        if (word.size() > 1 && word[0] == '-') word.remove_prefix(1);
        for (char c : word) {
            if (std::isalnum(static_cast<unsigned char>(c)) != 0)
                name.push_back(c);
            else if (c == '?')
                name += "Query";
            else if (c == '/')
                name += "Slash";
            else if (c == '-')
                name += "Dash";
        }
    }
    return name;
}

}  // namespace glypho
