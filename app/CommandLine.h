#pragma once
// The rooftop command line: parses the flags and runs the chosen mode.

namespace Rooftop::App {

int RunFromCommandLine(int argc, char** argv);

}  // namespace Rooftop::App
