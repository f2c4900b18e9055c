/*
 * Forks one child per attempt and collects the results over a single pipe shared by all of them.
 * The parent fills the free places, waits for a child to end, empties the pipe and reports to the
 * plan, which may make further attempts ready. AskChild does the same for one number, with a pipe
 * of its own.
 */
#include "app/balance/BalanceWorkers.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <set>

namespace Rooftop::Balance {
namespace {

void DrawProgress(int done, int total) {
    constexpr int kWidth = 40;
    // Whole marks only: 15 of 60 gives 15 * 40 / 60 = 10 marks and 30 blanks. A total of 0 draws a
    // full bar instead of dividing by it.
    const int filled = total > 0 ? done * kWidth / total : kWidth;
    std::fprintf(stderr, "\r[%.*s%*s] %d/%d attempts", filled, "########################################",
                 kWidth - filled, "", done, total);
    if (done >= total) std::fputc('\n', stderr);
    std::fflush(stderr);
}

// A child's log lines would break into the progress bar and the tables.
void Silence() {
    const int quiet = open("/dev/null", O_WRONLY);
    if (quiet < 0) return;
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    close(quiet);
}

// Runs in the child: plays, writes the result, leaves without the parent's exit handlers.
[[noreturn]] void RunChild(const WorkerPlan& plan, int index, int out) {
    Silence();
    AttemptResult result = plan.Play(index);
    result.Index = index;
    const bool written = write(out, &result, sizeof result) == static_cast<ssize_t>(sizeof result);
    _exit(written ? 0 : 1);
}

}  // namespace

bool RunWorkers(const WorkerPlan& plan) {
    // POSIX keeps pipe writes of up to PIPE_BUF bytes whole, so results of children writing at
    // once cannot mix.
    static_assert(sizeof(AttemptResult) < PIPE_BUF, "a result is written in one piece");
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return false;
    // The parent keeps the write end open for later children, so a blocking read on an empty pipe
    // would never return and drain could not end.
    fcntl(pipeEnds[0], F_SETFL, O_NONBLOCK);
    // Text still buffered at the fork would be copied into each child.
    std::fflush(stdout);
    std::fflush(stderr);
    std::map<pid_t, int> running;  // child -> attempt
    std::set<int> reported;
    int done = 0;
    bool ok = true;
    auto drain = [&] {
        AttemptResult r;
        while (read(pipeEnds[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r)) {
            reported.insert(r.Index);
            plan.Done(r);
            ++done;
        }
    };
    DrawProgress(0, plan.Total);
    for (;;) {
        while (static_cast<int>(running.size()) < std::max(1, plan.Jobs)) {
            const std::optional<int> next = plan.Next();
            if (!next) break;
            const pid_t child = fork();
            if (child == 0) RunChild(plan, *next, pipeEnds[1]);
            if (child < 0) {
                ok = false;
                AttemptResult unplayed;
                unplayed.Index = *next;
                plan.Done(unplayed);
                ++done;
                // The failed attempt is already reported as unplayed, so the loop goes on to ask
                // for the next one.
                continue;
            }
            running[child] = *next;
        }
        // Nothing is running and the plan offered nothing more, so no result can arrive to make
        // another attempt ready.
        if (running.empty()) break;
        int status = 0;
        const pid_t ended = waitpid(-1, &status, 0);
        if (ended < 0) break;
        // A child writes before it exits, so its result is in the pipe by now. Draining may also
        // fetch results of children not yet waited for; `reported` keeps those from being counted
        // again as unplayed.
        drain();
        auto it = running.find(ended);
        if (it == running.end()) continue;
        if (!reported.count(it->second)) {
            AttemptResult unplayed;
            unplayed.Index = it->second;
            plan.Done(unplayed);
            ++done;
        }
        running.erase(it);
        DrawProgress(done, plan.Total);
    }
    drain();
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    return ok;
}

std::optional<int> AskChild(const std::function<int()>& work) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return std::nullopt;
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = fork();
    if (child == 0) {
        Silence();
        const int answer = work();
        _exit(write(pipeEnds[1], &answer, sizeof answer) == static_cast<ssize_t>(sizeof answer) ? 0 : 1);
    }
    // With the parent's write end closed, a child that dies without an answer makes the read
    // return 0 instead of waiting forever.
    close(pipeEnds[1]);
    std::optional<int> answer;
    int value = 0;
    if (child > 0 && read(pipeEnds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) answer = value;
    if (child > 0) waitpid(child, nullptr, 0);
    close(pipeEnds[0]);
    return answer;
}

}  // namespace Rooftop::Balance
