// Reading of a level file (the format is described in LevelDocument.h).

#include "engine/content/AssetJson.h"
#include "engine/timeline/TimelineAsset.h"
#include "game/base/records/RecordFields.h"
#include "game/flow/levels/LevelDocument.h"

namespace Rooftop::Flow {
namespace {

// `typed` picks both the permitted fields and the source of the type: a survivor's point gets
// `fallbackType` without "type" being looked at, while a zombie's point may name Enemy or
// Enemy_Climb and nothing else.
LevelPoint ReadPoint(const Engine::JsonField& field, PointType fallbackType, bool typed) {
    if (typed)
        field.ExpectOnly({"position", "yaw", "type"});
    else
        field.ExpectOnly({"position", "yaw"});
    LevelPoint point;
    // Reading goes on after Fail, so one pass over the file can report several faults.
    if (!field["position"].exists()) field["position"].Fail("expected [x, y, z]");
    point.Position = field["position"].AsVector3();
    point.Yaw = field.Number("yaw", 0.0f);
    point.Type = typed ? ReadEnum(field["type"], {{"Enemy", PointType::Enemy}, {"Enemy_Climb", PointType::Enemy_Climb}},
                                  fallbackType)
                       : fallbackType;
    return point;
}

// The record id is kept as plain text; CheckPropRecords in LevelRules.cpp later looks it up in the
// registry.
LevelProp ReadProp(const Engine::JsonField& field) {
    field.ExpectOnly({"position", "yaw", "record"});
    LevelProp prop;
    if (!field["position"].exists()) field["position"].Fail("expected [x, y, z]");
    prop.Position = field["position"].AsVector3();
    prop.Yaw = field.Number("yaw", 0.0f);
    prop.Record = field.RequiredString("record");
    return prop;
}

}  // namespace

std::shared_ptr<LevelDocument> LevelDocument::FromJson(const Engine::JsonField& root, const std::string& file) {
    // The error list may already hold entries from earlier reading, so success is judged by
    // growth: 2 before and 2 after gives a document, 2 before and 3 after gives null.
    const int before = root.errors().count();
    root.ExpectOnly({"buildings", "flight"});
    auto document = std::make_shared<LevelDocument>();
    document->File = file;
    Engine::JsonField buildings = root.RequiredArray("buildings");
    // The isArray test keeps a field of the wrong kind from getting this message as well.
    if (buildings.isArray() && buildings.size() == 0) buildings.Fail("expected at least one building");
    for (std::size_t i = 0; i < buildings.size(); ++i) {
        Engine::JsonField b = buildings.At(i);
        b.ExpectOnly({"position", "size", "friendly", "zombie", "barrels", "crates"});
        LevelBuilding building;
        building.Position = b["position"].AsVector3();
        if (!b["size"].exists()) b["size"].Fail("expected [width, height, depth]");
        // The default size goes in as the fallback, so an absent size, already reported above,
        // does not also fail the check below.
        building.Size = b["size"].AsVector3(building.Size);
        // Negating the whole condition also refuses NaN, which `<= 0` tests would let through. A
        // size of [14, 0, 14] is reported.
        if (!(building.Size.x > 0.0f && building.Size.y > 0.0f && building.Size.z > 0.0f)) {
            b["size"].Fail("expected a width, height and depth above 0");
        }
        // The four lists may be absent here; CheckLevel later demands at least one friendly and
        // one zombie point per building.
        Engine::JsonField friendly = b.OptionalArray("friendly");
        for (std::size_t k = 0; k < friendly.size(); ++k) {
            building.Friendly.push_back(ReadPoint(friendly.At(k), PointType::Friendly, false));
        }
        Engine::JsonField zombie = b.OptionalArray("zombie");
        for (std::size_t k = 0; k < zombie.size(); ++k) {
            building.Zombie.push_back(ReadPoint(zombie.At(k), PointType::Enemy, true));
        }
        Engine::JsonField barrels = b.OptionalArray("barrels");
        for (std::size_t k = 0; k < barrels.size(); ++k) building.Barrels.push_back(ReadProp(barrels.At(k)));
        Engine::JsonField crates = b.OptionalArray("crates");
        for (std::size_t k = 0; k < crates.size(); ++k) building.Crates.push_back(ReadProp(crates.At(k)));
        document->Buildings.push_back(std::move(building));
    }
    Engine::JsonField flight = root["flight"];
    if (!flight.exists()) {
        flight.Fail("expected the level's flight (a timeline object)");
    } else {
        document->Flight = Engine::TimelineAsset::FromJson(flight, Engine::AssetSource::File(file));
    }
    // One fault anywhere in the file drops the whole document, so callers never receive a
    // half-read level.
    if (root.errors().count() != before) return nullptr;
    return document;
}

}  // namespace Rooftop::Flow
