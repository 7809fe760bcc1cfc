// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target of text preparation (text/): any text in one of the character sets, on a page of
// any width and length, fed in pieces of any size. The input's first bytes choose the charset,
// the columns, the line feeds of a page and the piece size. What must hold:
// - lines end in CR LF only: no CR without LF after it, no LF without CR before it;
// - no line is longer than the page is wide, and no page holds more line feeds than it has;
// - the document is the same however the text is cut into pieces;
// - tabs are spaced out to their stops.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "text/text_preparation.h"

namespace glypho::fuzz {
namespace {

const char* const kCharsets[] = {"Auto", "UTF-8", "VISCII", "CP1258",
                                 "TCVN", "VNI",   "VIQR",   "ISO-8859-1"};

std::string prepared(std::string_view charset, PageLayout layout, std::string_view text,
                     std::size_t piece) {
    auto preparer = TextPreparer::create(charset, layout);
    require(preparer != nullptr, "every charset of the list is known");
    std::string out;
    for (std::size_t at = 0; at < text.size(); at += piece)
        preparer->prepare(text.substr(at, piece), out);
    preparer->finish(out);
    return out;
}

void checkDocument(const std::string& document, const PageLayout& layout) {
    int column = 0;
    int lineFeeds = 0;
    for (std::size_t i = 0; i < document.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(document[i]);
        require(c != '\t', "tabs are spaced out");
        if (c == '\r') {
            require(i + 1 < document.size() && document[i + 1] == '\n', "CR only before LF");
            column = 0;
        } else if (c == '\n') {
            require(i > 0 && document[i - 1] == '\r', "LF only after CR");
            ++lineFeeds;
            require(layout.lineFeeds == 0 || lineFeeds <= layout.lineFeeds,
                    "no page holds more line feeds than it has");
        } else if (c == '\f') {
            lineFeeds = 0;
            column = 0;
        } else {
            ++column;
            require(column <= layout.columns, "no line longer than the page is wide");
        }
    }
}

}  // namespace
}  // namespace glypho::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace glypho;
    using namespace glypho::fuzz;
    if (size < 4) return 0;
    const std::string_view charset = kCharsets[data[0] % 8];
    const PageLayout layout{.columns = 1 + data[1] % 255, .lineFeeds = data[2] % 100};
    const std::size_t piece = 1 + data[3] % 64;
    const std::string_view text = inputText(data, size, 4);
    const std::string whole = prepared(charset, layout, text, text.size() + 1);
    checkDocument(whole, layout);
    require(prepared(charset, layout, text, piece) == whole,
            "the document is the same however the text is cut");
    return 0;
}
