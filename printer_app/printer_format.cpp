// SPDX-License-Identifier: GPL-3.0-or-later
#include "printer_app/printer_format.h"

namespace glypho {

void keepPrinterFormat(pappl_pr_driver_data_t& data, const PrinterFormat& format) {
    // The server only hands the pointer back; nothing writes through it.
    data.extension = const_cast<PrinterFormat*>(&format);
}

PrinterFormat formatOfPrinter(pappl_printer_t* printer) {
    pappl_pr_driver_data_t data;
    if (papplPrinterGetDriverData(printer, &data) == nullptr || data.extension == nullptr)
        return PrinterFormat::None;
    return *static_cast<const PrinterFormat*>(data.extension);
}

}  // namespace glypho
