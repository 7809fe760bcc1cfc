// SPDX-License-Identifier: GPL-3.0-or-later
// A printer's IEEE 1284 device ID (MFG:EPSON;CMD:ESCP9,BDC;MDL:LX-300+;), as USB printers and
// parallel printers on a USB adapter report it: the printer format of glypho that prints on it.
#pragma once

#include "base/run_settings.h"

namespace glypho {

/// The format for a printer of that device ID: the Epson LQ (24-pin) and FX, LX, MX, RX (9-pin)
/// models, IBM's Proprinters and printers announcing Proprinter commands, and PCL 5 lasers;
/// PrinterFormat::None for any other printer, or for nullptr. Keys and values are read whatever
/// their case and the spaces around them, the long keys (MANUFACTURER, MODEL, COMMAND SET) as
/// the short ones.
PrinterFormat formatOfDeviceId(const char* deviceId);

}  // namespace glypho
