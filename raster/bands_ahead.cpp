// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster/bands_ahead.h"

#include <algorithm>

namespace glypho {
namespace {

// poppler and cairo draw on the worker as they would on a job's own thread, forms nested in
// forms included: the stack of a process's main thread.
constexpr std::size_t kDrawingStackBytes = 8 << 20;

// The memory of the two bands last drawn for this thread, kept for the next page it prints:
// memory the process has touched already, where fresh memory would cost a page fault every
// 4 KiB of each band, page after page.
thread_local std::vector<std::uint8_t> keptBands[2];

}  // namespace

BandsAhead::BandsAhead(const RenderedPages& pages) : pages_(pages) {
    for (int i = 0; i < 2; ++i) slots_[i].grey = std::move(keptBands[i]);
}

BandsAhead::~BandsAhead() {
    stop();
    for (int i = 0; i < 2; ++i) keptBands[i] = std::move(slots_[i].grey);
}

void BandsAhead::startPage(int index, const DrawnLines& lines) {
    stop();
    index_ = index;
    lines_ = lines;
    bandHeight_ = bandLines(lines.width);
    bands_ = lines.height > 0 ? (lines.height + bandHeight_ - 1) / bandHeight_ : 0;
    nextBand_ = 0;
    for (Slot& slot : slots_) {
        slot.state = State::Free;
        slot.failure = nullptr;
    }
    stopping_ = false;
    const RenderedPages* twin = bands_ > 2 ? pages_.twin() : nullptr;
    const int step = twin != nullptr ? 2 : 1;
    ahead_ = bands_ > 1 &&
             workers_[0].start([this, step] { drawAll(pages_, 0, step); }, kDrawingStackBytes);
    // A second worker that cannot be started leaves the odd bands to the first.
    if (ahead_ && step == 2 &&
        !workers_[1].start([this, twin] { drawAll(*twin, 1, 2); }, kDrawingStackBytes)) {
        stop();
        stopping_ = false;
        ahead_ = workers_[0].start([this] { drawAll(pages_, 0, 1); }, kDrawingStackBytes);
    }
}

void BandsAhead::stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    for (WorkerThread& worker : workers_) worker.join();
}

BandsAhead::Band BandsAhead::next() {
    if (nextBand_ > 0) {
        std::lock_guard<std::mutex> lock(mutex_);
        slots_[(nextBand_ - 1) % 2].state = State::Free;
    }
    changed_.notify_all();
    if (nextBand_ == bands_) return {};
    Slot& slot = slots_[nextBand_ % 2];
    if (ahead_) {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return slot.state == State::Drawn; });
        if (slot.failure != nullptr) std::rethrow_exception(slot.failure);
        slot.state = State::Held;
    } else {
        draw(pages_, nextBand_, slot);
    }
    ++nextBand_;
    return {slot.firstLine, slot.lineCount, slot.grey.data()};
}

void BandsAhead::draw(const RenderedPages& pages, int band, Slot& slot) const {
    slot.firstLine = band * bandHeight_;
    slot.lineCount = std::min(bandHeight_, lines_.height - slot.firstLine);
    pages.renderBand(index_, lines_.firstLine + slot.firstLine, slot.lineCount, lines_.width,
                     lines_.xDpi, lines_.yDpi, slot.grey);
}

// Each band into its slot once the band two before it has been printed.
void BandsAhead::drawAll(const RenderedPages& pages, int first, int step) {
    for (int band = first; band < bands_; band += step) {
        Slot& slot = slots_[band % 2];
        {
            std::unique_lock<std::mutex> lock(mutex_);
            changed_.wait(lock, [&] { return stopping_ || slot.state == State::Free; });
            if (stopping_) return;
        }
        std::exception_ptr failure;
        try {
            draw(pages, band, slot);
        } catch (...) {
            // An exception must not leave the worker (it would end the process); the caller
            // takes it with the band.
            failure = std::current_exception();
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            slot.state = State::Drawn;
            slot.failure = failure;
        }
        changed_.notify_all();
        if (failure != nullptr) return;
    }
}

}  // namespace glypho
