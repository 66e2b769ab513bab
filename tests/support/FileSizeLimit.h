#pragma once

#include <csignal>
#include <QtGlobal>
#include <sys/resource.h>

// Makes every write to a file fail past `limit` bytes, as a disk that fills up there
// does (the write fails with EFBIG instead of raising SIGXFSZ).
class FileSizeLimit {
public:
    FileSizeLimit() {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit() {
        lift();
        std::signal(SIGXFSZ, m_oldHandler);
    }
    bool set(qint64 limit) {
        rlimit lowered = m_saved;
        lowered.rlim_cur = rlim_t(limit);
        return ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    bool lift() { return ::setrlimit(RLIMIT_FSIZE, &m_saved) == 0; }

private:
    rlimit m_saved{};
    void (*m_oldHandler)(int) = nullptr;
};
