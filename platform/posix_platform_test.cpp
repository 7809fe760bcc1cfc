// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix_platform.h"

#include <gtest/gtest.h>

namespace glypho {
namespace {

// Checks how arguments are split, which configuration folder is chosen and how the program path is
// found. The first two compare tables of inputs with expected results; the third depends on the
// running system.
TEST(SplitArgumentsTest, SplitsAsADosCommandTail) {
    struct Case {
        std::vector<std::string> argv;
        std::vector<std::string> arguments;
    };
    // In the fourth case the literal is broken after \x01, because the hex escape would otherwise
    // take the following c as another digit.
    const Case cases[] = {
        {{"glypho"}, {}},
        {{"glypho", "-PEPSONLX", "a.txt"}, {"-PEPSONLX", "a.txt"}},
        {{"glypho", "-O LPT2", "a.txt"}, {"-O", "LPT2", "a.txt"}},
        {{"glypho",
          "  a\tb\x01"
          "c  ",
          "", "d"},
         {"a", "b", "c", "d"}},
        {{"glypho", "\x7F\xC3\xA0"}, {"\x7F\xC3\xA0"}},  // only 20h and below split
        {{"glypho", "   "}, {}},
    };
    for (const Case& c : cases) {
        std::vector<char*> argv;
        // A writable copy, since c is const and argv needs char pointers; they point into storage,
        // which must stay unchanged during the call.
        std::vector<std::string> storage = c.argv;
        for (std::string& element : storage) argv.push_back(element.data());
        EXPECT_EQ(splitArguments(static_cast<int>(argv.size()), argv.data()), c.arguments);
    }
}

TEST(FindConfigFolderTest, FollowsTheXdgBaseDirectoryRules) {
    struct {
        std::string xdgConfigHome;
        std::string home;
        std::string folder;
    } cases[] = {
        {"/home/an/.cfg", "/home/an", "/home/an/.cfg/glypho"},
        {"", "/home/an", "/home/an/.config/glypho"},
        {"relative/cfg", "/home/an", "/home/an/.config/glypho"},  // not absolute: ignored
        {"", "", ""},
        {"", "~", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(findConfigFolder(c.xdgConfigHome, c.home), c.folder)
            << c.xdgConfigHome << " " << c.home;
    }
}

TEST(FindProgramPathTest, GivesAnAbsolutePath) {
    // Where /proc/self/exe can be read it decides the result, and the name passed here is not
    // used.
    std::string path = findProgramPath("glypho_tests");
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), '/');
}

}  // namespace
}  // namespace glypho
