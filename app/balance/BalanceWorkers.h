#pragma once
// Runs attempts side by side, each in a child process of its own (the engine is one scene per
// process), at most `jobs` at a time, with a progress bar on stderr. A child plays its attempt
// and writes its result whole through a pipe; one that dies without a result counts as unplayed.
// What to run next comes from the caller, so later attempts can depend on earlier results.

#include <functional>
#include <optional>

#include "app/balance/BalanceAttempt.h"

namespace Rooftop::Balance {

struct WorkerPlan {
    int Jobs = 1;
    int Total = 0;  // attempts the run will make, for the progress bar
    // The next attempt to start, or none while the ones ready are all started (more may become
    // ready as results come in).
    std::function<std::optional<int>()> Next;
    // Played in the child: the result of attempt `index`.
    std::function<AttemptResult(int index)> Play;
    // In this process, as each result arrives.
    std::function<void(const AttemptResult&)> Done;
};

// False when a process or the pipe could not be made; unplayed attempts are still reported done.
bool RunWorkers(const WorkerPlan& plan);

// `work` run in a child process of its own, for a question that needs a runtime; its answer, or
// none when the child could not be made or died without one.
std::optional<int> AskChild(const std::function<int()>& work);

}  // namespace Rooftop::Balance
