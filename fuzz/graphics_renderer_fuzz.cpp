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
#include "fuzz/fuzz_support.h"
#include "output/glyphs/glyph_table.h"
#include "output/graphics_renderer.h"
#include "testing/fakes.h"

namespace glypho::fuzz {
namespace {

bool unsendable(std::uint8_t dots) {
    return dots == 0x09 || dots == 0x1A;
}

// One print of a pass: behind the prefix, with as many graphics bytes as the pass has columns.
bool print(StreamCursor& stream, std::string_view prefix, std::size_t columns,
           std::string_view& bytes) {
    return stream.graphics(prefix, bytes) && bytes.size() == columns;
}

}  // namespace
}  // namespace glypho::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace glypho;
    using namespace glypho::fuzz;
    if (size == 0) return 0;
    FakeRun run;
    settings.graphicsPrefix = data[0] % 2 == 0 ? kNormalGraphicsPrefix : kWideGraphicsPrefix;
    std::string_view line = inputText(data, size, 1);
    require(endStatusOf([&] { renderGraphicsLine(line); }) == kRunWentOn, "any line is drawn");

    std::string_view drawn = line.substr(0, 255);
    std::string_view command(reinterpret_cast<const char*>(settings.graphicsPrefix.data()), 3);
    const std::size_t columns = drawn.size() * 8;
    StreamCursor reader(run.device.bytes);
    for (int pass = 0; pass < 2; ++pass) {
        std::string_view first;
        require(print(reader, command, columns, first),
                "a pass starts with the prefix and its column count");
        std::string_view overprint;
        bool split = !reader.take("\r\n");
        if (split) {
            require(reader.take("\r") && print(reader, command, columns, overprint) &&
                        reader.take("\r\n"),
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
    require(reader.rest().empty(), "the line is two passes and nothing more");
    return 0;
}
