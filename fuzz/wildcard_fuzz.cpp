// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target of the MS-DOS wildcard matcher: the input is a pattern and a name, split at the
// first NUL. What must hold:
// - the matcher agrees with a model that matches a part (name or extension) character by
//   character: `*` takes the rest of the part, `?` one character or none once the part has
//   ended, anything else itself, letters without regard to case;
// - case never matters: upper- or lower-casing either side changes nothing;
// - "*.*" matches every name, and a name without wildcards matches itself.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "platform/dos_names.h"

namespace glypho::fuzz {
namespace {

char upperLetter(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

std::string cased(std::string_view text, bool upper) {
    std::string result(text);
    for (char& c : result) {
        if (upper)
            c = upperLetter(c);
        else if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    }
    return result;
}

bool partMatches(std::string_view pattern, std::string_view name) {
    if (pattern.empty()) return name.empty();
    if (pattern[0] == '*') return true;
    if (pattern[0] == '?') return partMatches(pattern.substr(1), name.substr(name.empty() ? 0 : 1));
    return !name.empty() && upperLetter(pattern[0]) == upperLetter(name[0]) &&
           partMatches(pattern.substr(1), name.substr(1));
}

bool modelMatches(std::string_view pattern, std::string_view name) {
    auto split = [](std::string_view text) {
        std::size_t dot = text.rfind('.');
        return dot == std::string_view::npos ? std::pair{text, std::string_view()}
                                             : std::pair{text.substr(0, dot), text.substr(dot + 1)};
    };
    auto [patternName, patternExtension] = split(pattern);
    auto [nameName, nameExtension] = split(name);
    return partMatches(patternName, nameName) && partMatches(patternExtension, nameExtension);
}

}  // namespace
}  // namespace glypho::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace glypho;
    using namespace glypho::fuzz;
    std::string_view input = inputText(data, size);
    std::size_t cut = input.find('\0');
    std::string_view pattern = input.substr(0, cut);
    std::string_view name =
        cut == std::string_view::npos ? std::string_view() : input.substr(cut + 1);

    bool matches = matchesDosPattern(pattern, name);
    require(matches == modelMatches(pattern, name), "the matcher follows the wildcard rules");
    for (bool upper : {false, true}) {
        require(matchesDosPattern(cased(pattern, upper), name) == matches &&
                    matchesDosPattern(pattern, cased(name, upper)) == matches,
                "case never matters");
    }
    require(matchesDosPattern("*.*", name), "*.* matches every name");
    if (name.find_first_of("*?") == std::string_view::npos)
        require(matchesDosPattern(name, name), "a name matches itself");
    return 0;
}
