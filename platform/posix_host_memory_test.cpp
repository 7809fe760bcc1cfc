// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix_host_memory.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

namespace glypho {
namespace {

// Checks reads against a memfd whose five known bytes start at 100h, so the image ends at 105h and
// its last byte has address 104h.
TEST(PosixHostMemoryTest, ReadsInsideTheImageOnly) {
    int fd = memfd_create("host-memory", 0);
    ASSERT_GE(fd, 0);
    const std::uint8_t image[] = {0x10, 0x20, 0x30, 0x40, 0x50};
    ASSERT_EQ(pwrite(fd, image, sizeof image, 0x100), static_cast<ssize_t>(sizeof image));
    PosixHostMemory memory(fd);

    std::uint8_t bytes[5] = {};
    ASSERT_TRUE(memory.read(0x101, bytes, 3));
    EXPECT_EQ(bytes[0], 0x20);
    EXPECT_EQ(bytes[2], 0x40);
    EXPECT_TRUE(memory.read(0x100, bytes, 5));
    // Four bytes from 102h would need 105h: pread gives three, then 0, and the whole read counts
    // as failed.
    EXPECT_FALSE(memory.read(0x102, bytes, 4));  // runs past the end of the image
    EXPECT_FALSE(memory.read(0x10FFEF, bytes, 1));
    close(fd);
    EXPECT_FALSE(memory.read(0x100, bytes, 1));  // the descriptor is gone
    EXPECT_FALSE(PosixHostMemory(-1).read(0, bytes, 1));
}

}  // namespace
}  // namespace glypho
