/*
 * Reads an upgrade track, a type and a list of steps, from its JSON fields. Reading goes on after
 * a fault, so one pass can report several; the registry then discards the track if its fields
 * reported anything.
 */
#include "game/base/records/UpgradeConfig.h"

#include "game/base/records/RecordFields.h"
#include "game/base/records/RecordRegistry.h"

namespace Rooftop::Flow {

std::shared_ptr<UpgradeConfig> UpgradeConfig::FromJson(const Engine::JsonField& fields, RecordReader&) {
    fields.ExpectOnly({"Type", "Upgrades"});
    auto track = std::make_shared<UpgradeConfig>();
    // ReadEnum is silent about an absent field, so a missing Type is reported here; the Damage
    // fallback only lets reading go on.
    if (!fields["Type"].exists()) fields["Type"].Fail("expected \"Damage\", \"Radius\" or \"Speed\"");
    track->Type =
        ReadEnum(fields["Type"],
                 {{"Damage", UpgradeType::Damage}, {"Radius", UpgradeType::Radius}, {"Speed", UpgradeType::Speed}},
                 UpgradeType::Damage);
    Engine::JsonField steps = fields.RequiredArray("Upgrades");
    if (steps.isArray() && steps.size() == 0) steps.Fail("expected at least one step");
    for (std::size_t i = 0; i < steps.size(); ++i) {
        Engine::JsonField step = steps.At(i);
        step.ExpectOnly({"Level", "Value", "Cost"});
        UpgradeParams params;
        // A step without a Level takes its place in the list: index 0 gives 1.
        params.Level = step.Int("Level", static_cast<int>(i) + 1);
        if (params.Level < 1) step["Level"].Fail("expected a step number of 1 or more");
        // An absent Value reads as 0, which passes for Damage but is refused for Radius and Speed.
        params.Value = step.Number("Value", 0.0f);
        // Radius and fire rate divide and reach: they must stay above 0; a damage below 0 would heal.
        if (track->Type == UpgradeType::Damage ? params.Value < 0.0f : !(params.Value > 0.0f)) {
            step["Value"].Fail(track->Type == UpgradeType::Damage ? "expected a damage of 0 or more"
                                                                  : "expected a number above 0");
        }
        params.Cost = NonNegativeInt(step, "Cost", 0);
        track->Upgrades.push_back(params);
    }
    return track;
}

}  // namespace Rooftop::Flow
