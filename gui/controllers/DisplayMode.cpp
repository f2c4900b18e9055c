/*
 * Maps each display mode to a constant string with static lifetime, which callers need not free.
 */
#include "gui/controllers/DisplayMode.h"

namespace Brimlow::Gui::Controllers {

const char* DisplayModeName(DisplayMode mode) {
    switch (mode) {
        case DisplayMode::Persistent:
            return "Persistent";
        case DisplayMode::Screen:
            return "Screen";
        case DisplayMode::DialogAddFront:
            return "DialogAddFront";
        case DisplayMode::DialogCloseOthers:
            return "DialogCloseOthers";
        case DisplayMode::DialogHideScreen:
            return "DialogHideScreen";
        case DisplayMode::Dialog:
            return "Dialog";
    }
    // Reached only by a value outside the enum, such as a cast integer. Without a default case,
    // compilers can warn about an unhandled new mode.
    return "Unknown";
}

}  // namespace Brimlow::Gui::Controllers
