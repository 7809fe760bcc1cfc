// SPDX-License-Identifier: GPL-3.0-or-later
// One start per job, one job at a time on each printer, and no state save while a request's
// document comes in. PAPPL 1.3.1 may start a pending job on two threads (two requests that look
// for work at once both find it pending), lets a streamed raster job and a spooled job share a
// printer, and deadlocks when a save (which holds the server and waits for a printer) meets a
// document it gives up (which holds the printer and waits for the server: a raster job that finds
// its printer busy, a client gone in the middle). The printer application's entry points ask the
// gate first, so that every job prints once, whole and alone on its printer, and a save waits
// for no document.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <shared_mutex>
#include <utility>

namespace glypho {

class JobGate {
public:
    /// True the first time a printer's job id is claimed, false for each later claim of it: a
    /// second start of the same job, which must not print. The gate remembers the latest
    /// kRemembered claims; a second start comes while the first has not yet begun printing.
    bool claim(const void* printer, int jobId);

    /// The lock a printer's job holds from its start to its end.
    std::mutex& printerLock(const void* printer);

    /// Held shared while a request's document comes in, exclusively while the state is saved.
    std::shared_timed_mutex& documents() { return documents_; }

    static constexpr std::size_t kRemembered = 4096;

private:
    std::mutex mutex_;
    using Claim = std::pair<const void*, int>;
    std::set<Claim> claimed_;
    std::deque<Claim> order_;
    std::map<const void*, std::unique_ptr<std::mutex>> printers_;
    std::shared_timed_mutex documents_;
};

/// The printer application's one gate.
JobGate& jobGate();

}  // namespace glypho
