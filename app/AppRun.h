#pragma once
// One run of the app: the engine, the saved store and the logger's capture, then the scene,
// stepped headless (as fast as it goes, on a simulated 60 fps clock) or in a window.

#include "app/CommandLine.h"

namespace Rooftop::App {

int Run(const Options& options);

}  // namespace Rooftop::App
