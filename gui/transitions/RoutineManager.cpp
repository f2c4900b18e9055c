#include "gui/transitions/RoutineManager.h"

#include "engine/core/GameObject.h"

namespace Brimlow::Gui::Transitions {

RoutineManager* RoutineManager::EnsureInstance() {
    if (RoutineManager* live = Live::Get()) return live;
    Engine::GameObject* holder = Engine::GameObject::Create("RoutineManager");
    Engine::Object::DontDestroyOnLoad(holder);
    RoutineManager* made = holder->AddComponent<RoutineManager>();
    Live::Set(made);
    return made;
}

// The runner is remembered by handle, not for good: a new run of the engine (a test) has a new one.
Engine::Coroutine RoutineExtension::Run(Engine::Routine routine) {
    return RoutineManager::EnsureInstance()->Run(std::move(routine));
}

void RoutineExtension::Stop(Engine::Coroutine handle) {
    if (RoutineManager* live = RoutineManager::Instance()) live->Stop(handle);
}

}  // namespace Brimlow::Gui::Transitions
