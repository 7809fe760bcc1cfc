// SPDX-License-Identifier: GPL-3.0-or-later
// Mends what PAPPL 1.3.1 gets wrong in a printer's IPP answers, before they are sent: an
// attribute it puts twice into one group (printer-strings-languages-supported, in an IPP/2.0
// Get-Printer-Attributes answer), which IPP clients reject as a malformed answer, and
// uri-security-supported and uri-authentication-supported that do not pair with
// printer-uri-supported value for value, a printer-up-time of 0 for a printer just added.
#pragma once

#include <cups/cups.h>

namespace glypho {

/// Keeps the first of an attribute named twice in one group; gives uri-security-supported one
/// value per printer-uri-supported (tls for an ipps: URI, none otherwise) and
/// uri-authentication-supported as many, its first value repeated; printer-up-time at least 1.
void mendPrinterAnswer(ipp_t* answer);

}  // namespace glypho
