#pragma once
// The process-wide list of BaseSceneObject instances that hear TriggerMark broadcasts.
// Adding and removing replace the whole list by compare-and-swap, so a broadcast that is being
// delivered keeps reading the list it started with; entries are generation-checked handles, so
// an instance destroyed during a broadcast is skipped.

#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace Brimlow::Gui {

class BaseSceneObject;

class MarkHandlers {
public:
    using List = std::vector<Engine::Ref<BaseSceneObject>>;

    static void Add(BaseSceneObject* instance);
    static void Remove(const BaseSceneObject* instance);
    // The list as it is now; later changes do not touch it.
    static std::shared_ptr<const List> Snapshot();

private:
    template <class Change>
    static void Replace(Change&& change);
};

}  // namespace Brimlow::Gui
