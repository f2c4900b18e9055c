/*
 * Checks the entry's member names against the shared list plus the caller's extras, then copies
 * each shared field to the controller. An absent field gets the default given here, so values set
 * on the controller beforehand do not survive the call.
 */
#include "gui/templates/ControllerFields.h"

#include <vector>

namespace Brimlow::Gui::Templates {

void ReadControllerFields(const Engine::JsonField& entry, Controllers::GuiController& controller,
                          std::initializer_list<const char*> extra) {
    // A new shared field has to be added here as well as read below, or ExpectOnly treats it as
    // unknown. "class" is listed because entries carry it, though it is not read here.
    std::vector<const char*> known{"class",          "animation",  "crossFadeSpeed",
                                   "openSpeed",      "closeSpeed", "forceNoAutoSorting",
                                   "keepWhenClosed", "modal",      "hideAlpha"};
    known.insert(known.end(), extra.begin(), extra.end());
    entry.ExpectOnly(known);
    using A = Controllers::AnimationType;
    controller._animationType = entry.Choice<A>("animation", A::CrossFade,
                                                {{"None", A::None},
                                                 {"StateMachine", A::StateMachine},
                                                 {"GentleAnimation", A::GentleAnimation},
                                                 {"CrossFade", A::CrossFade},
                                                 {"PopupTweener", A::PopupTweener}});
    // The arguments are the default, then the lowest and highest value: 4 when absent, otherwise
    // 0.01 to 1000, which keeps the speed above zero.
    controller._crossFadeSpeed = static_cast<float>(entry.NumberIn("crossFadeSpeed", 4.0, 0.01, 1000.0));
    controller._openSpeed = static_cast<float>(entry.NumberIn("openSpeed", 1.0, 0.1, 10.0));
    controller._closeSpeed = static_cast<float>(entry.NumberIn("closeSpeed", 1.0, 0.1, 10.0));
    controller.forceNoAutoSorting = entry.Bool("forceNoAutoSorting", false);
    controller.SetDontDestroyWhenClose(entry.Bool("keepWhenClosed", false));
    controller.SetIsModal(entry.Bool("modal", false));
    controller.m_HideAlpha = static_cast<float>(entry.NumberIn("hideAlpha", 0.0, 0.0, 1.0));
}

}  // namespace Brimlow::Gui::Templates
