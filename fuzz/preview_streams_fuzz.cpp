// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target of the preview's stream reading: format detection and the dot-matrix, PCL and
// text interpreters. The input's first byte chooses the paper; the rest is the stream, read in
// the format its first bytes tell (as glypho-preview does without -f), or, when they tell none,
// as each format in turn. What must hold, beside reading or refusing with a StreamError:
// - every page is the paper's size, and what it holds is bounded by the page, not by the
//   stream: a dot-matrix page no more dots than it has dot centres, a laser page the paper's
//   raster, a text page no more characters than its lines hold;
// - no more pages than the stream has bytes, plus one;
// - the pages handed over are the number the interpreter returns;
// - a dot-matrix page keeps each dot once.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "preview/dot_matrix_interpreter.h"
#include "preview/laser_page.h"
#include "preview/pcl_interpreter.h"
#include "preview/stream_format.h"
#include "preview/text_interpreter.h"

namespace glypho::fuzz {
namespace {

using namespace glypho::preview;

// Dot centres of a page, in 1/720 inch, with room for a cell beyond its edges.
std::size_t dotCentres(Paper paper) {
    const PaperSize size = paperSize(paper);
    return std::size_t((size.widthInches + 1) * kDotUnitsPerInch) *
           std::size_t((size.heightInches + 1) * kDotUnitsPerInch);
}

void checkPage(const PrintedPage& page, Paper paper) {
    require(page.paper == paper, "every page is on the job's paper");
    require(page.dots.size() <= dotCentres(paper), "a page holds no more dots than it has centres");
    std::vector<Dot> dots = page.dots;
    std::sort(dots.begin(), dots.end());
    require(std::adjacent_find(dots.begin(), dots.end()) == dots.end(),
            "a dot-matrix page keeps each dot once");
    if (page.bitmap.dpi != 0) {
        const PaperSize size = paperSize(paper);
        require(page.bitmap.width == int(size.widthInches * page.bitmap.dpi + 0.5) &&
                    page.bitmap.height == int(size.heightInches * page.bitmap.dpi + 0.5),
                "a laser page is the paper's raster");
    }
    // 10 characters per inch across the paper, on the lines of a laser page.
    const std::size_t columns = std::size_t(paperSize(paper).widthInches * 10) + 1;
    require(page.characters.size() <= columns * std::size_t(laserPage(paper).linesPerPage + 1),
            "a text page holds no more characters than its lines");
}

void interpret(StreamFormat format, const std::vector<std::uint8_t>& bytes, Paper paper) {
    std::size_t handed = 0;
    const PageSink sink = [&](PrintedPage&& page) {
        checkPage(page, paper);
        ++handed;
    };
    Warnings warnings;
    int pages = 0;
    try {
        switch (format) {
            case StreamFormat::DotMatrix:
                pages = interpretDotMatrix(bytes, tellHead(bytes), paper, sink, warnings);
                break;
            case StreamFormat::Pcl:
                pages = interpretPcl(bytes, paper, sink, warnings);
                break;
            case StreamFormat::Text:
                pages = interpretText(bytes, paper, sink);
                break;
        }
    } catch (const StreamError&) {
        return;  // a stream it cannot follow is refused, with what it had handed over kept
    }
    require(std::size_t(pages) == handed, "the pages handed over are the pages counted");
    require(handed <= bytes.size() + 1, "no more pages than the stream has bytes");
}

}  // namespace
}  // namespace glypho::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace glypho::preview;
    if (size == 0) return 0;
    const Paper paper = data[0] % 2 == 0 ? Paper::A4 : Paper::Letter;
    const std::vector<std::uint8_t> bytes(data + 1, data + size);
    if (const auto format = tellFormat(bytes)) {
        glypho::fuzz::interpret(*format, bytes, paper);
    } else {
        for (StreamFormat format : {StreamFormat::DotMatrix, StreamFormat::Pcl, StreamFormat::Text})
            glypho::fuzz::interpret(format, bytes, paper);
    }
    return 0;
}
