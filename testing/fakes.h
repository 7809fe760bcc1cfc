// SPDX-License-Identifier: GPL-3.0-or-later
// Fakes of the platform services for tests: they record what happened and fail on demand.
// FakeRun puts them in place, resets the run's settings and turns the end of the run into a
// RunEnded exception that the test can catch.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/run_settings.h"
#include "platform/platform.h"
#include "platform/run_end.h"

namespace glypho {

/// Thrown in tests where the run would end; status is the exit status.
struct RunEnded {
    int status;
    std::string reason;
};

class FakeConsole : public TextConsole {
public:
    void write(std::string_view bytes) override { text.append(bytes); }
    std::string text;
};

class FakeDevice : public DeviceStream {
public:
    int open(std::string_view dosName) override;
    BlockWrite write(const std::uint8_t* bytes, std::size_t count) override;

    /// The bytes received so far, as one string.
    std::string bytes;
    /// The size of every block write, in order.
    std::vector<std::size_t> writeSizes;
    std::vector<std::string> openedNames;
    /// Error number that open reports (0: it opens).
    int openError = 0;
    /// After this many bytes every write is cut short and fails with failError.
    std::size_t failAfter = SIZE_MAX;
    int failError = 160;
};

class FakeFileSystem : public FileSystem {
public:
    std::unique_ptr<ByteReader> openForReading(std::string_view dosName, Links links) override;
    std::unique_ptr<ByteWriter> createFile(std::string_view dosName) override;
    bool setArchiveOnly(std::string_view dosName) override;
    bool createFolder(std::string_view dosName) override;
    std::unique_ptr<DirectorySearch> findFiles(std::string_view mask) override;

    /// Readable files by DOS name; "" is standard input.
    std::map<std::string, std::string> files;
    /// Names that cannot be created until setArchiveOnly clears them.
    std::set<std::string> readOnly;
    /// Names that can never be created (a read-only directory).
    std::set<std::string> uncreatable;
    /// Names whose writes fail after creation.
    std::set<std::string> failingWrites;
    /// Every name passed to createFile, in order, and to setArchiveOnly.
    std::vector<std::string> createAttempts;
    std::vector<std::string> archiveOnlyCalls;
    /// Every name passed to createFolder, in order; the fake makes no folders.
    std::vector<std::string> createdFolders;
    /// What each mask's directory search yields, in order.
    std::map<std::string, std::vector<std::string>> searches;
    /// Masks searched, in order.
    std::vector<std::string> searchedMasks;
    /// How many bytes a reader hands over per refill of its buffer.
    std::size_t readChunk = SIZE_MAX;
    /// Documents opened for reading, in order.
    std::vector<std::string> openedForReading;
};

class FakeHostMemory : public HostMemory {
public:
    bool read(std::uint32_t address, std::uint8_t* bytes, std::size_t count) override;
    /// Places bytes in the image at a linear address, growing it as needed.
    void place(std::uint32_t address, const std::vector<std::uint8_t>& bytes);
    std::vector<std::uint8_t> image;
};

/// What endStatusOf gives when the step returned instead of ending the run.
inline constexpr int kRunWentOn = -1;

/// Runs step and gives the status it ended the run with, or kRunWentOn when it returned.
template <typename Step>
int endStatusOf(Step&& step) {
    try {
        step();
    } catch (const RunEnded& ended) {
        return ended.status;
    }
    return kRunWentOn;
}

/// Runs step and gives the reason it ended the run with; empty when it returned.
template <typename Step>
std::string endReasonOf(Step&& step) {
    try {
        step();
    } catch (const RunEnded& ended) {
        return ended.reason;
    }
    return {};
}

/// One test run: fresh settings, fakes installed, no pending break or write failure, no
/// clean-ups, endRun throwing RunEnded. It saves all of that program-wide state first and
/// restores it at its end, so a run inside another (a helper that prints on its own) gives the
/// outer test its state back.
class FakeRun {
public:
    FakeRun();
    ~FakeRun();
    FakeRun(const FakeRun&) = delete;
    FakeRun& operator=(const FakeRun&) = delete;

    FakeConsole console;
    FakeDevice device;
    FakeFileSystem files;
    FakeHostMemory hostMemory;

private:
    RunSettings savedSettings_;
    Platform savedPlatform_;
    bool savedBreak_;
    bool savedWriteFailed_;
    RunEndHandler savedEndHandler_;
    std::vector<RunCleanup> savedCleanups_;
};

}  // namespace glypho
