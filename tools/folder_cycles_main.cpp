// SPDX-License-Identifier: GPL-3.0-or-later
// folder_cycles TREE: reads the #include lines of every C++ file under TREE and fails, naming
// the cycle and the include lines that make it, when folders include each other in a cycle.
// Build trees (folders holding a CMakeCache.txt), hidden folders and node_modules are skipped.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/folder_cycles.h"

namespace fs = std::filesystem;
using namespace glypho::tools;

namespace {

bool skipped(const fs::path& folder) {
    std::string name = folder.filename().string();
    return name.starts_with(".") || name == "node_modules" || fs::exists(folder / "CMakeCache.txt");
}

bool isSource(const fs::path& file) {
    std::string extension = file.extension().string();
    return extension == ".cpp" || extension == ".h";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: folder_cycles TREE\n";
        return 2;
    }
    const fs::path top(argv[1]);
    std::vector<std::string> folders;
    for (const fs::directory_entry& entry : fs::directory_iterator(top))
        if (entry.is_directory() && !skipped(entry.path()))
            folders.push_back(entry.path().filename().string());

    FolderGraph graph;
    for (const std::string& folder : folders) {
        fs::recursive_directory_iterator walk(top / folder), end;
        for (; walk != end; ++walk) {
            if (walk->is_directory() && skipped(walk->path())) {
                walk.disable_recursion_pending();
                continue;
            }
            if (!walk->is_regular_file() || !isSource(walk->path())) continue;
            std::ifstream in(walk->path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            addIncludes(graph, fs::relative(walk->path(), top).generic_string(), text.str(),
                        folders);
        }
    }

    std::optional<std::vector<std::string>> cycle = findCycle(graph);
    if (!cycle) {
        std::cout << "No include cycle between the folders of " << top.string() << "\n";
        return 0;
    }
    std::cerr << "Folders include each other in a cycle:";
    for (std::size_t i = 0; i < cycle->size(); ++i)
        std::cerr << (i == 0 ? " " : " -> ") << (*cycle)[i];
    std::cerr << "\n";
    for (std::size_t i = 0; i + 1 < cycle->size(); ++i) {
        const IncludeSite& site = graph.at((*cycle)[i]).at((*cycle)[i + 1]);
        std::cerr << "  " << (*cycle)[i] << " -> " << (*cycle)[i + 1] << ": " << site.file << ":"
                  << site.line << "\n";
    }
    return 1;
}
