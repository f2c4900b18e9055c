/*
 * Passes the arguments to RunFromCommandLine, whose result becomes the exit code.
 */
#include "app/CommandLine.h"

int main(int argc, char** argv) {
    return Rooftop::App::RunFromCommandLine(argc, argv);
}
