#pragma once

#include <sys/resource.h>

// What this process has cost so far, for the benchmarks' figures (Linux).

// CPU time of the whole process, user and system, in seconds.
inline double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Every time the calling thread gave up the CPU to wait: each is one sleep and one
// wake-up, whatever woke it (a timer, the serial line, a posted event). Qt's pooled
// worker threads are left out: they only run out their idle expiry after start-up.
inline long voluntarySwitches() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nvcsw;
}
