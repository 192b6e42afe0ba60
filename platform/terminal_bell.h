// When the terminal bell stands in for the PC speaker.
//
// A terminal cannot play a frequency, so a tone pattern (a message tone, the
// error chirp, the buzz) rings the bell once. The program marks where each
// pattern begins, so a chirp followed at once by a message rings twice;
// tones it does not mark begin a new pattern after kBellQuietMs of silence.
// Sound time is counted from the waits made while a tone is on; a pattern
// that sounds for less than kBellMinSoundMs (a 2 ms tick) stays silent. So
// that a burst of patterns cannot ring on and on, at most kBellsPerSecond
// bells ring in any second; a pattern that comes while the cap holds stays
// silent.
#pragma once

#include <cstdint>

namespace plat {

constexpr int kBellMinSoundMs = 5;
constexpr int kBellQuietMs = 300;
constexpr int kBellsPerSecond = 3;

struct BellState {
    bool toneOn = false;
    bool rung = false;          // this pattern has had its turn to ring
    int patternSoundMs = 0;     // sound time of the current pattern
    uint64_t lastSoundMs = 0;   // when the last tone stopped (or is running)
    uint64_t bellMs[kBellsPerSecond] = {};  // when the latest bells rang, a ring
    int bells = 0;              // how many of bellMs are in use
    int nextBell = 0;           // the slot of bellMs for the next bell (the oldest)
};

// A new tone pattern begins.
void BellPattern(BellState& s);
// The program starts (hz > 0) or stops (hz 0) a tone at nowMs.
void BellTone(BellState& s, int hz, uint64_t nowMs);
// The program waits ms at nowMs; true when the bell is to ring now.
bool BellWait(BellState& s, int ms, uint64_t nowMs);

}  // namespace plat
