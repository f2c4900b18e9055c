/*
 * Keeps a graphic's original look and a list of effects requested by owners, and shows the winning
 * one. Init must come first, because the effects are built from the saved original; the three
 * request methods fill an EffectData and pass it to Add, and Reset takes one out again.
 */
#include "gui/transitions/GuiEffectState.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/text/Text.h"

namespace Brimlow::Gui::Transitions {

void GuiEffectState::Init(Engine::Graphic* graphic) {
    _graphic.Reset(graphic);
    _original.material = graphic->material();
    _original.color = graphic->color();
    _initialized = true;
}

bool GuiEffectState::IsPlainText() const {
    return dynamic_cast<const Engine::Text*>(_graphic.Get()) != nullptr;
}

void GuiEffectState::GrayEffect(const void* owner, Engine::Color color) {
    EffectData effect;
    effect.type = EffectType::Gray;
    effect.token = owner;
    effect.color = color;
    effect.material = _original.material;
    Add(effect);
}

void GuiEffectState::Desaturate(const void* owner, const void* material, bool desaturateTextColor) {
    EffectData effect;
    effect.type = EffectType::Desaturate;
    effect.token = owner;
    effect.material = material;
    effect.color = _original.color;
    if (IsPlainText()) {
        effect.material = _original.material;
        // Plain text keeps its material, so it is darkened through its colour: white becomes 0.25
        // grey with the alpha unchanged.
        if (desaturateTextColor) {
            const Engine::Color own = _original.color;
            effect.color = {own.r * 0.25f, own.g * 0.25f, own.b * 0.25f, own.a};
        }
    }
    Add(effect);
}

void GuiEffectState::SetCustomMaterial(const void* owner, const void* material) {
    EffectData effect;
    effect.type = EffectType::Custom;
    effect.token = owner;
    effect.material = material;
    effect.color = _original.color;
    Add(effect);
}

void GuiEffectState::Add(EffectData effect) {
    bool wins = true;
    for (const EffectData& present : _effects) {
        // An owner's first request stands; a second one, even of another type, is ignored until
        // that owner resets.
        if (present.token == effect.token) return;
        // With Gray present, a new Custom is stored but not shown, while Desaturate takes over at
        // once.
        if (present.type >= effect.type) wins = false;
    }
    if (wins) Apply(effect);
    _effects.push_back(effect);
}

void GuiEffectState::Reset(const void* owner) {
    auto it = std::find_if(_effects.begin(), _effects.end(), [owner](const EffectData& e) { return e.token == owner; });
    if (it == _effects.end()) return;
    _effects.erase(it);
    if (!_effects.empty()) {
        const EffectData* best = &_effects.front();
        for (const EffectData& e : _effects) {
            // The strict comparison keeps the earliest of equal types.
            if (e.type > best->type) best = &e;
        }
        Apply(*best);
        return;
    }
    Apply(_original);
    // Marked before Destroy, so GuiEffect::GetState passes over this state from now on.
    _destroyed = true;
    Engine::Object::Destroy(this);
}

void GuiEffectState::Apply(const MaterialSettings& settings) {
    Engine::Graphic* graphic = _graphic.Get();
    if (!graphic) return;
    graphic->SetMaterial(settings.material);
    graphic->SetColor(settings.color);
}

}  // namespace Brimlow::Gui::Transitions
