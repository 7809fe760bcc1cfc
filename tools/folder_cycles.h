// SPDX-License-Identifier: GPL-3.0-or-later
// The include graph between the source folders, and the search for a cycle in it. The folders
// form layers, each including only folders below it; a cycle means two folders lean on each
// other. How a file counts:
//   - a file belongs to the top folder of its path: output/glyphs/glyph_table.h is in output;
//   - a unit test (a file named *_test.cpp) counts as the node "FOLDER tests" of its folder, so
//     tests may use the test support in testing/, which sits above the library folders;
//   - files at the top of the tree belong to no folder and are not read.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glypho::tools {

/// Where an include line stands, for the report.
struct IncludeSite {
    std::string file;
    int line = 0;
};

/// Edges of the graph: from each node to each node it includes, with the first site that does.
using FolderGraph = std::map<std::string, std::map<std::string, IncludeSite>>;

/// The node of a file given by its path from the tree's top ("" for a top-level file).
std::string nodeOfFile(std::string_view path);

/// The folder that the line `#include "folder/..."` names, or "" for any other line.
std::string includedFolder(std::string_view line);

/// Adds the include lines of one file's text to the graph. Only folders in known count: an
/// include of a system header that happens to hold a slash is no edge.
void addIncludes(FolderGraph& graph, const std::string& path, std::string_view text,
                 const std::vector<std::string>& knownFolders);

/// A cycle of the graph as its nodes in order, first node repeated at the end; nothing when the
/// graph has none.
std::optional<std::vector<std::string>> findCycle(const FolderGraph& graph);

}  // namespace glypho::tools
