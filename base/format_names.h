// SPDX-License-Identifier: GPL-3.0-or-later
// The names of glypho's printer formats, as the command line (-P), the print dialog, the PPDs
// (GlyphoFormat), the printer application's drivers and the logs write them.
#pragma once

#include <string_view>

#include "base/run_settings.h"

namespace glypho {

/// The four formats a printer can be given (TEXT is the dialog's alone), in the order the usage
/// screen names them.
inline constexpr PrinterFormat kPrinterFormats[] = {
    PrinterFormat::HpLaser,
    PrinterFormat::EpsonLx,
    PrinterFormat::EpsonLq,
    PrinterFormat::IbmPro,
};

/// "TEXT", "HPLASER", "EPSONLX", "EPSONLQ", "IBMPRO"; empty for PrinterFormat::None.
std::string_view formatName(PrinterFormat format);

/// The printer format of one of the four printer-format names in any case ("hplaser" is
/// HPLASER); PrinterFormat::None for any other text, TEXT included.
PrinterFormat printerFormatNamed(std::string_view name);

/// Whether the format prints a wide mode (the Epson dot-matrix formats; IBMPRO always prints
/// at the normal density).
bool hasWideMode(PrinterFormat format);

}  // namespace glypho
