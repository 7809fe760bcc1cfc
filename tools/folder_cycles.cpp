// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/folder_cycles.h"

#include <algorithm>
#include <functional>
#include <set>

namespace glypho::tools {

// Turns include lines into edges between folders and looks for a cycle among them. addIncludes is
// called with one file's text at a time: nodeOfFile gives the start of its edges and
// includedFolder the end of each. findCycle sees only the edges added so far, so the files have to
// be read before it is called.
std::string nodeOfFile(std::string_view path) {
    std::size_t slash = path.find('/');
    if (slash == std::string_view::npos) return "";
    std::string folder(path.substr(0, slash));
    constexpr std::string_view kTestSuffix = "_test.cpp";
    if (path.size() >= kTestSuffix.size() &&
        path.substr(path.size() - kTestSuffix.size()) == kTestSuffix)
        return folder + " tests";
    return folder;
}

std::string includedFolder(std::string_view line) {
    std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos || line[start] != '#') return "";
    line.remove_prefix(start + 1);
    start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos) return "";
    line.remove_prefix(start);
    constexpr std::string_view kInclude = "include";
    if (line.substr(0, kInclude.size()) != kInclude) return "";
    line.remove_prefix(kInclude.size());
    start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos || line[start] != '"') return "";
    line.remove_prefix(start + 1);
    std::size_t slash = line.find('/');
    // A slash behind the closing quote is not part of the path: "a.h" followed by a comment with a
    // slash names no folder.
    std::size_t quote = line.find('"');
    if (slash == std::string_view::npos || quote == std::string_view::npos || slash > quote)
        return "";
    return std::string(line.substr(0, slash));
}

void addIncludes(FolderGraph& graph, const std::string& path, std::string_view text,
                 const std::vector<std::string>& knownFolders) {
    std::string from = nodeOfFile(path);
    if (from.empty()) return;
    int lineNumber = 0;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without LF takes all that is left, which ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;
        std::string to = includedFolder(line);
        // An include within the same folder would otherwise be a cycle of one node.
        if (to.empty() || to == from) continue;
        if (std::find(knownFolders.begin(), knownFolders.end(), to) == knownFolders.end()) continue;
        // emplace keeps an existing entry, so the site stays the first one found.
        graph[from].emplace(to, IncludeSite{path, lineNumber});
    }
}

std::optional<std::vector<std::string>> findCycle(const FolderGraph& graph) {
    // Depth-first search; a node met again while it is still on the path closes a cycle.
    std::set<std::string> finished;
    std::vector<std::string> path;
    std::function<bool(const std::string&)> visit = [&](const std::string& node) {
        auto onPath = std::find(path.begin(), path.end(), node);
        if (onPath != path.end()) {
            // With a, b, c on the path and b met again, a is dropped and b added: b, c, b. node
            // refers to a key in the graph, not into path, so it outlives the erase.
            path.erase(path.begin(), onPath);
            path.push_back(node);
            return true;
        }
        // A finished node leads to no cycle, so it is not searched again from another folder.
        if (finished.count(node) != 0) return false;
        path.push_back(node);
        // A folder that is included but has no edges of its own is no key of the graph.
        auto edges = graph.find(node);
        if (edges != graph.end()) {
            for (const auto& [to, site] : edges->second)
                if (visit(to)) return true;
        }
        path.pop_back();
        finished.insert(node);
        return false;
    };
    // Each start is needed, as one node may not reach the others; a search without a result leaves
    // path empty again.
    for (const auto& [node, edges] : graph)
        if (visit(node)) return path;
    return std::nullopt;
}

}  // namespace glypho::tools
