#pragma once
// Greys out, desaturates or re-materials every interface graphic under a scene object on behalf
// of an owner, and undoes one owner's request (see GuiEffectState). A scene object carrying
// SkipDesaturate is left out of desaturation with everything below it. The first GuiEffect
// component is the instance whose material and grey colour are used; without one the defaults.

#include <functional>

#include "common/core/Singleton.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/canvas/RectTransform.h"
#include "gui/transitions/GuiEffectState.h"

namespace Brimlow::Utils::Desaturate {
class SkipDesaturate : public Engine::Behaviour {
public:
    SkipDesaturate() = default;
    SkipDesaturate(const SkipDesaturate&) = default;
};
}  // namespace Brimlow::Utils::Desaturate

namespace Brimlow::Gui::Transitions {

class GuiEffect : public Engine::Behaviour {
public:
    GuiEffect() = default;
    GuiEffect(const GuiEffect&) = default;

    // Authored.
    const void* desaturateMaterial = &s_defaultDesaturate;
    Engine::Color grayColor{0.5f, 0.5f, 0.5f, 1.0f};

    static GuiEffect* Instance() { return Live::Get(); }

    static void GrayEffect(Engine::GameObject* root, const void* owner);
    static void Desaturate(Engine::GameObject* root, const void* owner, bool desaturateTextColor,
                           const void* customMaterial = nullptr);
    static void SetCustomMaterial(Engine::GameObject* root, const void* owner, const void* material, bool recursive);
    static void Reset(Engine::GameObject* root, const void* owner);
    static void DesaturateEnable(bool enable, Engine::GameObject* root, const void* owner, bool desaturateTextColor,
                                 const void* customMaterial = nullptr);
    // Moves `panel` toward `targetPosition` by the fraction of `animationTime` (real seconds)
    // elapsed, from where it is each step (an ease-out), then exactly there.
    static Engine::Routine AnimateSlide(Engine::Ref<Engine::RectTransform> panel, Engine::Vector2 targetPosition,
                                        float animationTime, std::function<void()> onFinish);
    // The graphic's live state (made when `create`), or null.
    static GuiEffectState* GetState(Engine::GameObject* object, bool create);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline char s_defaultDesaturate = 0;  // identity of the built-in desaturation material
    using Live = Quillon::Common::InfoSystems::SystemImplementation::SingleInstance<GuiEffect>;
};

}  // namespace Brimlow::Gui::Transitions
