#pragma once
// Signals a scripted scene object broadcasts to every live BaseSceneObject (see BaseSceneObject::Trigger).
// Stored as a 32-bit signed integer; the values are part of saved and authored data, never renumber them.

#include <cstdint>

namespace Brimlow::Gui {

enum class TriggerMark : std::int32_t {
    NoArmor = 0,
    StartRegeneration = 1,
    StopRegeneration = 2,
    FullHp = 3,
    TinPickup = 4,
    HGExplosion = 5,
    DashUse = 6,
    TPSShooting = 7,
    DeathScreenSecondLeft = 8,
    DeathScreenLastSecond = 9,
    PlayerRespawned = 10,
    AbilityRecharge = 11,
    EndBattle = 12,
    EndBattleTick = 13,
};

}  // namespace Brimlow::Gui
