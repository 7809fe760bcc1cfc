// SPDX-License-Identifier: GPL-3.0-or-later
// The raster fixture of the printer application's tests: writes a small PWG raster page that
// holds a test picture, and checks that a printer stream prints that picture dot for dot.
//
//   glypho_raster_fixture write FILE MEDIA XDPI YDPI TYPE [truncated|urf]
//       one page of MEDIA (a PWG media name) in TYPE (black_1 or sgray_8), the picture an inch
//       from the top left corner, as PWG raster; truncated stops the file in the middle of the
//       page, urf writes Apple raster (sgray_8 only) instead
//   glypho_raster_fixture check FORMAT STREAM XDPI
//       decodes STREAM as printed for FORMAT (EPSONLX, EPSONLQ, IBMPRO, HPLASER) from a raster of
//       XDPI across and compares its dots with the picture's, wherever on the page they lie
#include <cups/raster.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "testing/raster_streams.h"

namespace glypho {
namespace {

// A frame around scattered dots, so that the picture's place is fixed by its frame.
Dots testPicture() {
    Dots dots = scatteredDots(64, 48, 9);
    for (int y = 0; y < 48; ++y) {
        dots[y][0] = dots[y][63] = '#';
        if (y == 0 || y == 47) dots[y] = std::string(64, '#');
    }
    return dots;
}

// The dots from the first inked row and column on, trimmed.
Dots inkedPart(const Dots& dots) {
    Dots kept = trimmed(dots);
    int top = 0;
    while (top < static_cast<int>(kept.size()) && kept[top].find('#') == std::string::npos) ++top;
    std::size_t left = std::string::npos;
    for (const std::string& row : kept) left = std::min(left, row.find('#'));
    return trimmed(cutOff(kept, left == std::string::npos ? 0 : static_cast<int>(left), top));
}

int writeRaster(const std::string& path, const char* media, int xDpi, int yDpi,
                const std::string& type, const std::string& variant) {
    const bool truncated = variant == "truncated";
    pwg_media_t* size = pwgMediaForPWG(media);
    if (size == nullptr) {
        std::cerr << "unknown media " << media << "\n";
        return 2;
    }
    cups_page_header2_t header;
    if (!cupsRasterInitPWGHeader(&header, size, type.c_str(), xDpi, yDpi, "one-sided", nullptr)) {
        std::cerr << "cannot make a header: " << cupsLastErrorString() << "\n";
        return 2;
    }
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        std::perror(path.c_str());
        return 2;
    }
    cups_raster_t* raster =
        cupsRasterOpen(fd, variant == "urf" ? CUPS_RASTER_WRITE_APPLE : CUPS_RASTER_WRITE_PWG);
    cupsRasterWriteHeader2(raster, &header);
    const Dots picture = testPicture();
    const bool gray = type == "sgray_8";
    std::vector<unsigned char> line(header.cupsBytesPerLine);
    const unsigned lines = truncated ? header.cupsHeight / 2 : header.cupsHeight;
    for (unsigned y = 0; y < lines; ++y) {
        std::fill(line.begin(), line.end(), gray ? 0xFF : 0x00);
        const int row = static_cast<int>(y) - yDpi;
        if (row >= 0 && row < static_cast<int>(picture.size())) {
            for (int x = 0; x < static_cast<int>(picture[row].size()); ++x) {
                if (picture[row][x] != '#') continue;
                const int at = xDpi + x;
                if (gray)
                    line[at] = 0x00;
                else
                    line[at / 8] |= static_cast<unsigned char>(0x80 >> (at % 8));
            }
        }
        cupsRasterWritePixels(raster, line.data(), header.cupsBytesPerLine);
    }
    cupsRasterClose(raster);
    close(fd);
    if (truncated) {
        // The compressed lines of the first half, without the rest: a damaged file.
        std::ifstream in(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        bytes.resize(bytes.size() - 3);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    return 0;
}

int checkStream(const std::string& format, const std::string& path, int xDpi) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "no printer stream in " << path << "\n";
        return 1;
    }
    std::string stream((std::istreambuf_iterator<char>(in)), {});
    std::vector<Dots> pages;
    try {
        if (format == "HPLASER") {
            pages = decodePcl(stream).pages;
        } else {
            DotMatrixPages printed = decodeDotMatrix(stream);
            for (const Dots& page : printed.pages)
                pages.push_back(rasterColumns(page, printed.xDpi, xDpi));
        }
    } catch (const std::exception& e) {
        std::cerr << format << " stream of " << stream.size() << " bytes: " << e.what() << "\n";
        return 1;
    }
    if (pages.size() != 1) {
        std::cerr << format << ": " << pages.size() << " pages, not 1\n";
        return 1;
    }
    const Dots printed = inkedPart(pages[0]);
    const Dots expected = inkedPart(testPicture());
    if (printed == expected) return 0;
    std::cerr << format << ": the printed dots differ from the picture; printed:\n";
    for (const std::string& row : printed) std::cerr << row << "\n";
    return 1;
}

}  // namespace
}  // namespace glypho

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() >= 6 && args[0] == "write")
        return glypho::writeRaster(args[1], args[2].c_str(), std::stoi(args[3]), std::stoi(args[4]),
                                   args[5], args.size() > 6 ? args[6] : "");
    if (args.size() == 4 && args[0] == "check")
        return glypho::checkStream(args[1], args[2], std::stoi(args[3]));
    std::cerr << "usage: glypho_raster_fixture write FILE MEDIA XDPI YDPI TYPE [truncated|urf]\n"
                 "       glypho_raster_fixture check FORMAT STREAM XDPI\n";
    return 2;
}
