// SPDX-License-Identifier: GPL-3.0-or-later
#include "printer_app/printer_drivers.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <string>
#include <string_view>

#include "base/charset_names.h"
#include "base/format_names.h"
#include "base/paper.h"
#include "printer_app/device_id.h"
#include "printer_app/driver_resolutions.h"
#include "printer_app/printer_delivery.h"
#include "printer_app/printer_format.h"
#include "printer_app/raster_job.h"

namespace glypho {

namespace {

// One row per driver: what PAPPL lists (name, description, the IEEE 1284 device ID of a printer
// it drives; driverForDevice knows the others) and what the driver callback sets up.
struct DriverInfo {
    const char* name;
    const char* description;
    const char* deviceId;
    PrinterFormat format;
    const char* documentFormat;
    const char* makeAndModel;
};

constexpr DriverInfo kDrivers[] = {
    {"glypho_epsonlq", "Epson 24-pin dot matrix (glypho EPSONLQ)",
     "MFG:EPSON;CMD:ESCPL2,BDC;MDL:LQ-590;", PrinterFormat::EpsonLq,
     "application/vnd.glypho-epsonlq", "Epson 24-pin dot matrix"},
    {"glypho_epsonlx", "Epson 9-pin dot matrix (glypho EPSONLX)",
     "MFG:EPSON;CMD:ESCP9,BDC;MDL:LX-300+;", PrinterFormat::EpsonLx,
     "application/vnd.glypho-epsonlx", "Epson 9-pin dot matrix"},
    {"glypho_ibmpro", "IBM Proprinter (glypho IBMPRO)", "MFG:IBM;CMD:PPR;MDL:2390 Plus;",
     PrinterFormat::IbmPro, "application/vnd.glypho-ibmpro", "IBM Proprinter"},
    {"glypho_hplaser", "PCL 5 laser printer (glypho HPLASER)",
     "MFG:Hewlett-Packard;CMD:PJL,PCL;MDL:HP LaserJet 4050 Series;", PrinterFormat::HpLaser,
     "application/vnd.hp-pcl", "PCL 5 laser printer"},
};
static_assert(std::size(kDrivers) == std::size_t{kPrinterDriverCount});

constexpr std::array<pappl_pr_driver_t, kPrinterDriverCount> papplDrivers() {
    std::array<pappl_pr_driver_t, kPrinterDriverCount> drivers{};
    for (std::size_t i = 0; i < drivers.size(); ++i)
        drivers[i] = {kDrivers[i].name, kDrivers[i].description, kDrivers[i].deviceId, nullptr};
    return drivers;
}

}  // namespace

std::array<pappl_pr_driver_t, kPrinterDriverCount> printerDrivers = papplDrivers();

namespace {

const DriverInfo* findDriver(const char* name) {
    if (name == nullptr) return nullptr;
    for (const auto& driver : kDrivers)
        if (std::strcmp(driver.name, name) == 0) return &driver;
    return nullptr;
}

// Margins in hundredths of millimetres: a quarter inch at either side and half an inch at top
// and bottom, the page that glypho's text fills.
constexpr int kSideMargin = kUnitsPerInch / 4;
constexpr int kTopAndBottomMargin = kUnitsPerInch / 2;

// A job already in the printer's own format is sent as it stands.
bool printReadyFile(pappl_job_t* job, pappl_pr_options_t*, pappl_device_t* device) {
    int fd = ::open(papplJobGetFilename(job), O_RDONLY);
    if (fd < 0) {
        papplLogJob(job, PAPPL_LOGLEVEL_ERROR, "Unable to open the job's file");
        return false;
    }
    std::array<char, 65536> buffer;
    ssize_t count;
    bool written = true;
    while (written && (count = ::read(fd, buffer.data(), buffer.size())) > 0) {
        written = papplDeviceWrite(device, buffer.data(), static_cast<std::size_t>(count)) == count;
    }
    ::close(fd);
    std::string reason;
    if (!written || count < 0 || !printerTookJob(job, device, reason)) {
        papplLogJob(job, PAPPL_LOGLEVEL_ERROR, "Failure to write to outputdevice%s%s",
                    reason.empty() ? "" : ": ", reason.c_str());
        return false;
    }
    return true;
}

// A dot-matrix printer sounds its bell (BEL); a laser shows the message on its panel (PJL's
// ready message, between two universal exits). A printer busy with a job is left alone.
void identifyPrinter(pappl_printer_t* printer, pappl_identify_actions_t actions,
                     const char* message) {
    std::string bytes;
    if (actions & PAPPL_IDENTIFY_ACTIONS_SOUND) bytes += '\a';
    if (actions & PAPPL_IDENTIFY_ACTIONS_DISPLAY) {
        std::string text = message != nullptr && *message ? message : papplPrinterGetName(printer);
        std::erase_if(text, [](char c) { return c == '"' || c < ' ' || c > '~'; });
        bytes += "\033%-12345X@PJL RDYMSG DISPLAY = \"" + text.substr(0, 16) + "\"\r\n\033%-12345X";
    }
    if (bytes.empty()) return;
    pappl_device_t* device = papplPrinterOpenDevice(printer);
    if (device == nullptr) return;
    papplDeviceWrite(device, bytes.data(), bytes.size());
    papplDeviceFlush(device);
    papplPrinterCloseDevice(printer);
}

void setMedia(pappl_pr_driver_data_t& data) {
    data.num_media = 0;
    for (Paper paper : kPapers) data.media[data.num_media++] = sheetOf(paper).pwgName.data();
    data.left_right = kSideMargin;
    data.bottom_top = kTopAndBottomMargin;
    data.num_source = 1;
    data.source[0] = "main";
    data.num_type = 2;
    data.type[0] = "stationery";
    data.type[1] = data.kind & PAPPL_KIND_ROLL ? "continuous" : "transparency";

    pappl_media_col_t& ready = data.media_ready[0];
    const Sheet& a4 = sheetOf(Paper::A4);
    std::strncpy(ready.size_name, a4.pwgName.data(), sizeof ready.size_name - 1);
    ready.size_width = a4.width;
    ready.size_length = a4.length;
    ready.left_margin = ready.right_margin = kSideMargin;
    ready.top_margin = ready.bottom_margin = kTopAndBottomMargin;
    std::strncpy(ready.source, data.source[0], sizeof ready.source - 1);
    std::strncpy(ready.type, data.type[0], sizeof ready.type - 1);
    data.media_default = ready;
}

// What IPP Everywhere asks of every printer and PAPPL does not announce: the rendering intent
// (auto: the server's own dithering of black dots), the back side of a raster document (one
// side only, so normal) and no preferred-attributes (PAPPL has no Get-Printer-Attributes of that
// kind).
void addEverywhereAttributes(ipp_t* attributes) {
    ippAddString(attributes, IPP_TAG_PRINTER, IPP_TAG_KEYWORD, "print-rendering-intent-default",
                 nullptr, "auto");
    ippAddString(attributes, IPP_TAG_PRINTER, IPP_TAG_KEYWORD, "print-rendering-intent-supported",
                 nullptr, "auto");
    ippAddString(attributes, IPP_TAG_PRINTER, IPP_TAG_KEYWORD, "pwg-raster-document-sheet-back",
                 nullptr, "normal");
    ippAddBoolean(attributes, IPP_TAG_PRINTER, "preferred-attributes-supported", 0);
}

ipp_t* vendorAttributes(pappl_pr_driver_data_t& data, const DriverInfo& driver) {
    ipp_t* attributes = ippNew();
    data.num_vendor = 0;
    if (hasWideMode(driver.format)) {
        data.vendor[data.num_vendor++] = kWideAttribute;
        ippAddBoolean(attributes, IPP_TAG_PRINTER, "glypho-wide-supported", 1);
        ippAddBoolean(attributes, IPP_TAG_PRINTER, "glypho-wide-default", 0);
    }
    data.vendor[data.num_vendor++] = kCharsetAttribute;
    const char* keywords[std::size(kOfferedCharsets)];
    for (std::size_t i = 0; i < std::size(kOfferedCharsets); ++i)
        keywords[i] = kOfferedCharsets[i].keyword.data();
    ippAddStrings(attributes, IPP_TAG_PRINTER, IPP_TAG_KEYWORD, "glypho-charset-supported",
                  static_cast<int>(std::size(keywords)), nullptr, keywords);
    ippAddString(attributes, IPP_TAG_PRINTER, IPP_TAG_KEYWORD, "glypho-charset-default", nullptr,
                 keywords[0]);
    addEverywhereAttributes(attributes);
    return attributes;
}

}  // namespace

void setUpPrinterSupplies(pappl_printer_t* printer) {
    pappl_supply_t supply{};
    const bool laser = formatOfPrinter(printer) == PrinterFormat::HpLaser;
    supply.color = PAPPL_SUPPLY_COLOR_BLACK;
    std::strncpy(supply.description, laser ? "Black toner" : "Black ribbon",
                 sizeof supply.description - 1);
    supply.is_consumed = true;
    supply.level = -1;
    supply.type = laser ? PAPPL_SUPPLY_TYPE_TONER_CARTRIDGE : PAPPL_SUPPLY_TYPE_INK_RIBBON;
    papplPrinterSetSupplies(printer, 1, &supply);
}

const char* driverForDevice(const char*, const char*, const char* deviceId, void*) {
    const PrinterFormat format = formatOfDeviceId(deviceId);
    for (const auto& driver : kDrivers)
        if (driver.format == format) return driver.name;
    return nullptr;
}

const char* documentFormatOf(PrinterFormat format) {
    for (const auto& driver : kDrivers)
        if (driver.format == format) return driver.documentFormat;
    return nullptr;
}

bool setUpPrinterDriver(pappl_system_t*, const char* driverName, const char*, const char*,
                        pappl_pr_driver_data_t* data, ipp_t** attributes, void*) {
    const DriverInfo* driver = findDriver(driverName);
    if (driver == nullptr || data == nullptr || attributes == nullptr) return false;

    keepPrinterFormat(*data, driver->format);
    data->printfile_cb = printReadyFile;
    data->identify_cb = identifyPrinter;
    setRasterCallbacks(*data);
    data->format = driver->documentFormat;
    std::strncpy(data->make_and_model, driver->makeAndModel, sizeof data->make_and_model - 1);
    const bool laser = driver->format == PrinterFormat::HpLaser;
    data->ppm = laser ? 8 : 1;
    data->kind = laser ? PAPPL_KIND_DOCUMENT : PAPPL_KIND_DOCUMENT | PAPPL_KIND_ROLL;
    data->identify_supported =
        laser ? PAPPL_IDENTIFY_ACTIONS_DISPLAY : PAPPL_IDENTIFY_ACTIONS_SOUND;
    data->identify_default = data->identify_supported;
    // IPP Everywhere wants a default of portrait (3) to reverse portrait (6); "none" (7), which
    // lets a picture turn to fit, stays supported for a job to ask.
    data->orient_default = IPP_ORIENT_PORTRAIT;
    data->quality_default = IPP_QUALITY_NORMAL;

    setResolutions(*data, driver->format);

    // Grey lines reach the raster callbacks as they come: the raster encoder dithers them for the
    // spread of the printer's dots.
    data->raster_types = PAPPL_PWG_RASTER_TYPE_SGRAY_8;
    data->color_supported = PAPPL_COLOR_MODE_MONOCHROME | PAPPL_COLOR_MODE_BI_LEVEL;
    data->color_default = PAPPL_COLOR_MODE_MONOCHROME;
    data->sides_supported = PAPPL_SIDES_ONE_SIDED;
    data->sides_default = PAPPL_SIDES_ONE_SIDED;

    setMedia(*data);
    *attributes = vendorAttributes(*data, *driver);
    return true;
}

}  // namespace glypho
