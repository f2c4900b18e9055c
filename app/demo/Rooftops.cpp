#include "app/demo/Rooftops.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/demo/Blocks.h"
#include "app/demo/DemoLayers.h"
#include "app/demo/DemoPalette.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace Rooftop::Demo {

using namespace Engine;

namespace {

// Roof tops at multiples of the navigation voxel height (0.1) come out exact in the bake.
const Roof kRoofs[] = {
    {{-3.5f, 10.0f, -5.0f}, {5.0f, 6.0f}},
    {{3.5f, 11.0f, -4.0f}, {5.0f, 6.0f}},
    {{3.5f, 10.5f, 6.0f}, {5.0f, 6.0f}},
    {{-3.5f, 11.5f, 5.0f}, {5.0f, 6.0f}},
};

struct Ramp {
    Vector3 from, to;  // points on the edges of two roofs' top faces
    float width;       // world units
};
// A ring: each roof is joined to the next, the last to the first (slopes up to 27 degrees).
const Ramp kRamps[] = {
    {{-1.0f, 10.0f, -4.5f}, {1.0f, 11.0f, -4.5f}, 2.0f},
    {{3.5f, 11.0f, -1.0f}, {3.5f, 10.5f, 3.0f}, 2.0f},
    {{1.0f, 10.5f, 5.5f}, {-1.0f, 11.5f, 5.5f}, 2.0f},
    {{-3.5f, 11.5f, 2.0f}, {-3.5f, 10.0f, -2.0f}, 2.0f},
};
constexpr float kRampThickness = 0.3f;  // world units
// The low end runs on into the lower building, out of sight; the high end only just reaches
// into the upper one, so its top stands a few hundredths above that roof.
constexpr float kRampIntoLower = 0.4f, kRampIntoUpper = 0.1f;

GameObject* Solid(GameObject* block, int layer) {
    block->SetLayer(layer);
    block->AddComponent<BoxCollider>();
    return block;
}

void BuildRamp(const Ramp& ramp, int index) {
    const bool rising = ramp.to.y >= ramp.from.y;
    const Vector3 direction = glm::normalize(ramp.to - ramp.from);
    const Vector3 start = ramp.from - direction * (rising ? kRampIntoLower : kRampIntoUpper);
    const Vector3 end = ramp.to + direction * (rising ? kRampIntoUpper : kRampIntoLower);
    const Quaternion rotation = Math::LookRotation(direction);
    // The box's top face runs through both edge points.
    const Vector3 centre = (start + end) * 0.5f - rotation * Vector3(0.0f, kRampThickness * 0.5f, 0.0f);
    Solid(MakeBlock("Ramp " + std::to_string(index + 1), centre, rotation,
                    {ramp.width, kRampThickness, glm::distance(start, end)}, Palette::kBridge),
          kRoofLayer);
}

// What falls off the roofs lands here; the crowd never walks on it. Its top is the ground (y = 0).
// The picture is a finely divided plane: fog is worked out per vertex, and across one huge
// quad the distances in between would come out far too large.
void BuildCatchPlane() {
    constexpr float kSize = 120.0f;  // world units a side
    GameObject* plane = GameObject::Create("Catch plane");
    plane->SetLayer(kCatchPlaneLayer);
    plane->transform()->SetPosition({0.0f, 0.0f, 5.0f});
    auto* ground = plane->AddComponent<BoxCollider>();
    ground->SetSize({kSize, 1.0f, kSize});
    ground->SetCenter({0.0f, -0.5f, 0.0f});
    auto* renderer = plane->AddComponent<MeshRenderer>();
    renderer->SetMesh(Mesh::CreatePlane(kSize, kSize, 30));
    renderer->SetSharedMaterial(Material::Create("Rooftop/Lit", Palette::kGround));
}

}  // namespace

bool Roof::Covers(Vector3 point) const {
    return std::abs(point.x - center.x) <= size.x * 0.5f && std::abs(point.z - center.z) <= size.y * 0.5f;
}

Vector3 Roof::RandomPoint(float inset) const {
    const float halfX = std::max(0.0f, size.x * 0.5f - inset);
    const float halfZ = std::max(0.0f, size.y * 0.5f - inset);
    return {center.x + Random::Range(-halfX, halfX), center.y, center.z + Random::Range(-halfZ, halfZ)};
}

int Rooftops::RoofUnder(Vector3 point) const {
    for (std::size_t i = 0; i < roofs.size(); ++i) {
        if (roofs[i].Covers(point)) return static_cast<int>(i);
    }
    return -1;
}

float Rooftops::lowestTop() const {
    float lowest = roofs.empty() ? 0.0f : roofs.front().center.y;
    for (const Roof& roof : roofs) lowest = std::min(lowest, roof.center.y);
    return lowest;
}

float Rooftops::highestTop() const {
    float highest = roofs.empty() ? 0.0f : roofs.front().center.y;
    for (const Roof& roof : roofs) highest = std::max(highest, roof.center.y);
    return highest;
}

std::shared_ptr<const Rooftops> BuildRooftops() {
    auto rooftops = std::make_shared<Rooftops>();
    const Quaternion upright{1.0f, 0.0f, 0.0f, 0.0f};
    for (std::size_t i = 0; i < std::size(kRoofs); ++i) {
        const Roof& roof = kRoofs[i];
        // Each building stands on the ground (y = 0) and reaches up to its roof.
        Solid(MakeBlock("Building " + std::to_string(i + 1), {roof.center.x, roof.center.y * 0.5f, roof.center.z},
                        upright, {roof.size.x, roof.center.y, roof.size.y},
                        Palette::kRoofs[i % std::size(Palette::kRoofs)]),
              kRoofLayer);
        rooftops->roofs.push_back(roof);
    }
    for (std::size_t i = 0; i < std::size(kRamps); ++i) BuildRamp(kRamps[i], static_cast<int>(i));
    BuildCatchPlane();
    return rooftops;
}

}  // namespace Rooftop::Demo
