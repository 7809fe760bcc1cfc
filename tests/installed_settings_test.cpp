// SPDX-License-Identifier: GPL-3.0-or-later
// End-to-end tests of an installed glypho's settings file: it lives in the user's configuration
// folder, holds the same record as beside the program, and fails as silently.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "testing/printer_bytes.h"
#include "tests/run_glypho.h"

namespace glypho::e2e {
namespace {

const std::string kLpt2Record = std::string("V\x03N\x04LPT2");

TEST(InstalledSettings, LiveInTheConfigFolderThatTheEnvironmentNames) {
    struct {
        const char* what;
        std::vector<std::string> environment;  // names relative to the sandbox start with @
        std::string settingsFile;              // empty: no settings file anywhere
    } cases[] = {
        {"XDG_CONFIG_HOME wins", {"XDG_CONFIG_HOME=@xdg", "HOME=@home"}, "xdg/glypho/glypho.DAT"},
        {"only HOME", {"HOME=@home"}, "home/.config/glypho/glypho.DAT"},
        {"a relative XDG_CONFIG_HOME is ignored",
         {"XDG_CONFIG_HOME=xdg", "HOME=@home"},
         "home/.config/glypho/glypho.DAT"},
        {"neither", {}, ""},
        {"the folder cannot be made", {"XDG_CONFIG_HOME=@blocker"}, ""},
    };
    for (const auto& c : cases) {
        Sandbox box(Program::Installed);
        box.writeFile("doc.txt", "A\r\n");
        box.writeFile("blocker", "a file where the folder should be");
        box.environment.clear();
        for (std::string variable : c.environment) {
            std::size_t at = variable.find('@');
            if (at != std::string::npos) variable.replace(at, 1, box.dir() + "/");
            box.environment.push_back(variable);
        }
        // Redirected standard output carries the stream; LPT2 is only remembered.
        Result result = box.runRedirected({"-PEPSONLX", "-OLPT2", "doc.txt"});
        EXPECT_EQ(result.status, 0) << c.what;
        EXPECT_EQ(result.stderrBytes, "  Processing \"doc.txt\"\r|\x08-" + CRLF) << c.what;
        EXPECT_FALSE(box.exists("glypho.DAT")) << c.what;
        if (c.settingsFile.empty()) {
            EXPECT_FALSE(box.exists("xdg") || box.exists("home") || box.exists("config")) << c.what;
            continue;
        }
        EXPECT_EQ(box.readFile(c.settingsFile), kLpt2Record) << c.what;
        struct stat folder {};
        ASSERT_EQ(
            stat(box.path(c.settingsFile.substr(0, c.settingsFile.rfind('/'))).c_str(), &folder), 0)
            << c.what;
        EXPECT_EQ(folder.st_mode & 077, 0u) << c.what;
    }
}

TEST(InstalledSettings, AreReadBackAndLeftUntouchedWhenNothingChanged) {
    Sandbox box(Program::Installed);
    box.writeFile("doc.txt", "A\r\n");
    // HPLASER and a later line that only the reader of the first line ignores.
    box.writeFile(box.settingsFile, std::string("V\x02N\x04LPT2") + CRLF + "kept");
    Result result = box.runRedirected({"doc.txt"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.stdoutBytes.substr(0, 5), FONT_ID_0);  // the laser font comes first
    EXPECT_EQ(box.readFile(box.settingsFile), std::string("V\x02N\x04LPT2") + CRLF + "kept");
    EXPECT_FALSE(box.exists("glypho.DAT"));
}

}  // namespace
}  // namespace glypho::e2e
