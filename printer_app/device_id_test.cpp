// SPDX-License-Identifier: GPL-3.0-or-later
#include "printer_app/device_id.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/format_names.h"

namespace glypho {
namespace {

struct DeviceIdCase {
    const char* deviceId;
    PrinterFormat format;
};

// Device IDs as printers send them, and as some spell them.
constexpr DeviceIdCase kDeviceIds[] = {
    {"MFG:EPSON;CMD:ESCPL2,BDC,D4,D4PX;MDL:LQ-590;CLS:PRINTER;DES:EPSON LQ-590;",
     PrinterFormat::EpsonLq},
    {"MFG:EPSON;CMD:ESCP9,BDC;MDL:FX-890;CLS:PRINTER;DES:EPSON FX-890;", PrinterFormat::EpsonLx},
    {"mfg:epson;cmd:escp9,bdc;mdl:lx-300+;", PrinterFormat::EpsonLx},
    {"MANUFACTURER:EPSON;COMMAND SET:ESCP9,BDC;MODEL:LX-350;", PrinterFormat::EpsonLx},
    {" MFG : EPSON ; CMD : ESCPL2 , BDC ; MDL : LQ-2190 ; ", PrinterFormat::EpsonLq},
    {"MFG:EPSON;CMD:ESCP9,BDC;MDL:DFX-9000;", PrinterFormat::EpsonLx},
    {"MFG:EPSON;CMD:ESCPL2,BDC,D4,D4PX;MDL:Stylus Photo R220;CLS:PRINTER;", PrinterFormat::None},
    {"MFG:IBM;CMD:PPR;MDL:2390 Plus;CLS:PRINTER;", PrinterFormat::IbmPro},
    {"MFG:IBM;MDL:4201 Proprinter III;", PrinterFormat::IbmPro},
    {"MFG:OKI DATA CORP;CMD:EPSONFX,PPR;MDL:ML320;", PrinterFormat::IbmPro},
    {"MFG:Hewlett-Packard;CMD:PJL,MLC,PCL,PCLXL,POSTSCRIPT;MDL:HP LaserJet 4050 Series ;"
     "CLS:PRINTER;DES:Hewlett-Packard LaserJet 4050 Series;",
     PrinterFormat::HpLaser},
    {"MFG:Kyocera;CMD:PCLXL,PJL,PCL5E,POSTSCRIPT;MDL:FS-1020D;", PrinterFormat::HpLaser},
    {"MFG:HP;MDL:DeskJet 5550;CMD:MLC,PCL,PML,DW-PCL,DESKJET,DYN;", PrinterFormat::None},
    {"MFG:Hewlett-Packard;MDL:HP LaserJet 1020;CMD:ACL;", PrinterFormat::None},
    {"MFG:Canon;CMD:LIPSLX,CPCA;MDL:LBP2900;", PrinterFormat::None},
    {"", PrinterFormat::None},
    {nullptr, PrinterFormat::None},
};

TEST(DeviceId, PicksTheFormatOfThePrinter) {
    // EXPECT_EQ lets the loop go on after a mismatch, so one run shows every ID that fails. The
    // message names the ID, with a substitute for the nullptr case, which cannot be streamed as
    // text.
    for (const auto& test : kDeviceIds)
        EXPECT_EQ(formatOfDeviceId(test.deviceId), test.format)
            << (test.deviceId ? test.deviceId : "(none)");
}

// The value of a PPD's keyword, without its quotes.
std::string ppdValue(const std::filesystem::path& ppd, const std::string& keyword) {
    // A file that cannot be opened gives no lines, so it ends as a missing keyword does, with an
    // empty value.
    std::ifstream in(ppd);
    for (std::string line; std::getline(in, line);) {
        // The colon ends the keyword, so a longer keyword that starts with the same letters is not
        // taken for it.
        if (!line.starts_with("*" + keyword + ":")) continue;
        // The 2 stands for the asterisk and the colon: for "1284DeviceID", 12 characters long, the
        // value starts at index 14.
        std::string value = line.substr(keyword.size() + 2);
        // Drops the blanks and the opening quote. If nothing else follows, the position is npos
        // and the whole text is erased.
        value.erase(0, value.find_first_not_of(" \""));
        // Ends at the closing quote; without one, find gives npos and the rest of the line is the
        // value.
        return value.substr(0, value.find('"'));
    }
    return {};
}

// The printer application picks, for a model's device ID, the format of the model's PPD.
TEST(DeviceId, AgreesWithEveryModelsPpd) {
    // Counts the PPDs that were really compared, since those without a device ID are skipped.
    int models = 0;
    for (const auto& entry : std::filesystem::directory_iterator(GLYPHO_PPD_DIR)) {
        const std::string deviceId = ppdValue(entry.path(), "1284DeviceID");
        if (deviceId.empty()) continue;
        ++models;
        // Both sides are format names as text, so the PPD's default must be spelled exactly as
        // formatName spells it.
        EXPECT_EQ(formatName(formatOfDeviceId(deviceId.c_str())),
                  ppdValue(entry.path(), "DefaultGlyphoFormat"))
            << entry.path().filename() << ": " << deviceId;
    }
    // Without this the test would pass having compared nothing, for example if the folder were
    // empty or ppdValue no longer found the keyword.
    EXPECT_GT(models, 0);
}

}  // namespace
}  // namespace glypho
