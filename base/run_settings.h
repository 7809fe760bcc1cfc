// SPDX-License-Identifier: GPL-3.0-or-later
// The one program-wide record of a run, and the small shared types that its fields use. Every
// folder may use it; it uses none of them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/bounded_text.h"
#include "base/host_address.h"
#include "base/key_code.h"

namespace glypho {

/// The printer format of the run; 0 until the command line, settings file or dialog chose one.
enum class PrinterFormat : std::int16_t {
    None = 0,
    Text = 1,
    HpLaser = 2,
    EpsonLx = 3,
    EpsonLq = 4,
    IbmPro = 5,
};

/// The drawing of the dot-matrix glyphs that a run sends. glypho's command line sends the DOS
/// glyphs, whose bytes it has always sent; the front ends send EPSONLX and IBMPRO printers the
/// 9-pin glyphs, drawn for a print that puts rows 7 and 8 of a glyph on one dot line.
enum class GlyphSet : std::uint8_t {
    Dos = 0,
    NinePin = 1,
};

/// The settings record image as it stands before the settings file is read: "V", code 01, "N",
/// length 3, "PRN".
inline constexpr char kDefaultSettingsRecord[] = "V\x01N\x03PRN";

struct RunSettings {
    bool deviceOpened = false;
    std::int8_t lineFeedAfterCr = 1;  // fixed: every line end is CR LF
    std::int16_t spinnerPeriod = 72;  // fixed: lines per full spinner cycle, a multiple of 4
    bool stdinRedirected = false;
    bool stdoutRedirected = false;
    bool wideMode = false;
    bool verbose = true;
    bool sourceIsFiles = true;  // false: the host program's line list
    PrinterFormat format = PrinterFormat::None;
    GlyphSet glyphs = GlyphSet::Dos;
    std::string outputDevice = "PRN";  // kept whole: a longer name is never cut into another
    BoundedText<40> settingsImage{std::string_view(kDefaultSettingsRecord, 7)};
    std::array<std::uint8_t, 5> graphicsPrefix{};
    std::array<std::uint8_t, 5> printerInit{};
    HostAddress hostCursor;
    bool settingsDirty = false;
    KeyCode lastKey = 0;
};

/// The run's settings, one record per thread: the command line runs on one thread, and a server
/// runs each job on a thread of its own, with settings of its own. Tests reset it with
/// `settings = RunSettings{}`.
extern thread_local RunSettings settings;

}  // namespace glypho
