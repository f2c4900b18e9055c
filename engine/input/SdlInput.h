#pragma once
// Translates the platform's events into our input events. The window's event pump calls it;
// positions become screen pixels with the origin at the bottom left.

#include "engine/input/InputEvent.h"

union SDL_Event;

namespace Engine {

struct ScreenMapping {
    int windowWidth = 1, windowHeight = 1;  // window size in the units mouse events use
    int screenWidth = 1, screenHeight = 1;  // the game's screen in pixels
};

// Returns false for events that are not input.
bool TranslateSdlEvent(const SDL_Event& event, const ScreenMapping& mapping, InputEvent& out);

}  // namespace Engine
