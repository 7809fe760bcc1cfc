// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target of the DOS name resolver, over a made-up tree: the input is the tree's paths, one
// a line, then a NUL, then the DOS name to resolve. What must hold:
// - a device name (any case, optional trailing colon) gives its device under /dev, and nothing
//   else is a device;
// - any other name keeps its components in order, each the same without regard to ASCII case,
//   joined by single slashes, rooted when the name (past its drive) starts with a separator;
// - a component that exists in any case is found: the resolved path exists as far as the name
//   does, and a component that exists as written keeps its spelling.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/dos_names.h"

namespace glypho::fuzz {
namespace {

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

std::vector<std::string> components(std::string_view text) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (isSeparator(c)) {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part.push_back(c);
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

// The tree: every path of the input and the directories above it, in the order given.
class MadeUpTree : public HostLookup {
public:
    explicit MadeUpTree(std::string_view lines) {
        while (!lines.empty()) {
            std::size_t end = lines.find('\n');
            std::string_view line = lines.substr(0, end);
            lines.remove_prefix(end == std::string_view::npos ? lines.size() : end + 1);
            std::string prefix = !line.empty() && line[0] == '/' ? "/" : "";
            for (const std::string& part : components(line)) {
                if (part.find('\\') != std::string::npos) break;  // no host name holds one
                prefix += part;
                if (std::find(paths_.begin(), paths_.end(), prefix) == paths_.end())
                    paths_.push_back(prefix);
                prefix += "/";
            }
        }
    }
    bool exists(const std::string& path) const override {
        std::string trimmed = path;
        while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
        return trimmed == "/" || std::find(paths_.begin(), paths_.end(), trimmed) != paths_.end();
    }
    std::vector<std::string> entries(const std::string& directory) const override {
        std::string prefix = directory == "." ? "" : directory;
        std::vector<std::string> names;
        for (const std::string& path : paths_) {
            if (!path.starts_with(prefix)) continue;
            std::string_view rest = std::string_view(path).substr(prefix.size());
            if (rest.empty() || rest.find('/') != std::string_view::npos) continue;
            names.emplace_back(rest);
        }
        return names;
    }

private:
    std::vector<std::string> paths_;
};

bool isDeviceName(std::string_view name) {
    if (!name.empty() && name.back() == ':') name.remove_suffix(1);
    static const char* const kDevices[] = {"NUL",  "PRN",  "LPT1", "LPT2", "LPT3", "AUX",
                                           "COM1", "COM2", "COM3", "COM4", "CON"};
    std::string upperName = upper(name);
    return std::any_of(std::begin(kDevices), std::end(kDevices),
                       [&](const char* device) { return upperName == device; });
}

}  // namespace
}  // namespace glypho::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace glypho;
    using namespace glypho::fuzz;
    std::string_view input = inputText(data, size);
    std::size_t cut = input.find('\0');
    if (cut == std::string_view::npos) return 0;
    MadeUpTree tree(input.substr(0, cut));
    std::string_view name = input.substr(cut + 1);

    HostName resolved = resolveDosName(name, tree);
    require(resolved.isDevice == isDeviceName(name), "device names and only they are devices");
    if (resolved.isDevice) {
        require(resolved.path.starts_with("/dev/"), "a device lies under /dev");
        return 0;
    }
    std::string_view rest = name;
    if (rest.size() >= 2 && rest[1] == ':' && upper(rest.substr(0, 1))[0] >= 'A' &&
        upper(rest.substr(0, 1))[0] <= 'Z')
        rest.remove_prefix(2);
    std::vector<std::string> wanted = components(rest);
    const std::string& path = resolved.path;
    bool rooted = !rest.empty() && isSeparator(rest[0]);
    require(rooted == path.starts_with("/"), "a name from the root gives a path from the root");
    if (wanted.empty()) {
        require(path == (rooted ? "/" : "."), "a name without components is its directory");
        return 0;
    }
    require(path.find("//") == std::string::npos && !path.ends_with("/"),
            "components are joined by single slashes");
    std::vector<std::string> got = components(path);
    require(got.size() == wanted.size(), "the path has the name's components");
    std::string prefix = rooted ? "/" : "";
    bool existing = true;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        require(upper(got[i]) == upper(wanted[i]), "each component is the name's, in any case");
        bool inTree = false;
        if (existing) {
            for (const std::string& entry : tree.entries(prefix.empty() ? "." : prefix))
                inTree |= upper(entry) == upper(wanted[i]);
            if (tree.exists(prefix + wanted[i]))
                require(got[i] == wanted[i], "a component that exists as written keeps it");
        }
        existing = existing && inTree;
        prefix += got[i];
        if (existing) require(tree.exists(prefix), "what exists in any case is found");
        prefix += "/";
    }
    return 0;
}
