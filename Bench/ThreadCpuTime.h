#pragma once

// The CPU time this thread has used so far. The machine may be shared: a benchmark that times its
// own stretches counts the work it does, not the time it waits for other processes.
#include <time.h>

#include <chrono>

namespace bench {

inline std::chrono::nanoseconds ThreadCpuTime() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

}  // namespace bench
