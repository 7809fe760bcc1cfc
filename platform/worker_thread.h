// SPDX-License-Identifier: GPL-3.0-or-later
// A thread for work beside a job's run (the preparation of its text ahead of the document loop):
// a small stack of its own, and no signals, which stay with the thread that runs the job and
// tests the break flag. A program that runs one job on two threads can also keep every thread's
// memory in one malloc arena, so that the second thread needs no address space of its own for it.
#pragma once

#include <pthread.h>

#include <cstddef>
#include <functional>

namespace glypho {

class WorkerThread {
public:
    WorkerThread() = default;
    /// Waits for the work, as join() does.
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    /// The stack of a job's worker: the preparation of text needs a few pages; 512 KiB leaves
    /// room for the thread-local run state that glibc places in the same mapping.
    static constexpr std::size_t kStackBytes = 512 * 1024;

    /// Starts work on a new thread with a stack of stackBytes; false when the host cannot start
    /// one, and the work is then not done.
    bool start(std::function<void()> work, std::size_t stackBytes = kStackBytes);
    /// Waits for the work to end; at once when none was started or it was waited for already.
    void join();

private:
    static void* run(void* self);

    std::function<void()> work_;
    pthread_t thread_{};
    bool started_ = false;
};

/// Keeps the memory of every thread of the program in the one malloc arena of the main thread.
/// glibc gives a second thread an arena of its own, a reservation of 64 MiB of address space,
/// which a program run under a memory limit (ulimit -v) may not have; without it every
/// allocation of that thread becomes a mapping of its own. For the programs that run one job,
/// where two threads share the arena; a server that runs many jobs at once keeps glibc's arenas.
/// Called first thing in main.
void shareOneMallocArena();

}  // namespace glypho
