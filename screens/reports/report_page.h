// The screen page of one billing cycle: fixed labels drawn once per run, the
// cycle's values rewritten in place, and the interest target line.
#pragma once

struct EngineState;

// Labels and the values fixed for the run; sets PageShown, then the values.
void ShowReportFrame(const EngineState& run);
// The values of the cycle just computed, then the target line.
void ShowReportValues(const EngineState& run);
void ShowTargetLine(const EngineState& run);
