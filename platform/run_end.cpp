// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/run_end.h"

#include <cstdlib>
#include <vector>

namespace glypho {
namespace {

// Like the run's settings, the end of a run is the thread's: a job's failure ends that job only.
thread_local RunEndHandler runEndHandler = nullptr;

std::vector<RunCleanup>& cleanups() {
    static thread_local std::vector<RunCleanup> list;
    return list;
}

// Runs and forgets the registered clean-ups, newest first.
void runCleanups() {
    auto& list = cleanups();
    while (!list.empty()) {
        auto cleanup = list.back();
        // Removed before it is called, so a clean-up that itself calls endRun is not run again.
        list.pop_back();
        cleanup();
    }
}

}  // namespace

RunEndHandler setRunEndHandler(RunEndHandler handler) {
    RunEndHandler replaced = runEndHandler;
    runEndHandler = handler;
    return replaced;
}

void addRunCleanup(RunCleanup cleanup) {
    cleanups().push_back(cleanup);
}

void runCleanupsNow() {
    runCleanups();
}

std::vector<RunCleanup> replaceRunCleanups(std::vector<RunCleanup> list) {
    // After the swap, list holds the former clean-ups, which the caller can later put back.
    cleanups().swap(list);
    return list;
}

void endRun(int status, std::string_view reason) {
    runCleanups();
    if (runEndHandler != nullptr) runEndHandler(status, reason);
    std::exit(status);
}

}  // namespace glypho
