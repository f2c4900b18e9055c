#pragma once
// A test hook for crash tests: armed, it ends the process (_exit, no clean-up) just before the
// key-value store's nth write step from then on, so a test can stop a child process between any
// two steps of a save without timing. A write step is one statement that changes the file: a
// single set, or the BEGIN, each row and the COMMIT of a transaction. Disarmed by default.

namespace Engine::StoreCrashPoint {

// Ends the process with `exitStatus` just before the `step`th write step from now (1 = the next);
// 0 disarms.
void ExitBeforeWriteStep(int step, int exitStatus);

// Called by the store before each write step.
void BeforeWriteStep();

}  // namespace Engine::StoreCrashPoint
