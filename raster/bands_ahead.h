// SPDX-License-Identifier: GPL-3.0-or-later
// The bands of a rendered page, each drawn on a thread of its own while the band before it is
// printed (dithered and encoded on the caller's thread), so that drawing and printing overlap;
// two bands are in memory at once, not the page. Where the pages have a twin (a PDF: a second
// poppler document), two threads draw, the even bands and the odd ones, each with its own. Where no
// thread can be started, each band is drawn when it is asked for. The pages are used by one thread
// at a time: the caller leaves them alone from the first band of a page to the end of the page's
// BandsAhead.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <vector>

#include "platform/worker_thread.h"
#include "raster/rendered_pages.h"

namespace glypho {

class BandsAhead {
public:
    /// For pages of one document; the two bands' memory is kept from page to page, and from
    /// one BandsAhead to the next on the same thread.
    explicit BandsAhead(const RenderedPages& pages);
    /// Stops drawing after the band being drawn and waits for it.
    ~BandsAhead();
    BandsAhead(const BandsAhead&) = delete;
    BandsAhead& operator=(const BandsAhead&) = delete;

    /// Starts drawing those lines of page index in bands of bandLines(lines.width) lines; the
    /// drawing of the page before stops.
    void startPage(int index, const DrawnLines& lines);

    /// Lines [firstLine, firstLine + lineCount) of those drawn (0 the first), lineCount lines of
    /// width bytes of grey; valid until the next call to next().
    struct Band {
        int firstLine = 0;
        int lineCount = 0;
        const std::uint8_t* grey = nullptr;
    };
    /// The next band of the page, top first, the band before given back; lineCount 0 after the
    /// last one. What the drawing of the band threw (std::bad_alloc: memory ran out) is thrown
    /// here, on the caller's thread.
    Band next();

private:
    enum class State { Free, Drawn, Held };
    struct Slot {
        std::vector<std::uint8_t> grey;
        int firstLine = 0;
        int lineCount = 0;
        State state = State::Free;
        std::exception_ptr failure;  // what drawing the band threw; its worker then stops
    };

    void draw(const RenderedPages& pages, int band, Slot& slot) const;
    /// A worker: bands first, first + step, ... of the page, with pages.
    void drawAll(const RenderedPages& pages, int first, int step);
    void stop();

    const RenderedPages& pages_;
    int index_ = 0;
    DrawnLines lines_;
    int bandHeight_ = 1;
    int bands_ = 0;
    Slot slots_[2];  // band b is drawn into slot b % 2
    int nextBand_ = 0;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool stopping_ = false;
    bool ahead_ = false;       // the bands are drawn on the worker
    WorkerThread workers_[2];  // the second draws the odd bands, when there is a twin
};

}  // namespace glypho
