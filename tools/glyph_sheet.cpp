// SPDX-License-Identifier: GPL-3.0-or-later
// glyph_sheet: draws a glyph text-art file as a PNG sheet, so that a person can look over a
// whole table at once. Glyphs are placed in a 16 by 16 grid by their code (high digit down the
// left, low digit along the top, labelled in hex). Glyphs with `left L top T` offsets are placed
// on a baseline in a fixed cell: the raster's top row lies T dots above the baseline and its left
// column L dots right of the cell's left edge.
//
// Usage: glyph_sheet [--cell WxH] [--baseline B] [--scale S] [--rows A-B] INPUT.art OUTPUT.png
//   --cell      size of one cell in dots (default 8x16, the dot-matrix table)
//   --baseline  dots from the cell's top to the baseline; needed for glyphs with offsets
//   --scale     pixels per dot (default 4)
//   --rows      only the grid rows A to B (hex high digits), for a closer look at part of a table
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "preview/png_file.h"
#include "tools/text_art.h"

namespace {

using glypho::tools::ArtGlyph;

constexpr std::uint8_t kPaper = 255;
constexpr std::uint8_t kInk = 0;
constexpr std::uint8_t kCellBackground = 236;
constexpr std::uint8_t kGuide = 190;
constexpr std::uint8_t kGridLine = 150;

// The hex digits in a 3x5 font, one string per digit, rows top to bottom.
// clang-format off
constexpr const char* kDigitFont[16] = {
    "###"
    "#.#"
    "#.#"
    "#.#"
    "###",
    ".#."
    "##."
    ".#."
    ".#."
    "###",
    "###"
    "..#"
    "###"
    "#.."
    "###",
    "###"
    "..#"
    "###"
    "..#"
    "###",
    "#.#"
    "#.#"
    "###"
    "..#"
    "..#",
    "###"
    "#.."
    "###"
    "..#"
    "###",
    "###"
    "#.."
    "###"
    "#.#"
    "###",
    "###"
    "..#"
    "..#"
    ".#."
    ".#.",
    "###"
    "#.#"
    "###"
    "#.#"
    "###",
    "###"
    "#.#"
    "###"
    "..#"
    "###",
    ".#."
    "#.#"
    "###"
    "#.#"
    "#.#",
    "##."
    "#.#"
    "##."
    "#.#"
    "##.",
    ".##"
    "#.."
    "#.."
    "#.."
    ".##",
    "##."
    "#.#"
    "#.#"
    "#.#"
    "##.",
    "###"
    "#.."
    "##."
    "#.."
    "###",
    "###"
    "#.."
    "##."
    "#.."
    "#..",
};
// clang-format on

struct Sheet : glypho::preview::GreyPicture {
    Sheet(int w, int h)
        : GreyPicture{w, h, std::vector<std::uint8_t>(std::size_t(w) * h, kPaper)} {}
    void fill(int x, int y, int w, int h, std::uint8_t value) {
        for (int row = y; row < y + h; ++row)
            for (int column = x; column < x + w; ++column)
                if (row >= 0 && row < height && column >= 0 && column < width)
                    pixels[std::size_t(row) * width + column] = value;
    }
    void digit(int x, int y, int value, int size) {
        for (int row = 0; row < 5; ++row)
            for (int column = 0; column < 3; ++column)
                if (kDigitFont[value][row * 3 + column] == '#')
                    fill(x + column * size, y + row * size, size, size, kInk);
    }
};

struct Options {
    int cellWidth = 8;
    int cellHeight = 16;
    int baseline = -1;
    int scale = 4;
    int firstRow = 0;
    int lastRow = 15;
    std::string input;
    std::string output;
};

bool parseSize(const char* text, int& width, int& height) {
    return std::sscanf(text, "%dx%d", &width, &height) == 2 && width > 0 && height > 0;
}

bool parseOptions(int argc, char** argv, Options& options) {
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "--cell" && hasValue) {
            if (!parseSize(argv[++i], options.cellWidth, options.cellHeight)) return false;
        } else if (arg == "--baseline" && hasValue) {
            options.baseline = std::atoi(argv[++i]);
        } else if (arg == "--scale" && hasValue) {
            options.scale = std::atoi(argv[++i]);
            if (options.scale < 1) return false;
        } else if (arg == "--rows" && hasValue) {
            if (std::sscanf(argv[++i], "%x-%x", &options.firstRow, &options.lastRow) != 2 ||
                options.firstRow > options.lastRow || options.lastRow > 15)
                return false;
        } else if (arg.rfind("--", 0) == 0) {
            return false;
        } else {
            files.push_back(arg);
        }
    }
    if (files.size() != 2) return false;
    options.input = files[0];
    options.output = files[1];
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::cerr << "usage: glyph_sheet [--cell WxH] [--baseline B] [--scale S] [--rows A-B] "
                     "INPUT.art OUTPUT.png\n";
        return 2;
    }
    std::ifstream in(options.input);
    if (!in) {
        std::cerr << options.input << ": cannot open\n";
        return 1;
    }
    std::vector<ArtGlyph> glyphs;
    std::string error;
    if (!glypho::tools::readTextArt(in, glyphs, error)) {
        std::cerr << options.input << ": " << error << "\n";
        return 1;
    }

    const int scale = options.scale;
    const int labelSize = scale < 3 ? 1 : scale / 2 + 1;  // pixels per label dot
    const int margin = 6 * labelSize + 4;                 // room for one label digit
    const int gap = 2;
    const int cellPixelsX = options.cellWidth * scale;
    const int cellPixelsY = options.cellHeight * scale;
    const int pitchX = cellPixelsX + gap;
    const int pitchY = cellPixelsY + gap;
    const int gridRows = options.lastRow - options.firstRow + 1;
    Sheet sheet(margin + 16 * pitchX + gap, margin + gridRows * pitchY + gap);
    auto cellX = [&](int code) { return margin + gap + (code % 16) * pitchX; };
    auto cellY = [&](int code) { return margin + gap + (code / 16 - options.firstRow) * pitchY; };

    sheet.fill(margin, margin, 16 * pitchX + gap, gridRows * pitchY + gap, kGridLine);
    for (int i = 0; i < 16; ++i)
        sheet.digit(margin + gap + i * pitchX + (cellPixelsX - 3 * labelSize) / 2, 2, i, labelSize);
    for (int i = 0; i < gridRows; ++i)
        sheet.digit(2, margin + gap + i * pitchY + (cellPixelsY - 5 * labelSize) / 2,
                    options.firstRow + i, labelSize);
    for (int code = options.firstRow * 16; code < (options.lastRow + 1) * 16; ++code) {
        int x = cellX(code);
        int y = cellY(code);
        sheet.fill(x, y, cellPixelsX, cellPixelsY, kCellBackground);
        if (options.baseline >= 0)
            sheet.fill(x, y + options.baseline * scale, cellPixelsX, 1, kGuide);
    }

    bool clipped = false;
    for (const ArtGlyph& glyph : glyphs) {
        if (glyph.code / 16 < options.firstRow || glyph.code / 16 > options.lastRow) continue;
        int originX = 0;
        int originY = 0;
        if (glyph.hasOffsets) {
            if (options.baseline < 0) {
                std::cerr << options.input << ": line " << glyph.line
                          << ": the glyph has offsets; give --baseline\n";
                return 2;
            }
            originX = glyph.left;
            originY = options.baseline - glyph.top;
        }
        int x = cellX(glyph.code);
        int y = cellY(glyph.code);
        for (int row = 0; row < glyph.height(); ++row) {
            for (int column = 0; column < glyph.width(); ++column) {
                if (!glyph.dot(column, row)) continue;
                int dotX = originX + column;
                int dotY = originY + row;
                if (dotX < 0 || dotY < 0 || dotX >= options.cellWidth ||
                    dotY >= options.cellHeight) {
                    clipped = true;
                    continue;
                }
                sheet.fill(x + dotX * scale, y + dotY * scale, scale, scale, kInk);
            }
        }
    }
    if (clipped)
        std::cerr << options.input << ": some dots lie outside the cell and are not drawn\n";

    if (!glypho::preview::writeGreyPng(sheet, options.output, error)) {
        std::cerr << options.output << ": " << error << "\n";
        return 1;
    }
    return 0;
}
