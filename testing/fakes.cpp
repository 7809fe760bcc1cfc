// SPDX-License-Identifier: GPL-3.0-or-later
#include "testing/fakes.h"

#include <algorithm>

#include "base/run_settings.h"
#include "output/device_block.h"
#include "platform/interrupt.h"
#include "platform/run_end.h"

namespace glypho {
namespace {

// Hands its content over chunk bytes per refill, so that tests can put buffer edges anywhere.
class StringReader : public ByteReader {
public:
    StringReader(std::string content, std::size_t chunk)
        : content_(std::move(content)), chunk_(chunk) {}

private:
    // Each refill points the buffer straight into content_, so the bytes stay valid just as long
    // as the reader does. With 5 bytes and a chunk of 2 the refills hand over 2, 2 and 1 bytes,
    // and the fourth call returns false. The chunk must be at least 1, since 0 would report
    // success without advancing.
    bool refill() override {
        if (handedOver_ == content_.size()) return false;
        auto* begin = reinterpret_cast<const std::uint8_t*>(content_.data()) + handedOver_;
        std::size_t count = std::min(chunk_, content_.size() - handedOver_);
        handedOver_ += count;
        setBuffered(begin, begin + count);
        return true;
    }

    std::string content_;
    std::size_t chunk_;
    std::size_t handedOver_ = 0;
};

class RecordingWriter : public ByteWriter {
public:
    RecordingWriter(std::map<std::string, std::string>& files, std::string name, bool failing)
        : files_(files), name_(std::move(name)), failing_(failing) {}
    bool write(std::string_view bytes) override {
        if (failing_) return false;
        // Bytes show up in the map at once, so a test can look at them before close. A failing
        // writer leaves the entry empty, as createFile made it.
        files_[name_].append(bytes);
        return true;
    }
    bool close() override { return !failing_; }

private:
    // Refers to the map of the FakeFileSystem that made the writer, which therefore has to outlive
    // it.
    std::map<std::string, std::string>& files_;
    std::string name_;
    bool failing_;
};

class ListSearch : public DirectorySearch {
public:
    explicit ListSearch(std::vector<std::string> names) : names_(std::move(names)) {}
    bool next(std::string& name) override {
        if (index_ >= names_.size()) return false;
        name = names_[index_++];
        return true;
    }

private:
    std::vector<std::string> names_;
    std::size_t index_ = 0;
};

// Throwing is how this handler avoids returning to code that expects the run to be over. The
// reason is copied because the exception travels beyond the scope the view may point into.
[[noreturn]] void throwRunEnded(int status, std::string_view reason) {
    throw RunEnded{status, std::string(reason)};
}

}  // namespace

int FakeDevice::open(std::string_view dosName) {
    openedNames.emplace_back(dosName);
    return openError;
}

BlockWrite FakeDevice::write(const std::uint8_t* data, std::size_t count) {
    writeSizes.push_back(count);
    // Guards the unsigned subtraction when a test sets failAfter below what has already arrived.
    std::size_t room = bytes.size() < failAfter ? failAfter - bytes.size() : 0;
    std::size_t taken = std::min(room, count);
    bytes.append(reinterpret_cast<const char*>(data), taken);
    // With failAfter 10 and 8 bytes held, a write of 5 keeps 2 and returns {2, failError}. A write
    // of exactly 2 would still succeed.
    if (taken < count) return BlockWrite{taken, failError};
    return BlockWrite{count, 0};
}

std::unique_ptr<ByteReader> FakeFileSystem::openForReading(std::string_view dosName, Links) {
    openedForReading.emplace_back(dosName);
    auto found = files.find(std::string(dosName));
    if (found == files.end()) return nullptr;
    // The reader owns a copy of the content, so writing to the same name later does not disturb
    // it.
    return std::make_unique<StringReader>(found->second, readChunk);
}

std::unique_ptr<ByteWriter> FakeFileSystem::createFile(std::string_view dosName) {
    std::string name(dosName);
    createAttempts.push_back(name);
    // Refusal comes before the clear below, so existing content survives it. A readOnly name can
    // be created after setArchiveOnly; an uncreatable one stays refused.
    if (uncreatable.count(name) != 0 || readOnly.count(name) != 0) return nullptr;
    files[name].clear();
    return std::make_unique<RecordingWriter>(files, name, failingWrites.count(name) != 0);
}

bool FakeFileSystem::setArchiveOnly(std::string_view dosName) {
    std::string name(dosName);
    archiveOnlyCalls.push_back(name);
    // True just when the name was in readOnly, so a second call for the same name gives false.
    return readOnly.erase(name) != 0;
}

bool FakeFileSystem::createFolder(std::string_view dosName) {
    createdFolders.emplace_back(dosName);
    return true;
}

std::unique_ptr<DirectorySearch> FakeFileSystem::findFiles(std::string_view mask) {
    searchedMasks.emplace_back(mask);
    auto found = searches.find(std::string(mask));
    // A mask without an entry gives a search that ends at once, not a null pointer.
    return std::make_unique<ListSearch>(found == searches.end() ? std::vector<std::string>{}
                                                                : found->second);
}

bool FakeHostMemory::read(std::uint32_t address, std::uint8_t* bytes, std::size_t count) {
    // Subtracting after the first test cannot wrap, as adding address and count might. In a
    // 16-byte image, 4 bytes at address 12 can be read and 5 cannot; a refused read leaves the
    // caller's buffer untouched.
    if (address > image.size() || count > image.size() - address) return false;
    std::copy_n(image.begin() + address, count, bytes);
    return true;
}

void FakeHostMemory::place(std::uint32_t address, const std::vector<std::uint8_t>& bytes) {
    // A gap below the address fills with zeros: 2 bytes placed at 16 in an empty image make it 18
    // bytes long.
    if (image.size() < address + bytes.size()) image.resize(address + bytes.size());
    std::copy(bytes.begin(), bytes.end(), image.begin() + address);
}

// The initialisers save everything before the body resets it. The last two swap as they save: each
// installs the new value and keeps the old one that the call returns.
FakeRun::FakeRun()
    : savedSettings_(settings),
      savedPlatform_(platform()),
      savedBreak_(breakRequested()),
      savedWriteFailed_(deviceWriteFailed()),
      savedEndHandler_(setRunEndHandler(throwRunEnded)),
      savedCleanups_(replaceRunCleanups({})) {
    settings = RunSettings{};
    setBreakRequested(false);
    setDeviceWriteFailed(false);
    Platform& services = platform();
    // Clearing the whole structure first keeps services without a fake here from leaking in from
    // an outer run.
    services = Platform{};
    services.console = &console;
    services.device = &device;
    services.files = &files;
    services.hostMemory = &hostMemory;
}

// Restores in the reverse order of saving. Nested runs must end innermost first, or an outer run's
// state would be overwritten by a stale copy.
FakeRun::~FakeRun() {
    replaceRunCleanups(std::move(savedCleanups_));
    setRunEndHandler(savedEndHandler_);
    setDeviceWriteFailed(savedWriteFailed_);
    setBreakRequested(savedBreak_);
    platform() = std::move(savedPlatform_);
    settings = savedSettings_;
}

}  // namespace glypho
