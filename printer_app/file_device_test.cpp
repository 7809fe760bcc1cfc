// SPDX-License-Identifier: GPL-3.0-or-later
#include "printer_app/file_device.h"

#include <gtest/gtest.h>

namespace glypho {
namespace {

// Checks isInsideFolder against a table of paths and folders, without touching a file. Accepted
// paths lie below the folder, named with or without its trailing slash; refused ones are the
// folder itself, a sibling sharing its prefix, dotted or empty components, and an empty or
// relative folder.
TEST(FileDevice, OnlyFilesInsideTheFolder) {
    const struct {
        const char* path;
        const char* folder;
        bool inside;
    } cases[] = {
        {"/srv/out/lq.prn", "/srv/out", true},
        {"/srv/out/lq.prn", "/srv/out/", true},
        {"/srv/out/jobs/lq.prn", "/srv/out", true},
        {"/srv/out", "/srv/out", false},
        {"/srv/out/", "/srv/out", false},
        {"/srv/outside/lq.prn", "/srv/out", false},
        {"/srv/out/../etc/passwd", "/srv/out", false},
        {"/srv/out/./lq.prn", "/srv/out", false},
        {"/srv/out//lq.prn", "/srv/out", false},
        {"/etc/passwd", "", false},
        {"/srv/out/lq.prn", "srv/out", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isInsideFolder(c.path, c.folder), c.inside) << c.path << " in " << c.folder;
}

}  // namespace
}  // namespace glypho
