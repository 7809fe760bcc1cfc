// SPDX-License-Identifier: GPL-3.0-or-later
// soft_font_rasterise: draws the laser soft font's text art from an outline font.
//   soft_font_rasterise FONT UNICODEDATA ART
// It was run once, with FreeMono of GNU FreeFont and the Unicode Character Database, to make
// output/font/viscii_font.txt; the build uses that file and never this tool. The characters and
// their names come from the system's VISCII conversion table (iconv) and UnicodeData.txt.
//
// FreeMono rasterised 10 points wide and 12 points high at 300 dpi advances exactly 25 dots, the
// cell's width. A few glyphs do not fit the 25 x 50 cell as they come and are fitted here:
// - capital letters get their marks above raised so that a single mark reaches row 40 and a
//   stacked pair row 42, which leaves room between letter and mark at 12 cpi;
// - marks that stick out of the cell sideways move in; a glyph that still sticks out moves in;
// - descenders that reach below the cell lose rows where a row repeats the one above it (a
//   straight stem), so their shape stays;
// - small glyphs are widened to at least 7 x 14 dots with their left edge at most 9 and their
//   top at least 6, as the printer's descriptors expect; the space is the whole empty cell.
#include <ft2build.h>
#include <iconv.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kCellWidth = 25;
constexpr int kBaseline = 42;   // the top offset of the cell's first row
constexpr int kLowestRow = -7;  // the top offset of the cell's last row
constexpr int kMinWidth = 7;
constexpr int kMinHeight = 14;
constexpr int kMaxLeft = 9;
constexpr int kMinTop = 6;
constexpr int kSingleMarkTop = 40;
constexpr int kStackedMarkTop = 42;
constexpr char32_t kDelete = 0x7F;
constexpr char32_t kHouse = 0x2302;

// A glyph on a canvas larger than the cell: dot(x, y) with x the column from the reference
// point and y the top offset of the row (0 is the row on the baseline).
class Canvas {
public:
    static constexpr int kMinX = -8, kMaxX = 40, kMinY = -20, kMaxY = 60;
    bool dot(int x, int y) const {
        if (x < kMinX || x > kMaxX || y < kMinY || y > kMaxY) return false;
        return dots_[index(x, y)];
    }
    void set(int x, int y, bool on) { dots_[index(x, y)] = on; }
    bool rowInk(int y, int fromX = kMinX, int toX = kMaxX) const {
        for (int x = fromX; x <= toX; ++x)
            if (dot(x, y)) return true;
        return false;
    }
    bool columnInk(int x) const {
        for (int y = kMinY; y <= kMaxY; ++y)
            if (dot(x, y)) return true;
        return false;
    }
    bool contains(const Canvas& other) const {
        for (std::size_t i = 0; i < dots_.size(); ++i)
            if (other.dots_[i] && !dots_[i]) return false;
        return true;
    }
    void add(const Canvas& other) {
        for (std::size_t i = 0; i < dots_.size(); ++i)
            if (other.dots_[i]) dots_[i] = true;
    }
    bool empty() const { return std::find(dots_.begin(), dots_.end(), true) == dots_.end(); }
    int top() const {
        for (int y = kMaxY; y >= kMinY; --y)
            if (rowInk(y)) return y;
        return kMinY - 1;
    }
    int bottom() const {
        for (int y = kMinY; y <= kMaxY; ++y)
            if (rowInk(y)) return y;
        return kMaxY + 1;
    }
    int left() const {
        for (int x = kMinX; x <= kMaxX; ++x)
            if (columnInk(x)) return x;
        return kMaxX + 1;
    }
    int right() const {
        for (int x = kMaxX; x >= kMinX; --x)
            if (columnInk(x)) return x;
        return kMinX - 1;
    }
    bool rowsEqual(int a, int b) const {
        for (int x = kMinX; x <= kMaxX; ++x)
            if (dot(x, a) != dot(x, b)) return false;
        return true;
    }
    // Removes row y; the rows below it move up by one.
    void deleteRow(int y) {
        for (int r = y; r > kMinY; --r)
            for (int x = kMinX; x <= kMaxX; ++x) set(x, r, dot(x, r - 1));
        for (int x = kMinX; x <= kMaxX; ++x) set(x, kMinY, false);
    }
    // Moves the dots of rows y >= fromY by dx, dy.
    void shiftRegion(int fromY, int dx, int dy) {
        Canvas moved = *this;
        for (int y = fromY; y <= kMaxY; ++y)
            for (int x = kMinX; x <= kMaxX; ++x) moved.set(x, y, false);
        for (int y = fromY; y <= kMaxY; ++y)
            for (int x = kMinX; x <= kMaxX; ++x)
                if (dot(x, y)) moved.set(x + dx, y + dy, true);
        *this = moved;
    }
    int regionLeft(int fromY) const {
        for (int x = kMinX; x <= kMaxX; ++x)
            for (int y = fromY; y <= kMaxY; ++y)
                if (dot(x, y)) return x;
        return kMaxX + 1;
    }
    int regionRight(int fromY) const {
        for (int x = kMaxX; x >= kMinX; --x)
            for (int y = fromY; y <= kMaxY; ++y)
                if (dot(x, y)) return x;
        return kMinX - 1;
    }

private:
    static int index(int x, int y) { return (y - kMinY) * (kMaxX - kMinX + 1) + (x - kMinX); }
    std::vector<bool> dots_ = std::vector<bool>((kMaxX - kMinX + 1) * (kMaxY - kMinY + 1));
};

