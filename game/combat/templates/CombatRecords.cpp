#include "game/combat/templates/CombatRecords.h"

#include "game/base/records/RecordRegistry.h"
#include "game/combat/bullets/BulletConfig.h"
#include "game/combat/explosives/ExplosiveConfig.h"
#include "game/combat/gun/GunConfig.h"
#include "game/combat/templates/CombatTemplates.h"

namespace Rooftop::Combat {

void RegisterCombatRecords(Flow::RecordRegistry& registry) {
    // The templates' looks are content too: their faults belong to the content check.
    std::vector<std::string> faults;
    RegisterCombatTemplates(&faults);
    registry.Collect(faults);
    registry.RegisterType<BulletConfig>();
    registry.RegisterType<GunConfig>();
    registry.RegisterType<ExplosiveConfig>();
    registry.RegisterType<CrateConfig>();
}

}  // namespace Rooftop::Combat
