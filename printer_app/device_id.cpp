// SPDX-License-Identifier: GPL-3.0-or-later
#include "printer_app/device_id.h"

#include <pappl/pappl.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace glypho {
namespace {

// Upper case, without the spaces around.
std::string normalized(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    // Text of blanks alone ends here: with npos as its start, substr would throw
    // std::out_of_range.
    if (first == std::string_view::npos) return {};
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    std::string result(text);
    for (char& c : result)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return result;
}

struct DeviceId {
    std::string manufacturer;
    std::string model;
    std::vector<std::string> commands;

    bool hasCommand(std::string_view name) const {
        return std::find(commands.begin(), commands.end(), name) != commands.end();
    }
    bool modelStartsWith(std::string_view prefix) const { return model.starts_with(prefix); }
    bool modelHas(std::string_view part) const { return model.find(part) != std::string::npos; }
};

// Splits at the commas and normalizes each piece, so "escpl2 , BDC " gives "ESCPL2" and "BDC",
// ready for the exact comparison in hasCommand. An empty piece between two commas stays in the
// list as "".
std::vector<std::string> commandList(std::string_view list) {
    std::vector<std::string> commands;
    while (!list.empty()) {
        const auto comma = list.find(',');
        commands.push_back(normalized(list.substr(0, comma)));
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
    return commands;
}

// When a key comes twice, in its short or its long form, the later value replaces the earlier one;
// a second command list is not added to the first.
DeviceId readDeviceId(const char* text) {
    DeviceId id;
    cups_option_t* pairs = nullptr;
    const int count = papplDeviceParseID(text, &pairs);
    for (int i = 0; i < count; ++i) {
        const std::string key = normalized(pairs[i].name);
        if (key == "MFG" || key == "MANUFACTURER") {
            id.manufacturer = normalized(pairs[i].value);
        } else if (key == "MDL" || key == "MODEL") {
            id.model = normalized(pairs[i].value);
        } else if (key == "CMD" || key == "COMMAND SET") {
            id.commands = commandList(pairs[i].value);
        }
    }
    // The strings in id are copies, so the parsed pairs can go now.
    cupsFreeOptions(count, pairs);
    return id;
}

// The model decides before the commands do. "DFX-9000" starts with none of the prefixes and
// becomes EpsonLx through ESCP9 alone, while "STYLUS PHOTO R220" with ESCPL2 gets None.
PrinterFormat epsonFormat(const DeviceId& id) {
    for (std::string_view prefix : {"LQ-", "DLQ-"})
        if (id.modelStartsWith(prefix)) return PrinterFormat::EpsonLq;
    for (std::string_view prefix : {"FX-", "LX-", "MX-", "RX-"})
        if (id.modelStartsWith(prefix)) return PrinterFormat::EpsonLx;
    // Any other Epson printer announcing 9-pin ESC/P; ESC/P 2 alone is also every inkjet's.
    return id.hasCommand("ESCP9") ? PrinterFormat::EpsonLx : PrinterFormat::None;
}

// A Proprinter command is enough whoever the manufacturer is, but the model counts only for IBM,
// since digits such as "2390" say little without the maker.
bool isProprinter(const DeviceId& id) {
    if (id.hasCommand("PPR") || id.hasCommand("PROPRINTER")) return true;
    if (id.manufacturer != "IBM") return false;
    if (id.modelHas("PROPRINTER")) return true;
    for (std::string_view model : {"2380", "2381", "2390", "2391"})
        if (id.modelStartsWith(model)) return true;
    return false;
}

// PCL 5 by name, or plain PCL on a LaserJet; an inkjet's PCL (PCL3, PCL3GUI, or PCL on a
// DeskJet) is not PCL 5.
bool isPcl5Laser(const DeviceId& id) {
    // Whole entries are compared, so PCLXL or PCL3GUI matches neither these names nor the plain
    // PCL below.
    for (std::string_view command : {"PCL5", "PCL5E", "PCL5C"})
        if (id.hasCommand(command)) return true;
    return id.hasCommand("PCL") && id.modelHas("LASERJET");
}

}  // namespace

PrinterFormat formatOfDeviceId(const char* deviceId) {
    if (deviceId == nullptr) return PrinterFormat::None;
    const DeviceId id = readDeviceId(deviceId);
    // An Epson for which epsonFormat finds nothing goes on to the tests below, so one announcing
    // PPR still gets IbmPro. Those tests run in order of preference: a printer with both PPR and
    // PCL5E gets IbmPro too.
    if (id.manufacturer == "EPSON" || id.manufacturer == "SEIKO EPSON") {
        const PrinterFormat format = epsonFormat(id);
        if (format != PrinterFormat::None) return format;
    }
    if (isProprinter(id)) return PrinterFormat::IbmPro;
    if (isPcl5Laser(id)) return PrinterFormat::HpLaser;
    return PrinterFormat::None;
}

}  // namespace glypho
