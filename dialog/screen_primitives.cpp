// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog/screen_primitives.h"

#include <algorithm>
#include <string>

#include "dialog/text_screen.h"

namespace glypho {

// Turns the text screen's raw operations into whole key codes and framed boxes. readKeyCode()
// takes one raw key and, when that is 0, a second one that holds the scan code. drawFrame()
// positions the cursor, writes the edges as text and puts corners and sides in place.
KeyCode readKeyCode() {
    std::uint8_t c = readRawKey();
    if (c == 0) return keyCodeOfScanCode(readRawKey());
    if (c >= 'a' && c <= 'z') return static_cast<KeyCode>(c - 'a' + 'A');
    return c;
}

namespace {

struct FramePieces {
    std::uint8_t topLeft, topRight, bottomLeft, bottomRight, vertical, horizontal;
};

// Code-page-437 line-drawing characters.
constexpr FramePieces kDoublePieces{201, 187, 200, 188, 186, 205};
constexpr FramePieces kSinglePieces{218, 191, 192, 217, 179, 196};

// The edge lives in a string of at most 78 characters: an 80-column screen never needs more.
constexpr int kLongestEdge = 78;

}  // namespace

void drawFrame(int x1, int y1, int x2, int y2, FrameStyle style) {
    const FramePieces& pieces = style == kDoubleFrame ? kDoublePieces : kSinglePieces;
    // Columns 34 to 45 give 45 - 34 - 1 = 10 cells. Adjacent or reversed columns give 0, where a
    // negative length would become a huge string size.
    int edgeLength = std::min(std::max(x2 - x1 - 1, 0), kLongestEdge);
    std::string edge(static_cast<std::size_t>(edgeLength), static_cast<char>(pieces.horizontal));
    if (style != kOpenTopFrame) {
        moveCursorTo(x1, y1);
        putCellInPlace(pieces.topLeft);
        moveCursorTo(x1 + 1, y1);
        putText(edge);
        putCellInPlace(pieces.topRight);
    }
    moveCursorTo(x1, y2);
    putCellInPlace(pieces.bottomLeft);
    moveCursorTo(x1 + 1, y2);
    putText(edge);
    // From x1 = 1 the 78 edge cells leave the cursor at column 80; writing in place there keeps
    // row 25 from scrolling.
    putCellInPlace(pieces.bottomRight);
    for (int row = y1 + 1; row <= y2 - 1; ++row) {
        moveCursorTo(x1, row);
        putCellInPlace(pieces.vertical);
        moveCursorTo(x2, row);
        putCellInPlace(pieces.vertical);
    }
}

}  // namespace glypho
