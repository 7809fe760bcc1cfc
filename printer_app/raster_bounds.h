// SPDX-License-Identifier: GPL-3.0-or-later
// The raster pages the printer application takes from a client. PAPPL 1.3.1 turns a line of
// another raster type than the job's into a line the printer's width at the job's resolution
// without looking at the client's width (a wider page writes past the line), and reads every
// line a page header claims, even after the client has stopped sending (2^31 lines keep a thread
// busy for half an hour). A grey page, the printers' type, is handed on at its own resolution.
// The server checks each page header against the printer's page before a line of it is read.
#pragma once

#include <cups/raster.h>

#include <string>

namespace glypho {

/// The printer's page for a job, in dots at the job's resolution.
struct PrinterPage {
    unsigned width = 0;
    unsigned height = 0;
    unsigned xDpi = 0;
    unsigned yDpi = 0;
};

/// A page of a resolution finer than this (or of none) is refused: no printer of glypho's
/// prints finer.
constexpr unsigned kFinestRasterDpi = 1200;

/// A page longer than this many of the printer's pages is refused; the lines past the first page
/// are read and dropped.
constexpr unsigned kMostPagesPerRasterPage = 2;

/// Empty when the page of that header can be printed on the printer's page (a grey page measured
/// at its own resolution, a black one at the job's) and is 8-bit grey, what the printers
/// announce; otherwise why not, in words for the job's message.
std::string refusedRasterPage(const cups_page_header2_t& header, const PrinterPage& printer);

}  // namespace glypho
