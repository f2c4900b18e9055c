/*
 * Reads and checks a bot's record, and draws the coins paid for killing it. FromJson fills the
 * fields first and then compares the finished record with things outside it: the rig that will
 * wear it and, for a fire zombie, the vest it blows up through. Failures are reported on their
 * fields and a record is still returned. DrawReward works later from the stored range.
 */
#include "game/combat/bots/BotConfig.h"

#include <cmath>

#include "engine/content/AssetJson.h"
#include "engine/content/IntegerConversion.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "game/base/records/RecordFields.h"
#include "game/base/records/RecordRegistry.h"
#include "game/combat/bots/ArmorConfig.h"
#include "game/combat/bots/ArmorController.h"
#include "game/combat/bots/BotController.h"
#include "game/combat/bots/BotTemplatePaths.h"
#include "game/combat/bots/RecordRanges.h"
#include "game/combat/explosives/ExplosiveController.h"

namespace Rooftop::Combat {

namespace {

// The three effects BotController reaches by index on the vest: charge, flames and burst.
constexpr int kFireVestEffects = 3;

// A negative value is reported and replaced by the fallback, so the record does not carry it
// further.
float NotNegative(const Engine::JsonField& fields, const char* key, float fallback) {
    const float value = fields.Number(key, fallback);
    if (value < 0.0f) fields[key].Fail("expected a number not below 0");
    return value < 0.0f ? fallback : value;
}

// The rig a record of this kind is worn by (registered before the records are read), or null.
const BotController* RigOf(BotType type) {
    const Engine::GameObject* rig =
        Engine::Resources::Load(type == BotType::Friendly ? BotTemplatePaths::Survivor : BotTemplatePaths::Zombie);
    return rig ? rig->GetComponent<BotController>() : nullptr;
}

void CheckAgainstRig(const BotConfig& bot, const Engine::JsonField& fields) {
    const BotController* rig = RigOf(bot.Type);
    if (!rig) return;  // no rig to check against (tools reading records alone)
    const int skins = static_cast<int>(rig->BodySkins.size());
    // Skin indices start at 0, so a rig with 3 skins accepts an upper bound whose floor is at most
    // 2: 2.9 passes and 3 fails.
    if (std::floor(bot.Skins.y) >= static_cast<float>(skins)) {
        fields["Skins"].Fail("expected skin indices inside the rig's " + std::to_string(skins) + " skins");
    }
    if (bot.Equipment && !rig->ArmorBar)
        fields["Equipment"].Fail("expected a rig with an armour bar for an armoured bot");
}

// A fire zombie blows up through its vest: at least three effects, the first with the charge.
void CheckFireVest(const BotConfig& bot, const Engine::JsonField& fields) {
    // Walks from the outfit to the body piece, its template and the template's ArmorController. A
    // break anywhere in that chain ends in the same "wear a vest" message.
    const ArmorConfig* vest = bot.Equipment ? bot.Equipment->Body.get() : nullptr;
    const Engine::GameObject* piece = vest ? vest->ArmorTemplate.Get() : nullptr;
    const ArmorController* armor = piece ? piece->GetComponent<ArmorController>() : nullptr;
    if (!armor) {
        fields["Equipment"].Fail("expected a fire zombie to wear a vest (\"Body\" armour)");
        return;
    }
    const Engine::Transform* charge = armor->Fxs.empty() ? nullptr : armor->Fxs[0].Get();
    // The charge is looked for among inactive children too, since a template may keep its effects
    // hidden.
    if (armor->Fxs.size() < kFireVestEffects || !charge ||
        !charge->gameObject()->GetComponentInChildren<ExplosiveController>(true)) {
        fields["Equipment"].Fail(
            "expected a vest with at least three effects, the first carrying an ExplosiveController");
    }
}

}  // namespace

// Both ends are rounded up. [1, 2] gives 1 or 2, while [0.5, 0.7] gives 1 with no random draw,
// because both ends become 1.
int BotConfig::DrawReward() const {
    const int lo = Engine::SaturatingInteger<int>(std::ceil(Reward.x));
    const int hi = Engine::SaturatingInteger<int>(std::ceil(Reward.y));
    // Range leaves out its upper end, hence the + 1. The sum is made in 64 bits and then narrowed,
    // so an upper end at the largest int does not overflow.
    return hi <= lo ? lo : Engine::Random::Range(lo, Engine::SaturatingNarrow<int>(std::int64_t{hi} + 1));
}

std::shared_ptr<BotConfig> BotConfig::FromJson(const Engine::JsonField& fields, Flow::RecordReader& reader) {
    fields.ExpectOnly({"Type", "EnemyType", "ScaleFactor", "Skins", "HP", "Speed", "ClimbSpeed", "Damage", "AttackTime",
                       "AttackForce", "DeathDespawnTime", "Reward", "Equipment"});
    auto bot = std::make_shared<BotConfig>();
    bot->Type = Flow::ReadEnum<BotType>(fields["Type"], {{"Zombie", BotType::Zombie}, {"Friendly", BotType::Friendly}},
                                        BotType::Zombie);
    bot->EnemyType = Flow::ReadEnum<Combat::EnemyType>(
        fields["EnemyType"], {{"Default", EnemyType::Default}, {"Fire", EnemyType::Fire}}, EnemyType::Default);
    bot->ScaleFactor = Flow::PositiveNumber(fields, "ScaleFactor", 1.0f);
    bot->Skins = ReadRange(fields, "Skins", bot->Skins);
    bot->HP = fields.Int("HP", 0);
    // Zero hit points are refused because the bot would die on the first hit that reached its
    // body, even one of no damage.
    if (bot->HP <= 0) fields["HP"].Fail("expected positive hit points");
    bot->Speed = NotNegative(fields, "Speed", 0.0f);
    bot->ClimbSpeed = NotNegative(fields, "ClimbSpeed", 3.0f);
    bot->Damage = Flow::NonNegativeInt(fields, "Damage", 0);
    bot->AttackTime = NotNegative(fields, "AttackTime", 0.0f);
    bot->AttackForce = fields.Number("AttackForce", 0.0f);
    bot->DeathDespawnTime = NotNegative(fields, "DeathDespawnTime", 0.0f);
    bot->Reward = ReadRange(fields, "Reward", bot->Reward);
    bot->Equipment = reader.Reference<EquipmentConfig>(fields["Equipment"], false);
    // NotNegative lets 0 through, which suits a survivor; a zombie needs more than that to run at
    // its target.
    if (bot->Type == BotType::Zombie && bot->Speed <= 0.0f)
        fields["Speed"].Fail("expected a positive run speed for a zombie");
    // Comes last because it needs the type to choose the rig, and the skins and equipment to
    // compare with it.
    CheckAgainstRig(*bot, fields);
    if (bot->EnemyType == EnemyType::Fire) CheckFireVest(*bot, fields);
    return bot;
}

// The types build on each other: a bot refers to an outfit, and an outfit refers to its pieces.
void RegisterBotRecords(Flow::RecordRegistry& registry) {
    registry.RegisterType<ArmorConfig>();
    registry.RegisterType<EquipmentConfig>();
    registry.RegisterType<BotConfig>();
}

}  // namespace Rooftop::Combat
