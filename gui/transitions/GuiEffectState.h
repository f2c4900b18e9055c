#pragma once
// The effects several owners put on one interface graphic (grey, desaturated, a custom
// material), so that each owner undoes exactly what it asked for. The effect of the highest type
// shows (the earliest among equals); the last reset restores the graphic's own colour and
// material and removes this state.

#include <vector>

#include "engine/ui/graphics/Graphic.h"

namespace Brimlow::Gui::Transitions {

struct MaterialSettings {
    const void* material = nullptr;
    Engine::Color color = Engine::Color::White();
};

class GuiEffectState : public Engine::Behaviour {
public:
    enum class EffectType { Custom = 0, Gray = 1, Desaturate = 2 };  // higher wins
    struct EffectData : MaterialSettings {
        EffectType type = EffectType::Custom;
        const void* token = nullptr;  // the owner
    };

    GuiEffectState() = default;
    GuiEffectState(const GuiEffectState&) = default;

    void Init(Engine::Graphic* graphic);
    void GrayEffect(const void* owner, Engine::Color color);
    void Desaturate(const void* owner, const void* material, bool desaturateTextColor);
    void SetCustomMaterial(const void* owner, const void* material);
    void Reset(const void* owner);
    void SetOriginalColor(Engine::Color color) { _original.color = color; }
    bool Initialized() const { return _initialized; }
    bool Destroyed() const { return _destroyed; }

private:
    void Add(EffectData effect);
    void Apply(const MaterialSettings& settings);
    bool IsPlainText() const;

    Engine::Ref<Engine::Graphic> _graphic;
    MaterialSettings _original;
    std::vector<EffectData> _effects;  // one per owner, in order of insertion
    bool _initialized = false;
    bool _destroyed = false;
};

}  // namespace Brimlow::Gui::Transitions
