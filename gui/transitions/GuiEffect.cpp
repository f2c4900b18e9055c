/*
 * Applies grey, desaturation or a custom material to a subtree of interface graphics and takes it
 * back by owner. The static calls walk the tree with Walk, fetch or create a GuiEffectState
 * through GetState, and leave it to that state to settle competing owners. AnimateSlide is
 * separate and moves a panel as a routine.
 */
#include "gui/transitions/GuiEffect.h"

#include "engine/core/Time.h"
#include "engine/ui/text/Text.h"

namespace Brimlow::Gui::Transitions {

namespace {

const GuiEffect* Settings() {
    static const GuiEffect defaults;
    const GuiEffect* live = GuiEffect::Instance();
    return live ? live : &defaults;
}

// Depth first, children in order; `visit` answers whether to go into the children.
template <class Visit>
void Walk(Engine::GameObject* object, const Visit& visit) {
    if (!object || !visit(object)) return;
    for (Engine::Transform* child : object->transform()->children()) Walk(child->gameObject(), visit);
}

}  // namespace

void GuiEffect::Awake() {
    // A second instance removes its whole scene object, not just this component, and the first
    // stays in charge.
    if (Live::Get()) {
        Engine::Object::Destroy(gameObject());
        return;
    }
    Live::Set(this);
}

void GuiEffect::OnDestroy() {
    Live::Release(this);
}

GuiEffectState* GuiEffect::GetState(Engine::GameObject* object, bool create) {
    Engine::Graphic* graphic = object->GetComponent<Engine::Graphic>();
    if (!graphic) return nullptr;
    std::vector<GuiEffectState*> states;
    object->GetComponents(states);
    for (GuiEffectState* state : states) {
        // A state whose last owner was reset may still be attached to the object. Skipping it lets
        // a new request start a fresh state from the restored look.
        if (state->Destroyed()) continue;
        if (!state->Initialized()) state->Init(graphic);
        return state;
    }
    if (!create) return nullptr;
    GuiEffectState* made = object->AddComponent<GuiEffectState>();
    made->Init(graphic);
    return made;
}

void GuiEffect::GrayEffect(Engine::GameObject* root, const void* owner) {
    const Engine::Color grey = Settings()->grayColor;
    Walk(root, [&](Engine::GameObject* o) {
        if (GuiEffectState* state = GetState(o, true)) state->GrayEffect(owner, grey);
        return true;
    });
}

void GuiEffect::Desaturate(Engine::GameObject* root, const void* owner, bool desaturateTextColor,
                           const void* customMaterial) {
    const void* material = customMaterial ? customMaterial : Settings()->desaturateMaterial;
    Walk(root, [&](Engine::GameObject* o) {
        // Returning false keeps Walk out of the children too.
        if (o->GetComponent<Utils::Desaturate::SkipDesaturate>()) return false;
        if (GuiEffectState* state = GetState(o, true)) state->Desaturate(owner, material, desaturateTextColor);
        return true;
    });
}

void GuiEffect::SetCustomMaterial(Engine::GameObject* root, const void* owner, const void* material, bool recursive) {
    Walk(root, [&](Engine::GameObject* o) {
        // Texts keep their material, but a recursive walk still goes on into their children.
        if (!o->GetComponent<Engine::Text>()) {
            if (GuiEffectState* state = GetState(o, true)) state->SetCustomMaterial(owner, material);
        }
        return recursive;
    });
}

// Objects without a graphic are passed through, while a graphic with no live state ends the walk
// on that branch. The owner's request is removed whatever its type.
void GuiEffect::Reset(Engine::GameObject* root, const void* owner) {
    Walk(root, [&](Engine::GameObject* o) {
        if (!o->GetComponent<Engine::Graphic>()) return true;
        GuiEffectState* state = GetState(o, false);
        if (!state) return false;
        state->Reset(owner);
        return true;
    });
}

void GuiEffect::DesaturateEnable(bool enable, Engine::GameObject* root, const void* owner, bool desaturateTextColor,
                                 const void* customMaterial) {
    if (enable) {
        Desaturate(root, owner, desaturateTextColor, customMaterial);
    } else {
        Reset(root, owner);
    }
}

// The parameters are taken by value because the routine outlives the call. The fraction applies to
// the distance still left: from 0 to 100 in 1 s with steps of 0.25 s, the panel stands at 25,
// 62.5, 90.625 and 100.
Engine::Routine GuiEffect::AnimateSlide(Engine::Ref<Engine::RectTransform> panel, Engine::Vector2 targetPosition,
                                        float animationTime, std::function<void()> onFinish) {
    float elapsed = 0.0f;
    while (elapsed <= animationTime) {
        elapsed += Engine::Time::unscaledDeltaTime();
        Engine::RectTransform* rect = panel.Get();
        // A panel found missing at a step ends the routine without onFinish.
        if (!rect) co_return;
        const float f = animationTime > 0.0f ? std::min(1.0f, elapsed / animationTime) : 1.0f;
        const Engine::Vector2 from = rect->anchoredPosition();
        rect->SetAnchoredPosition(from + (targetPosition - from) * f);
        co_await Engine::WaitForNextFrame{};
    }
    if (Engine::RectTransform* rect = panel.Get()) rect->SetAnchoredPosition(targetPosition);
    if (onFinish) onFinish();
}

}  // namespace Brimlow::Gui::Transitions
