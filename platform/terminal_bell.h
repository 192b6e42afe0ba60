// When the terminal bell stands in for the PC speaker.
//
// A terminal cannot play a frequency, so a tone pattern (a message tone, the
// error chirp, the buzz) rings the bell once. Sound time is counted from the
// waits made while a tone is on; a pattern that sounds for less than
// kBellMinSoundMs (a 2 ms tick) stays silent, and no second bell follows
// within kBellQuietMs of the last sound of a pattern or of the last bell.
#pragma once

#include <cstdint>

namespace plat {

constexpr int kBellMinSoundMs = 5;
constexpr int kBellQuietMs = 300;

struct BellState {
    bool toneOn = false;
    bool rung = false;          // this pattern has rung the bell
    int patternSoundMs = 0;     // sound time of the current pattern
    uint64_t lastSoundMs = 0;   // when the last tone stopped (or is running)
    uint64_t lastBellMs = 0;
    bool everRung = false;
};

// The program starts (hz > 0) or stops (hz 0) a tone at nowMs.
void BellTone(BellState& s, int hz, uint64_t nowMs);
// The program waits ms at nowMs; true when the bell is to ring now.
bool BellWait(BellState& s, int ms, uint64_t nowMs);

}  // namespace plat
