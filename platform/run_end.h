// SPDX-License-Identifier: GPL-3.0-or-later
// The end of the run. Every unit that meets a failure ends the run through endRun, so that tests
// can replace the process exit with a handler of their own.
#pragma once

#include <string_view>
#include <vector>

namespace glypho {

/// Exit statuses of the run. A write failure inside the soft-font stream ends the run with the
/// system's error number instead.
enum ExitStatus : int {
    kExitSuccess = 0,
    kExitWrongParameters = 1,
    kExitCannotOpenDocument = 2,
    kExitDeviceFailure = 3,
    kExitCancelled = 5,
    kExitBreak = 255,
};

/// Runs the registered clean-ups (terminal restore and the like) and ends the process with
/// status. reason says what ended the run, in the words of its screen message (which the unit
/// shows itself, when verbose); it is empty for success, help and the usage screen. Never
/// returns.
[[noreturn]] void endRun(int status, std::string_view reason = {});

/// Replaces what endRun does after the clean-ups and gives back the handler it replaces; the
/// handler must not return (tests throw, the CUPS filter turns the reason into its log line).
/// nullptr stands for the process exit, which ignores the reason.
using RunEndHandler = void (*)(int status, std::string_view reason);
RunEndHandler setRunEndHandler(RunEndHandler handler);

/// Registers a clean-up that endRun runs once, newest first, before the run ends.
using RunCleanup = void (*)();
void addRunCleanup(RunCleanup cleanup);

/// Runs the registered clean-ups now, so that a last message reaches the restored terminal;
/// endRun then has none left to run.
void runCleanupsNow();

/// Replaces the registered clean-ups with cleanups and gives back the ones it replaces; tests
/// start a run with none and restore the others afterwards.
std::vector<RunCleanup> replaceRunCleanups(std::vector<RunCleanup> cleanups);

}  // namespace glypho
