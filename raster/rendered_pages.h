// SPDX-License-Identifier: GPL-3.0-or-later
// Pages that a job draws rather than sends as raster (a PDF's pages, a picture placed on a
// page): each rendered into grey raster lines at a printer's resolution, one band of lines at a
// time, so that a page costs the memory of a band, not of the page.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace glypho {

/// An area of the sheet, in points (1/72 inch) from its top left corner.
struct SheetArea {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

/// The bytes of a band while it is rendered: the image it is drawn in, which becomes its grey
/// lines. Small enough to stay in the processor's cache between the steps that go over every
/// byte of it (cleared to white, drawn, turned to grey), large enough that the page's drawing,
/// which is gone through again for each band, is not gone through too often.
constexpr std::size_t kBandBytes = 4 << 20;
/// The bytes a dot of a band takes while it is rendered (a cairo RGB24 pixel).
constexpr std::size_t kBandBytesPerDot = 4;

/// The lines of a band of a page width dots wide that renders in at most kBandBytes (a 600 dpi
/// page of A4, 4961 dots wide, in bands of 211 lines); at least one line.
inline int bandLines(int width) {
    const std::size_t lineBytes = kBandBytesPerDot * static_cast<std::size_t>(std::max(1, width));
    return static_cast<int>(std::max<std::size_t>(1, kBandBytes / lineBytes));
}

/// How a job asks its pages or its picture to be sized onto the sheet (IPP's print-scaling).
enum class PageScaling {
    Auto,     // what suits the kind of document: a PDF page kept or shrunk, a picture fitted
    AutoFit,  // its own size, centred, when it fits; shrunk to fit when it does not
    Fit,      // as large as it fits, whole
    Fill,     // as large as it covers the area, what is over cut off
    None,     // its own size, centred, what is over cut off
};

class RenderedPages {
public:
    virtual ~RenderedPages() = default;

    virtual int pageCount() const = 0;

    /// Renders lines [firstLine, firstLine + lineCount) of page index (0 first), drawn from the
    /// top left corner of the sheet at xDpi x yDpi, as lineCount lines of width bytes into grey:
    /// 0 black, 255 white, white where nothing is drawn.
    virtual void renderBand(int index, int firstLine, int lineCount, int width, int xDpi, int yDpi,
                            std::vector<std::uint8_t>& grey) const = 0;

    /// The same pages, placed the same way, as a second object that another thread may render
    /// at the same time as this one (the pages themselves are used by one thread at a time);
    /// nullptr when there is none. Made on the first call, kept with these pages, and not
    /// called while they are being rendered.
    virtual const RenderedPages* twin() const { return nullptr; }
};

/// The part of a page that is printed: lines [firstLine, firstLine + height) of the sheet,
/// width dots from its left edge, at xDpi x yDpi.
struct DrawnLines {
    int firstLine = 0;
    int height = 0;
    int width = 0;
    int xDpi = 0;
    int yDpi = 0;
};

/// Receives line y (0 the first drawn) of width grey bytes; false stops the page.
using TakeLine = std::function<bool(int y, const std::uint8_t* line)>;

/// Renders those lines of page index a band at a time (bandLines), each band on a thread of its
/// own while take has the lines of the band before (BandsAhead), and hands each line to take,
/// in order, on the caller's thread. Returns false as soon as take does.
bool drawPageLines(const RenderedPages& pages, int index, const DrawnLines& lines,
                   const TakeLine& take);

}  // namespace glypho
