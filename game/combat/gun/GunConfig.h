#pragma once
// The authored record of the player's gun: its template, hit effect, bullets, clip and rate.
// Shared: the speed and radius upgrades write into the one instance the gun reads every shot.

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "game/combat/bullets/BulletConfig.h"

namespace Engine {
class JsonField;
}

namespace Rooftop::Flow {
class RecordReader;
}

namespace Rooftop::Combat {

struct GunConfig {
    static constexpr const char* RecordType = "GunConfig";
    Engine::Ref<Engine::GameObject> GunTemplate;                // carries a GunController
    Engine::Ref<Engine::GameObject> FX;                         // hit effect spawned where a bullet hits (FXController)
    std::shared_ptr<Combat::BulletConfig> BulletConfig;         // the bullets fired
    float AimSpeed = 1.0f;                                      // units per second the gun model rises to aim
    int ClipSize = 1;                                           // bullets per clip
    float FireRate = 1.0f;                                      // shots per second (the speed upgrade writes it)
    float ReloadTime = 1.0f;                                    // seconds
    float StartFOV = 60.0f, ZoomFOV = 60.0f, ZoomSpeed = 0.0f;  // kept for the rig; nothing reads them
    float DamageRadius =
        Combat::BulletConfig::DefaultDamageRadius;  // the gun's own burst (the radius upgrade writes it)
    int Damage = 0;                                 // damage of the gun's own burst
    float Force = 0.0f;                             // force of the gun's own burst
    float Speed = 0.0f;                             // kept; nothing reads it

    // Seconds between two shots; a rate that is not positive (refused by the validator, but
    // possibly written by an upgrade) never fires rather than dividing by zero.
    double ShotInterval() const;
    bool CanFire() const { return FireRate > 0.0f; }

    // Reads one record; "Bullet" names the bullet record by id, "GunTemplate" and "FX" name
    // templates by resource path. Fire rate, clip size and reload time must be positive.
    static std::shared_ptr<GunConfig> FromJson(const Engine::JsonField& fields, Flow::RecordReader& reader);
};

}  // namespace Rooftop::Combat
