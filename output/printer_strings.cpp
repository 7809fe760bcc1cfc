// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/printer_strings.h"

#include "base/run_settings.h"
#include "output/graphics_renderer.h"

namespace glypho {

// Sets the run's graphics prefix and printer init together, so format and wide mode must be
// settled before the call; any other format leaves both untouched.
void selectPrinterStrings() {
    PrinterFormat format = settings.format;
    if (format != PrinterFormat::EpsonLx && format != PrinterFormat::EpsonLq &&
        format != PrinterFormat::IbmPro)
        return;
    settings.graphicsPrefix = kNormalGraphicsPrefix;
    if (settings.wideMode && format != PrinterFormat::IbmPro)
        settings.graphicsPrefix = kWideGraphicsPrefix;
    // IBMPRO shares the EPSONLX init.
    settings.printerInit =
        format == PrinterFormat::EpsonLq ? kEpsonLqPrinterInit : kEpsonLxPrinterInit;
}

}  // namespace glypho
