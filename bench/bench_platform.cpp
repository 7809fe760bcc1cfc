// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/bench_platform.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "output/graphics_renderer.h"

namespace glypho::bench {
namespace {

// The whole document is one buffer, handed over at once.
class MemoryReader : public ByteReader {
public:
    explicit MemoryReader(std::string_view bytes) : bytes_(bytes) {}

private:
    // The first call hands over everything and the next returns false, which ends the document. An
    // empty document returns false at once.
    bool refill() override {
        if (handedOver_) return false;
        handedOver_ = true;
        auto* begin = reinterpret_cast<const std::uint8_t*>(bytes_.data());
        setBuffered(begin, begin + bytes_.size());
        return !bytes_.empty();
    }

    // Only a view: the document's characters must outlive the reader.
    std::string_view bytes_;
    bool handedOver_ = false;
};

}  // namespace

std::unique_ptr<ByteReader> MemoryFiles::openForReading(std::string_view, Links) {
    return std::make_unique<MemoryReader>(document_);
}

void startQuietRun(PrinterFormat format, DeviceStream& device, FileSystem& files) {
    // Resetting the whole record first keeps one benchmark's settings out of the next.
    settings = RunSettings{};
    settings.verbose = false;
    settings.format = format;
    settings.outputDevice.assign("NUL");
    settings.graphicsPrefix = kNormalGraphicsPrefix;
    // Every format but EpsonLq gets the LX bytes, Text and HpLaser included.
    settings.printerInit =
        format == PrinterFormat::EpsonLq ? kEpsonLqPrinterInit : kEpsonLxPrinterInit;
    platform() = Platform{};
    // Only the addresses are kept, so device and files must outlive the run.
    platform().device = &device;
    platform().files = &files;
}

std::string sampleDocument(int lines) {
    std::ifstream in(GLYPHO_SAMPLE_LETTER, std::ios::binary);
    std::string letter((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (letter.empty()) throw std::runtime_error("cannot read " GLYPHO_SAMPLE_LETTER);
    int letterLines = 0;
    for (char c : letter) letterLines += c == '\r';
    std::string document;
    // Appends whole letters only, so the result may run over: with a letter of 40 lines, a request
    // for 100 gives three copies, 120 lines.
    for (int n = 0; n < lines; n += letterLines) document += letter;
    return document;
}

}  // namespace glypho::bench
