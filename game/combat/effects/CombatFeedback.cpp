/*
 * Forwards combat's sounds and rewards to the one registered sink; for haptics the sink only gives
 * permission, and the platform service plays the pulse.
 */
#include "game/combat/effects/CombatFeedback.h"

#include "engine/core/Runtime.h"
#include "engine/services/PlatformServices.h"

namespace Rooftop::Combat::Feedback {

namespace {
// Borrowed, not owned: it has to be replaced or set to null before the sink is destroyed.
Sink* g_sink = nullptr;
}  // namespace

void SetSink(Sink* sink) {
    g_sink = sink;
}

void PlaySound(const std::string& id) {
    if (g_sink) g_sink->PlaySound(id);
}

void Haptic(Pulse pulse) {
    if (!g_sink || !g_sink->HapticsOn()) return;
    Engine::Haptics& haptics = Engine::Service<Engine::PlatformServices>().haptics;
    switch (pulse) {
        case Pulse::Light:
            haptics.Light();
            break;
        case Pulse::Medium:
            haptics.Medium();
            break;
        case Pulse::Success:
            haptics.Success();
            break;
    }
}

void PayReward(int reward, Engine::Vector3 position) {
    if (g_sink) g_sink->PayReward(reward, position);
}

}  // namespace Rooftop::Combat::Feedback
