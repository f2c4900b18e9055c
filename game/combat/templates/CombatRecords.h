#pragma once
// Registers the combat record types (GunConfig, BulletConfig, ExplosiveConfig, CrateConfig) with
// the record registry. Their fields name combat templates by resource path, so this first builds
// and registers those templates in the current run (RegisterCombatTemplates; idempotent).

namespace Rooftop::Flow {
class RecordRegistry;
}

namespace Rooftop::Combat {

void RegisterCombatRecords(Flow::RecordRegistry& registry);

}  // namespace Rooftop::Combat
