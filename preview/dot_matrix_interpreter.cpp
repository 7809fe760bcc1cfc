// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/dot_matrix_interpreter.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>

namespace glypho::preview {
namespace {

constexpr std::uint8_t kEsc = 0x1B;
constexpr std::uint8_t kTab = 0x09;
constexpr std::uint8_t kLineFeed = 0x0A;
constexpr std::uint8_t kFormFeed = 0x0C;
constexpr std::uint8_t kCarriageReturn = 0x0D;

constexpr int kUnitsPerInch = 360;
constexpr int kPrintWidth = 8 * kUnitsPerInch;  // 80 columns of 10 cpi
constexpr int kTabPitch = 288;                  // 8 columns of 10 cpi
constexpr int kMostCellUnits = 6;               // the widest column step and the tallest row
constexpr int kSixthInch = 60;                  // the spacing after a reset, and ESC 2
constexpr int kEighthInch = 45;                 // ESC 0
constexpr int kSevenSeventySecondsInch = 35;    // ESC 1

// From one dot row of an 8-dot image to the next: 1/72 inch on a 9-pin head; a 24-pin head
// prints 8-dot images at 1/60 inch.
int dotRowPitch(Head head) {
    return head == Head::NinePin ? 5 : 6;
}

// Units from one column to the next in the 8-dot bit-image modes that fall on whole units.
std::optional<int> columnStep(std::uint8_t command, std::uint8_t mode) {
    if (command == 'K') return 6;                    // 60 dpi
    if (command == 'L' || command == 'Y') return 3;  // 120 dpi
    switch (mode) {
        case 0:
            return 6;  // 60 dpi
        case 1:
        case 2:
            return 3;  // 120 dpi
        case 5:
            return 5;  // 72 dpi
        case 6:
            return 4;  // 90 dpi
        default:
            return std::nullopt;  // 240, 80 and 144 dpi: not used by glypho
    }
}

class DotMatrixPrinter {
public:
    DotMatrixPrinter(const std::vector<std::uint8_t>& bytes, Head head, Paper paper,
                     const PageSink& sink, Warnings& warnings)
        : in_(bytes),
          head_(head),
          paper_(paper),
          pageLength_(int(std::lround(paperSize(paper).heightInches * kUnitsPerInch))),
          sink_(sink),
          warnings_(warnings) {}

    int run() {
        while (!in_.atEnd()) step();
        // Every page the paper has moved through, and the one the last dots are on.
        int pages = int(y_ / pageLength_);
        if (!pending_.empty()) pages = std::max(pages, pending_.rbegin()->first + 1);
        handOverPagesBefore(pages);
        return pages;
    }

private:
    StreamReader in_;
    Head head_;
    Paper paper_;
    int pageLength_;
    const PageSink& sink_;
    Warnings& warnings_;
    int x_ = 0;        // at most kPrintWidth: the head goes no further
    long long y_ = 0;  // from the top of the first page
    int lineSpacing_ = kSixthInch;
    // The dots of a page not yet handed over, each once: a dot printed again on the same spot
    // leaves the paper as it was, so an overprinting stream costs no more than its page.
    struct PendingPage {
        std::vector<Dot> dots;
        std::vector<bool> printed;  // by dot centre, kDotUnitsPerInch to the inch
    };
    std::map<int, PendingPage> pending_;
    int handedOver_ = 0;

    // Dots lie at the head or below it, so every page above the head is complete.
    void handOverPagesBefore(int page) {
        for (; handedOver_ < page; ++handedOver_) {
            PrintedPage printed;
            printed.paper = paper_;
            printed.dotDiameterInches = dotDiameter(head_);
            if (auto dots = pending_.find(handedOver_); dots != pending_.end()) {
                printed.dots = std::move(dots->second.dots);
                pending_.erase(dots);
            }
            sink_(std::move(printed));
        }
    }

    // Dot centres lie within the print width and the page length, each widened by a cell.
    int centresAcross() const { return 2 * (kPrintWidth + kMostCellUnits) + 1; }

