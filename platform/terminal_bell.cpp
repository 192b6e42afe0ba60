/*
 * Decides, from the caller's BellState and the times passed in, when the waits made during a tone
 * add up to a bell.
 */
#include "platform/terminal_bell.h"

namespace plat {

void BellPattern(BellState& s) {
    s.patternSoundMs = 0;
    s.rung = false;
}

void BellTone(BellState& s, int hz, uint64_t nowMs) {
    if (hz > 0 && !s.toneOn) {
        // A tone after a long enough silence begins a new pattern.
        if (nowMs - s.lastSoundMs >= static_cast<uint64_t>(kBellQuietMs)) BellPattern(s);
        s.toneOn = true;
    } else if (hz <= 0 && s.toneOn) {
        s.toneOn = false;
    }
    s.lastSoundMs = nowMs;
}

bool BellWait(BellState& s, int ms, uint64_t nowMs) {
    if (!s.toneOn || ms <= 0) return false;
    s.patternSoundMs += ms;
    s.lastSoundMs = nowMs + static_cast<uint64_t>(ms);
    if (s.rung || s.patternSoundMs < kBellMinSoundMs) return false;
    // Set before the cap check, so a pattern refused there cannot ring late on a later wait.
    s.rung = true;
    // With the ring full, nextBell is the oldest bell: after bells at 0, 100 and 200 ms, one at
    // 900 is refused and one at 1000 rings.
    if (s.bells == kBellsPerSecond && nowMs - s.bellMs[s.nextBell] < 1000) return false;
    s.bellMs[s.nextBell] = nowMs;
    s.nextBell = (s.nextBell + 1) % kBellsPerSecond;
    if (s.bells < kBellsPerSecond) ++s.bells;
    return true;
}

}  // namespace plat
