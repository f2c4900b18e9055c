/*
 * Turns authored armour records into shared objects and refuses the ones a bot could not wear. An
 * outfit's FromJson resolves each slot through ReadPiece, which follows the reference to a single
 * piece and compares that piece's own slot with the one asked for. Problems are reported on the
 * field that caused them, and both readers still return an object afterwards, so one pass can
 * report several mistakes.
 */
#include "game/combat/bots/ArmorConfig.h"

#include "engine/content/AssetJson.h"
#include "game/base/records/RecordFields.h"
#include "game/base/records/RecordRegistry.h"
#include "game/combat/bots/ArmorController.h"
#include "game/combat/templates/TemplateField.h"

namespace Rooftop::Combat {

namespace {

const char* SlotName(EquipmentSlot slot) {
    switch (slot) {
        case EquipmentSlot::Head:
            return "Head";
        case EquipmentSlot::Glasses:
            return "Glasses";
        case EquipmentSlot::Body:
            return "Body";
    }
    // Reached just for a value outside the enum; without it the function would end with no return
    // value.
    return "?";
}

// The piece named by `fields[key]`, which must be worn in `slot`: another kind is reported and
// the slot left empty (a vest never sits on the head).
std::shared_ptr<ArmorConfig> ReadPiece(const Engine::JsonField& fields, const char* key, EquipmentSlot slot,
                                       Flow::RecordReader& reader) {
    Engine::JsonField field = fields[key];
    std::shared_ptr<ArmorConfig> piece = reader.Reference<ArmorConfig>(field, false);
    if (piece && piece->Slot != slot) {
        // The message names both slots. A vest under "Head" reads: expected an armour record of
        // slot "Head", not "Body".
        field.Fail(std::string("expected an armour record of slot \"") + SlotName(slot) + "\", not \"" +
                   SlotName(piece->Slot) + "\"");
        return nullptr;
    }
    return piece;
}

}  // namespace

std::shared_ptr<ArmorConfig> ArmorConfig::FromJson(const Engine::JsonField& fields, Flow::RecordReader&) {
    fields.ExpectOnly({"Slot", "HP", "Destroyable", "ArmorTemplate"});
    auto armor = std::make_shared<ArmorConfig>();
    armor->Slot = Flow::ReadEnum<EquipmentSlot>(
        fields["Slot"],
        {{"Head", EquipmentSlot::Head}, {"Glasses", EquipmentSlot::Glasses}, {"Body", EquipmentSlot::Body}},
        EquipmentSlot::Head);
    armor->HP = Flow::NonNegativeInt(fields, "HP", 0);
    armor->Destroyable = fields.Bool("Destroyable", true);
    armor->TemplatePath = fields.String("ArmorTemplate", "");
    armor->ArmorTemplate = ReadTemplate(fields, "ArmorTemplate", true);
    // With no template at all this check is skipped, so the missing ArmorController is reported
    // just for a template that was found.
    if (Engine::GameObject* piece = armor->ArmorTemplate.Get(); piece && !piece->GetComponent<ArmorController>()) {
        fields["ArmorTemplate"].Fail("expected a template carrying an ArmorController");
    }
    // A breakable piece with 0 hit points would count as broken on its first hit, whatever the
    // damage. An indestructible one may keep 0.
    if (armor->Destroyable && armor->HP <= 0)
        fields["HP"].Fail("expected positive hit points for a piece that can break");
    return armor;
}

// Returns a reference to the member itself, so it holds no longer than this outfit does. Body
// leaves the switch by break and shares the final return, which gives every path a result.
const std::shared_ptr<ArmorConfig>& EquipmentConfig::InSlot(EquipmentSlot slot) const {
    switch (slot) {
        case EquipmentSlot::Head:
            return Head;
        case EquipmentSlot::Glasses:
            return Glasses;
        case EquipmentSlot::Body:
            break;
    }
    return Body;
}

std::shared_ptr<EquipmentConfig> EquipmentConfig::FromJson(const Engine::JsonField& fields,
                                                           Flow::RecordReader& reader) {
    fields.ExpectOnly({"Head", "Body", "Glasses"});
    auto equipment = std::make_shared<EquipmentConfig>();
    equipment->Head = ReadPiece(fields, "Head", EquipmentSlot::Head, reader);
    equipment->Body = ReadPiece(fields, "Body", EquipmentSlot::Body, reader);
    equipment->Glasses = ReadPiece(fields, "Glasses", EquipmentSlot::Glasses, reader);
    // Complains just when none of the three keys is written. A key that is present but gave no
    // piece, such as a vest refused for the head, does not add this second message.
    if (!equipment->Head && !equipment->Body && !equipment->Glasses && fields.isObject() && !fields["Head"].exists() &&
        !fields["Body"].exists() && !fields["Glasses"].exists()) {
        fields.Fail("expected at least one of \"Head\", \"Body\", \"Glasses\"");
    }
    return equipment;
}

}  // namespace Rooftop::Combat
