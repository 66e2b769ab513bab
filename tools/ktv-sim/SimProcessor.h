#pragma once

#include "core/link/CommandFrame.h"
#include "core/params/PanelState.h"

#include <array>
#include <cstdint>
#include <vector>

namespace ktv {

// How the simulated processor behaves, including the ways it can misbehave.
struct SimOptions {
    std::uint8_t modelByte = ModelByte;
    bool silent = false;      // answers nothing at all
    bool echoSync = true;     // echoes the keep-alive 0xFC
    bool refuseKey = false;   // answers a key change with 0x00 instead of 0x33
    int delayMs = 0;          // extra delay before every answer
    bool paced = false;       // bytes take their time on a 9600 baud line
    int keyResetEveryMs = 0;  // sends 0xFE unasked this often
    int noiseEveryMs = 0;     // sends a meaningless byte this often
    int hangupAfter = -1;     // answers this many frames, then hangs up at the next
    int silentAfter = -1;     // answers this many frames, then nothing more
    int ignoreWrite = 0;      // acknowledges the n-th setting written (1-based) without keeping it
    bool answerTwice = false; // sends every answer twice
};

// The processor's memory and its answer to each frame. No I/O here.
class SimProcessor {
public:
    SimProcessor();

    // Memory as a panel state: banks, switches, power-on settings, master volumes.
    void loadFrom(const PanelState& state);
    void saveTo(PanelState& state) const;

    // Answer bytes for one six-byte frame (empty: no answer).
    std::vector<std::uint8_t> handleFrame(const std::array<std::uint8_t, 6>& frame,
                                          const SimOptions& options);

    std::uint8_t read(int group, int mode, int address) const;
    void store(int group, int mode, int address, std::uint8_t value);

private:
    bool locate(int group, int mode, int address, Bank& bank, int& preset, int& slot) const;

    ParameterBanks m_banks;
    int m_writes = 0; // settings written so far (set and store frames, the key aside)
    // The global settings, raw as the processor keeps them: [setting][address], the
    // address being the volume group where a setting has one each.
    std::array<std::array<std::uint8_t, VolumeGroupCount>, std::size(GlobalTable)> m_globals{};
};

} // namespace ktv
