// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target of the host line list, read from a memory image and printed as TEXT. The input's
// first 4 bytes are the address of the first node (offset, then segment, 16-bit words low byte
// first); the rest is the image from linear address 0. Nodes and texts may lie anywhere, point
// outside the image, have length 255, or link back into the list. What must hold:
// - a list that ends (a null link, or a node or text outside the image) prints exactly what the
//   line rules give for its lines (text_model.h);
// - a list that loops prints the start of its endless document, and a Ctrl-C ends it with
//   status 255 at once, before the next node is read, whether its lines print or not.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/run_settings.h"
#include "driver/document_loop.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/text_model.h"
#include "platform/interrupt.h"
#include "testing/fakes.h"

namespace glypho::fuzz {
namespace {

// The image; it presses Ctrl-C after a number of reads, and counts the reads after it.
class Image : public HostMemory {
public:
    explicit Image(std::string_view bytes) : bytes_(bytes) {}
    bool read(std::uint32_t address, std::uint8_t* bytes, std::size_t count) override {
        if (++reads == breakAfter) setBreakRequested(true);
        if (address > bytes_.size() || count > bytes_.size() - address) return false;
        std::memcpy(bytes, bytes_.data() + address, count);
        return true;
    }
    bool read(std::uint32_t address, std::string& text, std::size_t count) {
        text.resize(count);
        return read(address, reinterpret_cast<std::uint8_t*>(text.data()), count);
    }
    std::size_t reads = 0;
    std::size_t breakAfter = SIZE_MAX;

private:
    std::string_view bytes_;
};

// The list as the image holds it: its lines up to the end, or up to the node where it loops
// back, and the number of lines of the loop.
struct Walk {
    std::vector<std::string> lines;
    std::size_t loopLength = 0;  // 0: the list ends
};

Walk walk(Image& image, HostAddress cursor) {
    Walk result;
    std::vector<std::uint32_t> nodes;
    while (!cursor.isNull()) {
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            if (nodes[i] == cursor.linear()) {
                result.loopLength = nodes.size() - i;
                return result;
            }
        }
        std::string node;
        std::string length;
        std::string text;
        if (!image.read(cursor.linear(), node, LineNode::kSize)) break;
        LineNode::Bytes bytes;
        std::memcpy(bytes.data(), node.data(), bytes.size());
        LineNode parsed = LineNode::fromBytes(bytes);
        if (!image.read(parsed.text.linear(), length, 1) ||
            !image.read(parsed.text.linear() + 1, text, static_cast<std::uint8_t>(length[0])))
            break;
        nodes.push_back(cursor.linear());
        result.lines.push_back(text);
        cursor = parsed.next;
    }
    return result;
}

}  // namespace
}  // namespace glypho::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace glypho;
    using namespace glypho::fuzz;
    if (size < 4) return 0;
    HostAddress first{static_cast<std::uint16_t>(data[2] | data[3] << 8),
                      static_cast<std::uint16_t>(data[0] | data[1] << 8)};
    std::string_view bytes = inputText(data, size, 4);

    Image model(bytes);
    Walk list = walk(model, first);
    std::vector<std::string> loop(list.lines.end() - static_cast<std::ptrdiff_t>(list.loopLength),
                                  list.lines.end());

    FakeRun run;
    Image image(bytes);
    run.hostMemory.image.clear();
    platform().hostMemory = &image;
    settings.verbose = false;
    settings.sourceIsFiles = false;
    settings.format = PrinterFormat::Text;
    settings.outputDevice = "";
    settings.hostCursor = first;
    // A list that loops gets its Ctrl-C after three turns.
    std::size_t readsPerNode = 3;
    if (list.loopLength != 0)
        image.breakAfter = readsPerNode * (list.lines.size() + 3 * loop.size());
    int status = endStatusOf([] { printDocument(""); });

    TextModel expected;
    for (const std::string& line : list.lines) expected.line(line);
    if (list.loopLength == 0) {
        expected.end();
        require(status == kRunWentOn, "a list that ends prints");
        require(run.device.bytes == expected.stream, "the list prints as the line rules give it");
        return 0;
    }
    require(status == kExitBreak, "Ctrl-C ends a list that loops");
    require(image.reads - image.breakAfter < readsPerNode,
            "Ctrl-C ends it at once, before the next node is read");
    std::size_t turns = image.reads / readsPerNode / loop.size() + 2;
    for (std::size_t turn = 0; turn < turns; ++turn)
        for (const std::string& line : loop) expected.line(line);
    require(expected.stream.starts_with(run.device.bytes), "a list that loops prints its lines");
    return 0;
}
