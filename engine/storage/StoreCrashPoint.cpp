/*
 * Counts write steps down and exits before the chosen one: armed with 3, two calls return and the
 * third exits.
 */
#include "engine/storage/StoreCrashPoint.h"

#include <unistd.h>

namespace Engine::StoreCrashPoint {
namespace {

int stepsLeft = 0;
int status = 0;

}  // namespace

void ExitBeforeWriteStep(int step, int exitStatus) {
    stepsLeft = step;
    status = exitStatus;
}

void BeforeWriteStep() {
    if (stepsLeft > 0 && --stepsLeft == 0) _exit(status);
}

}  // namespace Engine::StoreCrashPoint
