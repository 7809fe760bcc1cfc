// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/text_interpreter.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "preview/laser_page.h"

namespace glypho::preview {
namespace {

// Follows a VISCII byte stream once, keeping a column and a line as the print position, and places
// each printing byte on the current page as a UTF-8 character at dot coordinates. run() acts on
// the position controls itself, skips NUL and passes the other bytes to character(), which looks
// them up in the table built at construction. A page reaches the sink through eject(), which also
// starts the next page at its first column and line.
constexpr std::uint8_t kTab = 0x09;
constexpr std::uint8_t kLineFeed = 0x0A;
constexpr std::uint8_t kFormFeed = 0x0C;
constexpr std::uint8_t kCarriageReturn = 0x0D;
constexpr int kColumnWidth = kLaserDpi / 10;  // 10 characters per inch
constexpr int kTabColumns = 8;

// The UTF-8 of every VISCII code; empty for the control codes.
std::array<std::string, 256> visciiCharacters() {
    iconv_t converter = iconv_open("UTF-8", "VISCII");
    if (converter == iconv_t(-1))
        throw std::runtime_error("the C library cannot convert VISCII (iconv)");
    std::array<std::string, 256> table;
    for (int code = 0; code < 256; ++code) {
        char in = char(code);
        char out[8];
        char* inPointer = &in;
        char* outPointer = out;
        std::size_t inLeft = 1;
        std::size_t outLeft = sizeof out;
        // A code iconv cannot convert keeps its empty entry, so character() refuses it like a
        // control code.
        if (iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft) == std::size_t(-1))
            continue;
        const std::string character(out, outPointer);
        // Only one-byte results can be controls: code 02 becomes a three-byte letter and stays,
        // while 1B remains 1B and is left empty.
        const bool control =
            character.size() == 1 && (std::uint8_t(character[0]) < 0x20 || character[0] == 0x7F);
        if (!control) table[code] = character;
    }
    iconv_close(converter);
    return table;
}

class TextPrinter {
public:
    // The column count is rounded up so that a cell cut by the paper's edge still counts: a
    // 2550-dot letter page with a 75-dot margin gives (2475 + 29) / 30 = 83. The sink is held by
    // reference and must outlive the printer.
    TextPrinter(const std::vector<std::uint8_t>& bytes, Paper paper, const PageSink& sink)
        : in_(bytes),
          paper_(paper),
          geometry_(laserPage(paper)),
          sink_(sink),
          characters_(visciiCharacters()),
          columnsOnPaper_((int(paperSize(paper).widthInches * kLaserDpi) - geometry_.leftMargin +
                           kColumnWidth - 1) /
                          kColumnWidth) {}

    int run() {
        while (!in_.atEnd()) {
            // Taken before the byte is read, so that an error names the offending byte and not the
            // one after it.
            const std::size_t start = in_.offset();
            const std::uint8_t byte = in_.next("");
            if (byte == kCarriageReturn) {
                column_ = 0;
            } else if (byte == kLineFeed) {
                in_.countLineFeed();
                // Lines count from 0: with 60 lines to a page, the 60th line feed ejects it,
                // marked or not.
                if (++line_ >= geometry_.linesPerPage) eject();
            } else if (byte == kFormFeed) {
                eject();
            } else if (byte == kTab) {
                // From column 3 this gives 8, and from column 8 it gives 16; the cap keeps a long
                // run of tabs from growing the column.
                column_ = std::min((column_ / kTabColumns + 1) * kTabColumns, columnsOnPaper_);
            } else if (byte != 0x00) {
                character(start, byte);
            }
        }
        // Text that ends with a form feed gets no extra blank page.
        if (marked_) eject();
        return pageCount_;
    }

private:
    StreamReader in_;
    Paper paper_;
    LaserPage geometry_;
    const PageSink& sink_;
    std::array<std::string, 256> characters_;
    PrintedPage page_;
    bool marked_ = false;
    // A character right of the paper's edge lands nowhere: a line longer than the paper is
    // kept no further, so that a page costs no more than the paper holds.
    int columnsOnPaper_;
    int column_ = 0;  // at most columnsOnPaper_
    int line_ = 0;
    int pageCount_ = 0;

    void character(std::size_t start, std::uint8_t code) {
        if (characters_[code].empty())
            in_.fail(start, "control code " + hexByte(code) +
                                " is not plain text; give -f for a printer "
                                "stream");
        // Spaces mark the page too, though they are not stored, so a last page of spaces alone is
        // still handed over.
        marked_ = true;
        if (code != ' ' && column_ < columnsOnPaper_)
            page_.characters.push_back({geometry_.leftMargin + column_ * kColumnWidth,
                                        geometry_.baseline(line_), characters_[code]});
        column_ = std::min(column_ + 1, columnsOnPaper_);
    }

    void eject() {
        page_.paper = paper_;
        sink_(std::move(page_));
        // The page was moved from, so a fresh one replaces it before more characters are added.
        page_ = PrintedPage();
        marked_ = false;
        column_ = 0;
        line_ = 0;
        ++pageCount_;
    }
};

}  // namespace

int interpretText(const std::vector<std::uint8_t>& bytes, Paper paper, const PageSink& sink) {
    return TextPrinter(bytes, paper, sink).run();
}

}  // namespace glypho::preview
