// SPDX-License-Identifier: GPL-3.0-or-later
// The raster fixture of the raster tests: writes a small PWG raster page that holds a test
// picture, or a PDF page of black shapes, and checks that a printer stream prints them dot for
// dot.
//
//   glypho_raster_fixture write FILE MEDIA XDPI YDPI TYPE [truncated|urf|huge|space94]
//       one page of MEDIA (a PWG media name) in TYPE (black_1 or sgray_8), the picture an inch
//       from the top left corner, as PWG raster; truncated stops the file in the middle of the
//       page, urf writes Apple raster (sgray_8 only) instead, huge writes only a header that
//       claims 2^31 dots a line, space94 a colour space numbered 94
//   glypho_raster_fixture check FORMAT STREAM XDPI [PAGES]
//       decodes STREAM as printed for FORMAT (EPSONLX, EPSONLQ, IBMPRO, HPLASER) from a raster of
//       XDPI across and down and compares its dots with the picture's, wherever on the page they
//       lie; each of its PAGES pages (1 when not given)
//   glypho_raster_fixture pdf FILE
//       an A4 PDF page of black rectangles, every edge on a 1/12 inch grid, so that each
//       resolution printed here draws them without a grey edge dot
//   glypho_raster_fixture compare FORMAT STREAM PBM XDPI YDPI LEFT TOP [PAGES]
//       decodes STREAM as for check, from a raster of XDPI x YDPI, and compares its dots with
//       those of the PBM picture (pdftoppm -mono of the same page) from column LEFT and row TOP
//       on, where the printer's origin lies: the page must come out where it lies on the sheet;
//       each of its PAGES pages (1 when not given)
#include <cups/raster.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <stdexcept>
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
    if (variant == "space94") {
        // A colour space no CUPS raster has, written as the number it is.
        const unsigned space = 94;
        std::memcpy(&header.cupsColorSpace, &space, sizeof space);
    }
    if (variant == "huge") {
        header.cupsWidth = 1u << 31;
        header.cupsBytesPerLine = (1u << 31) / 8 * header.cupsBitsPerPixel;
        cupsRasterWriteHeader2(raster, &header);
        cupsRasterClose(raster);
        close(fd);
        return 0;
    }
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

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The count pages a stream prints, as raster columns of xDpi and rows of yDpi.
std::vector<Dots> printedPages(const std::string& format, const std::string& path, int xDpi,
                               int yDpi, std::size_t count) {
    const std::string stream = fileBytes(path);
    std::vector<Dots> pages;
    try {
        if (format == "HPLASER") {
            pages = decodePcl(stream).pages;
        } else {
            // Rows of 1/72 and 1/60 inch are 3 units of ESC J, those of 1/216 and 1/180 one.
            DotMatrixPages printed = decodeDotMatrix(stream, yDpi < 100 ? 3 : 1);
            for (const Dots& page : printed.pages)
                pages.push_back(rasterColumns(page, printed.xDpi, xDpi));
        }
    } catch (const std::exception& e) {
        throw std::runtime_error(format + " stream of " + std::to_string(stream.size()) +
                                 " bytes: " + e.what());
    }
    if (pages.size() != count)
        throw std::runtime_error(format + ": " + std::to_string(pages.size()) + " pages, not " +
                                 std::to_string(count));
    return pages;
}

int compared(const std::string& format, const Dots& printed, const Dots& expected) {
    if (printed == expected) return 0;
    std::size_t row = 0;
    while (row < printed.size() && row < expected.size() && printed[row] == expected[row]) ++row;
    std::cerr << format << ": the printed dots differ from row " << row << " on (" << printed.size()
              << " rows printed, " << expected.size() << " expected); printed, then expected:\n";
    for (const Dots* dots : {&printed, &expected})
        for (std::size_t y = 0; y < dots->size() && y < 200; ++y)
            std::cerr << (*dots)[y].substr(0, 200) << "\n";
    return 1;
}

