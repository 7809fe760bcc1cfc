// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/charset_names.h"

#include "base/text_case.h"

namespace glypho {

// Matches a charset name against the offered names and aliases through sameName, and joins the
// offered names into the list that the error message quotes.
std::string charsetNamed(std::string_view name) {
    // An empty alias is skipped: otherwise an empty name would equal Auto's empty alias and come
    // back as "Auto" instead of empty.
    for (const OfferedCharset& charset : kOfferedCharsets)
        if (sameName(name, charset.name) ||
            (!charset.alias.empty() && sameName(name, charset.alias)))
            return std::string(charset.name);
    return std::string(name);
}

std::string offeredCharsetNames() {
    std::string names;
    for (const OfferedCharset& charset : kOfferedCharsets)
        names += (names.empty() ? "" : ", ") + std::string(charset.name);
    return names;
}

std::string unknownCharsetError(std::string_view name) {
    return "Unknown character set \"" + std::string(name) + "\": glypho reads " +
           offeredCharsetNames() + " and any other name iconv knows";
}

}  // namespace glypho
