/*
 * Converts one SDL event at a time into an InputEvent, keeping no state between calls. Mouse
 * positions go through FromWindow, finger positions are scaled directly, and key codes go through
 * MapKey. A false result means the event is to be dropped, and `out` has been overwritten even
 * then.
 */
#include "engine/input/SdlInput.h"

#include <SDL.h>

namespace Engine {
namespace {

KeyCode MapKey(SDL_Keycode key) {
    // Relies on both enums numbering these runs without gaps: SDLK_c lies 2 past SDLK_a, so it
    // gives 97 + 2, KeyCode::C. The digits and F1 to F12 work the same way.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        default:
            return KeyCode::None;
    }
}

// Window y grows downwards, so it is scaled and then subtracted from the screen height. In a 400 x
// 800 window on an 800 x 1600 screen, the point (100, 200) becomes (200, 1200). The window sizes
// are divisors and must not be 0.
Vector2 FromWindow(float x, float y, const ScreenMapping& m) {
    float sx = static_cast<float>(m.screenWidth) / static_cast<float>(m.windowWidth);
    float sy = static_cast<float>(m.screenHeight) / static_cast<float>(m.windowHeight);
    return {x * sx, static_cast<float>(m.screenHeight) - y * sy};
}

}  // namespace

bool TranslateSdlEvent(const SDL_Event& e, const ScreenMapping& m, InputEvent& out) {
    out = InputEvent{};
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL can also report a touch as mouse events marked SDL_TOUCH_MOUSEID; taking those
            // as well as the finger events would count one touch twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            out.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown : InputEventType::PointerUp;
            out.pointer = InputEvent::kMousePointer;
            out.position = FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y), m);
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            out.type = InputEventType::PointerMove;
            out.pointer = InputEvent::kMousePointer;
            out.position = FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), m);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            out.type = e.type == SDL_FINGERDOWN ? InputEventType::PointerDown
                       : e.type == SDL_FINGERUP ? InputEventType::PointerUp
                                                : InputEventType::PointerMove;
            out.pointer = static_cast<std::int64_t>(e.tfinger.fingerId);
            // SDL gives finger positions as fractions of the window, so the window size plays no
            // part: y = 0.25 on a 1600 pixel high screen gives 1200.
            out.position = {e.tfinger.x * static_cast<float>(m.screenWidth),
                            (1.0f - e.tfinger.y) * static_cast<float>(m.screenHeight)};
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key sends repeated downs; passing only the first gives one KeyDown for each
            // press.
            if (e.key.repeat) return false;
            out.key = MapKey(e.key.keysym.sym);
            if (out.key == KeyCode::None) return false;
            out.type = e.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp;
            return true;
        case SDL_TEXTINPUT:
            out.type = InputEventType::Text;
            out.text = e.text.text;
            return true;
        default:
            return false;
    }
}

}  // namespace Engine
