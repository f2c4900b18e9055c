#pragma once
// The feedback of combat, delivered through a sink the game's flow supplies (its game manager:
// sounds on its audio manager, pulses only while its haptics setting is on, coin rewards to the
// level's bot manager and popping up on the screens). Without a sink nothing happens.

#include <string>

#include "engine/core/Math.h"

namespace Rooftop::Combat::Feedback {

// The sound ids combat plays (the audio catalogue's names), kept as strings so that playing one
// builds no text.
struct Sounds {
    static inline const std::string GunFire = "Gun_Fire";
    static inline const std::string GunReloading = "Gun_Reloading";
    static inline const std::string DynamiteExplosion = "Dynamite_Explosion";
    static inline const std::string BarrelExplosion = "Barrel_Explosion";
    static inline const std::string CrateDestroy = "Crate_Destroy";
    static inline const std::string Firework = "Firework_FX";
};

// What the feedback reaches; combat sits below the flow and knows it only through this.
class Sink {
public:
    virtual void PlaySound(const std::string& id) = 0;
    virtual bool HapticsOn() = 0;
    virtual void PayReward(int reward, Engine::Vector3 position) = 0;

protected:
    ~Sink() = default;
};
// The sink of the feedback below, or none (then nothing happens).
void SetSink(Sink* sink);

void PlaySound(const std::string& id);
enum class Pulse { Light, Medium, Success };
void Haptic(Pulse pulse);
// Adds `reward` coins to the level's counter and, when positive, shows them at `position`.
void PayReward(int reward, Engine::Vector3 position);

}  // namespace Rooftop::Combat::Feedback
