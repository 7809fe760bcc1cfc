// SPDX-License-Identifier: GPL-3.0-or-later
// The PDF fixture of the printer application's tests: writes a one-page PDF of A4 (cairo),
// turns pdftoppm's rendering of it into a raster as clients send it, and checks that a
// printer stream prints the page as pdftoppm renders it at the same resolution; writes a colour
// PNG picture and checks the tones a printer stream gives it.
//
//   glypho_pdf_fixture write FILE [huge|landscape|square]
//       black squares on a grid of 1/6 inch (whole dots at every resolution the printers
//       have), a frame and a line of Vietnamese text; huge makes the page 10 m long;
//       landscape writes a page of A4 lying, with a bar of 1/6 inch along its top, 9 inches
//       long; square writes a page of 2 x 2 inches, all black
//   glypho_pdf_fixture raster PGM XDPI YDPI TYPE FILE
//       the dots of PGM (pdftoppm -gray at XDPI x YDPI; black below half grey) as a page of A4
//       in TYPE: PWG raster black_1 or sgray_8, or urf, Apple raster in 8-bit grey
//   glypho_pdf_fixture png FILE
//       a picture of 100 x 250 pixels, five upright stripes: black, red, transparent, green and
//       blue, as RGBA
//   glypho_pdf_fixture tones FORMAT STREAM XDPI YDPI DARKNESS...
//       decodes STREAM as compare does and splits the inked part of the page into as many
//       upright stripes as DARKNESS values (0 white to 1 black): the share of black dots in
//       the middle of each must be its value, within 0.08
//   glypho_pdf_fixture inked FORMAT STREAM XDPI YDPI
//       the size of the inked part of the page STREAM prints, in hundredths of an inch, WxH
//   glypho_pdf_fixture compare FORMAT STREAM XDPI YDPI PGM [PAGES]
//       decodes STREAM as printed for FORMAT (EPSONLX, EPSONLQ, IBMPRO, HPLASER) from a raster of
//       XDPI x YDPI, and compares its dots with PGM (pdftoppm -gray of the PDF at that
//       resolution, darker than half grey for black) from the printer's origin on: the left
//       margin of a quarter inch, and on the dot-matrix printers the top margin of half an inch;
//       each of its PAGES pages (1 when not given)
#include <cairo-pdf.h>
#include <cairo.h>
#include <cups/raster.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "testing/raster_streams.h"

