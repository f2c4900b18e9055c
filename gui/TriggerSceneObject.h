#pragma once
// An event-trigger component (authored reactions to pointer and selection events) with the
// framework's cached accessors: its scene object, transform and animation state machine.

#include "engine/ui/events/EventTrigger.h"
#include "gui/SceneObjectAccessors.h"

namespace Brimlow::Gui {

class TriggerSceneObject : public SceneObjectAccessors<Engine::EventTrigger> {};

}  // namespace Brimlow::Gui
