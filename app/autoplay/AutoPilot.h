#pragma once
// The autoplay's finger, played like a person would: it looks at the roof, picks the nearest
// threat (ThreatPicker), and only after a reaction delay swings to a new target; each new target
// is first aimed at with an error that the pilot corrects over the next half second. The touches
// go through the engine's input as a finger's would: the crosshair moves by the finger's
// displacement since it went down (times the aim speed's gain), so the finger is placed at its
// press point plus the way from the crosshair's place at the press to the target's place on
// screen, divided by that gain. Its random draws come
// from its own generator, so the game's random stream is the same with or without it (a replay
// of its touches repeats the run). When one of its rounds hurts a survivor (the screen flashes
// red) it lifts the finger, as a startled player does, and aims anew.

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "app/autoplay/ThreatPicker.h"
#include "engine/core/Math.h"
#include "engine/input/InputSystem.h"

namespace Rooftop::Flow {
struct GameScene;
}

namespace Rooftop::Combat {
class BotController;
class PlayerInput;
}  // namespace Rooftop::Combat

namespace Rooftop::Autoplay {

struct PilotStyle {
    float ReactionSeconds = 0.22f;  // before swinging to a new target
    float ReactionJitter = 0.12f;   // added, uniform in [0, jitter)
    float AimError = 0.6f;          // units: the first aim lands within this of the target
    float SettleSeconds = 0.45f;    // time constant of correcting that error
    bool MindsSurvivors = true;     // holds fire across survivors, spares them blasts, aims off their side
    float FlinchSeconds = 0.3f;     // the finger lifts this long (plus a reaction) when a round hurts a survivor
};

class AutoPilot : public Engine::IInputSource {
public:
    // Needs the scene's player rig (its PlayerInput); adds itself to the engine's input sources.
    AutoPilot(const Flow::GameScene& scene, unsigned seed, PilotStyle style = {});
    ~AutoPilot();
    AutoPilot(const AutoPilot&) = delete;
    AutoPilot& operator=(const AutoPilot&) = delete;

    bool ok() const { return _input != nullptr; }
    void Poll(std::int64_t frame, std::vector<Engine::InputEvent>& out) override;

    static constexpr std::int64_t Pointer = 901;  // the pilot's finger within the script device

private:
    std::optional<Engine::Vector3> Aim();
    void Gather();
    void OnBotDamage(Combat::BotController* bot);
    Engine::Vector3 AwayFromSurvivors(Engine::Vector3 point) const;
    Threats _threats;  // the frame's, kept to reuse its storage

    const Flow::GameScene& _scene;
    PilotStyle _style;
    std::mt19937 _random;
    Combat::PlayerInput* _input = nullptr;
    bool _down = false;
    Engine::Vector2 _pressedAt{0.0f};  // screen pixels
    Engine::Vector2 _crosshairAtPress{0.0f};

    // The frame's threats and the objects behind them (same order).
    struct Candidate {
        const void* Object = nullptr;
        Engine::Vector3 Point{0.0f};
        float Radius = 0.0f;  // a barrel's blast reach
    };
    std::vector<Candidate> _zombies, _barrels;
    std::vector<Engine::Vector3> _survivors;

    const void* _target = nullptr;   // aimed at now
    const void* _pending = nullptr;  // seen, not yet reacted to
    float _pendingAt = 0.0f;         // game seconds when the swing happens
    float _acquiredAt = 0.0f;
    Engine::Vector3 _error{0.0f};
    float _clock = 0.0f;         // game seconds since the pilot was made
    float _flinchUntil = -1.0f;  // game seconds; the finger stays up until then
};

}  // namespace Rooftop::Autoplay
