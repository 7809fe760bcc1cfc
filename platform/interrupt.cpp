// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/interrupt.h"

#include <csignal>

#include "platform/platform.h"
#include "platform/run_end.h"

namespace glypho {

volatile std::sig_atomic_t breakFlag = 0;

namespace {

// The status of a run ended by a signal other than Ctrl-Break, as shells report one.
constexpr int kSignalStatusBase = 128;

extern "C" void onEndingSignal(int signalNumber) {
    breakFlag = signalNumber;
}

void catchSignal(int signalNumber) {
    struct sigaction action {};
    action.sa_handler = onEndingSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a waiting read or write returns and sees the flag
    sigaction(signalNumber, &action, nullptr);
}

}  // namespace

void installSignalHandlers() {
    catchSignal(SIGINT);
    std::signal(SIGPIPE, SIG_IGN);
}

void installTerminalSignalHandlers() {
    for (int signalNumber : {SIGHUP, SIGTERM, SIGQUIT}) {
        struct sigaction current {};
        if (sigaction(signalNumber, nullptr, &current) == 0 && current.sa_handler == SIG_IGN)
            continue;
        catchSignal(signalNumber);
    }
}

void setBreakRequested(bool requested) {
    breakFlag = requested ? SIGINT : 0;
}

void endRunOnBreak() {
    int signalNumber = breakFlag;
    breakFlag = 0;
    // The message goes to the restored screen: written before, it would land in the dialog's
    // screen, which leaving it wipes.
    runCleanupsNow();
    if (signalNumber != SIGINT) endRun(kSignalStatusBase + signalNumber);
    if (platform().console != nullptr) platform().console->write("^C\r\n");
    endRun(kExitBreak);
}

}  // namespace glypho
