/*
 * Keeps binders by method name in a multimap, so several classes can register the same name; Bind
 * tries them until one accepts the target.
 */
#include "gui/tabs/NamedActions.h"

#include <unordered_map>

namespace Brimlow::Gui::Tabs {

namespace {
// Built on first use, so registrations made during static initialization find it ready.
std::unordered_multimap<std::string, NamedActions::Binder>& Table() {
    static std::unordered_multimap<std::string, NamedActions::Binder> table;
    return table;
}
}  // namespace

void NamedActions::Add(const std::string& method, Binder binder) {
    Table().emplace(method, std::move(binder));
}

NamedActions::Action NamedActions::Bind(Engine::Object* target, const std::string& method) {
    if (!target) return {};
    auto [first, last] = Table().equal_range(method);
    for (auto it = first; it != last; ++it) {
        if (Action bound = it->second(target)) return bound;
    }
    return {};
}

}  // namespace Brimlow::Gui::Tabs
