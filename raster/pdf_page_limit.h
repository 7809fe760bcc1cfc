// SPDX-License-Identifier: GPL-3.0-or-later
// Which PDF documents are printed at all: a document of no pages, or with a page that no
// printer's paper comes near, is refused before anything is rendered or sent, by every front
// end alike.
#pragma once

#include <string>

#include "raster/pdf_document.h"

namespace glypho {

/// The longest side of a page that is printed, in points: a metre. No paper of these printers
/// comes near it; a larger page is refused rather than rendered.
inline constexpr double kLongestPdfPage = 1000 / 25.4 * 72;

/// Why the document is not printed ("the PDF has no pages", "page 1 is 210 x 10000 mm; pages up
/// to 1000 mm a side are printed"), or empty when every page is printed.
std::string pdfRefusal(const PdfDocument& document);

}  // namespace glypho
