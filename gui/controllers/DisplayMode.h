#pragma once
// How a window is shown, and so what happens to the others (see GuiManager::Show). The dialog
// modes (2 to 5) draw the window on its own canvas above the static canvas.

#include <cstdint>

namespace Brimlow::Gui::Controllers {

enum class DisplayMode : std::int32_t {
    Persistent = 0,         // pushed on top; later screens slot in below it
    Screen = 1,             // replaces the open screens
    DialogAddFront = 2,     // hides the other dialogs
    DialogCloseOthers = 3,  // hides, then closes, the other dialogs
    DialogHideScreen = 4,   // hides the screens and the other dialogs
    Dialog = 5,             // on top of the other dialogs, which stay visible
};

inline bool IsDialogMode(DisplayMode mode) {
    return static_cast<int>(mode) >= 2 && static_cast<int>(mode) <= 5;
}
const char* DisplayModeName(DisplayMode mode);

// How a GuiController opens and closes.
enum class AnimationType { None = 0, StateMachine = 1, GentleAnimation = 2, CrossFade = 3, PopupTweener = 4 };
enum class GentleAnimationType { Open = 0, Close = 1 };

}  // namespace Brimlow::Gui::Controllers
