// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dos_names.h"

#include <array>
#include <utility>

#include "platform/posix_system.h"

namespace glypho {
namespace {

// Matches DOS wildcards and turns DOS-style names into host paths. resolveDosName first tries the
// whole name as a device, then drops a drive prefix and walks the components from left to right,
// asking findComponent for the host spelling of each inside the path built so far. The file system
// is reached only through HostLookup, so the same walk runs on a made-up tree. Case folding covers
// ASCII letters alone, which leaves the bytes of UTF-8 characters untouched.
char asciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (asciiUpper(a[i]) != asciiUpper(b[i])) return false;
    }
    return true;
}

std::string lowerCased(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = asciiLower(c);
    return lower;
}

struct DotSplit {
    std::string_view name;
    std::string_view extension;
};

// A name without a dot and one that ends in a dot both get an empty extension, so README and
// README. compare alike. The parts are views into text and must not outlive it.
DotSplit splitAtLastDot(std::string_view text) {
    std::size_t dot = text.rfind('.');
    if (dot == std::string_view::npos) return {text, {}};
    return {text.substr(0, dot), text.substr(dot + 1)};
}

// One part (name or extension) of the pattern against the same part of the name.
bool matchesPart(std::string_view pattern, std::string_view name) {
    std::size_t position = 0;
    for (char p : pattern) {
        if (p == '*') return true;
        if (p == '?') {
            // At the end of the name ? takes nothing, so LETTER? matches LETTER. Elsewhere it uses
            // up a character: in A?B against AB it takes the B, and the pattern's own B then
            // fails.
            if (position < name.size()) ++position;
            continue;
        }
        if (position >= name.size() || asciiUpper(name[position]) != asciiUpper(p)) return false;
        ++position;
    }
    // Characters left over in the name are a mismatch, as with LETTER? against LETTER12.
    return position == name.size();
}

class RealLookup : public HostLookup {
public:
    bool exists(const std::string& path) const override { return sysPathExists(path); }
    std::vector<std::string> entries(const std::string& directory) const override {
        std::vector<std::string> names;
        DirectoryListing listing(directory);
        std::string name;
        while (listing.next(name)) names.push_back(name);
        return names;
    }
};

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

// The first printer ports are USB printers on most current machines, parallel ports on older
// ones.
std::string printerPort(int index, const HostLookup& lookup) {
    std::string usb = "/dev/usb/lp" + std::to_string(index);
    // Only the USB path is checked; the parallel one is returned even if it does not exist, so the
    // failure shows when it is opened.
    if (lookup.exists(usb)) return usb;
    return "/dev/lp" + std::to_string(index);
}

bool deviceFor(std::string_view dosName, const HostLookup& lookup, std::string& path) {
    // One colon is dropped and the rest is compared whole, so NUL: is a device while NUL::,
    // PRN.TXT and C:NUL are not.
    if (!dosName.empty() && dosName.back() == ':') dosName.remove_suffix(1);
    auto is = [&](std::string_view device) { return equalIgnoringAsciiCase(dosName, device); };
    if (is("NUL")) {
        path = "/dev/null";
    } else if (is("PRN") || is("LPT1")) {
        path = printerPort(0, lookup);
    } else if (is("LPT2")) {
        path = printerPort(1, lookup);
    } else if (is("LPT3")) {
        path = printerPort(2, lookup);
    } else if (is("AUX") || is("COM1")) {
        path = "/dev/ttyS0";
    } else if (is("COM2")) {
        path = "/dev/ttyS1";
    } else if (is("COM3")) {
        path = "/dev/ttyS2";
    } else if (is("COM4")) {
        path = "/dev/ttyS3";
    } else if (is("CON")) {
        path = "/dev/tty";
    } else {
        return false;
    }
    return true;
}

// The host spelling of one component inside directory (a host path ending in "/", or empty for
// the current directory); empty when no entry matches.
std::string findComponent(const std::string& directory, std::string_view component,
                          const HostLookup& lookup) {
    std::string exact(component);
    if (component == "." || component == ".." || lookup.exists(directory + exact)) return exact;
    std::string lower = lowerCased(component);
    if (lookup.exists(directory + lower)) return lower;
    // An empty directory works as a prefix for exists() but cannot be listed, so the current
    // directory is passed as "." here. When several entries differ only in case, the first one
    // listed wins.
    for (const std::string& entry : lookup.entries(directory.empty() ? "." : directory)) {
        if (equalIgnoringAsciiCase(entry, component)) return entry;
    }
    return {};
}

}  // namespace

bool matchesDosPattern(std::string_view pattern, std::string_view name) {
    DotSplit patternParts = splitAtLastDot(pattern);
    DotSplit nameParts = splitAtLastDot(name);
    return matchesPart(patternParts.name, nameParts.name) &&
           matchesPart(patternParts.extension, nameParts.extension);
}

const HostLookup& hostLookup() {
    static const RealLookup lookup;
    return lookup;
}

HostName resolveDosName(std::string_view dosName, const HostLookup& lookup) {
    HostName result;
    // This comes before the drive prefix is removed; in the other order C:NUL would become a
    // device.
    if (deviceFor(dosName, lookup, result.path)) {
        result.isDevice = true;
        return result;
    }
    std::string_view rest = dosName;
    if (rest.size() >= 2 && rest[1] == ':' && asciiUpper(rest[0]) >= 'A' &&
        asciiUpper(rest[0]) <= 'Z') {
        rest.remove_prefix(2);
    }
    std::string path;
    if (!rest.empty() && isSeparator(rest.front())) path = "/";
    bool found = true;  // once a component is missing, nothing below it can exist
    bool first = true;
    while (!rest.empty()) {
        std::size_t end = 0;
        while (end < rest.size() && !isSeparator(rest[end])) ++end;
        std::string_view component = rest.substr(0, end);
        // The separator goes with its component. At the end of the name there is none, and
        // removing end + 1 would go past the view.
        rest.remove_prefix(end < rest.size() ? end + 1 : end);
        if (component.empty()) continue;
        // The first component needs no separator, and testing first also keeps back() from being
        // called on an empty path. The root already ends in a slash, and a trailing separator in
        // the name adds nothing.
        if (!first && path.back() != '/') path += '/';
        first = false;
        std::string spelling = found ? findComponent(path, component, lookup) : std::string();
        if (spelling.empty()) {
            found = false;
            spelling = component;
        }
        path += spelling;
    }
    result.path = path.empty() ? std::string(".") : std::move(path);
    return result;
}

MaskParts splitMask(std::string_view mask) {
    std::size_t cut = mask.find_last_of("\\/");
    cut = cut == std::string_view::npos ? 0 : cut + 1;
    // The colon counts only when there is no separator, so A:*.DOC is cut after A: and C:\X\*.DOC
    // after the last backslash.
    if (cut == 0 && mask.size() >= 2 && mask[1] == ':') cut = 2;
    return {mask.substr(0, cut), mask.substr(cut)};
}

}  // namespace glypho
