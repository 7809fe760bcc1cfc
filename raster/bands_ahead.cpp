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
    for (Slot& slot : slots_) slot.state = State::Free;
    stopping_ = false;
    failure_ = nullptr;
    ahead_ = bands_ > 1 && worker_.start([this] { drawAll(); }, kDrawingStackBytes);
}

void BandsAhead::stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    worker_.join();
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
        changed_.wait(lock, [&] { return failure_ != nullptr || slot.state == State::Drawn; });
        if (failure_ != nullptr) std::rethrow_exception(failure_);
        slot.state = State::Held;
    } else {
        draw(nextBand_, slot);
    }
    ++nextBand_;
    return {slot.firstLine, slot.lineCount, slot.grey.data()};
}

void BandsAhead::draw(int band, Slot& slot) const {
    slot.firstLine = band * bandHeight_;
    slot.lineCount = std::min(bandHeight_, lines_.height - slot.firstLine);
    pages_.renderBand(index_, lines_.firstLine + slot.firstLine, slot.lineCount, lines_.width,
                      lines_.xDpi, lines_.yDpi, slot.grey);
}

// The worker: each band into its slot once the band two before it has been printed.
void BandsAhead::drawAll() {
    for (int band = 0; band < bands_; ++band) {
        Slot& slot = slots_[band % 2];
        {
            std::unique_lock<std::mutex> lock(mutex_);
            changed_.wait(lock, [&] { return stopping_ || slot.state == State::Free; });
            if (stopping_) return;
        }
        std::exception_ptr failure;
        try {
            draw(band, slot);
        } catch (...) {
            // An exception must not leave the worker (it would end the process); the caller
            // takes it with the band.
            failure = std::current_exception();
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            slot.state = State::Drawn;
            failure_ = failure;
        }
        changed_.notify_all();
        if (failure != nullptr) return;
    }
}

}  // namespace glypho
