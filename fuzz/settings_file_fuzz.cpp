// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target of the settings file. The input's first two bytes choose the run's format and
// device (as the command line would set them), the third whether the file exists; the rest is
// the file. One run reads the file and writes it back; a second run reads what the first wrote.
// What must hold, whatever the file held:
// - a file that gives no valid record is rewritten, and whatever is written is a valid record:
//   "V", a format code, "Y" or "N", a length byte that counts the device text after it, and a
//   device that is a printer port;
// - the next run takes that record as it stands, with the first run's format and device, and
//   writes nothing; a device too long for the record's line is never read back cut.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/run_settings.h"
#include "fuzz/fuzz_support.h"
#include "options/settings_file.h"
#include "testing/fakes.h"

namespace glypho::fuzz {
namespace {

const std::string kProgram = "/opt/glypho/glypho";
const std::string kPath = "/opt/glypho/glypho.DAT";

// What the command line sets: a device, or none (the file's or the default one stays).
const std::string_view kDevices[] = {
    "",
    "LPT2",
    "com3:",
    "PRN",
    "OUT.PRN",
    "prn.txt",
    "LPT1_PRINTER_BESIDE_THE_DOOR_36CHAR",   // 36 characters: the longest that fits
    "LPT1_PRINTER_BESIDE_THE_DOOR_37CHARS",  // 37: longer than the record's line
    "COM1_A_SERIAL_PRINTER_WITH_A_NAME_OF_EIGHTY_CHARACTERS_THAT_GOES_ON_AND_ON_FOREVER",
};

struct Choice {
    PrinterFormat format;  // None: the file's format, else HPLASER
    std::string_view device;
};

void applyChoice(const Choice& choice) {
    if (choice.format != PrinterFormat::None) settings.format = choice.format;
    if (settings.format == PrinterFormat::None) settings.format = PrinterFormat::HpLaser;
    if (!choice.device.empty()) settings.outputDevice = choice.device;
}

bool isPort(std::string_view device) {
    std::string_view prefix = device.substr(0, 3);
    return prefix == "COM" || prefix == "LPT" || prefix == "PRN";
}

void checkRecord(const std::string& record) {
    require(record.size() >= 4, "a record has its four header bytes");
    require(record[0] == 'V', "a record starts with V");
    require(record[2] == 'Y' || record[2] == 'N', "the TEXT flag is Y or N");
    require(static_cast<std::uint8_t>(record[3]) == record.size() - 4,
            "the length byte counts the device text");
    require(isPort(std::string_view(record).substr(4)), "the stored device is a printer port");
}

}  // namespace
}  // namespace glypho::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace glypho;
    using namespace glypho::fuzz;
    if (size < 3) return 0;
    Choice choice{static_cast<PrinterFormat>(data[0] % 6),
                  kDevices[data[1] % (sizeof kDevices / sizeof kDevices[0])]};
    bool fileExists = data[2] % 2 == 0;
    std::string content(inputText(data, size, 3));

    FakeRun run;
    platform().programPath = kProgram;
    if (fileExists) run.files.files[kPath] = content;
    loadSettings();
    PrinterFormat loaded = settings.format;
    require(loaded == PrinterFormat::None ||
                (loaded >= PrinterFormat::HpLaser && loaded <= PrinterFormat::IbmPro),
            "a record gives one of the four printer formats");
    applyChoice(choice);
    PrinterFormat format = settings.format;
    std::string device = settings.outputDevice;
    saveSettings();
    bool written = !run.files.createAttempts.empty();
    require(written || loaded != PrinterFormat::None, "a file without a valid record is rewritten");
    if (!written) return 0;
    const std::string record = run.files.files[kPath];
    checkRecord(record);
    if (format != PrinterFormat::Text) {
        require(record[1] == static_cast<char>(format), "the record holds the run's format");
    }

    // The next run, with the same format and device.
    settings = RunSettings{};
    run.files.createAttempts.clear();
    loadSettings();
    if (settings.format == PrinterFormat::None) {
        // Rejected: only a TEXT run keeps a code that is no printer format (the default
        // record's 01, or what an invalid line held there).
        require(format == PrinterFormat::Text && (record[1] < 2 || record[1] > 5),
                "the next run takes the record that this one wrote");
        return 0;
    }
    require(settings.format == static_cast<PrinterFormat>(record[1]),
            "the next run reads the format written");
    require(settings.outputDevice == std::string_view(record).substr(4),
            "the next run reads the whole device written");
    settings.format = format;
    settings.outputDevice = device;
    saveSettings();
    require(run.files.createAttempts.empty(), "the same settings leave the file untouched");
    return 0;
}
