// SPDX-License-Identifier: GPL-3.0-or-later
#include "printer_app/raster_bounds.h"

namespace glypho {

std::string refusedRasterPage(const cups_page_header2_t& header, const PrinterPage& printer) {
    const std::string size = std::to_string(header.cupsWidth) + "x" +
                             std::to_string(header.cupsHeight) + " dots";
    const std::string page =
        std::to_string(printer.width) + "x" + std::to_string(printer.height) + " dots";
    // A grey line is dithered into a line of the printer's width: one dot wider overflows it.
    // A black line is cut to the printer's width; twice its width is past any rounding.
    const unsigned long long widest =
        header.cupsBitsPerPixel == 1 ? 2ULL * printer.width : printer.width;
    if (header.cupsWidth > widest)
        return "the page of " + size + " is wider than the printer's page of " + page;
    if (header.cupsHeight > 1ULL * kMostPagesPerRasterPage * printer.height)
        return "the page of " + size + " is longer than two of the printer's pages of " + page;
    return {};
}

}  // namespace glypho
