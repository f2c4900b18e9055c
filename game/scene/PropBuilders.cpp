/*
 * Builds a level's barrels and crates through one shared template function. BuildBarrel and
 * BuildCrate each choose a controller, a record type and a template path, and BuildProp does the
 * work. CombatPropBuilders hands both out as function pointers, so level code can place props
 * without naming the combat types.
 */
#include "game/scene/PropBuilders.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/base/records/RecordRegistry.h"
#include "game/combat/explosives/CrateController.h"
#include "game/combat/explosives/ExplosiveConfig.h"
#include "game/combat/explosives/ExplosiveController.h"
#include "game/combat/templates/CombatTemplates.h"
#include "game/flow/levels/LevelDocument.h"
#include "game/flow/records/GameContent.h"

namespace Rooftop::Combat {

namespace {
template <class Controller, class Record>
Engine::GameObject* BuildProp(const Flow::LevelProp& prop, Engine::Transform* parent, const std::string& templatePath) {
    // Registration comes before the load further down, which asks for a template by its path.
    RegisterCombatTemplates();
    std::shared_ptr<Record> record = Flow::GameRecords().Get<Record>(prop.Record);
    // The record is looked up before anything is instantiated, so a wrong id leaves no half-built
    // object in the scene.
    if (!record) {
        Engine::Debug::LogError(std::string("Level prop: no ") + Record::RecordType + " \"" + prop.Record + "\"");
        return nullptr;
    }
    Engine::GameObject* go = Engine::Scene::Current().Instantiate(Engine::Resources::Load(templatePath), parent);
    go->SetName(prop.Record);
    go->transform()->SetLocalPositionAndRotation(prop.Position, Engine::Math::Euler(0.0f, prop.Yaw, 0.0f));
    // The controller must hold its record and pose before SetActive, because activation is when it
    // starts to use them.
    go->GetComponent<Controller>()->Config = std::move(record);
    go->SetActive(true);
    return go;
}
}  // namespace

Engine::GameObject* BuildBarrel(const Flow::LevelProp& prop, Engine::Transform* parent) {
    return BuildProp<ExplosiveController, ExplosiveConfig>(prop, parent, CombatTemplatePaths::Barrel);
}

Engine::GameObject* BuildCrate(const Flow::LevelProp& prop, Engine::Transform* parent) {
    return BuildProp<CrateController, CrateConfig>(prop, parent, CombatTemplatePaths::Crate);
}

Flow::LevelPropBuilders CombatPropBuilders() {
    Flow::LevelPropBuilders builders;
    builders.Barrel = &BuildBarrel;
    builders.Crate = &BuildCrate;
    return builders;
}

}  // namespace Rooftop::Combat
