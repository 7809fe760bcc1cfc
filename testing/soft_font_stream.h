// SPDX-License-Identifier: GPL-3.0-or-later
// The laser soft font as the printer receives it, parsed back into its character downloads, for
// the tests of the download and of the glyphs' shapes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "output/soft_font.h"
#include "testing/fakes.h"
#include "testing/printer_bytes.h"

namespace glypho {

inline const std::string kFontHeader =
    ESC + ")s26W" +
    bytes({0x00, 0x40, 0x00, 0x02, 0x00, 0x00, 0x00, 0x2A, 0x00, 0x19, 0x00, 0x32, 0x00,
           0x00, 0x01, 0x15, 0x00, 0x64, 0x00, 0xC8, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03});

// The font stream as the device received it.
inline std::string sentFont() {
    FakeRun run;
    sendSoftFont();
    return run.device.bytes;
}

// One character download of the font stream, parsed.
struct Download {
    int code = 0;
    int count = 0;  // the W command's byte count
    std::string descriptor;
    int left = 0, top = 0, width = 0, height = 0, deltaX = 0;
    std::string raster;
    int rowBytes() const { return (width + 7) / 8; }
    bool dot(int x, int y) const {
        return (static_cast<unsigned char>(raster[y * rowBytes() + x / 8]) & (0x80 >> (x % 8))) !=
               0;
    }
    bool rowInk(int y) const {
        for (int x = 0; x < width; ++x)
            if (dot(x, y)) return true;
        return false;
    }
    bool columnInk(int x) const {
        for (int y = 0; y < height; ++y)
            if (dot(x, y)) return true;
        return false;
    }
    // The glyph drawn in the whole 25 x 50 cell, row by row.
    std::string inCell() const {
        std::string cell(25 * 50, '.');
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (dot(x, y)) cell[(42 - top + y) * 25 + left + x] = '#';
        return cell;
    }
};

// Reads "ESC <prefix> digits <final>" at at; returns the number, or -1.
inline int fontCommandNumber(const std::string& stream, std::size_t& at, const std::string& prefix,
                             char final) {
    if (stream.compare(at, prefix.size(), prefix) != 0) return -1;
    std::size_t end = stream.find(final, at + prefix.size());
    if (end == std::string::npos || end == at + prefix.size()) return -1;
    std::string digits = stream.substr(at + prefix.size(), end - at - prefix.size());
    if (digits.find_first_not_of("0123456789") != std::string::npos || digits[0] == '0') return -1;
    at = end + 1;
    return std::stoi(digits);
}

inline int descriptorWord(const std::string& data, int at) {
    return static_cast<std::int16_t>(static_cast<unsigned char>(data[at]) << 8 |
                                     static_cast<unsigned char>(data[at + 1]));
}

inline std::vector<Download> parseFont(const std::string& stream) {
    std::vector<Download> downloads;
    EXPECT_EQ(stream.substr(0, kFontHeader.size()), kFontHeader);
    std::size_t at = kFontHeader.size();
    while (at < stream.size()) {
        Download d;
        d.code = fontCommandNumber(stream, at, ESC + "*c", 'E');
        d.count = fontCommandNumber(stream, at, ESC + "(s", 'W');
        if (d.code < 0 || d.count < 16 || at + d.count > stream.size()) {
            ADD_FAILURE() << "no well-formed download at byte " << at;
            break;
        }
        d.descriptor = stream.substr(at, 16);
        d.left = descriptorWord(d.descriptor, 6);
        d.top = descriptorWord(d.descriptor, 8);
        d.width = descriptorWord(d.descriptor, 10);
        d.height = descriptorWord(d.descriptor, 12);
        d.deltaX = descriptorWord(d.descriptor, 14);
        d.raster = stream.substr(at + 16, d.count - 16);
        at += d.count;
        downloads.push_back(d);
    }
    return downloads;
}

}  // namespace glypho
