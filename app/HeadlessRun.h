#pragma once
// The headless loop: steps the scene as fast as it can and reports frame timings.

#include "app/CommandLine.h"

namespace Rooftop::App {

int RunHeadless(const Options& options);

}  // namespace Rooftop::App
