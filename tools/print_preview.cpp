// SPDX-License-Identifier: GPL-3.0-or-later
// print_preview: draws what a printer would put on paper for a printer stream made by glypho,
// one PNG per page, so that the output can be checked without a printer and the README can
// show a printed sample.
//
// Usage: print_preview [--format dotmatrix|pcl] [--pins 9|24] [--crop] [--pages N] [--scale S]
//                      IN.prn OUT-PREFIX
// writes OUT-PREFIX-1.png, OUT-PREFIX-2.png and so on.
//   --format  the printer language; by default it is told from the first command of the stream
//             (ESC @ starts a dot-matrix stream, ESC * or ESC ( or ESC ) a PCL stream)
//   --pins    dot-matrix head: 9 pins (EPSONLX, IBMPRO; 8-dot images at 72 dots per inch down)
//             or 24 pins (EPSONLQ; 8-dot images at 60 dots per inch down); default 9
//   --crop    cut each page to its printed area plus 1/8 inch
//   --pages   draw only the first N pages
//   --scale   resolution factor: dot-matrix pages are drawn at 144 dpi times S, PCL pages at
//             300 dpi times S (0.5 gives 150 dpi)
//
// A stream that the preview cannot follow (a command it does not know, data cut short, a
// character download that does not add up) is rejected with the byte offset of the fault and
// the line it is on; lines are counted by the line feeds before it. Exit status: 0 pages
// written, 1 the stream was rejected or a file failed, 2 a wrong command line.
//
// The two printer models, in glypho's terms:
//
// Dot-matrix (Epson ESC/P and IBM Proprinter, as far as glypho uses them): positions are kept
// in 1/360 inch, which holds every step exactly: 120 dpi columns are 3 units, 90 dpi columns 4,
// a 9-pin dot row 5, a 24-pin dot row (8-dot mode) 6, a 1/8 inch line 45, a 7/72 inch line 35.
// - ESC @ resets: line spacing 1/6 inch, head at the left margin.
// - ESC 0, ESC 1, ESC 2: line spacing 1/8, 7/72, 1/6 inch.
// - CR returns the head to the left margin; LF advances the paper by the line spacing and
//   leaves the head where it is; FF advances to the top of the next page and returns the head.
// - HT moves to the next tab stop; the stops stay at their reset places, every 8 characters of
//   10 cpi (0.8 inch).
// - ESC K, ESC L, ESC Y, ESC * m, each with nL nH: nL + 256 nH columns of 8 dots, bit 7 on top.
//   A dot is drawn as a round dot as tall as the row pitch; dots that overlap simply ink the
//   same paper, so an overprint adds to what is there.
// - The paper is continuous, 11 inches a page, with no skip over the perforation; the head
//   prints 8 inches wide from the left edge of the page, and dots beyond that are lost.
//
// PCL (HP LaserJet, the bitmap soft fonts of PCL 5 and no more): 300 dpi, a letter page of
// 8.5 x 11 inches, the left margin 1/4 inch from the paper edge, the top margin 1/2 inch, 6
// lines per inch, 60 lines a page; the first baseline lies three quarters of a line below the
// top margin, and a line feed past the last line ejects the page.
// - ESC * c # D font ID; ESC ) s # W font header; ESC * c # E character code; ESC ( s # W
//   character descriptor and raster (format 4, class 1: rows top first, leftmost dot in bit 7,
//   each row rounded up to whole bytes); ESC * c # F font control; ESC ( # X primary font by ID;
//   ESC E reset.
// - A printable byte draws its glyph with the reference point on the cursor and the baseline:
//   the raster's top row lies top-offset dots above it, its left column left-offset dots right
//   of it. The cursor then moves by the font's pitch (fixed-pitch fonts) or the character's
//   delta X (proportional fonts), both in quarter dots.
// - CR returns to the left margin, LF moves down one line, FF ejects the page.
#include <png.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace glypho::tools {
namespace {

constexpr std::uint8_t kEsc = 0x1B;
constexpr std::uint8_t kLineFeed = 0x0A;
constexpr std::uint8_t kFormFeed = 0x0C;
constexpr std::uint8_t kCarriageReturn = 0x0D;

// Both printers are fed US letter paper.
constexpr double kPaperWidthInches = 8.5;
constexpr double kPaperHeightInches = 11.0;

std::string hexByte(int value) {
    static const char kDigits[] = "0123456789ABCDEF";
    return {kDigits[(value >> 4) & 15], kDigits[value & 15]};
}

// A byte for messages: its hex value, and the character too when it is printable ASCII.
std::string describeByte(int value) {
    std::string text = hexByte(value);
    if (value > 0x20 && value < 0x7F) text += std::string(" '") + char(value) + "'";
    return text;
}

// ---------------------------------------------------------------------------------------------
// Reading the stream

// A fault in the stream, at the offset of the byte where it shows.
struct StreamError {
    std::size_t offset;
    int line;
    std::string message;
};

// The only way the interpreters take bytes, so that running out of data is caught in one place
// and every fault can name where it is.
class StreamReader {
public:
    explicit StreamReader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

