// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/settings_file.h"

#include <cstdint>

#include "base/run_settings.h"
#include "options/command_line.h"
#include "platform/platform.h"

namespace glypho {
namespace {

constexpr char kCarriageReturn = 0x0D;
constexpr char kEndOfFile = 0x1A;
constexpr std::size_t kRecordLimit = 40;
// The device text follows the signature, the format code, the TEXT flag and the length byte.
constexpr std::size_t kDeviceOffset = 4;

bool validFormatCode(char code) {
    return code >= 2 && code <= 5;
}

bool isPortName(std::string_view name) {
    std::string_view prefix = name.substr(0, 3);
    return prefix == "COM" || prefix == "LPT" || prefix == "PRN";
}

// Reads the first line of the file: the characters before the first CR, 1A or the end, at most
// 40. The fourth byte of a record that starts like a valid one is its raw length byte and is
// taken as it stands: a device text of 13 or 26 characters gives the length 0D or 1A, which
// must not end the line there and lose the device.
BoundedText<kRecordLimit> readFirstLine(ByteReader& file) {
    BoundedText<kRecordLimit> line;
    while (line.size() < kRecordLimit) {
        int c = file.get();
        if (c < 0) break;
        bool lengthByte =
            line.size() == 3 && (line[0] == 'V' || line[0] == 'v') && validFormatCode(line[1]);
        if (!lengthByte && (c == kCarriageReturn || c == kEndOfFile)) break;
        line.push_back(static_cast<char>(c));
    }
    return line;
}

// The record is whole when its length byte counts the device text that follows it. A device
// text of more than 36 characters, read back cut by the 40-character line, is not whole either:
// the cut name is not the one that was given. A record without a device text is damaged too:
// glypho never writes one, and an empty device would print to standard output.
bool lengthMatches(const BoundedText<kRecordLimit>& record) {
    if (record.size() <= kDeviceOffset) return false;
    auto length = static_cast<std::uint8_t>(record[kDeviceOffset - 1]);
    return length == record.size() - kDeviceOffset;
}

}  // namespace

std::string settingsFilePath() {
    const Platform& services = platform();
    const std::string& program = services.programPath;
    std::size_t nameStart = program.find_last_of("\\/:");
    nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
    std::string name = program.substr(nameStart);
    name = name.substr(0, name.find('.')).substr(0, 8) + ".DAT";
    if (services.settingsPlace == SettingsPlace::BesideProgram) {
        return program.substr(0, nameStart) + name;
    }
    if (services.configFolder.empty()) return {};
    return services.configFolder + "/" + name;
}

void loadSettings() {
    // The empty name would be standard input: without a path there is no file to read.
    std::string path = settingsFilePath();
    auto file = path.empty() ? nullptr : platform().files->openForReading(path, Links::Refuse);
    if (file == nullptr) {
        settings.settingsDirty = true;
        return;
    }
    settings.settingsDirty = false;
    BoundedText<kRecordLimit> line = readFirstLine(*file);
    file.reset();

    // Only the line's own characters are replaced: past a short line the image keeps the
    // default record, whose code and flag the save step examines.
    std::string upper = upperCased(line.view());
    BoundedText<kRecordLimit>& image = settings.settingsImage;
    image.assign(upper);

    if (image.size() < 2 || image[0] != 'V' || !validFormatCode(image[1])) {
        settings.settingsDirty = true;
        return;
    }
    if (!lengthMatches(image)) {
        // A damaged record (cut short, or two runs' records mixed): nothing of it is used, not
        // even the device text, which would send this run or the next one to a file.
        image.assign(std::string_view(kDefaultSettingsRecord, sizeof kDefaultSettingsRecord - 1));
        settings.settingsDirty = true;
        return;
    }
    settings.format = static_cast<PrinterFormat>(image[1]);
    settings.outputDevice = image.view().substr(kDeviceOffset);
}

void saveSettings() {
    BoundedText<kRecordLimit>& image = settings.settingsImage;
    const char storedCode = image[1];
    const char storedFlag = image[2];
    char formatCode;
    char textFlag;
    if (settings.format == PrinterFormat::Text) {
        textFlag = 'Y';
        formatCode = storedCode;  // keeps the last format that was not TEXT
        if (storedFlag == 'N') settings.settingsDirty = true;
    } else if (storedCode != static_cast<char>(settings.format)) {
        textFlag = 'N';
        formatCode = static_cast<char>(settings.format);
        settings.settingsDirty = true;
    } else {
        textFlag = 'N';
        formatCode = storedCode;
        if (storedFlag == 'Y') settings.settingsDirty = true;
    }

    settings.outputDevice = upperCased(settings.outputDevice);
    image.erase(0, 4);

    // Only printer ports are remembered; a file name leaves the stored device as it was. So
    // does a port name longer than the record's first line gives back (40 characters, the
    // device text from the fifth on): read back cut, it would send the next run to a name that
    // was never given.
    std::string_view device = settings.outputDevice;
    if (isPortName(device) && device.size() <= kRecordLimit - kDeviceOffset) {
        if (device != image.view()) settings.settingsDirty = true;
        image.assign(device);
    } else if (!isPortName(image.view())) {
        // The text kept from an invalid record (garbage, an empty file) is no port either;
        // written back, it would send the next run to a file of that name or, when empty, to
        // standard output. The default port takes its place.
        image.assign("PRN");
    }

    if (!settings.settingsDirty) return;

    const Platform& services = platform();
    FileSystem& files = *services.files;
    std::string path = settingsFilePath();
    if (path.empty()) return;
    if (services.settingsPlace == SettingsPlace::ConfigFolder) {
        files.createFolder(services.configFolder);
    }
    auto file = files.createFile(path);
    if (file == nullptr) {
        files.setArchiveOnly(path);
        file = files.createFile(path);
        if (file == nullptr) return;
    }
    std::string record = {'V', formatCode, textFlag, static_cast<char>(image.size())};
    record.append(image.view());
    file->write(record);
    file->close();
}

}  // namespace glypho
