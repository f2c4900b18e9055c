#pragma once
// The authored record of a bullet kind: its template, flight and blast. Shared: the damage and
// radius upgrades write into the one instance every later shot and every hit test reads.

#include <memory>
#include <string>

#include "engine/core/GameObject.h"

namespace Engine {
class JsonField;
}

namespace Rooftop::Flow {
class RecordReader;
}

namespace Rooftop::Combat {

struct BulletConfig {
    static constexpr const char* RecordType = "BulletConfig";
    static constexpr float DefaultDamageRadius = 2.0f;

    Engine::Ref<Engine::GameObject> BulletTemplate;  // carries a BulletControler, body, collider, trail
    float BulletSpeed = 0.0f;                        // units per second
    int BulletDamage = 0;                            // damage to every target within DamageRadius
    float BulletForce = 0.0f;                        // push given to the struck body of a killed bot
    float DeSpawnDistance = 0.0f;                    // flight distance after which the bullet ends
    float DamageRadius = DefaultDamageRadius;        // blast radius around the hit point, world units

    // Reads one record; problems are reported against the field (speed, despawn distance and
    // radius must be positive, damage not negative, the template must exist).
    static std::shared_ptr<BulletConfig> FromJson(const Engine::JsonField& fields, Flow::RecordReader& reader);
};

}  // namespace Rooftop::Combat
