// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target of the printer application's folder check of file devices: the input is the
// folder of file devices and the path of a printer's file: URI, split at the first NUL. What
// must hold, checked against std::filesystem's own reading of the path:
// - a name is given only for an absolute folder, and then the path, read lexically, names a
//   file of that name directly in that folder: no "..", ".", subfolder or empty part escapes;
// - the name is one part of a path, no longer than a file name may be;
// - every file given as the folder, a slash and one plain name is taken, by that name.
#include <limits.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "fuzz/fuzz_support.h"
#include "printer_app/file_device.h"

namespace glypho::fuzz {
namespace {

using std::filesystem::path;

std::string withoutTrailingSlash(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

bool plainName(const std::string& name) {
    return !name.empty() && name.size() <= NAME_MAX && name.find('/') == std::string::npos &&
           name != "." && name != "..";
}

}  // namespace
}  // namespace glypho::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace glypho::fuzz;
    const std::string input(inputText(data, size));
    const std::size_t split = input.find('\0');
    if (split == std::string::npos) return 0;
    const std::string folder = input.substr(0, split);
    const std::string file = input.substr(split + 1);
    if (file.find('\0') != std::string::npos) return 0;  // a URI's path holds no NUL

    std::string reason;
    const std::string name = glypho::fileNameInFolder(file, folder, reason);
    if (name.empty()) {
        require(!reason.empty(), "a refusal has its reason");
    } else {
        require(!folder.empty() && folder[0] == '/', "only an absolute folder allows files");
        require(plainName(name), "the name is one plain part of a path");
        const path read = path(file).lexically_normal();
        const path inside = path(withoutTrailingSlash(folder) + "/").lexically_normal();
        require(read.parent_path() == inside.parent_path() && read.filename() == name,
                "the path names the file directly in the folder");
    }
    if (!folder.empty() && folder[0] == '/') {
        const std::string direct = folder.back() == '/' ? folder : folder + "/";
        const std::string candidate = file.substr(0, file.find('/'));
        if (plainName(candidate)) {
            std::string unused;
            require(glypho::fileNameInFolder(direct + candidate, folder, unused) == candidate,
                    "a plain name directly in the folder is taken");
        }
    }
    return 0;
}
