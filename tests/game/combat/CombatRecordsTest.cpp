// The combat records as content: the shipped files load, and impossible values are refused with
// the file and the field named.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/base/records/RecordRegistry.h"
#include "game/base/records/UpgradeConfig.h"
#include "game/combat/CombatFixture.h"
#include "game/combat/bullets/BulletConfig.h"
#include "game/combat/explosives/ExplosiveConfig.h"
#include "game/combat/gun/GunConfig.h"
#include "game/combat/templates/CombatRecords.h"
#include "support/ContentPath.h"

namespace Rooftop::Combat::Testing {
namespace {

// Turns combat records from JSON text into linked objects and checks both the result and the
// errors. The fixture owns a registry with the combat types registered; documents are added first,
// then Build runs, and after that records are fetched or errors read. The shipped files take that
// path whole and must link up, while each refusal case sets one small faulty document beside a
// valid bullet and searches the error list for the file and the field.
std::string ReadContent(const std::string& file) {
    std::ifstream in(Engine::Testing::ContentPath("records/" + file));
    std::stringstream text;
    // A file that cannot be opened yields an empty string here, with no error of its own.
    text << in.rdbuf();
    return text.str();
}

class CombatRecordsTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        // The types are registered before a test adds its documents. googletest makes a new
        // fixture for each test, so no record or error carries over from one case to the next.
        RegisterCombatRecords(registry);
    }
    // Loads one document with a valid bullet beside it; answers the errors.
    std::vector<std::string> Load(const std::string& text) {
        // "Round" gives the gun cases a bullet to link to, so an error about the link comes from
        // the second document. Build's result is not checked, since the callers want the errors.
        registry.AddDocument(R"({"BulletConfig": {"Round": {"BulletTemplate": "Combat/Bullet"}}})", "bullets.json");
        registry.AddDocument(text, "broken.json");
        registry.Build();
        return registry.Errors();
    }
    static bool Mentions(const std::vector<std::string>& errors, const std::string& a, const std::string& b) {
        for (const std::string& e : errors) {
            // Both words must occur in the same error; a file named in one and a field in another
            // do not count. The search is case-sensitive, so "HP" does not match "Hp".
            if (e.find(a) != std::string::npos && e.find(b) != std::string::npos) return true;
        }
        return false;
    }
    Flow::RecordRegistry registry;
};

