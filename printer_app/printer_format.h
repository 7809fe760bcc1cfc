// SPDX-License-Identifier: GPL-3.0-or-later
// The printer format of a printer of the printer application, found once: the driver set-up
// keeps it in the driver data's extension, where a job's filter and raster callbacks read it.
#pragma once

#include <pappl/pappl.h>

#include "base/run_settings.h"

namespace glypho {

/// Keeps format in the driver data; format must outlive every printer of the driver.
void keepPrinterFormat(pappl_pr_driver_data_t& data, const PrinterFormat& format);

/// The format the printer's driver kept; PrinterFormat::None when it kept none.
PrinterFormat formatOfPrinter(pappl_printer_t* printer);

}  // namespace glypho
