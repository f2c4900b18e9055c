#pragma once
// A developer tool on the keyboard: Space pauses and resumes the game (time scale 0 or 1);
// Return writes the screen picture, through the engine's screen capture, to
// "Screen<n>_<width>x<height>_<seconds>.png" in `folder` (the data folder when empty), the
// first one numbered 2. Each written file is announced on the console; a failed one is an error.

#include <string>

#include "engine/core/Behaviour.h"

namespace Brimlow::GameGraphics {

class Screenshot : public Engine::Behaviour {
public:
    Screenshot() = default;
    Screenshot(const Screenshot& other) : Engine::Behaviour(other), folder(other.folder) {}

    std::string folder;  // authored
    int counter = 1;
    bool paused = false;

    // The file name the next capture would be given with `counter` and now.
    std::string NextFileName() const;
    // What Return does; the path asked for.
    std::string Capture();
    void TogglePause();

protected:
    void Update() override;
};

}  // namespace Brimlow::GameGraphics
