#pragma once
// Combat's feedback through the scene's game manager: installed as combat's feedback sink when a
// game manager wakes.

#include "game/combat/effects/CombatFeedback.h"

namespace Rooftop::Flow {

Combat::Feedback::Sink& GameFeedback();

}  // namespace Rooftop::Flow