int checkStream(const std::string& format, const std::string& path, int xDpi, std::size_t count) {
    int differing = 0;
    for (const Dots& page : printedPages(format, path, xDpi, xDpi, count))
        differing += compared(format, inkedPart(page), inkedPart(testPicture()));
    return differing == 0 ? 0 : 1;
}

// Black rectangles in points from the page's top left corner (the content is flipped, A4 being
// 842 pt long): a frame and a checkerboard of 1/12 inch squares, each edge on the 6 pt grid.
void writePdf(const std::string& path) {
    std::string content = "1 0 0 -1 0 842 cm 0 g\n";
    auto rectangle = [&](int x, int y, int width, int height) {
        content += std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(width) + " " +
                   std::to_string(height) + " re f\n";
    };
    rectangle(72, 252, 216, 6);  // frame: top, bottom, left, right
    rectangle(72, 396, 216, 6);
    rectangle(72, 252, 6, 150);
    rectangle(282, 252, 6, 150);
    for (int row = 0; row < 12; ++row)
        for (int column = row % 2; column < 12; column += 2)
            rectangle(96 + 6 * column, 276 + 6 * row, 6, 6);
    rectangle(24, 36, 12, 30);  // at the top left corner of the imageable area
    const std::string objects[] = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R /Resources << >> >>",
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream",
    };
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < std::size(objects); ++i) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    pdf += "xref\n0 5\n0000000000 65535 f \n";
    for (std::size_t offset : offsets) {
        char entry[21];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
        pdf += entry;
    }
    pdf += "trailer\n<< /Size 5 /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    std::ofstream(path, std::ios::binary) << pdf;
}

// A PBM file (P4, as pdftoppm -mono writes it) as dots.
Dots readPbm(const std::string& path) {
    std::istringstream in(fileBytes(path));
    std::string magic;
    int width = 0;
    int height = 0;
    in >> magic >> width >> height;
    in.get();
    if (magic != "P4" || width <= 0 || height <= 0) throw std::runtime_error("not a PBM: " + path);
    Dots dots(height, std::string(width, '.'));
    std::vector<char> row((width + 7) / 8);
    for (int y = 0; y < height && in.read(row.data(), static_cast<std::streamsize>(row.size()));
         ++y)
        for (int x = 0; x < width; ++x)
            if (row[x / 8] & (0x80 >> (x % 8))) dots[y][x] = '#';
    return dots;
}

int compareStream(const std::vector<std::string>& args) {
    const int xDpi = std::stoi(args[4]);
    const int yDpi = std::stoi(args[5]);
    const Dots expected = trimmed(cutOff(readPbm(args[3]), std::stoi(args[6]), std::stoi(args[7])));
    const std::size_t count = args.size() > 8 ? std::stoul(args[8]) : 1;
    int differing = 0;
    for (const Dots& page : printedPages(args[1], args[2], xDpi, yDpi, count))
        differing += compared(args[1], trimmed(page), expected);
    return differing == 0 ? 0 : 1;
}

}  // namespace
}  // namespace glypho

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() >= 6 && args[0] == "write")
        return glypho::writeRaster(args[1], args[2].c_str(), std::stoi(args[3]), std::stoi(args[4]),
                                   args[5], args.size() > 6 ? args[6] : "");
    try {
        if ((args.size() == 4 || args.size() == 5) && args[0] == "check")
            return glypho::checkStream(args[1], args[2], std::stoi(args[3]),
                                       args.size() == 5 ? std::stoul(args[4]) : 1);
        if (args.size() == 2 && args[0] == "pdf") {
            glypho::writePdf(args[1]);
            return 0;
        }
        if ((args.size() == 8 || args.size() == 9) && args[0] == "compare")
            return glypho::compareStream(args);
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    std::cerr
        << "usage: glypho_raster_fixture write FILE MEDIA XDPI YDPI TYPE "
           "[truncated|urf|huge|space94]\n"
           "       glypho_raster_fixture check FORMAT STREAM XDPI [PAGES]\n"
           "       glypho_raster_fixture pdf FILE\n"
           "       glypho_raster_fixture compare FORMAT STREAM PBM XDPI YDPI LEFT TOP [PAGES]\n";
    return 2;
}