struct Character {
    std::string name;
    std::vector<char32_t> decomposition;
};

std::map<char32_t, Character> readUnicodeData(const char* path) {
    std::map<char32_t, Character> table;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::stringstream split(line);
        std::string field;
        while (std::getline(split, field, ';')) fields.push_back(field);
        if (fields.size() < 6) continue;
        Character c;
        c.name = fields[1];
        if (!fields[5].empty() && fields[5][0] != '<') {
            std::stringstream parts(fields[5]);
            std::string part;
            while (parts >> part) c.decomposition.push_back(std::stoul(part, nullptr, 16));
        }
        table[std::stoul(fields[0], nullptr, 16)] = c;
    }
    return table;
}

char32_t visciiToUnicode(iconv_t converter, int code) {
    char in = static_cast<char>(code);
    unsigned char out[4] = {};
    char* inPointer = &in;
    char* outPointer = reinterpret_cast<char*>(out);
    std::size_t inLeft = 1, outLeft = 4;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    if (iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft) ==
        static_cast<std::size_t>(-1))
        return 0;
    return out[0] | out[1] << 8 | out[2] << 16 | static_cast<char32_t>(out[3]) << 24;
}

std::vector<char32_t> fullDecomposition(const std::map<char32_t, Character>& table, char32_t c) {
    auto found = table.find(c);
    if (found == table.end() || found->second.decomposition.empty()) return {c};
    std::vector<char32_t> result;
    for (char32_t part : found->second.decomposition) {
        std::vector<char32_t> more = fullDecomposition(table, part);
        result.insert(result.end(), more.begin(), more.end());
    }
    return result;
}

bool isMarkAbove(char32_t c) {
    return c == 0x0300 || c == 0x0301 || c == 0x0302 || c == 0x0303 || c == 0x0306 || c == 0x0309;
}

Canvas render(FT_Face face, char32_t c) {
    Canvas canvas;
    FT_UInt index = FT_Get_Char_Index(face, c);
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_TARGET_MONO | FT_LOAD_RENDER) != 0) {
        std::cerr << "soft_font_rasterise: no glyph for U+" << std::hex << static_cast<unsigned>(c)
                  << "\n";
        std::exit(1);
    }
    FT_GlyphSlot slot = face->glyph;
    if (slot->advance.x >> 6 != kCellWidth) {
        std::cerr << "soft_font_rasterise: U+" << std::hex << static_cast<unsigned>(c)
                  << " does not advance 25\n";
        std::exit(1);
    }
    const FT_Bitmap& bitmap = slot->bitmap;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        const unsigned char* bytes = bitmap.buffer + row * bitmap.pitch;
        for (unsigned column = 0; column < bitmap.width; ++column)
            if (bytes[column / 8] & (0x80 >> (column % 8)))
                canvas.set(slot->bitmap_left + static_cast<int>(column),
                           slot->bitmap_top - 1 - static_cast<int>(row), true);
    }
    return canvas;
}

