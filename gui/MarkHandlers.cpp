/*
 * Keeps the subscribers in a shared list that is not edited once published. Add and Remove go
 * through Replace, which copies the list, changes the copy and swaps it in, while Snapshot hands
 * out the current one.
 */
#include "gui/MarkHandlers.h"

#include <algorithm>
#include <atomic>

#include "gui/BaseSceneObject.h"

namespace Brimlow::Gui {

namespace {
// Built on first use, so callers do not depend on the initialization order of other statics.
std::shared_ptr<const MarkHandlers::List>& Current() {
    static std::shared_ptr<const MarkHandlers::List> list = std::make_shared<const MarkHandlers::List>();
    return list;
}
}  // namespace

template <class Change>
void MarkHandlers::Replace(Change&& change) {
    std::shared_ptr<const List> seen = std::atomic_load(&Current());
    for (;;) {
        auto next = std::make_shared<List>(*seen);
        change(*next);
        std::shared_ptr<const List> replacement = std::move(next);
        // A failed exchange loads the current list into seen and the loop starts over, so change
        // may run several times and must work only on the list it is given.
        if (std::atomic_compare_exchange_weak(&Current(), &seen, replacement)) return;
    }
}

void MarkHandlers::Add(BaseSceneObject* instance) {
    Replace([instance](List& list) { list.emplace_back(instance); });
}

void MarkHandlers::Remove(const BaseSceneObject* instance) {
    Replace([instance](List& list) {
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [instance](const Engine::Ref<BaseSceneObject>& r) { return r.Raw() == instance; }),
                   list.end());
    });
}

std::shared_ptr<const MarkHandlers::List> MarkHandlers::Snapshot() {
    return std::atomic_load(&Current());
}

}  // namespace Brimlow::Gui
