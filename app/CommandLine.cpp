#include "app/CommandLine.h"

#include <cstdio>

namespace Rooftop::App {

int RunFromCommandLine(int, char**) {
    std::puts("rooftop");
    return 0;
}

}  // namespace Rooftop::App
