// The bot, armour and equipment records read from JSON with their checks, each fault naming the
// file and the field; and the game's own records, which pass them.

#include <gtest/gtest.h>

#include "game/base/records/RecordRegistry.h"
#include "game/bots/BotFixture.h"
#include "game/combat/bots/ArmorConfig.h"

namespace Rooftop::Combat::Testing {
namespace {

// A fragment and not a whole document: it has no outer braces and ends in a comma, so another
// section has to follow it, as WithBots provides. Each outfit has the name of the one piece it
// wears.
constexpr const char* kArmour = R"(
  "ArmorConfig": {
    "Helmet": { "Slot": "Head", "HP": 30, "ArmorTemplate": "Armor/Helmet" },
    "Vest": { "Slot": "Body", "HP": 20, "ArmorTemplate": "Armor/Vest" },
    "FireVest": { "Slot": "Body", "HP": 10, "ArmorTemplate": "Armor/FireVest" } },
  "EquipmentConfig": {
    "Helmet": { "Head": "Helmet" }, "Vest": { "Body": "Vest" }, "FireVest": { "Body": "FireVest" } },)";

// Built on BotTest because the armour records name templates, which have to be registered before a
// record can find them.
class BotRecordsTest : public BotTest {
protected:
    // Builds one document; the faults reported.
    std::vector<std::string> Load(const std::string& text) {
        // A new registry for each call, so the faults and records of an earlier document cannot
        // leak into the next case. It is kept in the member for tests that read the built records
        // afterwards.
        registry = std::make_unique<Flow::RecordRegistry>();
        // The record types have to be known before Build reads the documents against them. The
        // name given with the text is the one the faults quote.
        RegisterBotRecords(*registry);
        registry->AddDocument(text, "bots.json");
        registry->Build();
        return registry->Errors();
    }
    // True if at least one fault contains the fragment. It is a plain substring search, so
    // "BotConfig.Bad" is also found in a fault on "BotConfig.Bad.HP".
    static bool Names(const std::vector<std::string>& errors, const std::string& fragment) {
        for (const std::string& e : errors) {
            if (e.find(fragment) != std::string::npos) return true;
        }
        return false;
    }
    // A document of the armour and outfits above and these bot records (built piece by piece:
    // g++ 12 warns falsely on long literal + string chains).
    static std::string WithBots(const std::string& bots) {
        std::string text = "{";
        text += kArmour;
        text += R"( "BotConfig": { )";
        text += bots;
        // The first brace closes "BotConfig", the second the document opened above.
        text += "} }";
        return text;
    }
    std::unique_ptr<Flow::RecordRegistry> registry;
};

// Also shows what may be left out: Walker gives no Type and becomes a zombie, gives no ClimbSpeed
// and still reads 3, and Survivor needs no Speed because it is friendly. Burning wears the fire
// vest since a fire zombie without it is refused.
TEST_F(BotRecordsTest, AWellFormedSetBuildsWithItsFieldsAndSharedOutfits) {
    const auto errors = Load(WithBots(R"(
        "Walker": { "HP": 10, "Speed": 3, "Reward": [0.2, 1.5], "Skins": [0, 2], "Equipment": "Helmet" },
        "Burning": { "HP": 8, "Speed": 3, "EnemyType": "Fire", "Equipment": "FireVest" },
        "Survivor": { "Type": "Friendly", "HP": 10 } )"));
    ASSERT_TRUE(errors.empty()) << errors.front();
    auto walker = registry->Get<BotConfig>("Walker");
    EXPECT_EQ(walker->Type, BotType::Zombie);
    EXPECT_EQ(walker->ClimbSpeed, 3.0f);
    EXPECT_EQ(walker->Reward, Engine::Vector2(0.2f, 1.5f));
    // Stops the test if either link is missing, as the next lines read through both: Walker's
    // outfit "Helmet", then that outfit's head piece "Helmet" with its 30 hit points.
    ASSERT_TRUE(walker->Equipment && walker->Equipment->Head);
    EXPECT_EQ(walker->Equipment->Head->HP, 30);
    EXPECT_EQ(walker->Equipment->Head->ArmorTemplate.Get(), Engine::Resources::Load(BotTemplatePaths::Helmet));
    EXPECT_EQ(registry->Get<BotConfig>("Survivor")->Type, BotType::Friendly);
}

TEST_F(BotRecordsTest, FaultsNameTheFileAndTheField) {
    struct Case {
        const char* bots;
        const char* field;
    };
    // Each record breaks one rule and keeps the others. Some are limits, such as skin 3 where 2
    // still passes, or a reward whose minimum 2 exceeds its maximum 1. Others concern two fields
    // together: a fire zombie needs the fire vest, so a plain vest and no outfit are both refused,
    // and a friendly bot may wear none. An unknown field is reported on the record itself.
    const Case cases[] = {
        {R"("Bad": { "HP": 0, "Speed": 3 })", "BotConfig.Bad.HP"},
        {R"("Bad": { "HP": 5, "Speed": 0 })", "BotConfig.Bad.Speed"},
        {R"("Bad": { "HP": 5, "Speed": 3, "Skins": [0, 3] })", "BotConfig.Bad.Skins"},
        {R"("Bad": { "HP": 5, "Speed": 3, "Reward": [2, 1] })", "BotConfig.Bad.Reward"},
        {R"("Bad": { "HP": 5, "Speed": 3, "EnemyType": "Fire", "Equipment": "Vest" })", "BotConfig.Bad.Equipment"},
        {R"("Bad": { "HP": 5, "Speed": 3, "EnemyType": "Fire" })", "BotConfig.Bad.Equipment"},
        {R"("Bad": { "Type": "Friendly", "HP": 5, "Equipment": "Helmet" })", "BotConfig.Bad.Equipment"},
        {R"("Bad": { "Type": "Ghost", "HP": 5, "Speed": 3 })", "BotConfig.Bad.Type"},
        {R"("Bad": { "HP": 5, "Speed": 3, "Colour": 1 })", "BotConfig.Bad"},
    };
    for (const Case& c : cases) {
        const auto errors = Load(WithBots(c.bots));
        EXPECT_TRUE(Names(errors, "bots.json")) << c.bots;
        EXPECT_TRUE(Names(errors, c.field)) << c.bots << " should name " << c.field;
    }
}

// The vest is a good record but a body piece, so the fault lies with the outfit that puts it on
// the head. Broken and Missing are faulty themselves and are also used by outfits, and their own
// faults must still be reported. All three are expected from one build, which therefore cannot
// stop at the first fault.
TEST_F(BotRecordsTest, AnOutfitSlotHoldsOnlyItsOwnKindOfPiece) {
    const auto wrong = Load(R"({
      "ArmorConfig": { "Vest": { "Slot": "Body", "HP": 20, "ArmorTemplate": "Armor/Vest" },
                       "Broken": { "Slot": "Head", "HP": 0, "ArmorTemplate": "Armor/Helmet" },
                       "Missing": { "Slot": "Head", "HP": 5, "ArmorTemplate": "Armor/NoSuchPiece" } },
      "EquipmentConfig": { "VestOnHead": { "Head": "Vest" }, "UsesBroken": { "Head": "Broken" },
                           "UsesMissing": { "Head": "Missing" } } })");
    EXPECT_TRUE(Names(wrong, "EquipmentConfig.VestOnHead.Head"));
    EXPECT_TRUE(Names(wrong, "ArmorConfig.Broken.HP"));
    EXPECT_TRUE(Names(wrong, "ArmorConfig.Missing.ArmorTemplate"));
}

TEST_F(BotRecordsTest, TheGamesOwnBotRecordsPassTheirChecks) {
    registry = std::make_unique<Flow::RecordRegistry>();
    RegisterBotRecords(*registry);
    // All three files go into one registry before Build, because outfits refer to armour and bots
    // to outfits across the files.
    for (const char* file : {"armor.json", "equipment.json", "bots.json"}) {
        const auto text = Engine::Resources::LoadText(std::string("records/") + file);
        // Ends the test on a file that cannot be read, before its text is dereferenced.
        ASSERT_TRUE(text) << file;
        registry->AddDocument(*text, file);
    }
    // An expectation and not an assertion, so that after a failed build the loop below still runs
    // and lists every fault as its own failure.
    EXPECT_TRUE(registry->Build());
    for (const std::string& e : registry->Errors()) ADD_FAILURE() << e;
    EXPECT_EQ(registry->Get<BotConfig>("Burning")->EnemyType, EnemyType::Fire);
}

}  // namespace
}  // namespace Rooftop::Combat::Testing
