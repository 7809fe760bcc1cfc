// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/prepared_blocks.h"

#include <utility>

namespace glypho {

PreparedBlocks::PreparedBlocks(Producer produce, Preparation preparation)
    : produce_(std::move(produce)) {
    if (preparation == Preparation::AheadOnItsOwnThread)
        ahead_ = thread_.start([this] { makeAhead(); });
}

PreparedBlocks::~PreparedBlocks() {
    stop();
}

void PreparedBlocks::make(PreparedBlock& block) {
    block.text.clear();
    block.error.clear();
    block.last = false;
    produce_(block);
}

// The thread's work: the next block into the next free slot of the ring, until the last block
// or until the blocks stop. The block is made outside the lock, so that the reader takes made
// blocks meanwhile.
void PreparedBlocks::makeAhead() {
    for (;;) {
        PreparedBlock* block = nullptr;
        {
            std::unique_lock lock(mutex_);
            released_.wait(
                lock, [this] { return stopping_ || madeCount_ - releasedCount_ < kBlocksAhead; });
            if (stopping_) return;
            block = &slots_[madeCount_ % kBlocksAhead];
        }
        make(*block);
        std::lock_guard lock(mutex_);
        ++madeCount_;
        made_.notify_one();
        if (block->last) return;
    }
}

const PreparedBlock* PreparedBlocks::next() {
    if (lastHanded_) return nullptr;
    PreparedBlock* block = nullptr;
    if (!ahead_) {
        block = &slots_[0];
        make(*block);
    } else {
        std::unique_lock lock(mutex_);
        if (handedCount_ > releasedCount_) {
            ++releasedCount_;
            released_.notify_one();
        }
        made_.wait(lock, [this] { return handedCount_ < madeCount_; });
        block = &slots_[handedCount_++ % kBlocksAhead];
    }
    lastHanded_ = block->last;
    // The thread ends after its last block: wait for it, so that what it touched may be read.
    if (lastHanded_) thread_.join();
    return block;
}

void PreparedBlocks::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        released_.notify_one();
    }
    thread_.join();
    lastHanded_ = true;
}

}  // namespace glypho
