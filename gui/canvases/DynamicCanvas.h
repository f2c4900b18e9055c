#pragma once
// The root canvas for elements that are not windows: a container for persistent and one for
// temporary elements, and a switch for the canvases of its children.

#include "common/core/Singleton.h"
#include "gui/canvases/CanvasBase.h"

namespace Brimlow::Gui::Canvases {

class DynamicCanvas : public CanvasBase {
public:
    DynamicCanvas() = default;
    DynamicCanvas(const DynamicCanvas& other) = default;

    static DynamicCanvas* Instance() { return Live::Get(); }

    // Authored.
    Engine::Ref<Engine::RectTransform> _persistentContainer;
    Engine::Ref<Engine::RectTransform> _temporaryContainer;

    Engine::RectTransform* PersistentContainer() const { return _persistentContainer.Get(); }
    Engine::RectTransform* TemporaryContainer() const { return _temporaryContainer.Get(); }
    Engine::Vector2 Resolution() const;
    // Active children only, last child first.
    void SetCanvasesEnabled(bool enabled);

protected:
    void Awake() override;
    void OnDestroy() override;
    void RemapReferences(const Engine::CloneMap& map) override {
        map.Remap(_persistentContainer);
        map.Remap(_temporaryContainer);
    }

private:
    using Live = Quillon::Common::InfoSystems::SystemImplementation::SingleInstance<DynamicCanvas>;
};

}  // namespace Brimlow::Gui::Canvases
