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

// The offsets run from the cursor position on the baseline to the raster's top left dot, with top
// counted upwards. The raster holds (width + 7) / 8 bytes for each row, which characterDownload()
// checks before a glyph is stored.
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
    // A permanent font survives a reset; a new header always starts out as temporary.
    bool permanent = false;
    std::map<int, SoftGlyph> glyphs;
};

// Reads a big-endian 16-bit value: bytes 01 2C give 300. The caller must have checked that at + 1
// is inside the data.
int word(const std::vector<std::uint8_t>& data, std::size_t at) {
    return data[at] << 8 | data[at + 1];
}
int signedWord(const std::vector<std::uint8_t>& data, std::size_t at) {
    const int value = word(data, at);
    // Two's complement: FF FE reads as 65534 and becomes -2.
    return value >= 0x8000 ? value - 0x10000 : value;
}

bool isValueByte(std::uint8_t byte) {
    return (byte >= '0' && byte <= '9') || byte == '+' || byte == '-' || byte == '.';
}

// Whether a code prints in a font of the given type; the others are control codes.
bool printsInFontType(int code, int type) {
    // fontHeader() lets in types 0 to 2 only, so the default case is type 2. NUL, LF, FF, CR and
    // ESC are handled in run() and do not get here, whatever the type.
    switch (type) {
        case 0:
            return code >= 32 && code <= 127;
        case 1:
            return (code >= 32 && code <= 127) || code >= 160;
        default:
            return code != 0 && (code < 7 || code > 15) && code != 27;
    }
}

// The TIFF packbits row of mode 2: a control byte n, then n + 1 literal bytes (n 0 to 127) or
// one byte repeated 1 - n times (n -1 to -127); -128 is no operation.
bool unpackBits(const std::vector<std::uint8_t>& data, std::vector<std::uint8_t>& row) {
    row.clear();
    for (std::size_t i = 0; i < data.size();) {
        const int control = static_cast<std::int8_t>(data[i++]);
        if (control >= 0) {
            if (i + control + 1 > data.size()) return false;
            row.insert(row.end(), data.begin() + i, data.begin() + i + control + 1);
            i += control + 1;
        } else if (control != -128) {
            if (i >= data.size()) return false;
            row.insert(row.end(), 1 - control, data[i++]);
        }
    }
    return true;
}

