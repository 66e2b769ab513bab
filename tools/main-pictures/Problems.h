#pragma once

#include <QString>

#include <cstdio>

namespace pictures {

// Counts what does not fit and prints each finding as it is made.
struct Problems {
    int count = 0;
    void report(const QString& text) {
        ++count;
        std::fprintf(stderr, "problem: %s\n", qPrintable(text));
    }
};

} // namespace pictures
