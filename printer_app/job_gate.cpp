// SPDX-License-Identifier: GPL-3.0-or-later
#include "printer_app/job_gate.h"

namespace glypho {

// Records each claim in a set for lookup and a queue for age, both changed under one mutex so that
// two threads cannot claim the same job, and hands out one lock per printer.
bool JobGate::claim(const void* printer, int jobId) {
    std::lock_guard lock(mutex_);
    if (!claimed_.insert({printer, jobId}).second) return false;
    order_.push_back({printer, jobId});
    if (order_.size() > kRemembered) {
        claimed_.erase(order_.front());
        order_.pop_front();
    }
    return true;
}

std::mutex& JobGate::printerLock(const void* printer) {
    std::lock_guard lock(mutex_);
    // The map holds pointers and drops none, so the returned reference outlives this lock.
    std::unique_ptr<std::mutex>& found = printers_[printer];
    if (found == nullptr) found = std::make_unique<std::mutex>();
    return *found;
}

JobGate& jobGate() {
    static JobGate gate;
    return gate;
}

}  // namespace glypho
