// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster/pdf_page_limit.h"

namespace glypho {
namespace {

// The millimetres of a length in points, for messages.
int millimetres(double points) {
    // The added 0.5 rounds to the nearest millimetre: 595 points are 209.9 mm, shown as 210.
    return static_cast<int>(points * 25.4 / 72 + 0.5);
}

}  // namespace

std::string pdfRefusal(const PdfDocument& document) {
    if (document.pageCount() == 0) return "the PDF has no pages";
    // Stops at the first page outside the limit, so the message names only that one.
    for (int index = 0; index < document.pageCount(); ++index) {
        const PdfPageSize size = document.pageSize(index);
        // A page poppler could not open keeps the zero size pageSize starts with, and is refused
        // here too.
        if (size.width > 0 && size.height > 0 && size.width <= kLongestPdfPage &&
            size.height <= kLongestPdfPage)
            continue;
        return "page " + std::to_string(index + 1) + " is " +
               std::to_string(millimetres(size.width)) + " x " +
               std::to_string(millimetres(size.height)) +
               " mm; pages up to 1000 mm a side are printed";
    }
    return {};
}

}  // namespace glypho
