#pragma once

namespace ktv {

// Every interval of the link, in milliseconds. The defaults are the processor's
// real timings; tests shorten them where the length itself is not under test.
struct LinkTimings {
    int probeTimeout = 700;    // answer time-out while a port is being probed
    int connectTimeout = 3000; // a network port's server must accept the connection within this
    int answerTimeout = 4000;  // answer time-out of every other command
    int receivePoll = 15;      // receive poll (bytes are also handled as they arrive)
    int mutePause = 1500;      // blocking pause before the MUTE-off acknowledge is awaited
    int mismatchPause = 1000;  // blocking pause after a processor of another model answered
    int firstScan = 100;       // first scan after start
    int scanInterval = 2000;   // between the end of one scan tick and the next
    int keepAlive = 5000;      // keep-alive byte period while connected
    int echoTimeout = 4000;    // keep-alive echo time-out
    int keyFallback = 300;     // key selector back to natural after a refused change
    // The background reads of what the processor holds go out in bursts, one read
    // after another's answer, so that a read costs one wake-up of the program instead
    // of two: 8 reads a second keep a round of 214 reads within 30 s, each read of 7
    // bytes at 9600 baud taking about 6 % of the line.
    int watchInterval = 1000; // from the start of one burst to the next
    int watchBurst = 8;       // reads in one burst
};

} // namespace ktv