    void addDot(int cellX, long long cellY, int cellWidth, int cellHeight) {
        const int page = int(cellY / pageLength_);
        const int top = int(cellY % pageLength_);
        const Dot dot{2 * cellX + cellWidth, 2 * top + cellHeight};
        PendingPage& pending = pending_[page];
        if (pending.printed.empty())
            pending.printed.resize(std::size_t(centresAcross()) *
                                   (2 * (pageLength_ + kMostCellUnits) + 1));
        std::vector<bool>::reference printed =
            pending.printed[std::size_t(dot.y) * centresAcross() + std::size_t(dot.x)];
        if (printed) return;
        printed = true;
        pending.dots.push_back(dot);
    }

    void step() {
        const std::size_t start = in_.offset();
        const std::uint8_t byte = in_.next("");
        switch (byte) {
            case kCarriageReturn:
                x_ = 0;
                return;
            case kLineFeed:
                y_ += lineSpacing_;
                in_.countLineFeed();
                handOverPagesBefore(int(y_ / pageLength_));
                return;
            case kFormFeed:
                y_ = (y_ / pageLength_ + 1) * pageLength_;
                x_ = 0;
                handOverPagesBefore(int(y_ / pageLength_));
                return;
            case kTab:
                if ((x_ / kTabPitch + 1) * kTabPitch < kPrintWidth)
                    x_ = (x_ / kTabPitch + 1) * kTabPitch;
                return;
            case 0x00:
                return;
            case kEsc:
                command(start);
                return;
            default:
                in_.fail(start, "byte " + describeByte(byte) +
                                    ": text and control codes other than CR, LF, FF and HT are "
                                    "not drawn in a dot-matrix preview");
        }
    }

    void command(std::size_t start) {
        const std::uint8_t command = in_.next("an ESC command");
        switch (command) {
            case '@':
                lineSpacing_ = kSixthInch;
                x_ = 0;
                return;
            case '0':
                lineSpacing_ = kEighthInch;
                return;
            case '1':
                lineSpacing_ = kSevenSeventySecondsInch;
                return;
            case '2':
                lineSpacing_ = kSixthInch;
                return;
            case 'K':
            case 'L':
            case 'Y':
            case '*':
                bitImage(start, command);
                return;
            default:
                in_.fail(start, "unsupported command ESC, then " + describeByte(command));
        }
    }

    void bitImage(std::size_t start, std::uint8_t command) {
        const std::string name = command == '*' ? "ESC *" : std::string("ESC ") + char(command);
        const std::uint8_t mode = command == '*' ? in_.next(name) : 0;
        const std::optional<int> step = columnStep(command, mode);
        if (!step)
            in_.fail(start, name + " with mode " + std::to_string(mode) + " is not supported");
        const int low = in_.next(name);
        const std::size_t count = low + 256 * in_.next(name);
        const std::vector<std::uint8_t> data = in_.take(count, name + " bit image");
        const int rowPitch = dotRowPitch(head_);
        bool clipped = false;
        for (std::uint8_t column : data) {
            if (x_ >= kPrintWidth) {
                clipped = clipped || column != 0;
            } else {
                for (int bit = 0; bit < 8; ++bit)
                    if (column & (0x80 >> bit)) addDot(x_, y_ + bit * rowPitch, *step, rowPitch);
            }
            x_ = std::min(x_ + *step, kPrintWidth);
        }
        if (clipped) warnings_.add("bit image beyond the 8-inch print width is lost", in_);
    }
};

}  // namespace

// A dot is drawn the size the wire prints it through the ribbon, a little larger than the wire.
// A 9-pin head (EPSONLX, IBMPRO) has wires of about 0.3 mm 1/72 inch (0.353 mm) apart, and its
// prints show solid strokes, so its dot is at least that pitch: 0.36 mm, which still leaves
// paper in a free 120 dpi column between two strokes (dots 0.42 mm apart), as the gaps of m
// and w show on paper. A 24-pin head (EPSONLQ) has wires of about 0.2 mm at 1/180 inch and
// prints an 8-dot image with every third wire, one wire per dot, 1/60 inch (0.42 mm) apart: its
// dot is 0.26 mm, the same spread of the ink as the 9-pin's, and a thin white line stays between
// the rows of such an image.
double dotDiameter(Head head) {
    return (head == Head::NinePin ? 0.36 : 0.26) / 25.4;
}

int interpretDotMatrix(const std::vector<std::uint8_t>& bytes, Head head, Paper paper,
                       const PageSink& sink, Warnings& warnings) {
    return DotMatrixPrinter(bytes, head, paper, sink, warnings).run();
}

}  // namespace glypho::preview
