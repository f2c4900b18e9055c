#pragma once
// Parameterless methods that content may name, registered per component class, so that an
// authored callback ("the method OnShopTab of this component") is bound without run-time
// reflection:  NamedActions::Register<ShopDialog>("ShowGoods", &ShopDialog::ShowGoods);

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace Brimlow::Gui::Tabs {

class NamedActions {
public:
    using Action = std::function<void()>;
    using Binder = std::function<Action(Engine::Object* target)>;  // empty when the target is not of the class

    template <class T>
    static void Register(const std::string& method, void (T::*member)()) {
        Add(method, [member](Engine::Object* target) -> Action {
            T* typed = dynamic_cast<T*>(target);
            if (!typed) return {};
            Engine::Ref<T> handle(typed);
            return [handle, member] {
                if (T* live = handle.Get()) (live->*member)();
            };
        });
    }
    // The method `method` of `target`'s class bound to it; empty when none is registered.
    static Action Bind(Engine::Object* target, const std::string& method);

private:
    static void Add(const std::string& method, Binder binder);
};

}  // namespace Brimlow::Gui::Tabs
