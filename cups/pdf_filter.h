// SPDX-License-Identifier: GPL-3.0-or-later
// The PDF side of glypho's CUPS driver: a job's PDF (as cups-filters' pdftopdf hands it on,
// with the job's page ranges, number-up, scaling, orientation and copies applied) rendered with
// poppler through cairo at the queue's resolution, a band at a time, and printed page by page
// through the format's raster encoder, where rastertoglypho prints cups-filters' raster of the
// same page.
//
// Format notes (the page a PPD makes, cups_page_header2_t from cupsRasterInterpretPPD):
// - cupsPageSize is the sheet in points; cupsImagingBBox its imageable area (left, bottom,
//   right, top, from the bottom left corner), whose top left corner is where the raster of a
//   page starts; cupsWidth x cupsHeight its dots at HWResolution.
#pragma once

#include <cups/raster.h>

#include <memory>
#include <string>

#include "base/run_settings.h"
#include "platform/device.h"
#include "raster/pdf_document.h"

namespace glypho {

/// The PDF at path, opened; nullptr, with the reason for the job's ERROR: line, when it cannot
/// be read as a PDF or is not printed (no pages, a page larger than a metre).
std::unique_ptr<PdfDocument> openPdf(const std::string& path, std::string& error);

/// Prints every page of the document, copies times over, on the page that header describes,
/// writing a PAGE: line for each page printed. Returns false with the reason for the job's ERROR:
/// line when the PPD's page cannot be printed or the device fails.
bool printPdf(PdfDocument& document, const cups_page_header2_t& header, PrinterFormat format,
              int copies, DeviceStream& device, std::string& error);

}  // namespace glypho
