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

constexpr int kUnitsPerInch = kDotUnitsPerInch / 2;
constexpr int kPrintWidth = 8 * kUnitsPerInch;     // 80 columns of 10 cpi
constexpr int kTabPitch = kUnitsPerInch * 8 / 10;  // 8 columns of 10 cpi
constexpr int kSpace = kUnitsPerInch / 10;         // a space of 10 cpi
constexpr int kSixthInch = kUnitsPerInch / 6;      // the spacing after a reset, and ESC 2
constexpr int kEighthInch = kUnitsPerInch / 8;     // ESC 0
constexpr int kSevenSeventySecondsInch = kUnitsPerInch * 7 / 72;  // ESC 1
constexpr int kSixtiethInch = kUnitsPerInch / 60;                 // the unit of ESC $
constexpr int kMostCellUnits = kUnitsPerInch / 60;  // the widest column step and the tallest row

// A bit-image mode: units from one column to the next, dots in a column (8 or 24), and
// whether a wire may fire in two neighbouring columns (not at the highest densities).
struct BitImageMode {
    int step;
    int wires;
    bool neighbours = true;
};

// The ESC * modes that fall on whole units: mode, columns per inch, dots in a column, whether
// neighbouring columns may share a wire.
struct StarMode {
    int mode;
    int dpi;
    int wires;
    bool neighbours;
};
constexpr StarMode kStarModes[] = {
    {0, 60, 8, true},     {1, 120, 8, true},   {2, 120, 8, false}, {3, 240, 8, false},
    {4, 80, 8, true},     {5, 72, 8, true},    {6, 90, 8, true},   {7, 144, 8, true},
    {32, 60, 24, true},   {33, 120, 24, true}, {38, 90, 24, true}, {39, 180, 24, true},
    {40, 360, 24, false},
};

std::optional<BitImageMode> bitImageMode(std::uint8_t command, std::uint8_t mode) {
    constexpr int inch = kUnitsPerInch;
    if (command == 'K') return BitImageMode{inch / 60, 8};
    if (command == 'L') return BitImageMode{inch / 120, 8};
    if (command == 'Y') return BitImageMode{inch / 120, 8, false};
    if (command == 'Z') return BitImageMode{inch / 240, 8, false};
    for (const StarMode& star : kStarModes)
        if (star.mode == mode) return BitImageMode{inch / star.dpi, star.wires, star.neighbours};
    return std::nullopt;
}

