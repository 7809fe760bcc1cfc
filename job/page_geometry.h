// SPDX-License-Identifier: GPL-3.0-or-later
// The page of each printer format on A4 and Letter paper: how many characters a line holds and
// how many line feeds a page holds, derived from the printer's own geometry.
#pragma once

#include "base/paper.h"
#include "base/run_settings.h"
#include "text/line_shaper.h"

namespace glypho {

/// The page that format prints on paper: characters per line (at most 255), line feeds per page
/// and the feeds of one printed line.
///
/// Dot-matrix formats: 8 dots per character at 120 dots per inch (normal; the pass begins at the
/// first tab stop, 0.8 inch in) or 90 (wide, from the left margin); a quarter inch kept free on
/// either side; line feeds at the printer's init spacing (1/8 inch for EPSONLQ, 7/72 inch for
/// EPSONLX and IBMPRO), half an inch kept free at top and bottom; a printed line is two passes.
/// HPLASER: the soft font's 25 dots (12 characters per inch) across the PCL logical page (2338
/// dots on A4, 2400 on Letter, at 300 dots per inch); the printer's default text length of
/// 6 lines per inch without the half-inch top and bottom margins.
PageLayout pageLayoutFor(PrinterFormat format, bool wide, Paper paper);

}  // namespace glypho
