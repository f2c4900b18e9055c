/*
 * Folds rigid-body poses, bot states, coins and the frame count into a single running 64-bit hash.
 * The transform tree is walked depth first from the scene's roots, then the bots and the counters
 * follow, so the result depends on the order of roots, children and bots as well as on their
 * values.
 */
#include "app/autoplay/SceneHash.h"

#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/bots/BotController.h"
#include "game/flow/GameManager.h"
#include "game/flow/population/BotManager.h"
#include "game/scene/GameScene.h"

namespace Rooftop::Autoplay {
namespace {

// FNV-1a over the bytes of each value: floats by their bits, so any difference counts.
class Hasher {
public:
    template <class T>
    void Add(const T& value) {
        // T must be a plain value without padding, since padding bytes would enter the hash and
        // could differ between equal values.
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char b : bytes) _hash = (_hash ^ b) * 0x100000001b3ull;
    }
    std::uint64_t value() const { return _hash; }

private:
    std::uint64_t _hash = 0xcbf29ce484222325ull;
};

void AddBodies(const Engine::Transform* node, Hasher& hash) {
    // An inactive node ends the descent, so bodies beneath it are left out even when active
    // themselves.
    if (!node->gameObject()->activeSelf()) return;
    if (node->gameObject()->GetComponent<Engine::Rigidbody>()) {
        const Engine::Vector3 p = node->position();
        const Engine::Quaternion q = node->rotation();
        hash.Add(p.x), hash.Add(p.y), hash.Add(p.z);
        hash.Add(q.x), hash.Add(q.y), hash.Add(q.z), hash.Add(q.w);
    }
    for (const Engine::Transform* child : node->children()) AddBodies(child, hash);
}

}  // namespace

std::uint64_t HashSceneState(const Flow::GameScene& scene) {
    Hasher hash;
    for (const Engine::GameObject* root : Engine::Scene::Current().roots()) AddBodies(root->transform(), hash);
    if (scene.Bots) {
        for (const Combat::BotController* bot : scene.Bots->ActiveBots()) {
            if (!bot) continue;
            hash.Add(static_cast<int>(bot->Type()));
            hash.Add(bot->CurrentHp());
            hash.Add(bot->IsDying());
        }
        hash.Add(scene.Bots->GetLevelReward());
    }
    if (scene.Game) hash.Add(scene.Game->MainCurrency());
    hash.Add(Engine::Time::frameCount());
    return hash.value();
}

}  // namespace Rooftop::Autoplay