    bool atEnd() const { return position_ >= bytes_.size(); }
    std::size_t offset() const { return position_; }
    int line() const { return line_; }
    void countLineFeed() { ++line_; }

    std::uint8_t peek(const std::string& what) const {
        if (atEnd()) fail(position_, "the stream ends inside " + what);
        return bytes_[position_];
    }
    std::uint8_t next(const std::string& what) {
        std::uint8_t byte = peek(what);
        ++position_;
        return byte;
    }
    // count bytes of command data, which must all be there.
    std::vector<std::uint8_t> take(std::size_t count, const std::string& what) {
        if (bytes_.size() - position_ < count)
            fail(position_, "the stream ends inside " + what + ": " + std::to_string(count) +
                                " bytes announced, " + std::to_string(bytes_.size() - position_) +
                                " left");
        std::vector<std::uint8_t> data(bytes_.begin() + position_,
                                       bytes_.begin() + position_ + count);
        position_ += count;
        return data;
    }
    [[noreturn]] void fail(std::size_t offset, const std::string& message) const {
        throw StreamError{offset, line_, message};
    }

private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t position_ = 0;
    int line_ = 1;
};

// Warnings do not stop the preview; each kind is told once, with the place it first happened.
class Warnings {
public:
    void add(const std::string& kind, const StreamReader& in) {
        auto [entry, fresh] = counts_.try_emplace(kind, 0);
        if (fresh)
            std::cerr << "print_preview: warning: offset " << in.offset() << ", line " << in.line()
                      << ": " << kind << "\n";
        ++entry->second;
    }
    void summarise() const {
        for (const auto& [kind, count] : counts_)
            if (count > 1)
                std::cerr << "print_preview: warning: " << kind << " (" << count << " times)\n";
    }

private:
    std::map<std::string, int> counts_;
};

// ---------------------------------------------------------------------------------------------
// Pages of ink

// One sheet as the printer inks it: one byte per ink pixel, 1 where there is ink.
struct InkPage {
    int dpi = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> ink;

    InkPage(int resolution, double widthInches, double heightInches)
        : dpi(resolution),
          width(int(std::lround(widthInches * resolution))),
          height(int(std::lround(heightInches * resolution))),
          ink(std::size_t(width) * height, 0) {}
    void set(int x, int y) {
        if (x >= 0 && y >= 0 && x < width && y < height) ink[std::size_t(y) * width + x] = 1;
    }
};

struct Box {
    int left = 0;
    int top = 0;
    int right = 0;  // one past the last column
    int bottom = 0;
};

std::optional<Box> inkedArea(const InkPage& page) {
    Box box{page.width, page.height, 0, 0};
    for (int y = 0; y < page.height; ++y) {
        const std::uint8_t* row = &page.ink[std::size_t(y) * page.width];
        for (int x = 0; x < page.width; ++x) {
            if (!row[x]) continue;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x + 1);
            box.top = std::min(box.top, y);
            box.bottom = y + 1;
        }
    }
    if (box.right == 0) return std::nullopt;
    return box;
}

// The grey picture of part of a page at outputDpi: each picture pixel is the share of its
// area that is inked, so small output resolutions stay readable instead of dropping dots.
struct GreyPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // 255 paper, 0 full ink
};

