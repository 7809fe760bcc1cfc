// SPDX-License-Identifier: GPL-3.0-or-later
// What the benchmarks run glypho on: a device that throws the printer stream away, documents
// held in memory, and the settings of a quiet run in one printer format.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/run_settings.h"
#include "platform/platform.h"

namespace glypho::bench {

/// Takes every block whole and keeps nothing but the byte count.
class NullDevice : public DeviceStream {
public:
    int open(std::string_view) override { return 0; }
    BlockWrite write(const std::uint8_t*, std::size_t count) override {
        bytes += count;
        ++writes;
        return BlockWrite{count, 0};
    }
    std::uint64_t bytes = 0;
    std::uint64_t writes = 0;
};

/// One document held in memory, readable under every name, standard input included.
class MemoryFiles : public FileSystem {
public:
    explicit MemoryFiles(std::string_view document) : document_(document) {}
    std::unique_ptr<ByteReader> openForReading(std::string_view, Links) override;
    std::unique_ptr<ByteWriter> createFile(std::string_view) override { return nullptr; }
    bool setArchiveOnly(std::string_view) override { return false; }
    bool createFolder(std::string_view) override { return false; }
    std::unique_ptr<DirectorySearch> findFiles(std::string_view) override { return nullptr; }

private:
    std::string_view document_;
};

/// Puts the services in place and sets up a quiet run in format, with the normal graphics
/// prefix and the format's printer initialisation.
void startQuietRun(PrinterFormat format, DeviceStream& device, FileSystem& files);

/// The sample letter (VISCII, CR LF line ends) repeated to at least lines lines.
std::string sampleDocument(int lines);

}  // namespace glypho::bench