// Takes the marks above out of glyph and returns them. Where the letter without its marks is
// drawn unchanged inside glyph (the horn letters), the marks are what lies outside it; else
// FreeMono draws a lower letter under stacked marks, and the marks are everything above the
// first empty row over the baseline.
Canvas marksOf(Canvas& glyph, const Canvas& base) {
    Canvas marks;
    if (glyph.contains(base)) {
        for (int y = Canvas::kMinY; y <= Canvas::kMaxY; ++y)
            for (int x = Canvas::kMinX; x <= Canvas::kMaxX; ++x)
                if (glyph.dot(x, y) && !base.dot(x, y)) marks.set(x, y, true);
    } else {
        int gap = 1;
        while (gap <= Canvas::kMaxY && glyph.rowInk(gap)) ++gap;
        for (int y = gap; y <= Canvas::kMaxY; ++y)
            for (int x = Canvas::kMinX; x <= Canvas::kMaxX; ++x)
                if (glyph.dot(x, y)) marks.set(x, y, true);
    }
    for (int y = Canvas::kMinY; y <= Canvas::kMaxY; ++y)
        for (int x = Canvas::kMinX; x <= Canvas::kMaxX; ++x)
            if (marks.dot(x, y)) glyph.set(x, y, false);
    return marks;
}

// Fits one character into the cell; see the file comment.
void fit(Canvas& glyph, FT_Face face, const std::map<char32_t, Character>& table, char32_t c) {
    std::vector<char32_t> parts = fullDecomposition(table, c);
    int marksAbove = static_cast<int>(std::count_if(parts.begin(), parts.end(), isMarkAbove));
    char32_t base = parts.front();
    bool horn = std::find(parts.begin(), parts.end(), 0x031B) != parts.end();
    if (horn) base = base == 'O' ? 0x01A0 : base == 'U' ? 0x01AF : base == 'o' ? 0x01A1 : 0x01B0;
    bool capital = (base >= 'A' && base <= 'Z') || base == 0x01A0 || base == 0x01AF;

    if (marksAbove > 0 && base != c) {
        Canvas marks = marksOf(glyph, render(face, base));
        if (capital) {
            int target = marksAbove > 1 ? kStackedMarkTop : kSingleMarkTop;
            marks.shiftRegion(Canvas::kMinY, 0, target - marks.top());
        }
        int overflow = marks.right() - (kCellWidth - 1);
        if (overflow > 0) marks.shiftRegion(Canvas::kMinY, -std::min(overflow, marks.left()), 0);
        if (marks.left() < 0) marks.shiftRegion(Canvas::kMinY, -marks.left(), 0);
        glyph.add(marks);
    }
    int overflow = glyph.right() - (kCellWidth - 1);
    if (overflow > 0) glyph.shiftRegion(Canvas::kMinY, -std::min(overflow, glyph.left()), 0);
    if (glyph.left() < 0) glyph.shiftRegion(Canvas::kMinY, -glyph.left(), 0);

    // Descenders and dots below: drop rows below the baseline that repeat the row above them,
    // nearest the baseline first.
    while (glyph.bottom() < kLowestRow) {
        int repeated = 0;
        for (int y = -1; y >= glyph.bottom() && repeated == 0; --y)
            if (glyph.rowsEqual(y, y + 1)) repeated = y;
        if (repeated == 0) {
            std::cerr << "soft_font_rasterise: U+" << std::hex << static_cast<unsigned>(c)
                      << " is too deep\n";
            std::exit(1);
        }
        glyph.deleteRow(repeated);
    }
    if (glyph.top() > kBaseline || glyph.left() < 0 || glyph.right() >= kCellWidth) {
        std::cerr << "soft_font_rasterise: U+" << std::hex << static_cast<unsigned>(c)
                  << " does not fit\n";
        std::exit(1);
    }
}

