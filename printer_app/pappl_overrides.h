// SPDX-License-Identifier: GPL-3.0-or-later
// The printer application's own versions of a few PAPPL 1.3.1 entry points, linked into the
// program only. PAPPL calls them instead of its own (the dynamic linker prefers the program's
// definition of a name the library exports); each one checks or serialises what PAPPL does not,
// then calls PAPPL's own:
//   _papplJobProcess          a spooled job: started once (PAPPL may start it on two threads)
//                             and alone on its printer;
//   _papplJobCopyDocumentData a request's document: never while the state is saved; a streamed
//                             raster job waits for its printer rather than find it busy;
//   _papplJobProcessRaster    a streamed raster job: every page header checked against the
//                             printer's page before a line of it is read;
//   cupsRasterReadHeader2     where that check happens;
//   ippRead, httpRead2        a request's attributes are read up to a bound; a cancelled raster
//                             job reads no more of its client's stream;
//   _papplPrinterProcessIPP,  a request of more attributes than a client sends is refused
//   _papplJobProcessIPP,      before PAPPL copies them into a job; a printer's answer is
//   _papplSystemProcessIPP    mended (printer_answer.h) before it is sent;
//   _papplLogAttributes       such a request is not written to the debug log attribute by
//                             attribute.
#pragma once

#include <string>

namespace glypho {

/// True when PAPPL calls the program's versions and the program finds PAPPL's own; otherwise
/// false with what is missing (another PAPPL than 1.3's, a program linked without them).
bool papplOverridesActive(std::string& error);

}  // namespace glypho
