// Builds a level file into its scene object (the layout is described in LevelDocument.h).

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/timeline/PlayableDirector.h"
#include "game/flow/city/CityDressing.h"
#include "game/flow/city/CityLook.h"
#include "game/flow/levels/LevelController.h"
#include "game/flow/levels/LevelDocument.h"
#include "game/flow/levels/PointManager.h"

namespace Rooftop::Flow {
namespace {

// A warm pale roof over walls with windows: the roof, where everything happens, is the brightest
// surface of the level and the figures on it stand out dark against it.
const Engine::Color kRoofColour{0.50f, 0.47f, 0.42f};

Engine::Quaternion Yaw(float degrees) {
    return Engine::Math::Euler(0.0f, degrees, 0.0f);
}

constexpr float kRoofThickness = 0.5f;  // world units of the roof slab under the roof's top

// The building: a lit box with solid walls, and on top of it the roof, a slab whose collider on
// the roof layer is what the level measures, aims at and bakes the navigation mesh from.
void BuildBuilding(const LevelBuilding& building, int index, Engine::Transform* parent) {
    const std::string name = "Building " + std::to_string(index + 1);
    Engine::GameObject* box = Engine::GameObject::Create(name, parent);
    box->transform()->SetLocalPosition(building.Position + Engine::Vector3(0.0f, building.Size.y * 0.5f, 0.0f));
    box->transform()->SetLocalScale(building.Size);
    box->AddComponent<Engine::BoxCollider>();
    // The walls are drawn up to the roof slab only (in the box's unit space), so no face of theirs
    // lies in the roof's plane to flicker against it.
    const float slab = building.Size.y > 0.0f ? kRoofThickness / building.Size.y : 0.0f;
    Engine::GameObject* walls = Engine::GameObject::Create(name + " Walls", box->transform());
    walls->transform()->SetLocalPosition({0.0f, -0.5f * slab, 0.0f});
    walls->transform()->SetLocalScale({1.0f, 1.0f - slab, 1.0f});
    walls->AddComponent<Engine::MeshRenderer>()->Set(Engine::PrimitiveType::Box, FacadeMaterial(index));
    Engine::GameObject* roof = Engine::GameObject::Create(name + " Roof", parent);
    roof->transform()->SetLocalPosition(building.Position +
                                        Engine::Vector3(0.0f, building.Size.y - kRoofThickness * 0.5f, 0.0f));
    roof->transform()->SetLocalScale({building.Size.x, kRoofThickness, building.Size.z});
    roof->SetLayer(LevelController::RoofLayer);
    roof->AddComponent<Engine::BoxCollider>();
    roof->AddComponent<Engine::MeshRenderer>()->Set(Engine::PrimitiveType::Box,
                                                    Engine::Material::Create("Rooftop/Lit", kRoofColour));
}

void BuildPoints(const std::vector<LevelPoint>& points, const std::string& tag, Engine::Transform* stop) {
    Engine::GameObject* group = Engine::GameObject::Create(tag + " Points", stop);
    group->SetTag(tag);
    auto* manager = group->AddComponent<PointManager>();
    for (std::size_t i = 0; i < points.size(); ++i) {
        Engine::GameObject* go =
            Engine::GameObject::Create(tag + " Point " + std::to_string(i + 1), group->transform());
        go->transform()->SetLocalPositionAndRotation(points[i].Position, Yaw(points[i].Yaw));
        auto* point = go->AddComponent<PointController>();
        point->Type = points[i].Type;
        manager->AddPoint(point);
    }
}

void BuildProps(const std::vector<LevelProp>& props, const LevelPropBuilders::Builder& builder, const char* name,
                Engine::Transform* stop) {
    for (const LevelProp& prop : props) {
        Engine::GameObject* go = builder ? builder(prop, stop) : Engine::GameObject::Create(name, stop);
        if (go) go->transform()->SetLocalPositionAndRotation(prop.Position, Yaw(prop.Yaw));
    }
}

}  // namespace

Engine::GameObject* BuildLevelObject(const LevelDocument& document, const std::string& name, Engine::Transform* parent,
                                     const LevelPropBuilders* props) {
    Engine::GameObject* root = Engine::GameObject::Create(name, parent);
    const LevelPropBuilders none;
    if (!props) props = &none;
    std::vector<Engine::Ref<Engine::Transform>> stops;
    for (std::size_t i = 0; i < document.Buildings.size(); ++i) {
        const LevelBuilding& building = document.Buildings[i];
        BuildBuilding(building, static_cast<int>(i), root->transform());
        Engine::GameObject* stop = Engine::GameObject::Create("Stop " + std::to_string(i + 1), root->transform());
        BuildPoints(building.Friendly, PointManager::FriendlyTag, stop->transform());
        BuildPoints(building.Zombie, PointManager::ZombieTag, stop->transform());
        BuildProps(building.Barrels, props->Barrel, "Barrel", stop->transform());
        BuildProps(building.Crates, props->Crate, "Crate", stop->transform());
        stops.emplace_back(stop->transform());
    }
    DressLevel(document, root->transform());
    // The flight placeholder: holds the level's flight for the timeline to take over; never plays.
    Engine::GameObject* flight = Engine::GameObject::Create("Flight", root->transform());
    auto* director = flight->AddComponent<Engine::PlayableDirector>();
    director->playOnAwake = false;
    director->timeUpdateMode = Engine::DirectorUpdateMode::Manual;
    director->SetPlayableAsset(document.Flight);
    // Last, so that its set-up finds every part of the level.
    auto* controller = root->AddComponent<LevelController>();
    controller->SpawnPointsOrder = std::move(stops);
    return root;
}

}  // namespace Rooftop::Flow
