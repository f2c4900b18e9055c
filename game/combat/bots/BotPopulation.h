#pragma once
// What a bot asks of the population it belongs to: where the nearest survivor stands and where a
// kill's reward goes. The flow's bot manager is the population of a running level; combat sits
// below the flow and reaches it only through this.

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Rooftop::Combat {

class BotPopulation {
public:
    // Position of the nearest survivor, or zero when there is none.
    virtual Engine::Vector3 GetNearestFriendly(Engine::Vector3 pos) const = 0;
    // A bot's kill reward: added to the level's coins and, when positive, popped up at `position`.
    virtual void PayBotReward(int reward, Engine::Vector3 position) = 0;

    // The scene's population (the one enabled last, while its object lives); null when none is.
    static BotPopulation* Current();

protected:
    ~BotPopulation() = default;
    // Makes this the scene's population while `owner` (the object it lives on) lives.
    void BecomeCurrent(Engine::Object* owner);
    // No population any more, when this is the current one.
    void StopBeingCurrent();
};

}  // namespace Rooftop::Combat
