// SPDX-License-Identifier: GPL-3.0-or-later
#include "printer_app/file_device.h"

#include <gtest/gtest.h>

#include <string>

namespace glypho {
namespace {

// The name rule alone; what the server does with links, FIFOs and the like is tested through the
// running server (tests/printer_app/file_devices_test.sh).
TEST(FileDevice, OnlyNamesDirectlyInTheFolder) {
    // One character more than the 255 of Linux's NAME_MAX; substr(1) below makes a name of exactly
    // 255, the longest accepted.
    const std::string longName(256, 'a');
    const struct {
        std::string path;
        const char* folder;
        // Empty where the path must be refused.
        std::string name;
    } cases[] = {
        {"/srv/out/lq.prn", "/srv/out", "lq.prn"},
        {"/srv/out/lq.prn", "/srv/out/", "lq.prn"},
        {"/srv/out/" + longName.substr(1), "/srv/out", longName.substr(1)},
        {"/srv/out/jobs/lq.prn", "/srv/out", ""},
        {"/srv/out", "/srv/out", ""},
        {"/srv/out/", "/srv/out", ""},
        {"/srv/outside/lq.prn", "/srv/out", ""},
        {"/srv/out/../etc/passwd", "/srv/out", ""},
        {"/srv/out/..", "/srv/out", ""},
        {"/srv/out/.", "/srv/out", ""},
        {"/srv/out//lq.prn", "/srv/out", ""},
        {"/srv/out/" + longName, "/srv/out", ""},
        {"/etc/passwd", "", ""},
        {"/srv/out/lq.prn", "srv/out", ""},
    };
    for (const auto& c : cases) {
        // Made anew for each case: fileNameInFolder leaves reason alone when it succeeds, so the
        // text of an earlier refusal would make the next accepted path fail.
        std::string reason;
        std::string name = fileNameInFolder(c.path, c.folder, reason);
        EXPECT_EQ(name, c.name) << c.path << " in " << c.folder;
        // Exactly one of name and reason may be empty: an accepted path leaves no reason, and a
        // refused one must give its reason.
        EXPECT_EQ(reason.empty(), !name.empty()) << c.path << ": " << reason;
    }
}

}  // namespace
}  // namespace glypho
