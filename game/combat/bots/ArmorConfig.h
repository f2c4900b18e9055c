#pragma once
// The authored armour records: one piece (`ArmorConfig`: slot, hit points, whether it can break,
// its template) and the outfit a bot wears (`EquipmentConfig`: a piece per slot or none).
// Record files:
//   "ArmorConfig":     { "Helmet": { "Slot": "Head", "HP": 30, "ArmorTemplate": "Armor/Helmet" } }
//   "EquipmentConfig": { "HelmetOnly": { "Head": "Helmet" } }
// "ArmorTemplate" names a template by resource path (the armour templates are registered by
// RegisterBotTemplates before the records are read).

#include <memory>
#include <string>

#include "engine/core/GameObject.h"

namespace Engine {
class JsonField;
}
namespace Rooftop::Flow {
class RecordReader;
}

namespace Rooftop::Combat {

enum class EquipmentSlot : int { Head = 0, Glasses = 1, Body = 2 };

struct ArmorConfig {
    static constexpr const char* RecordType = "ArmorConfig";

    EquipmentSlot Slot = EquipmentSlot::Head;
    int HP = 0;                                     // hit points of the piece
    bool Destroyable = true;                        // takes damage and can break; when clear the piece is never damaged
    Engine::Ref<Engine::GameObject> ArmorTemplate;  // carries an ArmorController; loose parts are rigid bodies
    std::string TemplatePath;                       // the resource path it was found under

    // HP must not be negative; the template must exist and carry an ArmorController.
    static std::shared_ptr<ArmorConfig> FromJson(const Engine::JsonField& fields, Flow::RecordReader& reader);
};

struct EquipmentConfig {
    static constexpr const char* RecordType = "EquipmentConfig";

    std::shared_ptr<ArmorConfig> Head;
    std::shared_ptr<ArmorConfig> Body;
    std::shared_ptr<ArmorConfig> Glasses;

    // The piece of a slot (none when the slot is empty).
    const std::shared_ptr<ArmorConfig>& InSlot(EquipmentSlot slot) const;
    // Each slot must hold a record of its own kind (a vest in the head slot is refused, naming the field).
    static std::shared_ptr<EquipmentConfig> FromJson(const Engine::JsonField& fields, Flow::RecordReader& reader);
};

}  // namespace Rooftop::Combat
