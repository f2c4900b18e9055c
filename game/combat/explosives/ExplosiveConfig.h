#pragma once
// The authored records of the rooftop props: an explosive barrel and a breakable crate.

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace Engine {
class JsonField;
}

namespace Rooftop::Flow {
class RecordReader;
}

namespace Rooftop::Combat {

struct ExplosiveConfig {
    static constexpr const char* RecordType = "ExplosiveConfig";
    Engine::Ref<Engine::GameObject> FXTemplate;  // burst effect (FXController)
    bool Destroyable = true;  // clear: explodes at any damage; set: only when its hit points are gone
    int HP = 10;              // hit points
    float Radius = 0.0f;      // blast reach, world units
    float Power = 0.0f;       // blast force; also the camera shake (x 0.001)
    int Damage = 0;           // blast damage
    // What the blast sounds like (an AudioConfig ID): a barrel by default; the fire zombie's
    // charge has its own, so the two read apart by ear.
    std::string Sound = "Barrel_Explosion";

    // HP and Radius must be positive, Damage and Power not negative.
    static std::shared_ptr<ExplosiveConfig> FromJson(const Engine::JsonField& fields, Flow::RecordReader& reader);
};

struct CrateConfig {
    static constexpr const char* RecordType = "CrateConfig";
    // A crate without a record counts this many hit points and pays nothing.
    static constexpr int DefaultHP = 5;

    Engine::Ref<Engine::GameObject> FXTemplate;  // break effect (FXController)
    int HP = DefaultHP;                          // hit points
    Engine::Vector2 Reward{0.0f};                // coin range: uniform integer from ceil(x) to ceil(y)

    // HP must be positive; the reward range not negative and x <= y.
    static std::shared_ptr<CrateConfig> FromJson(const Engine::JsonField& fields, Flow::RecordReader& reader);
};

}  // namespace Rooftop::Combat
