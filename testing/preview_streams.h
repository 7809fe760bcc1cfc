// SPDX-License-Identifier: GPL-3.0-or-later
// Vocabulary of the preview's tests: streams made from the printer bytes of
// testing/printer_bytes.h, and a page sink that keeps what the interpreters hand over.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "preview/printed_page.h"
#include "testing/printer_bytes.h"

namespace glypho::preview::testing {

/// A stream as the interpreters take it.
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
