#include "app/autoplay/AutoPilot.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/canvas/RectTransform.h"
#include "game/base/EventManager.h"
#include "game/combat/bots/BotController.h"
#include "game/combat/explosives/ExplosiveConfig.h"
#include "game/combat/explosives/ExplosiveController.h"
#include "game/combat/player/PlayerInput.h"
#include "game/flow/levels/LevelController.h"
#include "game/flow/levels/LevelManager.h"
#include "game/flow/population/BotManager.h"
#include "game/scene/GameScene.h"

namespace Rooftop::Autoplay {
namespace {

const Engine::Vector3 kChest{0.0f, 0.9f, 0.0f};  // a bot's aim point above its feet
const Engine::Vector3 kBarrelMiddle{0.0f, 0.5f, 0.0f};
// The part of the screen the finger keeps to (fractions of its size from the bottom left): the
// thumb's reach, clear of the labels along the top and the edges. The finger goes down where the
// drag it needs runs through the middle of that box.
const Engine::Vector2 kComfortLow{0.1f, 0.12f};
const Engine::Vector2 kComfortHigh{0.9f, 0.8f};

}  // namespace

AutoPilot::AutoPilot(const Flow::GameScene& scene, unsigned seed, PilotStyle style)
    : _scene(scene), _style(style), _random(seed ^ 0x9e3779b9u) {
    _input = scene.Player ? scene.Player->GetComponentInChildren<Combat::PlayerInput>(true) : nullptr;
    if (_input) Engine::Input::System().AddSource(this);
    Flow::EventManager::StartListening(Combat::BotController::Bot_Take_Damage_Event, this, &AutoPilot::OnBotDamage);
}

AutoPilot::~AutoPilot() {
    Flow::EventManager::StopListening(Combat::BotController::Bot_Take_Damage_Event, this, &AutoPilot::OnBotDamage);
    if (_input) Engine::Input::System().RemoveSource(this);
}

void AutoPilot::OnBotDamage(Combat::BotController* bot) {
    if (!bot || bot->Type() != Combat::BotType::Friendly || bot->LastHarm() != Combat::HarmSource::PlayerFire) return;
    std::uniform_real_distribution<float> jitter(0.0f, _style.ReactionJitter);
    _flinchUntil = std::max(_flinchUntil, _clock + _style.FlinchSeconds + jitter(_random));
    _target = nullptr;  // aimed at anew, with a new first error, once the finger is back
    _pending = nullptr;
}

void AutoPilot::Poll(std::int64_t, std::vector<Engine::InputEvent>& out) {
    using Engine::InputEvent;
    using Engine::InputEventType;
    const std::optional<Engine::Vector3> target = _input->IsControllable ? Aim() : std::nullopt;
    Engine::Camera* camera = _input->InputCamera.Get();
    if (!target || !camera || !_input->Crosshair) {
        if (_down) out.push_back(InputEvent::Pointer(InputEventType::PointerUp, Pointer, _pressedAt));
        _down = false;
        return;
    }
    const Engine::Vector2 screen = Engine::Screen::size();
    const Engine::Vector2 low = screen * kComfortLow, high = screen * kComfortHigh;
    const Engine::Vector3 crosshair = _input->Crosshair->position();
    const Engine::Vector3 wanted3 = camera->WorldToScreenPoint(*target);
    const Engine::Vector2 wanted(wanted3.x, wanted3.y);
    const float gain = std::max(0.01f, _input->CrosshairGain());  // crosshair pixels per finger pixel
    if (!_down) {
        _down = true;
        _crosshairAtPress = Engine::Vector2(crosshair.x, crosshair.y);
        _pressedAt = glm::clamp((low + high) * 0.5f - (wanted - _crosshairAtPress) * (0.5f / gain), low, high);
        out.push_back(InputEvent::Pointer(InputEventType::PointerDown, Pointer, _pressedAt));
        return;
    }
    const Engine::Vector2 finger = _pressedAt + (wanted - _crosshairAtPress) / gain;
    if (glm::any(glm::lessThan(finger, low)) || glm::any(glm::greaterThan(finger, high))) {
        // Out of reach: lift and take hold again (the crosshair stays where it is).
        out.push_back(InputEvent::Pointer(InputEventType::PointerUp, Pointer, _pressedAt));
        _down = false;
        return;
    }
    out.push_back(InputEvent::Pointer(InputEventType::PointerMove, Pointer, finger));
}

void AutoPilot::Gather() {
    _zombies.clear();
    _barrels.clear();
    _survivors.clear();
    if (_scene.Bots) {
        for (Combat::BotController* bot : _scene.Bots->ActiveBots()) {
            if (!bot || !bot->gameObject()->activeInHierarchy()) continue;
            const Engine::Vector3 at = bot->transform()->position() + kChest;
            if (bot->Type() == Combat::BotType::Friendly) {
                if (!bot->IsDying()) _survivors.push_back(at);
            } else if (!bot->IsDying()) {
                _zombies.push_back({bot, at});
            }
        }
    }
    Flow::LevelController* level = _scene.Levels ? _scene.Levels->CurrentLevelController() : nullptr;
    if (!level) return;
    for (Combat::ExplosiveController* barrel : level->Explosives()) {
        if (!barrel || barrel->IsExploded() || !barrel->gameObject()->activeInHierarchy()) continue;
        _barrels.push_back(
            {barrel, barrel->transform()->position() + kBarrelMiddle, barrel->Config ? barrel->Config->Radius : 0.0f});
    }
}

// A careful player aims at the side of a zombie away from the survivor it is at, so that a round's
// blast reaches the survivor less. Ground-plane units.
Engine::Vector3 AutoPilot::AwayFromSurvivors(Engine::Vector3 point) const {
    constexpr float kNear = 1.8f, kShift = 0.45f;
    if (!_style.MindsSurvivors) return point;
    Engine::Vector3 shift(0.0f);
    for (const Engine::Vector3& s : _survivors) {
        Engine::Vector3 away = point - s;
        away.y = 0.0f;
        const float d = glm::length(away);
        if (d > 0.001f && d < kNear) shift += away / d * (kShift * (1.0f - d / kNear) + kShift * 0.5f);
    }
    if (glm::length(shift) > kShift) shift = glm::normalize(shift) * kShift;
    return point + shift;
}

std::optional<Engine::Vector3> AutoPilot::Aim() {
    _clock += Engine::Time::deltaTime();
    if (_clock < _flinchUntil) return std::nullopt;
    Gather();
    Threats& threats = _threats;
    threats.Zombies.clear();
    threats.Barrels.clear();
    for (const Candidate& z : _zombies) threats.Zombies.push_back(z.Point);
    threats.Survivors = _survivors;
    for (const Candidate& b : _barrels) threats.Barrels.push_back({b.Point, b.Radius});
    // The gun rides beside the camera: its place stands for the muzzle's.
    const Engine::Camera* camera = _input->InputCamera.Get();
    threats.Muzzle = camera ? std::optional<Engine::Vector3>(camera->transform()->position()) : std::nullopt;
    const std::optional<Pick> pick = PickThreat(threats, _style.MindsSurvivors);
    const void* wanted = nullptr;
    if (pick) wanted = pick->What == Pick::Kind::Zombie ? _zombies[pick->Index].Object : _barrels[pick->Index].Object;

    if (wanted != _target) {
        if (wanted != _pending) {
            _pending = wanted;
            std::uniform_real_distribution<float> jitter(0.0f, _style.ReactionJitter);
            _pendingAt = _clock + _style.ReactionSeconds + jitter(_random);
        }
        if (_clock >= _pendingAt) {
            _target = _pending;
            _acquiredAt = _clock;
            std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
            Engine::Vector3 e{unit(_random), unit(_random) * 0.5f, unit(_random)};
            _error = glm::length(e) > 0.0f ? e * (_style.AimError / std::max(1.0f, glm::length(e))) : e;
        }
    }
    // Follow the current target where it is now (it may no longer be the best one).
    const Candidate* current = nullptr;
    for (const auto* list : {&_zombies, &_barrels}) {
        for (const Candidate& c : *list) {
            if (c.Object == _target) current = &c;
        }
    }
    if (!current) return std::nullopt;  // gone: the finger lifts until the next swing
    const float settle = std::exp(-(_clock - _acquiredAt) / std::max(0.01f, _style.SettleSeconds));
    return AwayFromSurvivors(current->Point) + _error * settle;
}

}  // namespace Rooftop::Autoplay
