// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix_device.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "platform/interrupt.h"
#include "platform/posix_test_dir.h"

namespace glypho {
namespace {

// Runs PosixDevice against real files, devices and pipes, so that the host's own errno values
// travel through write(2) and dosErrorNumber to the numbers expected here. Pipes are handed to the
// device through their /proc/self/fd names, which gives it a descriptor of its own beside the
// test's. The SIGPIPE disposition, the SIGALRM handler and the break flag belong to the whole
// process, so a test that changes one puts it back.
const std::uint8_t kBlock[] = {'A', 0x0D, 0x0A, 0x0C};

std::string contentOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(PosixDeviceTest, WritesBlocksToAFileItTruncates) {
    ScratchDirectory dir;
    std::string path = dir.write("out.prn", "old content that must go");
    PosixDevice device;
    // The upper-case name has to reach the existing lower-case file, because the content is read
    // back through the lower-case path.
    ASSERT_EQ(device.open(dir.path() + "\\OUT.PRN"), 0);
    BlockWrite result = device.write(kBlock, sizeof kBlock);
    EXPECT_EQ(result.written, sizeof kBlock);
    EXPECT_EQ(result.error, 0);
    EXPECT_EQ(contentOf(path), "A\r\n\f");
}

TEST(PosixDeviceTest, OpensDosDevices) {
    PosixDevice device;
    ASSERT_EQ(device.open("NUL"), 0);
    EXPECT_EQ(device.write(kBlock, sizeof kBlock).error, 0);
}

TEST(PosixDeviceTest, ReportsFailuresToOpen) {
    ScratchDirectory dir;
    std::filesystem::create_directory(dir / "sub");
    PosixDevice device;
    // O_CREAT makes a file but no folder, so the missing NONE gives ENOENT, reported as 2.
    EXPECT_EQ(device.open(dir.path() + "\\NONE\\OUT.PRN"), 2);
    EXPECT_EQ(device.open(dir.path() + "\\SUB"), 5);
    // Root is not held to permission bits, so the open would succeed there.
    if (geteuid() != 0) {
        chmod(dir.write("locked.prn", "").c_str(), 0444);
        EXPECT_EQ(device.open(dir.path() + "\\LOCKED.PRN"), 5);
    }
    // A failed open leaves no stream behind.
    EXPECT_EQ(device.write(kBlock, sizeof kBlock).error, 6);
}

TEST(PosixDeviceTest, ReportsAFullDeviceAsOutOfPaper) {
    PosixDevice device;
    ASSERT_EQ(device.open("/dev/full"), 0);
    BlockWrite result = device.write(kBlock, sizeof kBlock);
    EXPECT_EQ(result.written, 0u);
    // The descriptor's kind selects the device table: ENOSPC is 159 here but would be 39 on a
    // regular file.
    EXPECT_EQ(result.error, 159);
}

TEST(PosixDeviceTest, FailsOnAPipeWithoutReader) {
    // With the default action SIGPIPE would kill the test program; ignored, the write fails with
    // EPIPE, which becomes 109.
    auto previous = std::signal(SIGPIPE, SIG_IGN);
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    close(ends[0]);
    PosixDevice device;
    ASSERT_EQ(device.open("/proc/self/fd/" + std::to_string(ends[1])), 0);
    BlockWrite result = device.write(kBlock, sizeof kBlock);
    EXPECT_EQ(result.written, 0u);
    EXPECT_EQ(result.error, 109);
    close(ends[1]);
    std::signal(SIGPIPE, previous);
}

TEST(PosixDeviceTest, WritesBigBlocksWholeIntoAPipe) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    PosixDevice device;
    ASSERT_EQ(device.open("/proc/self/fd/" + std::to_string(ends[1])), 0);
    // Leaves the device holding the only write end, so that releasing it later ends the reader's
    // loop.
    close(ends[1]);
    // More than a pipe holds, so the reader must drain it while the block is written.
    std::vector<std::uint8_t> block(1 << 20, 0x55);
    std::size_t drained = 0;
    std::thread reader([&] {
        char buffer[4096];
        for (ssize_t got; (got = read(ends[0], buffer, sizeof buffer)) > 0;) drained += got;
    });
    BlockWrite result = device.write(block.data(), block.size());
    EXPECT_EQ(result.written, block.size());
    EXPECT_EQ(result.error, 0);
    ASSERT_EQ(device.open("NUL"), 0);  // closes the pipe, so the reader sees its end
    reader.join();
    // Read only after the join, since the reader thread changes the count without a lock.
    EXPECT_EQ(drained, block.size());
    close(ends[0]);
}

extern "C" void pressBreak(int) {
    // Only assigns a volatile sig_atomic_t, which a signal handler may do.
    setBreakRequested(true);
}

TEST(PosixDeviceTest, GivesUpABlockedWriteOnCtrlBreak) {
    struct sigaction action {};
    struct sigaction previous {};
    action.sa_handler = pressBreak;
    // sa_flags stays 0, without SA_RESTART, so the signal makes the blocked write return instead
    // of resuming it.
    sigemptyset(&action.sa_mask);
    ASSERT_EQ(sigaction(SIGALRM, &action, &previous), 0);
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    PosixDevice device;
    ASSERT_EQ(device.open("/proc/self/fd/" + std::to_string(ends[1])), 0);
    setBreakRequested(false);
    // Nobody reads the pipe, so the write blocks until the signal arrives.
    std::vector<std::uint8_t> block(1 << 20, 0x55);
    // Fires once after 50 ms. By then the pipe is full, so write(2) returns a short count, and the
    // device's loop sees the flag and reports EINTR.
    ualarm(50000, 0);
    BlockWrite result = device.write(block.data(), block.size());
    EXPECT_LT(result.written, block.size());
    EXPECT_NE(result.error, 0);
    EXPECT_TRUE(breakRequested());
    setBreakRequested(false);
    sigaction(SIGALRM, &previous, nullptr);
    // The read end stays open until here; closed earlier, it would turn the blocked write into
    // EPIPE.
    close(ends[0]);
    close(ends[1]);
}

}  // namespace
}  // namespace glypho
