#pragma once
// A window controller class known at run time: its name (for the template path and log lines),
// its identity, and the tests "is this controller one" (the class or one derived from it, or an
// interface it implements) and "is it exactly this class".

#include <functional>
#include <string>
#include <typeindex>

#include "common/core/TypeName.h"
#include "engine/core/GameObject.h"
#include "gui/controllers/GuiControllerBase.h"

namespace Brimlow::Gui::Factory {

struct GuiType {
    std::string FullName;  // namespace-qualified
    std::type_index Id = typeid(void);
    std::function<bool(const Controllers::GuiControllerBase*)> Matches;

    template <class T>
    static GuiType Of() {
        return {Quillon::Common::TypeNameOf<T>(), typeid(T),
                [](const Controllers::GuiControllerBase* c) { return dynamic_cast<const T*>(c) != nullptr; }};
    }
    // The class name without its namespace: the last "::"-separated (or dot-separated) part.
    std::string Name() const;
    bool IsExactly(const Controllers::GuiControllerBase* c) const { return c && std::type_index(typeid(*c)) == Id; }
    // The first controller on `window` that is one; null when none is.
    Controllers::GuiControllerBase* FindOn(Engine::GameObject* window) const;
};

}  // namespace Brimlow::Gui::Factory
