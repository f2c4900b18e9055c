/*
 * Carries a whole balance run from options to exit code. It makes a scratch folder, asks a child
 * process for the number of levels, builds the plan and lets the workers play it, then sums the
 * results up into rows. The tables, the goals and the optional CSV and chart all come from those
 * same rows. The plan lives in this process and is shared with the workers through callbacks.
 */
#include "app/balance/BalanceRun.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/balance/BalanceChart.h"
#include "app/balance/BalancePlan.h"
#include "app/balance/BalanceReport.h"
#include "app/balance/BalanceWorkers.h"

namespace Rooftop::Balance {
namespace {

// A folder of the run's own for the attempts' analytics logs, removed at the end.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "rooftop-balance-XXXXXX").string();
        // mkdtemp replaces the X's in place, so `pattern` holds the real path afterwards. On
        // failure _path stays empty, which is what RunBalance tests.
        if (mkdtemp(pattern.data())) _path = pattern;
    }
    // Runs on each return from RunBalance. The attempts' children leave through _exit, which skips
    // destructors, so none of them removes the folder under the others.
    ~ScratchFolder() {
        std::error_code ignored;
        if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
    }
    const std::string& path() const { return _path; }

private:
    std::string _path;
};

}  // namespace

int RunBalance(const BalanceOptions& options) {
    ScratchFolder scratch;
    if (scratch.path().empty()) {
        std::fprintf(stderr, "rooftop: no scratch folder could be made for the balance run\n");
        return 1;
    }
    // Read in a child: this process holds no runtime, so that each attempt starts on a clean one.
    const int levels = AskChild([&] { return CountLevels(options.ContentRoot, scratch.path()); }).value_or(0);
    // A child that could not be made or died counts as 0 levels and ends here too.
    if (levels <= 0) {
        std::fprintf(stderr, "rooftop: the game does not start on this content (rooftop --check-content tells why)\n");
        return 1;
    }
    std::vector<unsigned> seeds;
    for (int s = 1; s <= options.Seeds; ++s) seeds.push_back(static_cast<unsigned>(s));
    BalancePlan plan(levels, seeds, options.Skills);
    // hardware_concurrency may answer 0 when the count is unknown; max turns that into one
    // process.
    const int jobs =
        options.Jobs > 0 ? options.Jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::fprintf(stderr, "balance: %d levels x %zu skill(s) x 3 loadouts x %d seeds = %d attempts on %d processes\n",
                 levels, options.Skills.size(), options.Seeds, plan.Total(), jobs);
    // Next and Done run in this process and change the plan. Play runs in a forked child and sees
    // the plan as it was at the fork, so anything it changed there would be lost; only the
    // returned result comes back.
    WorkerPlan workers;
    workers.Jobs = jobs;
    workers.Total = plan.Total();
    workers.Next = [&] { return plan.Next(); };
    workers.Play = [&](int index) { return PlayAttempt(options.ContentRoot, scratch.path(), plan.Spec(index)); };
    workers.Done = [&](const AttemptResult& r) { plan.Done(r); };
    // One failed fork is enough to end here without tables, even if other attempts were played.
    if (!RunWorkers(workers)) {
        std::fprintf(stderr, "rooftop: the balance run could not start its processes\n");
        return 1;
    }

    std::vector<AttemptSpec> specs;
    // Gathered in index order, because Summarise pairs them with the results by position.
    for (int i = 0; i < plan.Total(); ++i) specs.push_back(plan.Spec(i));
    const std::vector<BalanceRow> rows = Summarise(specs, plan.Results());
    PrintTables(rows, options.Seeds, stdout);
    bool leftToBuy[3] = {};
    for (Skill who : kSkills) {
        const BalanceRow* last = FindRow(rows, who, Loadout::Progression, levels);
        const BalanceRow* top = FindRow(rows, who, Loadout::Top, levels);
        // One track below the top is enough: D3 S5 against a top of D5 S5 leaves a step to buy. If
        // either row is missing the answer is false.
        leftToBuy[static_cast<int>(who)] =
            last && top && (last->DamageStep < top->DamageStep || last->SpeedStep < top->SpeedStep);
    }
    std::printf("\ngoals:\n");
    for (const std::string& line : CheckGoals(rows, levels, leftToBuy)) std::printf("%s\n", line.c_str());
    // Missed goals do not touch the exit code, but a requested CSV or chart that could not be
    // written sets it to 1, and the run still carries on to the next output.
    int exit = 0;
    if (!options.CsvPath.empty()) {
        if (WriteCsv(rows, options.CsvPath)) {
            std::printf("table: %s\n", options.CsvPath.c_str());
        } else {
            std::fprintf(stderr, "rooftop: the table %s was not written\n", options.CsvPath.c_str());
            exit = 1;
        }
    }
    std::fflush(stdout);  // the chart's runtime logs its own lines
    if (!options.ChartPath.empty()) {
        if (WriteChart(rows, levels, options.Seeds, options.ChartPath))
            std::printf("chart: %s\n", options.ChartPath.c_str());
        else
            exit = 1;
    }
    return exit;
}

}  // namespace Rooftop::Balance
