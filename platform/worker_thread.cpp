// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/worker_thread.h"

#include <malloc.h>

#include <csignal>
#include <utility>

namespace glypho {

WorkerThread::~WorkerThread() {
    join();
}

bool WorkerThread::start(std::function<void()> work, std::size_t stackBytes) {
    if (started_) return false;
    work_ = std::move(work);
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return false;
    bool made = pthread_attr_setstacksize(&attributes, stackBytes) == 0;
    // The new thread starts with every signal blocked, so that Ctrl-Break and the ending signals
    // keep reaching the thread that tests the break flag, never interrupting the worker's reads.
    sigset_t all;
    sigset_t saved;
    sigfillset(&all);
    made = made && pthread_sigmask(SIG_SETMASK, &all, &saved) == 0;
    if (made) {
        made = pthread_create(&thread_, &attributes, run, this) == 0;
        pthread_sigmask(SIG_SETMASK, &saved, nullptr);
    }
    pthread_attr_destroy(&attributes);
    started_ = made;
    return made;
}

void WorkerThread::join() {
    if (!started_) return;
    pthread_join(thread_, nullptr);
    started_ = false;
}

void* WorkerThread::run(void* self) {
    static_cast<WorkerThread*>(self)->work_();
    return nullptr;
}

void shareOneMallocArena() {
    mallopt(M_ARENA_MAX, 1);
}

}  // namespace glypho
