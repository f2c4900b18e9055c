/*
 * Creates the background buildings from pools, scatters them once and slides them along x while
 * updating is on. InitObjects and UpdateObjects each run to completion once, guarded by _isInit
 * and _isUpdated, so the public calls may come in any order and repeat. Buildings are made
 * inactive, and placing them is what activates them. Update then moves whatever is in _buildings,
 * but only while _isUpdating is set.
 */
#include "game/flow/city/BackgroundCityManager.h"

#include <string>

#include "common/core/GamePoolManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/base/EventManager.h"
#include "game/flow/levels/LevelManager.h"

namespace Rooftop::Flow {

using Engine::Random;
using Engine::Vector3;

// Leaves out the pools, the buildings and the three state flags, so a clone starts uninitialised.
// A new authored field must be added here too, or clones fall back to its default.
BackgroundCityManager::BackgroundCityManager(const BackgroundCityManager& other)
    : Engine::Behaviour(other),
      BuildingTemplates(other.BuildingTemplates),
      Speed(other.Speed),
      BuildingsCount(other.BuildingsCount),
      HorizontalRange(other.HorizontalRange),
      VerticalRange(other.VerticalRange),
      DepthRange(other.DepthRange),
      DepthVerticalIncrease(other.DepthVerticalIncrease),
      StartPoint(other.StartPoint) {}

void BackgroundCityManager::Awake() {
    InitObjects();
}

void BackgroundCityManager::OnEnable() {
    // Since _isUpdated is never cleared, a level change scatters the city only if that has not
    // happened yet.
    EventManager::StartListening(LevelManager::Level_Changed_Event, this, &BackgroundCityManager::GenerateObjects);
}

void BackgroundCityManager::OnDisable() {
    EventManager::StopListening(LevelManager::Level_Changed_Event, this, &BackgroundCityManager::GenerateObjects);
}

void BackgroundCityManager::InitObjects() {
    if (_isInit) return;
    _pools.clear();
    // Whole-number division: 12 buildings over 3 templates allocate 4 each, and 12 over 5 allocate
    // 2 each. The empty test avoids dividing by zero.
    const int perTemplate = BuildingTemplates.empty() ? 0 : BuildingsCount / static_cast<int>(BuildingTemplates.size());
    for (const auto& templateObject : BuildingTemplates) {
        Quillon::Common::Pool* pool = Quillon::Common::GamePoolManager::GetPool(templateObject.Get());
        if (!pool) continue;
        pool->Allocate(perTemplate);
        if (Engine::GameObject* sample = pool->Spawn()) {
            if (auto* controller = sample->GetComponent<BackgroundCityController>()) controller->Init(pool);
            pool->Unspawn(sample);
        }
        _pools.push_back(pool);
    }
    // Returns with _isInit still false, so a later call tries again once templates have been
    // added.
    if (_pools.empty()) {
        Engine::Debug::LogWarning("BackgroundCityManager: the list of building templates is empty");
        return;
    }
    _buildings.clear();
    for (int i = 0; i < BuildingsCount; ++i) {
        // The pool is drawn at random for each building, so one template may be asked for more
        // than its perTemplate share.
        Quillon::Common::Pool* pool =
            _pools[static_cast<std::size_t>(Random::Range(0, static_cast<int>(_pools.size())))];
        Engine::GameObject* building = pool->Spawn();
        if (!building) continue;
        building->SetName(building->name() + "_" + std::to_string(i));
        // Stays inactive until UpdateObjects has given it a position, so it doesn't appear at the
        // spawn point.
        building->SetActive(false);
        auto* controller = building->GetComponent<BackgroundCityController>();
        if (!controller) continue;
        // Every building knows its pool and bounds, not only the first made of each template.
        controller->Init(pool);
        _buildings.emplace_back(controller);
    }
    _isInit = true;
}

void BackgroundCityManager::UpdateObjects() {
    if (_isUpdated) return;
    _isUpdated = true;
    const Vector3 origin = StartPoint ? StartPoint->position() : transform()->position();
    const int count = static_cast<int>(_buildings.size());
    // The last two buildings stay in reserve, unplaced and hidden.
    for (int i = 0; i + 1 < count - 1 && i < BuildingsCount; ++i) {
        // With 12 buildings the loop condition i + 1 < 11 lets i run from 0 to 9, leaving 10 and
        // 11 unplaced.
        BackgroundCityController* building = _buildings[static_cast<std::size_t>(i)].Get();
        if (!building) continue;
        const float depth = Random::Range(DepthRange.x, DepthRange.y);
        // Farther buildings are raised more: with depths 40 to 120 and an increase of 10, a depth
        // of 80 is halfway and adds 5 units.
        const float lift = Engine::Math::InverseLerp(DepthRange.x, DepthRange.y, depth) * DepthVerticalIncrease;
        building->UpdatePosition(origin + Vector3(Random::Range(HorizontalRange.x, HorizontalRange.y),
                                                  Random::Range(VerticalRange.x, VerticalRange.y) + lift, depth));
        building->gameObject()->SetActive(true);
    }
}

void BackgroundCityManager::GenerateObjects() {
    InitObjects();
    if (_isInit) UpdateObjects();
}

void BackgroundCityManager::StartBackgroundFlyAnim() {
    GenerateObjects();
    _isUpdating = true;
}

void BackgroundCityManager::StopBackgroundFlyAnim() {
    _isUpdating = false;
}

// Unlike StartBackgroundFlyAnim, this makes the buildings but doesn't scatter them, so unplaced
// ones stay inactive.
void BackgroundCityManager::StartUpdatingBackground() {
    InitObjects();
    _isUpdating = true;
}

void BackgroundCityManager::StopUpdatingBackground() {
    _isUpdating = false;
}

void BackgroundCityManager::Update() {
    if (!_isUpdating) return;
    // Scales the fixed 0.1 offset below. At Speed 60 and a frame of 1/60 second, step is 1 and the
    // building moves 0.1 units, which is 6 units a second.
    const float step = Speed * Engine::Time::deltaTime();
    for (const auto& ref : _buildings) {
        BackgroundCityController* building = ref.Get();
        if (!building) continue;
        const Vector3 position = building->transform()->position();
        const Vector3 target = position - Vector3(0.1f, 0.0f, 0.0f);
        // Tests the full 0.1 offset, not the scaled move, so a building wraps when it is within
        // 0.1 units of the edge.
        if (target.x < HorizontalRange.x) {
            building->UpdatePosition({HorizontalRange.y, Random::Range(VerticalRange.x, VerticalRange.y),
                                      Random::Range(DepthRange.x, DepthRange.y)});
            // Switches only the renderer back on; an object that is still inactive stays inactive.
            building->ToggleActive(true);
        } else {
            building->UpdatePosition(position + (target - position) * step);
        }
    }
}

// Covers the authored fields that refer to scene objects; a new one of that kind belongs here as
// well as in the copy constructor.
void BackgroundCityManager::RemapReferences(const Engine::CloneMap& map) {
    map.Remap(BuildingTemplates);
    map.Remap(StartPoint);
}

}  // namespace Rooftop::Flow
