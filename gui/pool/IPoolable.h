#pragma once
// Told when a pooled or kept interface element is handed out again (OnSpawn) and taken back
// (OnUnspawn), so it can reset what its last use left behind.

namespace Brimlow::Gui::GuiPool {

class IPoolable {
public:
    virtual ~IPoolable() = default;
    virtual void OnSpawn() = 0;
    virtual void OnUnspawn() = 0;
};

}  // namespace Brimlow::Gui::GuiPool
