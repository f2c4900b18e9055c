/*
 * Builds one BulletConfig from a JSON record: the accepted keys are named first, then the values
 * are read with their range rules and fallbacks.
 */
#include "game/combat/bullets/BulletConfig.h"

#include "engine/content/AssetJson.h"
#include "game/base/records/RecordFields.h"
#include "game/base/records/RecordRegistry.h"
#include "game/combat/templates/TemplateField.h"

namespace Rooftop::Combat {

std::shared_ptr<BulletConfig> BulletConfig::FromJson(const Engine::JsonField& fields, Flow::RecordReader&) {
    fields.ExpectOnly(
        {"BulletTemplate", "BulletSpeed", "BulletDamage", "BulletForce", "DeSpawnDistance", "DamageRadius"});
    auto record = std::make_shared<BulletConfig>();
    record->BulletTemplate = ReadTemplate(fields, "BulletTemplate", true);
    record->BulletSpeed = Flow::PositiveNumber(fields, "BulletSpeed", 60.0f);
    record->BulletDamage = Flow::NonNegativeInt(fields, "BulletDamage", 0);
    record->BulletForce = fields.Number("BulletForce", 0.0f);
    // Zero is allowed, for a bullet that kills without a push, so the positive-number helper does
    // not fit and the sign is tested here.
    if (record->BulletForce < 0.0f) fields["BulletForce"].Fail("expected a number of 0 or more");
    record->DeSpawnDistance = Flow::PositiveNumber(fields, "DeSpawnDistance", 100.0f);
    record->DamageRadius = Flow::PositiveNumber(fields, "DamageRadius", DefaultDamageRadius);
    return record;
}

}  // namespace Rooftop::Combat
