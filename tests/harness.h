// Runs the whole program in the headless console for screen tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "console/state.h"
#include "platform/headless.h"
#include "screens/program/startup.h"

namespace testing_support {

// A script that gets past the title screen to the main prompt.
inline headless::Script ToMainScreen() {
    headless::Script s;
    s.Key(' ');
    return s;
}

// Runs the program from its start with the script; returns how it ended.
inline headless::Outcome RunProgram(const headless::Script& script, const headless::Options& options = {}) {
    headless::Install(script, options);
    ResetProgram();
    return headless::Run([] { ProgramMain(); });
}

// Runs one operation on a fresh program state (defaults set, colour on).
template <typename F>
headless::Outcome RunOperation(const headless::Script& script, F&& body, const headless::Options& options = {}) {
    headless::Install(script, options);
    ResetProgram();
    return headless::Run([&] { body(); });
}

// The first snapshot at or after `fromMs` whose text at (col, row) is `text`,
// or nullptr.
inline const headless::Snapshot* FindSnapshot(int col, int row, const std::string& text, uint64_t fromMs = 0) {
    for (const auto& s : headless::Snapshots())
        if (s.timeMs >= fromMs &&
            headless::SnapshotText(s, col, row, 81 - col).rfind(text, 0) == 0)
            return &s;
    return nullptr;
}

// A screen row as it reads, without its trailing spaces.
inline std::string Row(int row) {
    std::string text = headless::RowText(row);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// Keys typed at the main prompt after the title screen: "|" stands for Enter.
inline headless::Script Typed(const std::string& keys) {
    headless::Script s = ToMainScreen();
    for (char c : keys) {
        if (c == '|')
            s.Enter();
        else
            s.Key(static_cast<uint8_t>(c));
    }
    return s;
}

// Whether the message box showed `msg` at some wait of the run.
inline bool Posted(const std::string& msg) { return FindSnapshot(69, 6, msg) != nullptr; }

}  // namespace testing_support
