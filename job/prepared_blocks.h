// SPDX-License-Identifier: GPL-3.0-or-later
// The blocks of a job's prepared text, in order, made ahead of the document loop that prints them:
// on a thread of their own, a fixed number of blocks ahead, so that decoding, composing and
// shaping the text runs beside the printing; or on the calling thread, a block when asked, when
// the job says so or no thread can be started. Either way the blocks are the same.
#pragma once

#include <array>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>

#include "platform/worker_thread.h"

namespace glypho {

/// Where a job's text is prepared.
enum class Preparation { AheadOnItsOwnThread, OnTheCallingThread };

struct PreparedBlock {
    /// The document's next bytes (empty while Auto still reads its sample).
    std::string text;
    /// Why the input could not be read; the block is then the last.
    std::string error;
    /// No block follows: the end of the text, or the read error.
    bool last = false;
};

/// The blocks made ahead and not yet printed, at most: the memory of a job's text stays bounded.
inline constexpr std::size_t kBlocksAhead = 8;

class PreparedBlocks {
public:
    /// Fills the block given (emptied first) with the next block of the text.
    using Producer = std::function<void(PreparedBlock&)>;

    /// Makes the blocks with produce, on a thread of its own for AheadOnItsOwnThread when one
    /// can be started; produce is called until it makes the last block, or the blocks stop.
    PreparedBlocks(Producer produce, Preparation preparation);
    /// Stops the blocks, as stop() does.
    ~PreparedBlocks();
    PreparedBlocks(const PreparedBlocks&) = delete;
    PreparedBlocks& operator=(const PreparedBlocks&) = delete;

    /// The next block, given after every one before it; the block handed before is given back
    /// and no longer to be read. nullptr after the last block.
    const PreparedBlock* next();
    /// Stops making blocks and waits for the thread: promptly, as no more than the block being
    /// made is finished. After it, produce is no longer called, what it touches may be read, and
    /// next() gives nullptr.
    void stop();

private:
    void make(PreparedBlock& block);
    void makeAhead();

    Producer produce_;
    std::array<PreparedBlock, kBlocksAhead> slots_;  // a ring, indexed by the counts mod its size
    std::mutex mutex_;
    std::condition_variable made_;      // a block was made
    std::condition_variable released_;  // a block was given back, or the blocks stop
    std::size_t madeCount_ = 0;         // blocks made
    std::size_t handedCount_ = 0;       // blocks handed to the reader
    std::size_t releasedCount_ = 0;     // blocks given back
    bool stopping_ = false;
    bool lastHanded_ = false;
    bool ahead_ = false;  // made on the thread
    WorkerThread thread_;
};

}  // namespace glypho