GreyPicture drawPicture(const InkPage& page, const Box& area, double outputDpi) {
    const double ratio = outputDpi / page.dpi;
    GreyPicture picture;
    picture.width = std::max(1, int(std::ceil((area.right - area.left) * ratio)));
    picture.height = std::max(1, int(std::ceil((area.bottom - area.top) * ratio)));
    picture.pixels.assign(std::size_t(picture.width) * picture.height, 255);
    if (ratio >= 1.0) {
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                int inkX = area.left + std::min(int(x / ratio), area.right - area.left - 1);
                int inkY = area.top + std::min(int(y / ratio), area.bottom - area.top - 1);
                if (page.ink[std::size_t(inkY) * page.width + inkX])
                    picture.pixels[std::size_t(y) * picture.width + x] = 0;
            }
        return picture;
    }
    std::vector<int> column(area.right - area.left), columnCount(picture.width, 0);
    for (int x = 0; x < int(column.size()); ++x) {
        column[x] = std::min(int(x * ratio), picture.width - 1);
        ++columnCount[column[x]];
    }
    std::vector<int> row(area.bottom - area.top), rowCount(picture.height, 0);
    for (int y = 0; y < int(row.size()); ++y) {
        row[y] = std::min(int(y * ratio), picture.height - 1);
        ++rowCount[row[y]];
    }
    std::vector<int> inked(picture.pixels.size(), 0);
    for (int y = 0; y < int(row.size()); ++y) {
        const std::uint8_t* source = &page.ink[std::size_t(area.top + y) * page.width + area.left];
        int* target = &inked[std::size_t(row[y]) * picture.width];
        for (int x = 0; x < int(column.size()); ++x) target[column[x]] += source[x];
    }
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            std::size_t i = std::size_t(y) * picture.width + x;
            int area = columnCount[x] * rowCount[y];
            if (area > 0) picture.pixels[i] = std::uint8_t(255 - 255 * inked[i] / area);
        }
    return picture;
}

