/*
 * Listens to the window's events for as long as this object lives and pushes those that translate
 * into input. The listener captures `this` and `input` by reference, so `input` must outlive it.
 */
#include "engine/input/WindowInput.h"

#include <SDL.h>

#include "engine/input/InputSystem.h"
#include "engine/input/SdlInput.h"
#include "engine/platform/Window.h"

namespace Engine {

WindowInput::WindowInput(Window& window, InputSystem& input) : _window(window) {
    SDL_StartTextInput();
    _listener = window.AddEventListener([this, &input](const SDL_Event& event) {
        // Sizes are read for each event, so a resize needs no handling here.
        PixelSize windowSize = _window.windowSize();
        PixelSize screen = _window.screenSize();
        ScreenMapping mapping{windowSize.width, windowSize.height, screen.width, screen.height};
        InputEvent translated;
        if (TranslateSdlEvent(event, mapping, translated)) input.Push(std::move(translated));
    });
}

WindowInput::~WindowInput() {
    _window.RemoveEventListener(_listener);
}

}  // namespace Engine
