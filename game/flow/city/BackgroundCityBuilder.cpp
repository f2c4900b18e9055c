#include "game/flow/city/BackgroundCityBuilder.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/flow/city/BackgroundCityManager.h"
#include "game/flow/city/CityLook.h"

namespace Rooftop::Flow {

using namespace Engine;

namespace {

struct Kind {
    const char* name;
    Vector3 size;  // world units
    int facade;    // FacadeMaterial variant; the haze lightens them with distance
    float lit;     // share of windows lit: a few, so the skyline reads as lived in
};

const Kind kKinds[] = {
    {"Background tower", {10.0f, 40.0f, 10.0f}, 3, 0.12f},
    {"Background block", {18.0f, 24.0f, 12.0f}, 0, 0.08f},
    {"Background spire", {7.0f, 55.0f, 7.0f}, 2, 0.15f},
};

}  // namespace

std::vector<GameObject*> MakeBackgroundBuildingTemplates() {
    std::vector<GameObject*> templates;
    for (const Kind& kind : kKinds) {
        GameObject* root = Scene::Current().CreateTemplate(kind.name);
        root->SetLayer(BackgroundLayer);
        // The box stands on the root's position: the root marks the foot of the building.
        GameObject* body = GameObject::Create("Body", root->transform());
        body->SetLayer(BackgroundLayer);
        body->transform()->SetLocalPosition({0.0f, kind.size.y * 0.5f, 0.0f});
        body->transform()->SetLocalScale(kind.size);
        body->AddComponent<MeshRenderer>()->Set(PrimitiveType::Box, FacadeMaterial(kind.facade, kind.lit));
        auto* trigger = root->AddComponent<BoxCollider>();
        trigger->SetSize(kind.size);
        trigger->SetCenter({0.0f, kind.size.y * 0.5f, 0.0f});
        trigger->SetIsTrigger(true);
        root->AddComponent<BackgroundCityController>();
        templates.push_back(root);
    }
    return templates;
}

BackgroundCityManager* BuildBackgroundCity(Transform* parent, Vector3 startPoint) {
    GameObject* go = GameObject::Create("Background city", parent);
    go->SetActive(false);  // the manager makes its buildings once its fields are set
    GameObject* start = GameObject::Create("City start point", go->transform());
    start->transform()->SetPosition(startPoint);
    auto* manager = go->AddComponent<BackgroundCityManager>();
    for (GameObject* t : MakeBackgroundBuildingTemplates()) manager->BuildingTemplates.emplace_back(t);
    manager->StartPoint = start->transform();
    // 6 units a second: hundreds of units out, the skyline drifts by a degree a second, which
    // reads as flying past rather than standing still.
    manager->Speed = 60.0f;
    go->SetActive(true);
    return manager;
}

}  // namespace Rooftop::Flow