bool writePng(const GreyPicture& picture, const std::string& path) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = picture.width;
    image.height = picture.height;
    image.format = PNG_FORMAT_GRAY;
    if (!png_image_write_to_file(&image, path.c_str(), 0, picture.pixels.data(), 0, nullptr)) {
        std::cerr << "print_preview: " << path << ": " << image.message << "\n";
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Dot-matrix printers

constexpr int kUnitsPerInch = 360;
constexpr int kPageLength = int(kPaperHeightInches * kUnitsPerInch);
constexpr int kPrintWidth = 8 * kUnitsPerInch;  // 80 columns of 10 cpi
constexpr int kTabPitch = 288;                  // 8 columns of 10 cpi
constexpr int kInkDpi = 720;                    // two ink pixels per unit, for round dots
constexpr int kSixthInch = 60;                  // the spacing after a reset, and ESC 2
constexpr int kEighthInch = 45;                 // ESC 0
constexpr int kSevenSeventySecondsInch = 35;    // ESC 1

enum class Head { NinePin, TwentyFourPin };

// From one dot row of an 8-dot image to the next: 1/72 inch on a 9-pin head; a 24-pin head
// prints 8-dot images at 1/60 inch.
int dotRowPitch(Head head) {
    return head == Head::NinePin ? 5 : 6;
}

// A dot's top left corner on its page, in units.
struct Dot {
    int x;
    int y;
};

struct DotMatrixRun {
    std::vector<std::vector<Dot>> pages;  // only the pages that are drawn
    int pageCount = 0;                    // every page the stream uses
};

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

DotMatrixRun interpretDotMatrix(const std::vector<std::uint8_t>& bytes, Head head, int pageLimit,
                                Warnings& warnings) {
    const int rowPitch = dotRowPitch(head);
    StreamReader in(bytes);
    DotMatrixRun run;
    int x = 0;
    long long y = 0;  // from the top of the first page
    int lineSpacing = kSixthInch;
    auto addDot = [&](int dotX, long long dotY) {
        int page = int(dotY / kPageLength);
        run.pageCount = std::max(run.pageCount, page + 1);
        if (page >= pageLimit) return;
        if (int(run.pages.size()) <= page) run.pages.resize(page + 1);
        run.pages[page].push_back({dotX, int(dotY % kPageLength)});
    };
    while (!in.atEnd()) {
        const std::size_t start = in.offset();
        const std::uint8_t byte = in.next("");
        switch (byte) {
            case kCarriageReturn:
                x = 0;
                continue;
            case kLineFeed:
                y += lineSpacing;
                in.countLineFeed();
                continue;
            case kFormFeed:
                y = (y / kPageLength + 1) * kPageLength;
                x = 0;
                continue;
            case 0x09:
                if ((x / kTabPitch + 1) * kTabPitch < kPrintWidth)
                    x = (x / kTabPitch + 1) * kTabPitch;
                continue;
            case 0x00:
                continue;  // the printer ignores NUL
            case kEsc:
                break;
            default:
                in.fail(start, "byte " + describeByte(byte) +
                                   ": text and control codes other than CR, LF, FF and HT are "
                                   "not drawn in a dot-matrix preview");
        }
        const std::uint8_t command = in.next("an ESC command");
        switch (command) {
            case '@':
                lineSpacing = kSixthInch;
                x = 0;
                continue;
            case '0':
                lineSpacing = kEighthInch;
                continue;
            case '1':
                lineSpacing = kSevenSeventySecondsInch;
                continue;
            case '2':
                lineSpacing = kSixthInch;
                continue;
            case 'K':
            case 'L':
            case 'Y':
            case '*':
                break;
            default:
                in.fail(start, "unsupported command ESC, then " + describeByte(command));
        }
        const std::string name = command == '*' ? "ESC *" : std::string("ESC ") + char(command);
        const std::uint8_t mode = command == '*' ? in.next(name) : 0;
        const std::optional<int> step = columnStep(command, mode);
        if (!step)
            in.fail(start, name + " with mode " + std::to_string(mode) + " is not supported");
        const int columns = in.next(name);
        const std::size_t count = columns + 256 * in.next(name);
        const std::vector<std::uint8_t> data = in.take(count, name + " bit image");
        bool clipped = false;
        for (std::uint8_t column : data) {
            if (x >= kPrintWidth) {
                clipped = clipped || column != 0;
            } else {
                for (int bit = 0; bit < 8; ++bit)
                    if (column & (0x80 >> bit)) addDot(x, y + bit * rowPitch);
            }
            x += *step;
        }
        if (clipped) warnings.add("bit image beyond the 8-inch print width is lost", in);
    }
    run.pageCount = std::max<int>(run.pageCount, int(y / kPageLength));
    return run;
}

InkPage inkDotMatrixPage(const std::vector<Dot>& dots, Head head) {
    InkPage page(kInkDpi, kPaperWidthInches, kPaperHeightInches);
    const int pixelsPerUnit = kInkDpi / kUnitsPerInch;
    // A round dot as tall as the row pitch, so that neighbouring rows of a column just touch.
    const int diameter = dotRowPitch(head) * pixelsPerUnit;
    std::vector<std::pair<int, int>> shape;
    const double radius = diameter / 2.0;
    for (int dy = 0; dy < diameter; ++dy)
        for (int dx = 0; dx < diameter; ++dx) {
            double cx = dx + 0.5 - radius, cy = dy + 0.5 - radius;
            if (cx * cx + cy * cy <= radius * radius) shape.emplace_back(dx, dy);
        }
    for (const Dot& dot : dots)
        for (auto [dx, dy] : shape)
            page.set(dot.x * pixelsPerUnit + dx, dot.y * pixelsPerUnit + dy);
    return page;
}

// ---------------------------------------------------------------------------------------------
// PCL printers

constexpr int kPclDpi = 300;
constexpr int kLeftMargin = 75;    // 1/4 inch from the paper edge
constexpr int kTopMargin = 150;    // 1/2 inch
constexpr int kLineHeight = 50;    // 6 lines per inch
constexpr int kLinesPerPage = 60;  // 10 inches of text

struct SoftGlyph {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int deltaX = 0;  // quarter dots
    std::vector<std::uint8_t> raster;
};

struct SoftFont {
    int type = 0;
    bool proportional = false;
    int pitch = 0;  // quarter dots
    bool permanent = false;
    std::map<int, SoftGlyph> glyphs;
};

int word(const std::vector<std::uint8_t>& data, std::size_t at) {
    return data[at] << 8 | data[at + 1];
}
int signedWord(const std::vector<std::uint8_t>& data, std::size_t at) {
    int value = word(data, at);
    return value >= 0x8000 ? value - 0x10000 : value;
}

bool isValueByte(std::uint8_t byte) {
    return (byte >= '0' && byte <= '9') || byte == '+' || byte == '-' || byte == '.';
}

// Whether a code prints in a font of the given type; the others are control codes.
bool printsInFontType(int code, int type) {
    switch (type) {
        case 0:
            return code >= 32 && code <= 127;
        case 1:
            return (code >= 32 && code <= 127) || code >= 160;
        default:
            return code != 0 && (code < 7 || code > 15) && code != 27;
    }
}

struct PclRun {
    std::vector<InkPage> pages;  // only the pages that are drawn
    int pageCount = 0;
};

class PclPrinter {
public:
    PclPrinter(const std::vector<std::uint8_t>& bytes, int pageLimit, Warnings& warnings)
        : in_(bytes), pageLimit_(pageLimit), warnings_(warnings) {}

    PclRun run() {
        while (!in_.atEnd()) {
            const std::size_t start = in_.offset();
            const std::uint8_t byte = in_.next("");
            if (byte == kEsc) {
                command(start);
            } else if (byte == kCarriageReturn) {
                x_ = 0;
            } else if (byte == kLineFeed) {
                in_.countLineFeed();
                if (++line_ >= kLinesPerPage) eject();
            } else if (byte == kFormFeed) {
                eject();
            } else if (byte == 0x00) {
                // NUL is ignored
            } else {
                character(start, byte);
            }
        }
        if (marked_) eject();
        return std::move(result_);
    }

private:
    StreamReader in_;
    int pageLimit_;
    Warnings& warnings_;
    PclRun result_;
    std::optional<InkPage> page_;
    bool marked_ = false;
    int x_ = 0;     // quarter dots right of the left margin
    int line_ = 0;  // 0 is the first line of the page
    std::map<int, SoftFont> fonts_;
    int fontId_ = 0;
    int characterCode_ = 0;
    std::optional<int> primary_;

    void eject() {
        if (result_.pageCount < pageLimit_)
            result_.pages.push_back(page_
                                        ? std::move(*page_)
                                        : InkPage(kPclDpi, kPaperWidthInches, kPaperHeightInches));
        ++result_.pageCount;
        page_.reset();
        marked_ = false;
        line_ = 0;
    }

    void character(std::size_t start, std::uint8_t code) {
        if (!primary_)
            in_.fail(start, "text byte " + hexByte(code) + " before a soft font is selected");
        const SoftFont& font = fonts_.at(*primary_);
        if (!printsInFontType(code, font.type))
            in_.fail(start, "control code " + hexByte(code) + " is not handled by the preview");
        auto glyph = font.glyphs.find(code);
        if (glyph == font.glyphs.end()) {
            warnings_.add("a character that the soft font does not define prints as a space", in_);
            x_ += font.pitch;
            return;
        }
        const SoftGlyph& g = glyph->second;
        if (!font.proportional && g.deltaX != font.pitch)
            warnings_.add(
                "a character's delta X differs from the fixed pitch, which the "
                "printer uses instead",
                in_);
        draw(g);
        x_ += font.proportional ? g.deltaX : font.pitch;
    }

    void draw(const SoftGlyph& glyph) {
        marked_ = true;
        if (result_.pageCount >= pageLimit_) return;
        if (!page_) page_.emplace(kPclDpi, kPaperWidthInches, kPaperHeightInches);
        const int originX = kLeftMargin + x_ / 4 + glyph.left;
        const int baseline = kTopMargin + kLineHeight * 3 / 4 + line_ * kLineHeight;
        const int originY = baseline - glyph.top;
        const int rowBytes = (glyph.width + 7) / 8;
        for (int row = 0; row < glyph.height; ++row)
            for (int column = 0; column < glyph.width; ++column)
                if (glyph.raster[std::size_t(row) * rowBytes + column / 8] & (0x80 >> column % 8))
                    page_->set(originX + column, originY + row);
    }

    // A PCL escape sequence: ESC and one character from 30 to 7E, or ESC, a parameterised
    // character from 21 to 2F, a group character from 60 to 7E (optional after ( and )), then
    // one or more value fields, each closed by a parameter character: lower case continues a
    // combined command, upper case ends it.
    void command(std::size_t start) {
        const std::uint8_t kind = in_.next("a PCL command");
        if (kind >= 0x30 && kind <= 0x7E) {
            if (kind != 'E')
                in_.fail(start, std::string("unsupported PCL command ESC ") + char(kind));
            // A reset ends the page and forgets temporary fonts; permanent ones stay loaded, but
            // no font is selected afterwards.
            if (marked_) eject();
            deleteFonts(TemporaryOnly);
            primary_.reset();
            x_ = 0;
            line_ = 0;
            return;
        }
        if (kind < 0x21 || kind > 0x2F)
            in_.fail(start, "ESC followed by " + hexByte(kind) + " is no PCL command");
        const std::string what = "a PCL command";
        std::uint8_t group = 0;
        if (in_.peek(what) >= 0x60 && in_.peek(what) <= 0x7E) group = in_.next(what);
        for (;;) {
            const std::size_t fieldStart = in_.offset();
            std::string digits;
            while (isValueByte(in_.peek(what))) digits += char(in_.next(what));
            const std::uint8_t parameter = in_.next(what);
            const bool last = parameter >= 0x40 && parameter <= 0x5E;
            if (!last && !(parameter >= 0x60 && parameter <= 0x7E))
                in_.fail(fieldStart,
                         "PCL command with the bad parameter byte " + hexByte(parameter));
            if (digits.find('.') != std::string::npos)
                in_.fail(fieldStart, "fractional PCL values are not supported here");
            const long value = digits.empty() ? 0 : std::strtol(digits.c_str(), nullptr, 10);
            const char letter = char(std::toupper(parameter));
            std::string name = std::string("ESC ") + char(kind);
            if (group) name += std::string(" ") + char(group);
            name += " " + digits + letter;
            execute(start, kind, group, letter, value, name);
            if (last) return;
        }
    }

    void execute(std::size_t start, char kind, char group, char parameter, long value,
                 const std::string& name) {
        if (kind == '*' && group == 'c' && parameter == 'D') {
            fontId_ = int(value);
        } else if (kind == '*' && group == 'c' && parameter == 'E') {
            if (value < 0 || value > 255) in_.fail(start, name + ": no 8-bit character code");
            characterCode_ = int(value);
        } else if (kind == '*' && group == 'c' && parameter == 'F') {
            fontControl(start, value, name);
        } else if (kind == ')' && group == 's' && parameter == 'W') {
            fontHeader(start, in_.take(std::size_t(std::max(0L, value)), name + " font header"),
                       name);
        } else if (kind == '(' && group == 's' && parameter == 'W') {
            characterDownload(
                start, in_.take(std::size_t(std::max(0L, value)), name + " character data"), name);
        } else if (kind == '(' && group == 0 && parameter == 'X') {
            if (!fonts_.count(int(value)))
                in_.fail(start, name + " selects font " + std::to_string(value) +
                                    ", which was never downloaded");
            primary_ = int(value);
        } else {
            in_.fail(start, "unsupported PCL command " + name);
        }
    }

    enum Deletion { All, TemporaryOnly };
    void deleteFonts(Deletion which) {
        for (auto font = fonts_.begin(); font != fonts_.end();) {
            if (which == All || !font->second.permanent) {
                if (primary_ == font->first) primary_.reset();
                font = fonts_.erase(font);
            } else {
                ++font;
            }
        }
    }

    void fontControl(std::size_t start, long value, const std::string& name) {
        switch (value) {
            case 0:
                deleteFonts(All);
                break;
            case 1:
                deleteFonts(TemporaryOnly);
                break;
            case 2:
                fonts_.erase(fontId_);
                if (primary_ == fontId_) primary_.reset();
                break;
            case 3:
                if (fonts_.count(fontId_)) fonts_[fontId_].glyphs.erase(characterCode_);
                break;
            case 4:
            case 5:
                if (fonts_.count(fontId_)) fonts_[fontId_].permanent = value == 5;
                break;
            default:
                in_.fail(start, "unsupported font control " + name);
        }
    }

    void fontHeader(std::size_t start, const std::vector<std::uint8_t>& data,
                    const std::string& name) {
        if (data.size() < 26) in_.fail(start, name + ": a font header needs at least 26 bytes");
        if (data[2] != 0)
            in_.fail(start,
                     name + ": header format " + std::to_string(data[2]) + " is no bitmap font");
        if (data[12] != 0) in_.fail(start, name + ": only portrait fonts are drawn");
        SoftFont font;
        font.type = data[3];
        font.proportional = data[13] != 0;
        font.pitch = word(data, 16);
        if (font.type > 2)
            in_.fail(start, name + ": unknown font type " + std::to_string(font.type));
        fonts_[fontId_] = font;
        if (primary_ == fontId_) primary_.reset();
    }

    void characterDownload(std::size_t start, const std::vector<std::uint8_t>& data,
                           const std::string& name) {
        auto font = fonts_.find(fontId_);
        if (font == fonts_.end())
            in_.fail(start, name + ": character " + std::to_string(characterCode_) + " for font " +
                                std::to_string(fontId_) + ", which has no font header");
        if (data.size() < 16) in_.fail(start, name + ": a character descriptor has 16 bytes");
        if (data[0] != 4)
            in_.fail(start, name + ": descriptor format " + std::to_string(data[0]) +
                                ", not 4 (LaserJet)");
        if (data[1] != 0) in_.fail(start, name + ": continuation blocks are not supported");
        if (data[2] < 14) in_.fail(start, name + ": descriptor size below 14");
        if (data[3] != 1)
            in_.fail(start, name + ": class " + std::to_string(data[3]) +
                                ", only uncompressed bitmaps (class 1) are drawn");
        if (data[4] != 0) in_.fail(start, name + ": only portrait characters are drawn");
        SoftGlyph glyph;
        glyph.left = signedWord(data, 6);
        glyph.top = signedWord(data, 8);
        glyph.width = word(data, 10);
        glyph.height = word(data, 12);
        glyph.deltaX = signedWord(data, 14);
        const std::size_t rasterStart = 2 + std::size_t(data[2]);
        const std::size_t rasterBytes = std::size_t(glyph.height) * ((glyph.width + 7) / 8);
        if (data.size() != rasterStart + rasterBytes)
            in_.fail(start, name + ": character " + std::to_string(characterCode_) + " is " +
                                std::to_string(glyph.width) + " x " + std::to_string(glyph.height) +
                                " dots, " + std::to_string(rasterBytes) +
                                " raster bytes, but the command "
                                "carries " +
                                std::to_string(data.size() - std::min(data.size(), rasterStart)));
        glyph.raster.assign(data.begin() + rasterStart, data.end());
        font->second.glyphs[characterCode_] = std::move(glyph);
    }
};

// ---------------------------------------------------------------------------------------------
// Command line

enum class Format { Unknown, DotMatrix, Pcl };

struct Options {
    Format format = Format::Unknown;
    Head head = Head::NinePin;
    bool crop = false;
    int pages = 1 << 30;
    double scale = 1.0;
    std::string input;
    std::string outputPrefix;
};

bool parseOptions(int argc, char** argv, Options& options) {
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--format" && hasValue) {
            const std::string value = argv[++i];
            if (value == "dotmatrix")
                options.format = Format::DotMatrix;
            else if (value == "pcl")
                options.format = Format::Pcl;
            else
                return false;
        } else if (arg == "--pins" && hasValue) {
            const std::string value = argv[++i];
            if (value == "9")
                options.head = Head::NinePin;
            else if (value == "24")
                options.head = Head::TwentyFourPin;
            else
                return false;
        } else if (arg == "--crop") {
            options.crop = true;
        } else if (arg == "--pages" && hasValue) {
            options.pages = std::atoi(argv[++i]);
            if (options.pages < 1) return false;
        } else if (arg == "--scale" && hasValue) {
            options.scale = std::atof(argv[++i]);
            if (!(options.scale > 0.0 && options.scale <= 8.0)) return false;
        } else if (arg.rfind("--", 0) == 0) {
            return false;
        } else {
            files.push_back(arg);
        }
    }
    if (files.size() != 2) return false;
    options.input = files[0];
    options.outputPrefix = files[1];
    return true;
}

