/*
 * Sets up the combat templates, then adds the four combat record types to the registry passed in,
 * so one call readies that registry for reading combat records.
 */
#include "game/combat/templates/CombatRecords.h"

#include "game/combat/bullets/BulletConfig.h"
#include "game/combat/explosives/ExplosiveConfig.h"
#include "game/combat/gun/GunConfig.h"
#include "game/combat/templates/CombatTemplates.h"
#include "game/flow/records/RecordRegistry.h"

namespace Rooftop::Combat {

void RegisterCombatRecords(Flow::RecordRegistry& registry) {
    RegisterCombatTemplates();
    registry.RegisterType<BulletConfig>();
    registry.RegisterType<GunConfig>();
    registry.RegisterType<ExplosiveConfig>();
    registry.RegisterType<CrateConfig>();
}

}  // namespace Rooftop::Combat
