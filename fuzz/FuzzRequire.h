#pragma once

#include <cstdio>
#include <cstdlib>

// Stops the fuzzer on a broken promise, naming it: libFuzzer saves the input that
// broke it like a crash.
inline void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "broken promise: %s\n", what);
        std::abort();
    }
}