// From one dot row of an image to the next: 24-dot images on a 24-pin head 1/180 inch; 8-dot
// images 1/72 inch on a 9-pin head and 1/60 inch (every third wire) on a 24-pin head.
int dotRowPitch(Head head, int wires) {
    if (wires == 24) return kUnitsPerInch / 180;
    return head == Head::NinePin ? kUnitsPerInch / 72 : kUnitsPerInch / 60;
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

    const DotMatrixCounts& counts() const { return counts_; }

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
    bool oneWay_ = false;  // ESC U 1 in force
    DotMatrixCounts counts_;
    // The dots of a page not yet handed over, each once: a dot printed again on the same spot
    // leaves the paper as it was, so an overprinting stream costs no more than its page. Which
    // centres are printed is kept by row of centres, a row only once a dot lies on it: the paper
    // moves in whole feed units, so a page has a few thousand such rows at most.
    struct PendingPage {
        std::vector<Dot> dots;
        std::map<int, std::vector<bool>> printed;  // by centre row, then centre across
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

    // Dot centres lie within the print width, each widened by a cell.
    static int centresAcross() { return 2 * (kPrintWidth + kMostCellUnits) + 1; }

    void addDot(int cellX, long long cellY, int cellWidth, int cellHeight) {
        const int page = int(cellY / pageLength_);
        const int top = int(cellY % pageLength_);
        const Dot dot{2 * cellX + cellWidth, 2 * top + cellHeight};
        PendingPage& pending = pending_[page];
        std::vector<bool>& row = pending.printed[dot.y];
        if (row.empty()) row.resize(std::size_t(centresAcross()));
        std::vector<bool>::reference printed = row[std::size_t(dot.x)];
        if (printed) {
            ++counts_.overprintedDots;
            return;
        }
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
                ++counts_.lineFeeds;
                handOverPagesBefore(int(y_ / pageLength_));
                return;
            case kFormFeed:
                y_ = (y_ / pageLength_ + 1) * pageLength_;
                x_ = 0;
                handOverPagesBefore(int(y_ / pageLength_));
                return;
            case ' ':
                x_ = std::min(x_ + kSpace, kPrintWidth);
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
                                    ": text and control codes other than CR, LF, FF, HT and space "
                                    "are not drawn in a dot-matrix preview");
        }
    }

    void command(std::size_t start) {
        const std::uint8_t command = in_.next("an ESC command");
        switch (command) {
            case '@':
                oneWay_ = false;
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
            case '3':
                lineSpacing_ = in_.next("ESC 3") * feedUnit(head_);
                return;
            case 'J':
                y_ += in_.next("ESC J") * feedUnit(head_);
                handOverPagesBefore(int(y_ / pageLength_));
                return;
            case 'U':
                oneWay_ = in_.next("ESC U") == 1;
                return;
            case '$': {
                const int low = in_.next("ESC $");
                x_ = std::min((low + 256 * in_.next("ESC $")) * kSixtiethInch, kPrintWidth);
                return;
            }
            case 'K':
            case 'L':
            case 'Y':
            case 'Z':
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
        const std::optional<BitImageMode> image = bitImageMode(command, mode);
        if (!image || (image->wires == 24 && head_ == Head::NinePin))
            in_.fail(start, name + " with mode " + std::to_string(mode) + " is not supported");
        const int low = in_.next(name);
        const int perColumn = image->wires / 8;
        const std::size_t count = std::size_t(low + 256 * in_.next(name)) * perColumn;
        const std::vector<std::uint8_t> data = in_.take(count, name + " bit image");
        const int rowPitch = dotRowPitch(head_, image->wires);
        bool clipped = false;
        bool neighbours = false;
        for (std::size_t at = 0; at < data.size(); at += perColumn) {
            for (int k = 0; at > 0 && k < perColumn; ++k)
                neighbours = neighbours || (data[at + k] & data[at - perColumn + k]) != 0;
            for (int k = 0; k < perColumn; ++k) {
                const std::uint8_t dots = data[at + k];
                if (x_ >= kPrintWidth) {
                    clipped = clipped || dots != 0;
                    continue;
                }
                for (int bit = 0; bit < 8; ++bit)
                    if (dots & (0x80 >> bit))
                        addDot(x_, y_ + (8 * k + bit) * rowPitch, image->step, rowPitch);
            }
            x_ = std::min(x_ + image->step, kPrintWidth);
        }
        counts_.passes += 1;
        counts_.oneWayPasses += oneWay_ ? 1 : 0;
        counts_.columnsPerInch = kUnitsPerInch / image->step;
        counts_.columnUnits = image->step;
        if (counts_.finestColumnUnits == 0 || image->step < counts_.finestColumnUnits)
            counts_.finestColumnUnits = image->step;
        counts_.rowUnits = rowPitch;
        if (neighbours && !image->neighbours) {
            counts_.neighbouringDots = true;
            warnings_.add(name +
                              " fires a wire in two neighbouring columns, which the printer "
                              "cannot: it drops the second dot",
                          in_);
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

int feedUnit(Head head) {
    return head == Head::NinePin ? kUnitsPerInch / 216 : kUnitsPerInch / 180;
}

int interpretDotMatrix(const std::vector<std::uint8_t>& bytes, Head head, Paper paper,
                       const PageSink& sink, Warnings& warnings, DotMatrixCounts* counts) {
    DotMatrixPrinter printer(bytes, head, paper, sink, warnings);
    const int pages = printer.run();
    if (counts != nullptr) *counts = printer.counts();
    return pages;
}

}  // namespace glypho::preview
