// SPDX-License-Identifier: GPL-3.0-or-later
// The printer application's four drivers, one per printer format of glypho: their names, the
// capabilities each printer announces (resolutions, A4 and Letter with their margins, media
// types, 1-bit black raster), and glypho's own job options as vendor attributes.
#pragma once

#include <pappl/pappl.h>

#include <array>

#include "base/run_settings.h"

namespace glypho {

/// The drivers, for papplMainloop and papplSystemSetPrinterDrivers.
inline constexpr int kPrinterDriverCount = 4;
extern std::array<pappl_pr_driver_t, kPrinterDriverCount> printerDrivers;

/// Vendor attributes: wide mode (the Epson drivers) and the character set of text jobs.
inline constexpr const char* kWideAttribute = "glypho-wide";
inline constexpr const char* kCharsetAttribute = "glypho-charset";

/// The printer's one supply, of a level the printer does not tell: a black ribbon on the
/// dot-matrix printers, black toner on the laser.
void setUpPrinterSupplies(pappl_printer_t* printer);

/// The auto-add callback: the driver for a printer of that IEEE 1284 device ID; nullptr when
/// glypho drives no such printer.
const char* driverForDevice(const char* deviceInfo, const char* deviceUri, const char* deviceId,
                            void* context);

/// The document format that each driver's printer reads: glypho's stream of that format. A job
/// in it is sent to the printer as it stands.
const char* documentFormatOf(PrinterFormat format);

/// The driver callback: fills the printer's capabilities and vendor attributes for driverName;
/// false for a name that is no driver of glypho's.
bool setUpPrinterDriver(pappl_system_t* system, const char* driverName, const char* deviceUri,
                        const char* deviceId, pappl_pr_driver_data_t* data, ipp_t** attributes,
                        void* context);

}  // namespace glypho
