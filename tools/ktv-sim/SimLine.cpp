#include "SimLine.h"

#include <cstdio>

namespace ktv {
namespace {

// At 9600 baud with one start and one stop bit a byte takes 10 bits.
constexpr auto ByteTime = std::chrono::microseconds(10'000'000 / 9600);

std::string hexLine(const std::uint8_t* bytes, int n) {
    std::string line;
    char buf[4];
    for (int i = 0; i < n; ++i) {
        std::snprintf(buf, sizeof buf, i ? " %02X" : "%02X", bytes[i]);
        line += buf;
    }
    return line + "\n";
}

} // namespace

SimLine::SimLine(const SimOptions& options, std::FILE* trace, std::shared_ptr<SimProcessor> processor)
    : m_options(options), m_processor(std::move(processor)), m_trace(trace) {
    const auto start = SimClock::now();
    m_nextKeyReset = start + std::chrono::milliseconds(options.keyResetEveryMs);
    m_nextNoise = start + std::chrono::milliseconds(options.noiseEveryMs);
}

SimLine::~SimLine() {
    hangUp();
}

SimClock::time_point SimLine::nextWake(SimClock::time_point limit) const {
    if (m_hungUp)
        return limit;
    if (!m_pending.empty())
        limit = std::min(limit, m_pending.front().due);
    if (m_options.keyResetEveryMs > 0)
        limit = std::min(limit, m_nextKeyReset);
    if (m_options.noiseEveryMs > 0)
        limit = std::min(limit, m_nextNoise);
    return limit;
}

bool SimLine::serve() {
    const auto t = SimClock::now();
    std::vector<std::uint8_t> bytes;
    const SimPort::Event event = m_port.handle(bytes);
    if (event == SimPort::Event::Received)
        receive(bytes.data(), long(bytes.size()), t);
    else if (event == SimPort::Event::ClientGone)
        dropClient();
    if (!m_hungUp)
        sendDue();
    // Nobody has the terminal open: wait for the panel to come back.
    return event != SimPort::Event::NobodyThere;
}

void SimLine::dropClient() {
    // A new connection starts on a fresh line: nothing half received or still owed.
    m_pending.clear();
    m_frameFill = 0;
}

void SimLine::receive(const std::uint8_t* bytes, long count, SimClock::time_point at) {
    for (long i = 0; i < count && !m_hungUp; ++i) {
        const std::uint8_t b = bytes[i];
        if (m_frameFill == 0 && b == SyncByte) {
            if (m_trace)
                std::fputs("FC\n", m_trace), std::fflush(m_trace);
            if (!m_options.silent && m_options.echoSync)
                queueAnswer(at, 1, {SyncByte});
            continue;
        }
        if (m_frameFill == 0 && b != FrameStart)
            continue; // not the start of a frame: ignored
        m_frame[m_frameFill++] = b;
        if (m_frameFill < 6)
            continue;
        m_frameFill = 0;
        if (m_trace)
            std::fputs(hexLine(m_frame.data(), 6).c_str(), m_trace), std::fflush(m_trace);
        if (m_options.hangupAfter >= 0 && m_framesAnswered >= m_options.hangupAfter) {
            hangUp();
            return;
        }
        if (m_options.silentAfter >= 0 && m_framesAnswered >= m_options.silentAfter)
            m_options.silent = true;
        std::vector<std::uint8_t> answer = m_processor->handleFrame(m_frame, m_options);
        if (m_options.answerTwice)
            answer.insert(answer.end(), answer.begin(), answer.end());
        ++m_framesAnswered;
        if (!m_options.silent && !answer.empty())
            queueAnswer(at, 6, std::move(answer));
    }
}

void SimLine::queueAnswer(SimClock::time_point received, int bytesIn, std::vector<std::uint8_t> bytes) {
    auto due = received + std::chrono::milliseconds(m_options.delayMs);
    if (m_options.paced)
        due += ByteTime * (bytesIn + int(bytes.size()));
    // Answers leave in the order their questions came.
    if (!m_pending.empty() && m_pending.back().due > due)
        due = m_pending.back().due;
    m_pending.push_back({due, std::move(bytes)});
}

void SimLine::sendDue() {
    const auto now = SimClock::now();
    while (!m_pending.empty() && m_pending.front().due <= now) {
        send(m_pending.front().bytes);
        m_pending.pop_front();
    }
    if (m_options.keyResetEveryMs > 0 && now >= m_nextKeyReset) {
        send({KeyResetByte});
        m_nextKeyReset = now + std::chrono::milliseconds(m_options.keyResetEveryMs);
    }
    if (m_options.noiseEveryMs > 0 && now >= m_nextNoise) {
        // Bytes that mean nothing to the panel: never an ack, model, echo or key reset.
        do
            ++m_noise;
        while (m_noise == AckByte || m_noise == ModelByte || m_noise == SyncByte || m_noise == KeyResetByte);
        send({m_noise});
        m_nextNoise = now + std::chrono::milliseconds(m_options.noiseEveryMs);
    }
}

void SimLine::send(const std::vector<std::uint8_t>& bytes) {
    m_port.send(bytes);
}

void SimLine::hangUp() {
    // The device disappears: the terminal, or the listening port and then the
    // connection (a client that sees the close finds nobody listening).
    m_hungUp = true;
    m_pending.clear();
    m_port.close();
}

} // namespace ktv
