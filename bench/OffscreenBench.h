#pragma once
// What the benchmarks that draw share: their command line ([frames] [<flag> path]) and the
// off-screen 1080x1920 window without vertical sync (console echo off, so figures stay readable).

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/Debug.h"
#include "engine/render/Renderer.h"

namespace Bench {

struct Args {
    int frames;
    std::string path;  // after `flag`; empty when not given
};

inline Args ParseArgs(int argc, char** argv, int defaultFrames, const char* flag) {
    Args args{defaultFrames, {}};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], flag) == 0 && i + 1 < argc) {
            args.path = argv[++i];
        } else {
            args.frames = std::max(1, std::atoi(argv[i]));
        }
    }
    return args;
}

// Call before the Runtime is made (the video driver is read when the window opens).
inline void PrepareOffscreen() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine::Debug::SetEchoToStderr(false);
}

inline bool OpenWindow(Engine::Renderer& renderer) {
    Engine::WindowSettings settings;
    settings.vsync = false;
    if (renderer.OpenWindow(settings)) return true;
    std::fprintf(stderr, "no OpenGL window could be opened\n");
    return false;
}

}  // namespace Bench