struct Box {
    int left, top, width, height;
};

// The inked box, grown to the descriptor minimums.
Box boxOf(const Canvas& glyph) {
    if (glyph.empty()) return Box{0, kBaseline, kCellWidth, kBaseline - kLowestRow + 1};
    int left = std::min(glyph.left(), kMaxLeft);
    int right = glyph.right();
    if (right - left + 1 < kMinWidth) right = std::min(kCellWidth - 1, left + kMinWidth - 1);
    if (right - left + 1 < kMinWidth) left = right - kMinWidth + 1;
    int top = std::max(glyph.top(), kMinTop);
    int bottom = glyph.bottom();
    if (top - bottom + 1 < kMinHeight) bottom = std::max(kLowestRow, top - kMinHeight + 1);
    if (top - bottom + 1 < kMinHeight) top = bottom + kMinHeight - 1;
    return Box{left, top, right - left + 1, top - bottom + 1};
}

std::vector<int> fontCodes() {
    std::vector<int> codes = {0x02, 0x05, 0x06, 0x14, 0x19, 0x1E};
    for (int code = 0x20; code <= 0xFF; ++code) codes.push_back(code);
    return codes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: soft_font_rasterise FONT UNICODEDATA ART\n";
        return 1;
    }
    std::map<char32_t, Character> table = readUnicodeData(argv[2]);
    iconv_t converter = iconv_open("UCS-4LE", "VISCII");
    FT_Library library;
    FT_Face face;
    if (table.empty() || converter == reinterpret_cast<iconv_t>(-1) ||
        FT_Init_FreeType(&library) != 0 || FT_New_Face(library, argv[1], 0, &face) != 0 ||
        FT_Set_Char_Size(face, 10 * 64, 12 * 64, 300, 300) != 0) {
        std::cerr << "soft_font_rasterise: cannot load the font, the character data or "
                     "the VISCII table\n";
        return 1;
    }
    std::ofstream out(argv[3]);
    out << "# glypho's laser soft font: the VISCII characters in the 25 x 50 dot cell at 300 dpi,\n"
           "# baseline 42 dots below the top of the cell, 12 characters per inch.\n"
           "# First drawn by soft_font_rasterise from "
        << face->family_name << " " << face->style_name
        << " (GNU FreeFont; see README.md); from then on this file is the font's source.\n"
           "# Each glyph: its VISCII code and Unicode name, its offsets (dots right of the\n"
           "# reference point, top row's dots above the baseline row), its raster rows.\n";
    for (int code : fontCodes()) {
        char32_t c = visciiToUnicode(converter, code);
        auto named = table.find(c);
        if (c == 0 || named == table.end()) {
            std::cerr << "soft_font_rasterise: no character for VISCII " << code << "\n";
            return 1;
        }
        std::string name = named->second.name;
        if (c == kDelete) {
            // DEL has no picture of its own; the PC screen shows it as a house, and so does the
            // printer.
            c = kHouse;
            name = "DELETE, DRAWN AS " + table[c].name;
        }
        Canvas glyph = render(face, c);
        fit(glyph, face, table, c);
        Box box = boxOf(glyph);
        char header[16];
        std::snprintf(header, sizeof header, "%02X", code);
        out << "\nglyph " << header << " " << name << "\n";
        out << "left " << box.left << " top " << box.top << "\n";
        for (int y = box.top; y > box.top - box.height; --y) {
            for (int x = box.left; x < box.left + box.width; ++x)
                out << (glyph.dot(x, y) ? '#' : '.');
            out << "\n";
        }
    }
    return out ? 0 : 1;
}
