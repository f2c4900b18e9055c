/*
 * Turns one JSON object into a shared gun record. Unknown keys are checked first, then references
 * are resolved, then numbers are read, each with the record's own initial value passed along as
 * the fallback.
 */
#include "game/combat/gun/GunConfig.h"

#include "engine/content/AssetJson.h"
#include "game/base/records/RecordFields.h"
#include "game/base/records/RecordRegistry.h"
#include "game/combat/templates/TemplateField.h"

namespace Rooftop::Combat {

std::shared_ptr<GunConfig> GunConfig::FromJson(const Engine::JsonField& fields, Flow::RecordReader& reader) {
    fields.ExpectOnly({"GunTemplate", "FX", "BulletConfig", "AimSpeed", "ClipSize", "FireRate", "ReloadTime",
                       "StartFOV", "ZoomFOV", "ZoomSpeed", "DamageRadius", "Damage", "Force", "Speed"});
    auto record = std::make_shared<GunConfig>();
    record->GunTemplate = ReadTemplate(fields, "GunTemplate", true);
    // Every bullet hit spawns from the effect pool and every shot from the bullet pool.
    record->FX = ReadTemplate(fields, "FX", true);
    // Resolved through the reader rather than parsed here, because the field holds a reference to
    // another record.
    record->BulletConfig = reader.Reference<Combat::BulletConfig>(fields["BulletConfig"], true);
    record->AimSpeed = Flow::PositiveNumber(fields, "AimSpeed", record->AimSpeed);
    record->ClipSize = fields.Int("ClipSize", record->ClipSize);
    // The gun refills its clip from this number after a reload; at 0 it would go from one reload
    // straight into the next without firing a shot.
    if (record->ClipSize < 1) fields["ClipSize"].Fail("expected a whole number of 1 or more");
    // The interval between shots is 1 / FireRate, so 4 gives 0.25 seconds, and 0 would leave a gun
    // that never fires.
    record->FireRate = Flow::PositiveNumber(fields, "FireRate", record->FireRate);
    record->ReloadTime = Flow::PositiveNumber(fields, "ReloadTime", record->ReloadTime);
    record->StartFOV = fields.Number("StartFOV", record->StartFOV);
    record->ZoomFOV = fields.Number("ZoomFOV", record->ZoomFOV);
    record->ZoomSpeed = fields.Number("ZoomSpeed", record->ZoomSpeed);
    record->DamageRadius = Flow::PositiveNumber(fields, "DamageRadius", record->DamageRadius);
    record->Damage = Flow::NonNegativeInt(fields, "Damage", record->Damage);
    record->Force = fields.Number("Force", record->Force);
    record->Speed = fields.Number("Speed", record->Speed);
    return record;
}

}  // namespace Rooftop::Combat
