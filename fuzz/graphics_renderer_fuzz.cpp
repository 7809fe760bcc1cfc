// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target of the dot-matrix renderer: any line (its first 255 characters are drawn), behind
// the normal or the wide graphics prefix as the input's first byte chooses. The stream is read
// back pass by pass against the glyph table, and must hold:
// - two passes, upper then lower half, each behind the prefix with the count 8 x characters;
// - a byte is sent whole unless it is 09 or 1A; those go as two prints on the same dot rows,
//   the first ending in CR alone, that share no dot and add up to the glyph's byte;
// - no graphics byte of either print is ever 09 or 1A, and a pass needs no overprint unless one
//   of its bytes is.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/run_settings.h"
#include "fuzz/property.h"
#include "output/glyphs/glyph_table.h"
#include "output/graphics_renderer.h"
#include "testing/fakes.h"

namespace glypho::fuzz {
namespace {

bool unsendable(std::uint8_t dots) {
    return dots == 0x09 || dots == 0x1A;
}

class PassReader {
public:
    PassReader(std::string_view stream, std::string_view command, std::size_t columns)
        : stream_(stream), command_(command), columns_(columns) {}

    // One print of the pass's columns; false when the stream does not hold one here.
    bool print(std::string_view& bytes) {
        std::string count = {static_cast<char>(columns_ % 256), static_cast<char>(columns_ / 256)};
        if (!take(command_) || !take(count) || stream_.size() - at_ < columns_) return false;
        bytes = stream_.substr(at_, columns_);
        at_ += columns_;
        return true;
    }
    bool take(std::string_view bytes) {
        if (stream_.substr(at_, bytes.size()) != bytes) return false;
        at_ += bytes.size();
        return true;
    }
    bool atEnd() const { return at_ == stream_.size(); }

private:
    std::string_view stream_;
    std::string_view command_;
    std::size_t columns_;
    std::size_t at_ = 0;
};

}  // namespace
}  // namespace glypho::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace glypho;
    using namespace glypho::fuzz;
    if (size == 0) return 0;
    FakeRun run;
    settings.graphicsPrefix = data[0] % 2 == 0 ? kNormalGraphicsPrefix : kWideGraphicsPrefix;
    std::string_view line(reinterpret_cast<const char*>(data) + 1, size - 1);
    require(endStatusOf([&] { renderGraphicsLine(line); }) == kRunWentOn, "any line is drawn");

    std::string_view drawn = line.substr(0, 255);
    std::string_view command(reinterpret_cast<const char*>(settings.graphicsPrefix.data()), 3);
    PassReader reader(run.device.bytes, command, drawn.size() * 8);
    for (int pass = 0; pass < 2; ++pass) {
        std::string_view first;
        require(reader.print(first), "a pass starts with the prefix and its column count");
        std::string_view overprint;
        bool split = !reader.take("\r\n");
        if (split) {
            require(reader.take("\r") && reader.print(overprint) && reader.take("\r\n"),
                    "a split pass ends in CR, then the overprint and CR LF");
        }
        bool needsSplit = false;
        for (std::size_t k = 0; k < first.size(); ++k) {
            auto glyph =
                glyphByte(static_cast<std::uint8_t>(drawn[k / 8]), static_cast<int>(k % 8), pass);
            auto sent = static_cast<std::uint8_t>(first[k]);
            auto added = split ? static_cast<std::uint8_t>(overprint[k]) : std::uint8_t{0};
            needsSplit |= unsendable(glyph);
            require(!unsendable(sent) && !unsendable(added), "09 and 1A are never sent");
            require((sent & added) == 0 && (sent | added) == glyph,
                    "the two prints of a byte add up to the glyph");
        }
        require(split == needsSplit, "a pass is split only when it holds 09 or 1A");
    }
    require(reader.atEnd(), "the line is two passes and nothing more");
    return 0;
}
