// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/interrupt.h"

#include <csignal>

#include "platform/platform.h"
#include "platform/run_end.h"

namespace glypho {

volatile std::sig_atomic_t breakFlag = 0;

namespace {

extern "C" void onInterrupt(int) {
    breakFlag = 1;
}

}  // namespace

void installSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a waiting read or write returns and sees the flag
    sigaction(SIGINT, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
}

void setBreakRequested(bool requested) {
    breakFlag = requested ? 1 : 0;
}

void endRunOnBreak() {
    breakFlag = 0;
    if (platform().console != nullptr) platform().console->write("^C\r\n");
    endRun(kExitBreak);
}

}  // namespace glypho
