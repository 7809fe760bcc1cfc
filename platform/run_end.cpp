// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/run_end.h"

#include <cstdlib>
#include <vector>

namespace glypho {
namespace {

RunEndHandler runEndHandler = nullptr;

std::vector<void (*)()>& cleanups() {
    static std::vector<void (*)()> list;
    return list;
}

// Runs and forgets the registered clean-ups, newest first.
void runCleanups() {
    auto& list = cleanups();
    while (!list.empty()) {
        auto cleanup = list.back();
        list.pop_back();
        cleanup();
    }
}

}  // namespace

void setRunEndHandler(RunEndHandler handler) {
    runEndHandler = handler;
}

void addRunCleanup(void (*cleanup)()) {
    cleanups().push_back(cleanup);
}

void endRun(int status) {
    runCleanups();
    if (runEndHandler != nullptr) runEndHandler(status);
    std::exit(status);
}

}  // namespace glypho
