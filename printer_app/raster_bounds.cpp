// SPDX-License-Identifier: GPL-3.0-or-later
#include "printer_app/raster_bounds.h"

namespace glypho {

namespace {

// The printer's page in dots at a resolution.
PrinterPage pageAt(const PrinterPage& printer, unsigned xDpi, unsigned yDpi) {
    if (printer.xDpi == 0 || printer.yDpi == 0) return printer;
    return {static_cast<unsigned>(1ULL * printer.width * xDpi / printer.xDpi),
            static_cast<unsigned>(1ULL * printer.height * yDpi / printer.yDpi), xDpi, yDpi};
}

}  // namespace

std::string refusedRasterPage(const cups_page_header2_t& header, const PrinterPage& printer) {
    const unsigned xDpi = header.HWResolution[0], yDpi = header.HWResolution[1];
    if (xDpi == 0 || yDpi == 0 || xDpi > kFinestRasterDpi || yDpi > kFinestRasterDpi)
        return "a page of " + std::to_string(xDpi) + "x" + std::to_string(yDpi) +
               " dpi; no printer prints finer than " + std::to_string(kFinestRasterDpi);
    const bool black = header.cupsBitsPerPixel == 1;
    const PrinterPage limit = black ? printer : pageAt(printer, xDpi, yDpi);
    const std::string size =
        std::to_string(header.cupsWidth) + "x" + std::to_string(header.cupsHeight) + " dots";
    const std::string page =
        std::to_string(limit.width) + "x" + std::to_string(limit.height) + " dots";
    // A black line is turned into a line of the printer's width at the job's resolution; twice
    // its width is past any rounding. A grey line comes as it is: the printer's page at its
    // resolution, a dot more for rounding.
    const unsigned long long widest = black ? 2ULL * limit.width : limit.width + 1ULL;
    if (header.cupsWidth > widest)
        return "the page of " + size + " is wider than the printer's page of " + page;
    if (header.cupsHeight > 1ULL * kMostPagesPerRasterPage * limit.height)
        return "the page of " + size + " is longer than two of the printer's pages of " + page;
    // PAPPL hands a page of another depth than the job's 8-bit grey on without converting its
    // lines: it would print as noise.
    if (header.cupsBitsPerPixel != 8)
        return "a page of " + std::to_string(header.cupsBitsPerPixel) +
               " bits a dot; the printer takes 8-bit grey (sgray_8)";
    return {};
}

}  // namespace glypho