// The delta row of mode 3 applied to the seed row: each command byte holds the count of bytes
// replaced less one (its top 3 bits) and the offset from the end of the last replacement (its
// low 5 bits, 31 continued by bytes until one is below 255). False when the data runs out or
// goes past the row.
bool applyDeltaRow(const std::vector<std::uint8_t>& data, std::vector<std::uint8_t>& seed) {
    std::size_t cursor = 0;
    for (std::size_t i = 0; i < data.size();) {
        const int replaced = (data[i] >> 5) + 1;
        std::size_t offset = data[i++] & 0x1F;
        if (offset == 31) {
            std::uint8_t more;
            do {
                if (i >= data.size()) return false;
                more = data[i++];
                offset += more;
            } while (more == 255);
        }
        cursor += offset;
        for (int k = 0; k < replaced; ++k) {
            if (i >= data.size() || cursor >= seed.size()) return false;
            seed[cursor++] = data[i++];
        }
    }
    return true;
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

    const PclCounts& counts() const { return counts_; }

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
                if (inRaster_) in_.fail(start, "a page end inside raster graphics");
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
    PclCounts counts_;
    std::optional<Bitmap> page_;
    // Raster graphics: the resolution, the width in dots, the row to come (in raster rows from
    // the top of the page), the compression mode and the seed row of mode 3.
    int rasterDpi_ = kLaserDpi;
    long rasterWidth_ = 0;
    bool inRaster_ = false;
    int rasterRow_ = 0;
    int compression_ = 0;
    std::vector<std::uint8_t> seed_;
    std::vector<std::uint8_t> unpacked_;
    bool marked_ = false;  // something was printed on the page, if only a space
    int x_ = 0;            // quarter dots right of the left margin; advance keeps it near
    long long drawn_ = 0;  // dots the page's characters have covered, overprints included
    int line_ = 0;         // 0 is the first line of the page
    std::map<int, SoftFont> fonts_;
    // The font that downloads and font control act on. It is separate from primary_, the font that
    // text prints in, so a font can be loaded while another stays selected.
    int fontId_ = 0;
    int characterCode_ = 0;
    // When set, it names a font that is in fonts_. Code that removes or replaces a font has to
    // clear it, because character() looks the font up without a check.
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
        pageAtLeast(kLaserDpi);
        const int originX = geometry_.leftMargin + x_ / 4 + glyph.left;
        const int originY = geometry_.baseline(line_) - glyph.top;
        const int rowBytes = (glyph.width + 7) / 8;
        // In the 300 dpi grid of the glyphs, whatever the page's bitmap.
        const int scale = page_->dpi / kLaserDpi;
        const int pageWidth = page_->width / scale;
        const int pageHeight = page_->height / scale;
        const int firstRow = std::max(0, -originY);
        const int endRow = std::min(glyph.height, pageHeight - originY);
        const int firstColumn = std::max(0, -originX);
        const int endColumn = std::min(glyph.width, pageWidth - originX);
        if (firstRow >= endRow || firstColumn >= endColumn) return;
        if (!mayDraw(1LL * (endRow - firstRow) * (endColumn - firstColumn), kLaserDpi)) return;
        for (int row = firstRow; row < endRow; ++row) {
            const std::uint8_t* bits = glyph.raster.data() + std::size_t(row) * rowBytes;
            for (int column = firstColumn; column < endColumn; ++column)
                if (bits[column / 8] & (0x80 >> column % 8))
                    setDot(originX + column, originY + row, kLaserDpi);
        }
    }

    // Counts dots about to be drawn in a grid of `dpi`; false, with a warning, once the page has
    // been covered 16 times over, so that an overprinting stream costs no more than its page.
    bool mayDraw(long long dots, int dpi) {
        const long long scale = page_->dpi / dpi;
        drawn_ += dots * scale * scale;
        if (drawn_ <= kMostDrawsPerDot * page_->width * page_->height) return true;
        warnings_.add(
            "the page is overprinted more than 16 times over: the rest of it is not drawn", in_);
        return false;
    }

    // The page's bitmap, at 300 dpi or, for a raster that 300 does not hold (200 and 600 dpi),
    // at 600; what was drawn at 300 is drawn again at 600 when a finer raster comes.
    void pageAtLeast(int dpi) {
        const int wanted = 600 % dpi == 0 && 300 % dpi != 0 ? 600 : kLaserDpi;
        if (page_ && page_->dpi >= wanted) return;
        Bitmap finer(wanted, paperSize(paper_));
        if (page_) {
            for (int y = 0; y < page_->height; ++y)
                for (int x = 0; x < page_->width; ++x)
                    if (page_->at(x, y))
                        for (int k = 0; k < 4; ++k) finer.set(2 * x + k % 2, 2 * y + k / 2);
        }
        page_ = std::move(finer);
    }

    // Inks the dot (x, y) of a grid of `dpi` from the paper's corner.
    void setDot(int x, int y, int dpi) {
        const int scale = page_->dpi / dpi;
        for (int dy = 0; dy < scale; ++dy)
            for (int dx = 0; dx < scale; ++dx) page_->set(x * scale + dx, y * scale + dy);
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
            ++counts_.resets;
            inRaster_ = false;
            compression_ = 0;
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
        if (kind == '*' && (group == 't' || group == 'r' || group == 'b' || group == 'p')) {
            raster(start, group, parameter, value, name);
        } else if (kind == '&' && group == 'l' && parameter == 'A') {
            counts_.pageSizes.push_back(int(value));
        } else if (kind == '&' && group == 'l' && parameter == 'E' && value == 0) {
            // top margin 0: the logical page's top is the sheet's, where raster row 0 lies
        } else if (kind == '*' && group == 'c' && parameter == 'D') {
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

    // Raster graphics, as glypho's raster jobs send them: ESC * p 0 Y (the cursor at the top of
    // the page), ESC * t # R (75, 100, 150, 200, 300 or 600 dpi), ESC * r # S (the width), ESC *
    // r 0 A (start at the logical page's left edge), ESC * b # M (modes 0, 2 and 3), ESC * b # W
    // (a row), ESC * b # Y (rows skipped, the seed row blanked), ESC * r B or C (end).
    void raster(std::size_t start, char group, char parameter, long value,
                const std::string& name) {
        if (group == 'p' && parameter == 'Y' && value == 0) {
            rasterRow_ = 0;
        } else if (group == 't' && parameter == 'R') {
            if (value != 75 && value != 100 && value != 150 && value != 200 && value != 300 &&
                value != 600)
                in_.fail(start, name + ": no raster resolution of PCL 5");
            rasterDpi_ = int(value);
            counts_.dpi = rasterDpi_;
        } else if (group == 'r' && parameter == 'S') {
            if (value <= 0 || value > 65535) in_.fail(start, name + ": no raster width");
            rasterWidth_ = value;
        } else if (group == 'r' && parameter == 'A' && value == 0) {
            if (rasterWidth_ == 0) in_.fail(start, name + ": a raster without its width");
            inRaster_ = true;
            seed_.assign(std::size_t(rasterWidth_ + 7) / 8, 0);
            pageAtLeast(rasterDpi_);
        } else if (group == 'r' && (parameter == 'B' || parameter == 'C')) {
            inRaster_ = false;
        } else if (group == 'b' && parameter == 'M') {
            if (value != 0 && value != 2 && value != 3)
                in_.fail(start,
                         name + ": compression mode " + std::to_string(value) + " is not drawn");
            compression_ = int(value);
        } else if (group == 'b' && parameter == 'Y' && inRaster_) {
            rasterRow_ = int(std::min<long>(rasterRow_ + std::max(0L, value), page_->height));
            counts_.rowsSkipped += int(std::max(0L, value));
            std::fill(seed_.begin(), seed_.end(), 0);
        } else if (group == 'b' && parameter == 'W' && inRaster_) {
            rasterRow(start, in_.take(std::size_t(std::max(0L, value)), name + " row"), name);
        } else {
            in_.fail(start, "unsupported PCL command " + name);
        }
    }

    void rasterRow(std::size_t start, const std::vector<std::uint8_t>& data,
                   const std::string& name) {
        bool fits = true;
        if (compression_ == 3) {
            fits = applyDeltaRow(data, seed_);
        } else {
            const std::vector<std::uint8_t>* row = &data;
            if (compression_ == 2) {
                fits = unpackBits(data, unpacked_);
                row = &unpacked_;
            }
            fits = fits && row->size() <= seed_.size();
            if (fits) {
                std::fill(seed_.begin(), seed_.end(), 0);
                std::copy(row->begin(), row->end(), seed_.begin());
            }
        }
        if (!fits) in_.fail(start, name + ": a row longer than the raster width, or cut short");
        counts_.modes.insert(compression_);
        ++counts_.rowsSent;
        marked_ = true;
        // The raster's left edge is the logical page's, its top the sheet's; what lies beyond the
        // paper is not drawn.
        const int scale = page_->dpi / rasterDpi_;
        const int left = geometry_.leftMargin * rasterDpi_ / kLaserDpi;
        const long across = std::min<long>(rasterWidth_, page_->width / scale - left);
        if (rasterRow_ < page_->height / scale && across > 0 && mayDraw(across, rasterDpi_))
            for (long x = 0; x < across; ++x)
                if (seed_[std::size_t(x) / 8] & (0x80 >> (x % 8)))
                    setDot(left + int(x), rasterRow_, rasterDpi_);
        rasterRow_ = std::min(rasterRow_ + 1, page_->height);
    }

    enum Deletion { All, TemporaryOnly };
    // Removes either every font or just those not marked permanent, and drops the selection if its
    // font is among them.
    void deleteFonts(Deletion which) {
        for (auto font = fonts_.begin(); font != fonts_.end();) {
            if (which == All || !font->second.permanent) {
                // The key is compared before the erase, which makes the iterator invalid; erase
                // then returns the next font, so the loop steps forward itself only when it keeps
                // one.
                if (primary_ == font->first) primary_.reset();
                font = fonts_.erase(font);
            } else {
                ++font;
            }
        }
    }

    // Values 0 and 1 act on the whole store, 2, 4 and 5 on the font of the current ID, and 3 on
    // one character of it. An ID with no font is passed over without an error.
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
                // The count check matters because fonts_[fontId_] would create an empty font for
                // an unknown ID.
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
        // This check has to come first, as the fields below are read by position without further
        // checks.
        if (data.size() < kFontHeaderSize)
            in_.fail(start, name + ": a font header needs at least 26 bytes");
        if (data[2] != 0)
            in_.fail(start,
                     name + ": header format " + std::to_string(data[2]) + " is no bitmap font");
        if (data[12] != 0) in_.fail(start, name + ": only portrait fonts are drawn");
        SoftFont font;
        font.type = data[3];
        font.proportional = data[13] != 0;
        // The pitch is in quarter dots: bytes 00 78 give 120, which is 30 dots or 10 characters
        // per inch at 300 dpi.
        font.pitch = word(data, 16);
        if (font.type > 2)
            in_.fail(start, name + ": unknown font type " + std::to_string(font.type));
        // A header for an ID already in use replaces that font with all its glyphs. This happens
        // only after the checks, so a rejected header leaves the store unchanged.
        fonts_[fontId_] = font;
        if (primary_ == fontId_) primary_.reset();
    }

    // Checks a character's descriptor and stores its raster in the current font under the current
    // character code. The font's header must have come first.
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
        // The size counts from byte 2, so 14 covers the fields up to byte 15, the last one read
        // below.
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
        // A longer descriptor moves the raster back, and its extra bytes are skipped: size 14
        // starts the raster at byte 16, size 20 at byte 22.
        const std::size_t rasterStart = 2 + std::size_t(data[2]);
        const std::size_t rasterBytes = std::size_t(glyph.height) * ((glyph.width + 7) / 8);
        // The length must match exactly, which keeps draw() inside the raster. A glyph of 20 x 30
        // dots needs 3 bytes a row, 90 in all, and so 106 bytes with a 16-byte descriptor.
        if (data.size() != rasterStart + rasterBytes)
            in_.fail(start, name + ": character " + std::to_string(characterCode_) + " is " +
                                std::to_string(glyph.width) + " x " + std::to_string(glyph.height) +
                                " dots, " + std::to_string(rasterBytes) +
                                " raster bytes, but the command carries " +
                                std::to_string(data.size() - std::min(data.size(), rasterStart)));
        glyph.raster.assign(data.begin() + rasterStart, data.end());
        // A second download for the same code replaces the earlier glyph.
        font->second.glyphs[characterCode_] = std::move(glyph);
    }
};

}  // namespace

int interpretPcl(const std::vector<std::uint8_t>& bytes, Paper paper, const PageSink& sink,
                 Warnings& warnings, PclCounts* counts) {
    PclPrinter printer(bytes, paper, sink, warnings);
    const int pages = printer.run();
    if (counts != nullptr) *counts = printer.counts();
    return pages;
}

}  // namespace glypho::preview
