// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/pcl_interpreter.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "preview/laser_page.h"

namespace glypho::preview {
namespace {

constexpr std::uint8_t kEsc = 0x1B;
constexpr std::uint8_t kLineFeed = 0x0A;
constexpr std::uint8_t kFormFeed = 0x0C;
constexpr std::uint8_t kCarriageReturn = 0x0D;
constexpr std::size_t kFontHeaderSize = 26;           // the header fields a bitmap font needs
constexpr std::size_t kCharacterDescriptorSize = 16;  // format 4
// A page's characters draw at most this many times its dots; a stream that overprints one page
// more (a huge glyph, no pitch) leaves the rest of that page's characters undrawn, so that the
// preview's time stays bounded by the page, not by what the stream claims.
constexpr long long kMostDrawsPerDot = 16;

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
    const int value = word(data, at);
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

class PclPrinter {
public:
    PclPrinter(const std::vector<std::uint8_t>& bytes, Paper paper, const PageSink& sink,
               Warnings& warnings)
        : in_(bytes),
          paper_(paper),
          geometry_(laserPage(paper)),
          sink_(sink),
          warnings_(warnings) {}

    int run() {
        while (!in_.atEnd()) {
            const std::size_t start = in_.offset();
            const std::uint8_t byte = in_.next("");
            if (byte == kEsc) {
                command(start);
            } else if (byte == kCarriageReturn) {
                x_ = 0;
            } else if (byte == kLineFeed) {
                in_.countLineFeed();
                if (++line_ >= geometry_.linesPerPage) eject();
            } else if (byte == kFormFeed) {
                eject();
            } else if (byte != 0x00) {
                character(start, byte);
            }
        }
        if (marked_) eject();
        return pageCount_;
    }

private:
    StreamReader in_;
    Paper paper_;
    LaserPage geometry_;
    const PageSink& sink_;
    Warnings& warnings_;
    int pageCount_ = 0;
    std::optional<Bitmap> page_;
    bool marked_ = false;  // something was printed on the page, if only a space
    int x_ = 0;            // quarter dots right of the left margin; advance keeps it near
    long long drawn_ = 0;  // dots the page's characters have covered, overprints included
    int line_ = 0;         // 0 is the first line of the page
    std::map<int, SoftFont> fonts_;
    int fontId_ = 0;
    int characterCode_ = 0;
    std::optional<int> primary_;

    void eject() {
        PrintedPage printed;
        printed.paper = paper_;
        if (page_) printed.bitmap = std::move(*page_);
        page_.reset();
        marked_ = false;
        drawn_ = 0;
        line_ = 0;
        ++pageCount_;
        sink_(std::move(printed));
    }

    void character(std::size_t start, std::uint8_t code) {
        if (!primary_)
            in_.fail(start, "text byte " + hexByte(code) + " before a soft font is selected");
        const SoftFont& font = fonts_.at(*primary_);
        if (!printsInFontType(code, font.type))
            in_.fail(start, "control code " + hexByte(code) + " is not handled by the preview");
        marked_ = true;
        auto glyph = font.glyphs.find(code);
        if (glyph == font.glyphs.end()) {
            warnings_.add("a character that the soft font does not define prints as a space", in_);
            advance(font.pitch);
            return;
        }
        const SoftGlyph& g = glyph->second;
        if (!font.proportional && g.deltaX != font.pitch)
            warnings_.add(
                "a character's delta X differs from the fixed pitch, which the printer uses "
                "instead",
                in_);
        draw(g);
        advance(font.proportional ? g.deltaX : font.pitch);
    }

    // Moves the cursor; past the paper on either side it stops, as nothing lands there.
    void advance(int quarterDots) {
        const int farOff = 4 * (kLaserDpi * 20);  // further than any paper is wide
        x_ = std::clamp(x_ + quarterDots, -farOff, farOff);
    }

    // Draws the part of the glyph that lies on the paper.
    void draw(const SoftGlyph& glyph) {
        if (!page_) page_.emplace(kLaserDpi, paperSize(paper_));
        const int originX = geometry_.leftMargin + x_ / 4 + glyph.left;
        const int originY = geometry_.baseline(line_) - glyph.top;
        const int rowBytes = (glyph.width + 7) / 8;
        const int firstRow = std::max(0, -originY);
        const int endRow = std::min(glyph.height, page_->height - originY);
        const int firstColumn = std::max(0, -originX);
        const int endColumn = std::min(glyph.width, page_->width - originX);
        if (firstRow >= endRow || firstColumn >= endColumn) return;
        drawn_ += 1LL * (endRow - firstRow) * (endColumn - firstColumn);
        if (drawn_ > kMostDrawsPerDot * page_->width * page_->height) {
            warnings_.add(
                "the page is overprinted more than 16 times over: the rest of its "
                "characters are not drawn",
                in_);
            return;
        }
        for (int row = firstRow; row < endRow; ++row) {
            const std::uint8_t* bits = glyph.raster.data() + std::size_t(row) * rowBytes;
            for (int column = firstColumn; column < endColumn; ++column)
                if (bits[column / 8] & (0x80 >> column % 8))
                    page_->set(originX + column, originY + row);
        }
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
        if (data.size() < kFontHeaderSize)
            in_.fail(start, name + ": a font header needs at least 26 bytes");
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
        if (data.size() < kCharacterDescriptorSize)
            in_.fail(start, name + ": a character descriptor has 16 bytes");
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
                                " raster bytes, but the command carries " +
                                std::to_string(data.size() - std::min(data.size(), rasterStart)));
        glyph.raster.assign(data.begin() + rasterStart, data.end());
        font->second.glyphs[characterCode_] = std::move(glyph);
    }
};

}  // namespace

int interpretPcl(const std::vector<std::uint8_t>& bytes, Paper paper, const PageSink& sink,
                 Warnings& warnings) {
    return PclPrinter(bytes, paper, sink, warnings).run();
}

}  // namespace glypho::preview
