// SPDX-License-Identifier: GPL-3.0-or-later
// Vocabulary of the preview's tests: printer bytes by name, streams from hex pairs, and a page
// sink that keeps what the interpreters hand over.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "preview/printed_page.h"

namespace glypho::preview::testing {

const std::string ESC = "\x1B";
const std::string HT = "\x09";
const std::string CR = "\r";
const std::string LF = "\n";
const std::string CRLF = "\r\n";
const std::string FF = "\x0C";

/// Bytes given as hex pairs, spaces between them ignored.
inline std::string hex(const std::string& pairs) {
    std::string out;
    for (std::size_t i = 0; i + 1 < pairs.size();) {
        if (pairs[i] == ' ') {
            ++i;
            continue;
        }
        out.push_back(char(std::stoi(pairs.substr(i, 2), nullptr, 16)));
        i += 2;
    }
    return out;
}

inline std::vector<std::uint8_t> stream(const std::string& text) {
    return {text.begin(), text.end()};
}

/// Keeps every page handed over.
struct KeptPages {
    std::vector<PrintedPage> pages;
    PageSink sink() {
        return [this](PrintedPage&& page) { pages.push_back(std::move(page)); };
    }
};

}  // namespace glypho::preview::testing