TEST_F(CombatRecordsTest, TheShippedRecordsLoadAndLinkTheGunToItsBullets) {
    for (const char* file : {"bullets.json", "guns.json", "explosives.json", "crates.json"}) {
        ASSERT_TRUE(registry.AddDocument(ReadContent(file), file)) << file;
    }
    ASSERT_TRUE(registry.Build());
    EXPECT_TRUE(registry.ok());
    auto gun = registry.Get<GunConfig>("Rifle");
    ASSERT_NE(gun, nullptr);
    ASSERT_NE(gun->BulletConfig, nullptr);
    EXPECT_EQ(gun->BulletConfig, registry.Get<BulletConfig>("Explosive")) << "one shared instance per id";
    EXPECT_TRUE(gun->GunTemplate);
    EXPECT_TRUE(gun->FX);
    EXPECT_EQ(gun->BulletConfig->DamageRadius, BulletConfig::DefaultDamageRadius);
    auto crate = registry.Get<CrateConfig>("Crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->Reward, Engine::Vector2(5, 15));
    auto barrel = registry.Get<ExplosiveConfig>("Barrel");
    ASSERT_NE(barrel, nullptr);
    EXPECT_EQ(barrel->Sound, "Barrel_Explosion") << "a barrel's blast unless the record names another";
}

TEST_F(CombatRecordsTest, TheFirstStepOfEveryUpgradeTrackIsWhatTheShippedRecordsHoldSoAFreshGamePlaysUnchanged) {
    registry.RegisterType<Flow::UpgradeConfig>();
    for (const char* file : {"bullets.json", "guns.json", "upgrades.json"}) {
        ASSERT_TRUE(registry.AddDocument(ReadContent(file), file)) << file;
    }
    ASSERT_TRUE(registry.Build());
    auto gun = registry.Get<GunConfig>("Rifle");
    ASSERT_TRUE(gun && gun->BulletConfig);
    for (const auto& track : registry.All<Flow::UpgradeConfig>()) {
        // Guards the index on the next line: the assertion leaves the test before an empty list is
        // read.
        ASSERT_FALSE(track->Upgrades.empty());
        float first = track->Upgrades[0].Value;
        // A radius track is compared twice, because the bullet and the gun each hold a
        // DamageRadius and both must equal the first step.
        switch (track->Type) {
            case Flow::UpgradeType::Damage:
                EXPECT_EQ(first, static_cast<float>(gun->BulletConfig->BulletDamage));
                break;
            case Flow::UpgradeType::Radius:
                EXPECT_EQ(first, gun->BulletConfig->DamageRadius);
                EXPECT_EQ(first, gun->DamageRadius);
                break;
            case Flow::UpgradeType::Speed:
                EXPECT_EQ(first, gun->FireRate);
                break;
        }
    }
}

struct BadValue {
    const char* document;
    const char* field;
};

class CombatRecordsRefuse : public CombatRecordsTest, public ::testing::WithParamInterface<BadValue> {};

TEST_P(CombatRecordsRefuse, AnImpossibleValueNamingTheFileAndTheField) {
    std::vector<std::string> errors = Load(GetParam().document);
    EXPECT_TRUE(Mentions(errors, "broken.json", GetParam().field)) << GetParam().document;
}

// The cases cover a zero or negative number, a field left out or empty, a link to an id or
// template that does not exist, and a reward pair with the larger number first (9 and 3, where the
// shipped crate holds 5 and 15). The last one spells HP as "Hp", so an unknown key has to be
// reported and not skipped.
INSTANTIATE_TEST_SUITE_P(
    Values, CombatRecordsRefuse,
    ::testing::Values(
        BadValue{
            R"({"GunConfig": {"G": {"GunTemplate": "Combat/Gun", "FX": "Combat/HitBurst", "BulletConfig": "Round", "FireRate": 0}}})",
            "FireRate"},
        BadValue{
            R"({"GunConfig": {"G": {"GunTemplate": "Combat/Gun", "FX": "Combat/HitBurst", "BulletConfig": "Round", "ClipSize": 0}}})",
            "ClipSize"},
        BadValue{R"({"GunConfig": {"G": {"GunTemplate": "Combat/Gun", "BulletConfig": "Round"}}})", "FX"},
        BadValue{
            R"({"GunConfig": {"G": {"GunTemplate": "Combat/Gun", "FX": "Combat/HitBurst", "BulletConfig": "None"}}})",
            "BulletConfig"},
        BadValue{
            R"({"GunConfig": {"G": {"GunTemplate": "Combat/Nothing", "FX": "Combat/HitBurst", "BulletConfig": "Round"}}})",
            "GunTemplate"},
        BadValue{R"({"BulletConfig": {"B": {"BulletTemplate": "Combat/Bullet", "DamageRadius": -1}}})", "DamageRadius"},
        BadValue{R"({"ExplosiveConfig": {"E": {"HP": 0, "Radius": 3}}})", "HP"},
        BadValue{R"({"ExplosiveConfig": {"E": {"HP": 5, "Radius": 0}}})", "Radius"},
        BadValue{R"({"ExplosiveConfig": {"E": {"HP": 5, "Radius": 3, "Sound": ""}}})", "Sound"},
        BadValue{R"({"CrateConfig": {"C": {"HP": -2}}})", "HP"},
        BadValue{R"({"CrateConfig": {"C": {"Reward": [9, 3]}}})", "Reward"},
        BadValue{R"({"ExplosiveConfig": {"E": {"Hp": 5}}})", "Hp"}));

}  // namespace
}  // namespace Rooftop::Combat::Testing