Format guessFormat(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < 2 || bytes[0] != kEsc) return Format::Unknown;
    if (bytes[1] == '@') return Format::DotMatrix;
    if (bytes[1] == '*' || bytes[1] == '(' || bytes[1] == ')' || bytes[1] == 'E')
        return Format::Pcl;
    return Format::Unknown;
}

// Writes one page; a page without ink keeps its full size even when cropping.
bool writePage(const InkPage& page, const Options& options, double outputDpi, int number) {
    Box area{0, 0, page.width, page.height};
    if (options.crop) {
        if (std::optional<Box> inked = inkedArea(page)) {
            const int margin = page.dpi / 8;
            area = {std::max(0, inked->left - margin), std::max(0, inked->top - margin),
                    std::min(page.width, inked->right + margin),
                    std::min(page.height, inked->bottom + margin)};
        }
    }
    const GreyPicture picture = drawPicture(page, area, outputDpi);
    const std::string path = options.outputPrefix + "-" + std::to_string(number) + ".png";
    if (!writePng(picture, path)) return false;
    std::cout << path << ": " << picture.width << " x " << picture.height << " pixels at "
              << outputDpi << " dpi\n";
    return true;
}

int run(const Options& options) {
    std::ifstream file(options.input, std::ios::binary);
    if (!file) {
        std::cerr << "print_preview: " << options.input << ": cannot open\n";
        return 1;
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                          std::istreambuf_iterator<char>()};
    Format format = options.format;
    if (format == Format::Unknown) format = guessFormat(bytes);
    if (format == Format::Unknown) {
        std::cerr << "print_preview: " << options.input
                  << ": neither ESC @ (dot matrix) nor a PCL command at the start; give --format\n";
        return 1;
    }
    Warnings warnings;
    try {
        int written = 0;
        int pageCount = 0;
        if (format == Format::DotMatrix) {
            const DotMatrixRun run =
                interpretDotMatrix(bytes, options.head, options.pages, warnings);
            pageCount = run.pageCount;
            const int drawn = std::min(run.pageCount, options.pages);
            for (int number = 0; number < drawn; ++number) {
                static const std::vector<Dot> kBlank;
                const auto& dots = number < int(run.pages.size()) ? run.pages[number] : kBlank;
                if (!writePage(inkDotMatrixPage(dots, options.head), options, 144 * options.scale,
                               number + 1))
                    return 1;
                ++written;
            }
        } else {
            PclRun run = PclPrinter(bytes, options.pages, warnings).run();
            pageCount = run.pageCount;
            for (const InkPage& page : run.pages) {
                if (!writePage(page, options, kPclDpi * options.scale, written + 1)) return 1;
                ++written;
            }
        }
        warnings.summarise();
        if (written == 0)
            std::cerr << "print_preview: the stream prints no page\n";
        else if (pageCount > written)
            std::cout << written << " of " << pageCount << " pages drawn\n";
    } catch (const StreamError& error) {
        warnings.summarise();
        std::cerr << "print_preview: " << options.input << ": offset " << error.offset << " (0x"
                  << std::hex << error.offset << std::dec << "), line " << error.line << ": "
                  << error.message << "\n";
        return 1;
    }
    return 0;
}

}  // namespace
}  // namespace glypho::tools

int main(int argc, char** argv) {
    glypho::tools::Options options;
    if (!glypho::tools::parseOptions(argc, argv, options)) {
        std::cerr << "usage: print_preview [--format dotmatrix|pcl] [--pins 9|24] [--crop] "
                     "[--pages N] [--scale S] IN.prn OUT-PREFIX\n";
        return 2;
    }
    return glypho::tools::run(options);
}