namespace glypho {
namespace {

constexpr double kA4Width = 595.276, kA4Height = 841.89;  // points
constexpr double kSixth = 12;                             // 1/6 inch in points
constexpr double kLeft = 72, kTop = 72, kSquares = 24 * kSixth;
// The text line's top: below the squares, above the baseline by more than the letters rise.
constexpr double kTextTop = kTop + kSquares + 12;

// Writes a one-page PDF of width x height points that draw paints; 0 once written, else 2.
int writeOnePagePdf(const std::string& path, double width, double height,
                    const std::function<void(cairo_t*)>& draw) {
    cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0, 0, 0);
    draw(cr);
    cairo_show_page(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const bool written = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return written ? 0 : 2;
}

// A4 lying: a bar along the top, which prints upright when the page is turned.
int writeLandscapePdf(const std::string& path) {
    return writeOnePagePdf(path, kA4Height, kA4Width, [](cairo_t* cr) {
        cairo_rectangle(cr, kLeft, kTop, 9 * 72, kSixth);
        cairo_fill(cr);
    });
}

// A page of 2 x 2 inches inked all over: the inked size is the page's size on the sheet.
int writeSquarePdf(const std::string& path) {
    return writeOnePagePdf(path, 144, 144, [](cairo_t* cr) { cairo_paint(cr); });
}

void drawTestPage(cairo_t* cr) {
    // A frame of 1/6 inch bars an inch in from the corner, and a checkerboard inside it.
    const double left = kLeft, top = kTop, size = kSquares;
    cairo_rectangle(cr, left, top, size, kSixth);
    cairo_rectangle(cr, left, top + size - kSixth, size, kSixth);
    cairo_rectangle(cr, left, top, kSixth, size);
    cairo_rectangle(cr, left + size - kSixth, top, kSixth, size);
    for (int row = 2; row < 22; row += 2)
        for (int column = 2 + row % 4 / 2; column < 22; column += 2)
            cairo_rectangle(cr, left + column * kSixth, top + row * kSixth, kSixth, kSixth);
    cairo_fill(cr);
    cairo_select_font_face(cr, "FreeSerif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 12);
    cairo_move_to(cr, left, top + size + 36);
    cairo_show_text(cr, "Tiếng Việt: chữ Quốc ngữ in đúng từng dấu.");
}

int writePdf(const std::string& path, bool huge) {
    return writeOnePagePdf(path, kA4Width, huge ? 10000 / 25.4 * 72 : kA4Height, drawTestPage);
}

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// A binary PGM (P5, maxval 255): its lines of grey.
std::vector<std::string> readPgm(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int width = 0, height = 0, maxval = 0;
    in >> magic >> width >> height >> maxval;
    in.get();
    if (magic != "P5" || width <= 0 || height <= 0 || maxval != 255) return {};
    std::vector<std::string> lines(static_cast<std::size_t>(height),
                                   std::string(static_cast<std::size_t>(width), '\0'));
    for (std::string& line : lines) in.read(line.data(), width);
    return in ? lines : std::vector<std::string>{};
}

// Grey as dots: darker than half grey is black.
Dots dotsOf(const std::vector<std::string>& grey) {
    Dots dots;
    for (const std::string& line : grey) {
        std::string& row = dots.emplace_back(line.size(), '.');
        for (std::size_t x = 0; x < line.size(); ++x)
            if (static_cast<unsigned char>(line[x]) < 128) row[x] = '#';
    }
    return dots;
}

int writeRaster(const std::string& pgmPath, int xDpi, int yDpi, const std::string& type,
                const std::string& path) {
    const std::vector<std::string> grey = readPgm(pgmPath);
    const bool urf = type == "urf";
    const bool bits = type == "black_1";
    cups_page_header2_t header;
    if (grey.empty() ||
        !cupsRasterInitPWGHeader(&header, pwgMediaForPWG("iso_a4_210x297mm"),
                                 bits ? "black_1" : "sgray_8", xDpi, yDpi, "one-sided", nullptr)) {
        std::cerr << "no PGM picture in " << pgmPath << "\n";
        return 2;
    }
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        std::perror(path.c_str());
        return 2;
    }
    cups_raster_t* raster =
        cupsRasterOpen(fd, urf ? CUPS_RASTER_WRITE_APPLE : CUPS_RASTER_WRITE_PWG);
    cupsRasterWriteHeader2(raster, &header);
    const Dots dots = dotsOf(grey);
    for (unsigned y = 0; y < header.cupsHeight; ++y) {
        const std::string row = y < dots.size() ? dots[y] : std::string();
        const std::string dotsInLine =
            row.substr(0, std::min<std::size_t>(row.size(), header.cupsWidth));
        const std::vector<unsigned char> line =
            bits ? packedLine(dotsInLine, static_cast<int>(header.cupsBytesPerLine))
                 : toneLine(dotsInLine, 8, static_cast<int>(header.cupsBytesPerLine), false);
        cupsRasterWritePixels(raster, const_cast<unsigned char*>(line.data()),
                              header.cupsBytesPerLine);
    }
    cupsRasterClose(raster);
    close(fd);
    return 0;
}

std::vector<Dots> decodedPages(const std::string& format, const std::string& stream, int xDpi,
                               int yDpi) {
    std::vector<Dots> pages;
    if (format == "HPLASER") {
        pages = decodePcl(stream).pages;
    } else {
        const int unitsPerInch = format == "EPSONLQ" ? 180 : 216;
        DotMatrixPages printed = decodeDotMatrix(stream, unitsPerInch / yDpi);
        for (const Dots& page : printed.pages)
            pages.push_back(rasterColumns(page, printed.xDpi, xDpi));
    }
    return pages;
}

// The pages of the stream, trimmed; none, with why on standard error, when it does not decode
// or has another number of pages than count.
std::optional<std::vector<Dots>> printedPages(const std::string& format,
                                              const std::string& streamPath, int xDpi, int yDpi,
                                              std::size_t count = 1) {
    try {
        std::vector<Dots> pages = decodedPages(format, fileBytes(streamPath), xDpi, yDpi);
        if (pages.size() != count)
            throw std::runtime_error(std::to_string(pages.size()) + " pages, not " +
                                     std::to_string(count));
        for (Dots& page : pages) page = trimmed(page);
        return pages;
    } catch (const std::exception& e) {
        std::cerr << format << ": " << e.what() << "\n";
        return std::nullopt;
    }
}

// The size of the inked part of the page, in hundredths of an inch: "WIDTHxHEIGHT".
int writeInkedSize(const std::string& format, const std::string& streamPath, int xDpi, int yDpi) {
    const auto pages = printedPages(format, streamPath, xDpi, yDpi);
    if (!pages) return 1;
    const Dots* page = &pages->front();
    std::size_t top = page->size(), bottom = 0, left = std::string::npos, right = 0;
    for (std::size_t y = 0; y < page->size(); ++y) {
        const std::string& row = (*page)[y];
        const std::size_t first = row.find('#');
        if (first == std::string::npos) continue;
        top = std::min(top, y);
        bottom = y + 1;
        left = std::min(left, first);
        right = std::max(right, row.rfind('#') + 1);
    }
    if (bottom == 0) {
        std::cout << "0x0\n";
        return 0;
    }
    std::cout << (right - left) * 100 / static_cast<std::size_t>(xDpi) << "x"
              << (bottom - top) * 100 / static_cast<std::size_t>(yDpi) << "\n";
    return 0;
}

int writePng(const std::string& path) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 100, 250);
    cairo_t* cr = cairo_create(surface);
    const double stripes[][4] = {
        {0, 0, 0, 1}, {1, 0, 0, 1}, {1, 1, 1, 0}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    for (int i = 0; i < 5; ++i) {
        cairo_set_source_rgba(cr, stripes[i][0], stripes[i][1], stripes[i][2], stripes[i][3]);
        cairo_rectangle(cr, 20 * i, 0, 20, 250);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    const bool written = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return written ? 0 : 2;
}

int checkTones(const std::string& format, const std::string& streamPath, int xDpi, int yDpi,
               const std::vector<double>& darkness) {
    const auto pages = printedPages(format, streamPath, xDpi, yDpi);
    if (!pages) return 1;
    const Dots& dots = pages->front();
    std::size_t top = 0, left = std::string::npos;
    while (top < dots.size() && dots[top].find('#') == std::string::npos) ++top;
    for (const std::string& row : dots) left = std::min(left, row.find('#'));
    if (top == dots.size()) {
        std::cerr << format << ": nothing printed\n";
        return 1;
    }
    const double width = static_cast<double>(dots[0].size() - left);
    const double height = static_cast<double>(dots.size() - top);
    const double stripe = width / static_cast<double>(darkness.size());
    int wrong = 0;
    for (std::size_t i = 0; i < darkness.size(); ++i) {
        // The middle of the stripe, clear of its edges.
        long black = 0, all = 0;
        for (auto y = static_cast<std::size_t>(top + height * 0.2); y < top + height * 0.8; ++y)
            for (auto x = static_cast<std::size_t>(left + stripe * (i + 0.2));
                 x < left + stripe * (i + 0.8); ++x) {
                black += dots[y][x] == '#';
                ++all;
            }
        const double share = all > 0 ? static_cast<double>(black) / static_cast<double>(all) : -1;
        std::cout << format << " stripe " << i + 1 << ": " << share << " black, " << darkness[i]
                  << " wanted\n";
        wrong += std::abs(share - darkness[i]) > 0.08;
    }
    return wrong == 0 ? 0 : 1;
}

// Whether a printed page is the rendered one from the printer's origin on. The squares and the
// frame, above the text, match dot for dot, but for the few dots that the dither prints for the
// faint grey that a renderer leaves beside some edges (a shift by one dot would change 5% of
// them). The text is drawn by two renderers (cairo in the server, splash in pdftoppm) and its
// grey edges are dithered in the server, so its dots differ at the edges: its ink must be there,
// as much within a half.
bool samePage(const std::string& format, int xDpi, int yDpi, const Dots& printed,
              const Dots& expected, int top) {
    const std::size_t textTop = static_cast<std::size_t>(kTextTop * yDpi / 72 - top);
    long squaresBlack = 0, squaresDiffering = 0, textBlack = 0, textPrinted = 0;
    const std::size_t rows = std::max(printed.size(), expected.size());
    for (std::size_t y = 0; y < rows; ++y) {
        const std::string empty;
        const std::string& a = y < printed.size() ? printed[y] : empty;
        const std::string& b = y < expected.size() ? expected[y] : empty;
        for (std::size_t x = 0; x < std::max(a.size(), b.size()); ++x) {
            const bool inkA = x < a.size() && a[x] == '#', inkB = x < b.size() && b[x] == '#';
            if (y < textTop) {
                squaresBlack += inkB;
                squaresDiffering += inkA != inkB;
            } else {
                textBlack += inkB;
                textPrinted += inkA;
            }
        }
    }
    std::cout << format << " " << xDpi << "x" << yDpi << ": " << squaresDiffering
              << " of the squares' " << squaresBlack << " black dots differ; the text has "
              << textPrinted << " black dots for " << textBlack << "\n";
    return squaresBlack > 0 && squaresDiffering * 100 <= squaresBlack && textBlack > 0 &&
           textPrinted * 2 >= textBlack && textPrinted * 2 <= textBlack * 3;
}

int compare(const std::string& format, const std::string& streamPath, int xDpi, int yDpi,
            const std::string& pgmPath, std::size_t count) {
    const Dots rendered = dotsOf(readPgm(pgmPath));
    if (rendered.empty()) {
        std::cerr << "no PGM picture in " << pgmPath << "\n";
        return 1;
    }
    const auto pages = printedPages(format, streamPath, xDpi, yDpi, count);
    if (!pages) return 1;
    const int top = format == "HPLASER" ? 0 : yDpi / 2;
    const Dots expected = trimmed(cutOff(rendered, xDpi / 4, top));
    bool same = true;
    for (const Dots& printed : *pages)
        same = samePage(format, xDpi, yDpi, printed, expected, top) && same;
    return same ? 0 : 1;
}

}  // namespace
}  // namespace glypho

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() >= 2 && args[0] == "write") {
        const std::string kind = args.size() > 2 ? args[2] : "";
        if (kind == "landscape") return glypho::writeLandscapePdf(args[1]);
        if (kind == "square") return glypho::writeSquarePdf(args[1]);
        return glypho::writePdf(args[1], kind == "huge");
    }
    if (args.size() == 5 && args[0] == "inked")
        return glypho::writeInkedSize(args[1], args[2], std::stoi(args[3]), std::stoi(args[4]));
    if (args.size() == 6 && args[0] == "raster")
        return glypho::writeRaster(args[1], std::stoi(args[2]), std::stoi(args[3]), args[4],
                                   args[5]);
    if (args.size() == 2 && args[0] == "png") return glypho::writePng(args[1]);
    if (args.size() >= 6 && args[0] == "tones") {
        std::vector<double> darkness;
        for (std::size_t i = 5; i < args.size(); ++i) darkness.push_back(std::stod(args[i]));
        return glypho::checkTones(args[1], args[2], std::stoi(args[3]), std::stoi(args[4]),
                                  darkness);
    }
    if ((args.size() == 6 || args.size() == 7) && args[0] == "compare")
        return glypho::compare(args[1], args[2], std::stoi(args[3]), std::stoi(args[4]), args[5],
                               args.size() == 7 ? std::stoul(args[6]) : 1);
    std::cerr << "usage: glypho_pdf_fixture write FILE [huge|landscape|square]\n"
                 "       glypho_pdf_fixture inked FORMAT STREAM XDPI YDPI\n"
                 "       glypho_pdf_fixture raster PGM XDPI YDPI TYPE FILE\n"
                 "       glypho_pdf_fixture png FILE\n"
                 "       glypho_pdf_fixture tones FORMAT STREAM XDPI YDPI DARKNESS...\n"
                 "       glypho_pdf_fixture compare FORMAT STREAM XDPI YDPI PGM [PAGES]\n";
    return 2;
}
