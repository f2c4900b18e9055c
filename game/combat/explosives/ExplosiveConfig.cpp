/*
 * Turns authored JSON into the records that barrels and crates read their numbers from. Each
 * reader lists the accepted keys, starts from a record with its default values, overwrites them
 * field by field and reports a value out of range on the field it came from.
 */
#include "game/combat/explosives/ExplosiveConfig.h"

#include "engine/content/AssetJson.h"
#include "game/base/records/RecordFields.h"
#include "game/base/records/RecordRegistry.h"
#include "game/combat/templates/TemplateField.h"

namespace Rooftop::Combat {

namespace {
// The check also covers the fallback, so a default passed in here must be 1 or more itself. 0 and
// -3 are reported; 1 is accepted.
int PositiveInt(const Engine::JsonField& fields, const char* key, int fallback) {
    int value = fields.Int(key, fallback);
    if (value < 1) fields[key].Fail("expected a whole number of 1 or more");
    return value;
}
}  // namespace

std::shared_ptr<ExplosiveConfig> ExplosiveConfig::FromJson(const Engine::JsonField& fields, Flow::RecordReader&) {
    // A new field needs its key in this list as well as a read below.
    fields.ExpectOnly({"FXTemplate", "Destroyable", "HP", "Radius", "Power", "Damage", "Sound"});
    auto record = std::make_shared<ExplosiveConfig>();
    record->FXTemplate = ReadTemplate(fields, "FXTemplate", false);
    record->Destroyable = fields.Bool("Destroyable", record->Destroyable);
    record->HP = PositiveInt(fields, "HP", record->HP);
    // The fallback is given as 4 because the record's own default of 0 would not count as
    // positive.
    record->Radius = Flow::PositiveNumber(fields, "Radius", 4.0f);
    record->Power = fields.Number("Power", record->Power);
    if (record->Power < 0.0f) fields["Power"].Fail("expected a number of 0 or more");
    record->Damage = Flow::NonNegativeInt(fields, "Damage", record->Damage);
    record->Sound = fields.String("Sound", record->Sound);
    if (record->Sound.empty()) fields["Sound"].Fail("expected the ID of the blast's sound");
    return record;
}

std::shared_ptr<CrateConfig> CrateConfig::FromJson(const Engine::JsonField& fields, Flow::RecordReader&) {
    fields.ExpectOnly({"FXTemplate", "HP", "Reward"});
    auto record = std::make_shared<CrateConfig>();
    record->FXTemplate = ReadTemplate(fields, "FXTemplate", false);
    record->HP = PositiveInt(fields, "HP", record->HP);
    // Reward is optional: without it the range stays 0 to 0 and the crate pays nothing.
    Engine::JsonField reward = fields["Reward"];
    if (reward.exists()) {
        if (!reward.isArray() || reward.size() != 2) {
            reward.Fail("expected [low, high] coins");
        } else {
            record->Reward = {reward.At(0).AsNumber(), reward.At(1).AsNumber()};
            // With x at least 0 and y at least x, y cannot be negative either. [2, 5] and [3, 3]
            // pass; [5, 2] and [-1, 4] are reported.
            if (record->Reward.x < 0.0f || record->Reward.y < record->Reward.x) {
                reward.Fail("expected 0 <= low <= high");
            }
        }
    }
    return record;
}

}  // namespace Rooftop::Combat
