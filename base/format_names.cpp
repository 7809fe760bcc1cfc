// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/format_names.h"

#include "base/text_case.h"

namespace glypho {

// Turns formats into names with one switch and finds names by running kPrinterFormats through it,
// so both directions share one spelling.
std::string_view formatName(PrinterFormat format) {
    switch (format) {
        case PrinterFormat::Text:
            return "TEXT";
        case PrinterFormat::HpLaser:
            return "HPLASER";
        case PrinterFormat::EpsonLx:
            return "EPSONLX";
        case PrinterFormat::EpsonLq:
            return "EPSONLQ";
        case PrinterFormat::IbmPro:
            return "IBMPRO";
        // None, or a value without a case, gives a view whose data() is null.
        default:
            return {};
    }
}

PrinterFormat printerFormatNamed(std::string_view name) {
    // An empty name gives None only because each listed format has a case above.
    for (PrinterFormat format : kPrinterFormats)
        if (sameName(name, formatName(format))) return format;
    return PrinterFormat::None;
}

bool hasWideMode(PrinterFormat format) {
    return format == PrinterFormat::EpsonLq || format == PrinterFormat::EpsonLx;
}

}  // namespace glypho
