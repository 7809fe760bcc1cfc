// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/folder_cycles.h"

#include <gtest/gtest.h>

namespace glypho::tools {
namespace {

// One file as addIncludes receives it: the path relative to the tree's top and the whole text, so
// no case needs files on disk.
struct SourceFile {
    std::string path;
    std::string text;
};

struct CycleCase {
    const char* name;
    std::vector<SourceFile> files;
    // A cycle is written closed, with its first folder repeated at the end, so two folders give
    // three entries. The comparison is exact: the starting folder matters, and each case here
    // starts at the alphabetically first one.
    std::vector<std::string> cycle;  // empty: none expected
};

const std::vector<std::string> kFolders = {"base", "output", "driver", "tools", "testing"};

class FolderCycleTest : public ::testing::TestWithParam<CycleCase> {};

// All files of a case go into one graph before the search, because the includes that close a cycle
// come from different files.
TEST_P(FolderCycleTest, FindsTheCycleOrNone) {
    FolderGraph graph;
    for (const SourceFile& file : GetParam().files)
        addIncludes(graph, file.path, file.text, kFolders);
    std::optional<std::vector<std::string>> cycle = findCycle(graph);
    if (GetParam().cycle.empty()) {
        // The message is evaluated only when the check fails, which is when cycle holds a value to
        // read.
        EXPECT_FALSE(cycle.has_value()) << "cycle through " << cycle->front();
    } else {
        // ASSERT rather than EXPECT, so that the test ends here instead of dereferencing an empty
        // optional.
        ASSERT_TRUE(cycle.has_value());
        EXPECT_EQ(*cycle, GetParam().cycle);
    }
}

// Each case's name becomes part of its test's name, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Graphs, FolderCycleTest,
    ::testing::Values(
        CycleCase{"Layers",
                  {{"driver/a.cpp", "#include \"output/b.h\"\n#include \"base/c.h\"\n"},
                   {"output/b.cpp", "#include \"base/c.h\"\n"}},
                  {}},
        CycleCase{"TwoFolders",
                  {{"base/c.cpp", "#include <string>\n\n# include \"output/b.h\"\n"},
                   {"output/b.cpp", "#include \"base/c.h\"\n"}},
                  {"base", "output", "base"}},
        CycleCase{"ThreeFolders",
                  {{"base/c.cpp", "#include \"driver/a.h\"\n"},
                   {"driver/a.cpp", "#include \"output/b.h\"\n"},
                   {"output/b.cpp", "#include \"base/c.h\"\n"}},
                  {"base", "driver", "output", "base"}},
        // A subfolder belongs to its top folder.
        CycleCase{"SubfolderCountsAsItsFolder",
                  {{"output/glyphs/g.cpp", "#include \"tools/t.h\"\n"},
                   {"tools/t.cpp", "#include \"output/glyphs/g.h\"\n"}},
                  {"output", "tools", "output"}},
        // Unit tests stand above the test support, which stands above the library folders.
        CycleCase{"TestsAboveTestSupport",
                  {{"output/b_test.cpp", "#include \"testing/f.h\"\n#include \"output/b.h\"\n"},
                   {"testing/f.cpp", "#include \"output/b.h\"\n"}},
                  {}},
        // Comments, system headers with a slash and unknown folders make no edge.
        CycleCase{"OnlyIncludesOfKnownFolders",
                  {{"base/c.cpp",
                    "// #include \"output/b.h\"\n#include <sys/stat.h>\n#include \"gtest/x.h\"\n"},
                   {"output/b.cpp", "#include \"base/c.h\"\n"}},
                  {}}),
    [](const ::testing::TestParamInfo<CycleCase>& info) { return info.param.name; });

// Unit tests form a node of their own, so TestsAboveTestSupport runs from "output tests" to
// testing to output and never returns. A file outside the folders has an empty node.
TEST(FolderCycleTest, NodesOfFiles) {
    EXPECT_EQ(nodeOfFile("output/glyphs/glyph_table.h"), "output");
    EXPECT_EQ(nodeOfFile("output/device_writer_test.cpp"), "output tests");
    EXPECT_EQ(nodeOfFile("CMakeLists.txt"), "");
}

}  // namespace
}  // namespace glypho::tools
