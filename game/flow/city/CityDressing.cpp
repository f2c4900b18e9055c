#include "game/flow/city/CityDressing.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/animation/AnimationClip.h"
#include "engine/content/IntegerConversion.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/timeline/TrackAsset.h"
#include "game/combat/gun/BezierCurve.h"
#include "game/flow/city/CityLook.h"
#include "game/flow/levels/LevelDocument.h"
#include "game/flow/levels/LevelRules.h"
#include "graphics/QualityDependent.h"

namespace Rooftop::Flow {

using namespace Engine;

namespace {

// Street level: dark asphalt, pale pavement blocks; neighbours stay well under the level's roofs
// (so they never stand between the camera and a roof in play) and keep a street's width from them.
constexpr Color kAsphalt{0.26f, 0.27f, 0.30f, 1.0f};
constexpr Color kPavement{0.58f, 0.57f, 0.55f, 1.0f};
constexpr float kGroundSize = 2400.0f;  // world units a side: past the haze's end in every direction
constexpr float kLotPitch = 24.0f;      // world units between neighbouring lots
constexpr float kStreet = 10.0f;        // world units kept clear around a level's building
constexpr float kPavementRim = 2.0f;    // world units of pavement around a building's foot
constexpr float kNeighbourShare = 0.55f;
// The far city (world units): a grid of blocks from low to high corner, none inside the band
// |x| < x, y < z < z where the levels are played.
constexpr Vector2 kFarCityLow{-420.0f, -420.0f}, kFarCityHigh{420.0f, 720.0f};
constexpr float kFarPitch = 55.0f;
constexpr Vector3 kPlayBand{120.0f, -110.0f, 280.0f};  // tallest neighbour, as a share of the level's lowest roof

// Roof dressing: a low parapet on every edge and clutter kept clear of every point a figure or a
// prop stands on and of the way a zombie walks to a survivor.
constexpr float kParapetHeight = 0.35f, kParapetWidth = 0.3f;  // world units
constexpr float kClearance = 2.4f;                             // world units from any point
constexpr float kLaneClearance = 1.6f;                         // world units from a zombie's way
constexpr double kViewStep = 0.5;                              // seconds between the loop's poses looked at
constexpr Color kParapet{0.40f, 0.39f, 0.38f, 1.0f};
constexpr Color kMetal{0.56f, 0.58f, 0.60f, 1.0f};
constexpr Color kDarkMetal{0.22f, 0.23f, 0.25f, 1.0f};
constexpr Color kTankWood{0.52f, 0.38f, 0.26f, 1.0f};
constexpr Color kWarning{0.85f, 0.16f, 0.12f, 1.0f};
constexpr Color kCable{0.08f, 0.08f, 0.09f, 1.0f};

// Placements from a hash: the same level always looks the same, and the game's random source
// (which the simulation reads) is left alone.
class Scatter {
public:
    explicit Scatter(std::uint32_t seed) : _state(seed * 2654435761u + 0x9e3779b9u) {}
    float Next() {  // [0, 1)
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return static_cast<float>(_state >> 8) / 16777216.0f;
    }
    float Range(float low, float high) { return low + (high - low) * Next(); }

private:
    std::uint32_t _state;
};

struct Materials {
    std::shared_ptr<Material> asphalt = Material::Create("Rooftop/Lit", kAsphalt);
    std::shared_ptr<Material> pavement = Material::Create("Rooftop/Lit", kPavement);
    std::shared_ptr<Material> parapet = Material::Create("Rooftop/Lit", kParapet);
    std::shared_ptr<Material> metal = Material::Create("Rooftop/Lit", kMetal);
    std::shared_ptr<Material> darkMetal = Material::Create("Rooftop/Lit", kDarkMetal);
    std::shared_ptr<Material> tank = Material::Create("Rooftop/Lit", kTankWood);
    std::shared_ptr<Material> warning = Material::Create("Rooftop/Lit", kWarning);
};

GameObject* Piece(const std::string& name, Transform* parent, PrimitiveType shape,
                  const std::shared_ptr<Material>& material, Vector3 position, Vector3 scale) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalScale(scale);
    go->AddComponent<MeshRenderer>()->Set(shape, material);
    return go;
}

// A box standing on `foot` (its centre at the bottom).
GameObject* Block(const std::string& name, Transform* parent, const std::shared_ptr<Material>& material, Vector3 foot,
                  Vector3 size) {
    return Piece(name, parent, PrimitiveType::Box, material, foot + Vector3(0.0f, size.y * 0.5f, 0.0f), size);
}

// An upright cylinder standing on `foot` (the unit cylinder is 2 high).
GameObject* Drum(const std::string& name, Transform* parent, const std::shared_ptr<Material>& material, Vector3 foot,
                 float radius, float height) {
    return Piece(name, parent, PrimitiveType::Cylinder, material, foot + Vector3(0.0f, height * 0.5f, 0.0f),
                 {2.0f * radius, height * 0.5f, 2.0f * radius});
}

// ---- street level ----------------------------------------------------------------------------

bool NearLevelBuilding(const LevelDocument& document, Vector2 centre, Vector2 half) {
    for (const LevelBuilding& b : document.Buildings) {
        const Vector2 reach = Vector2(b.Size.x, b.Size.z) * 0.5f + half + Vector2(kStreet);
        if (std::abs(centre.x - b.Position.x) < reach.x && std::abs(centre.y - b.Position.z) < reach.y) return true;
    }
    return false;
}

// A neighbour's roof: its centre on top and its half size (world units).
struct NeighbourRoof {
    Vector3 centre;
    Vector2 half;
};

std::vector<NeighbourRoof> BuildNeighbours(const LevelDocument& document, Transform* parent, const Materials& m) {
    std::vector<NeighbourRoof> roofs;
    if (document.Buildings.empty()) return roofs;
    Vector2 low(1e9f), high(-1e9f);
    float lowestRoof = 1e9f;
    for (const LevelBuilding& b : document.Buildings) {
        low = glm::min(low, Vector2(b.Position.x, b.Position.z) - Vector2(b.Size.x, b.Size.z) * 0.5f);
        high = glm::max(high, Vector2(b.Position.x, b.Position.z) + Vector2(b.Size.x, b.Size.z) * 0.5f);
        lowestRoof = std::min(lowestRoof, b.RoofHeight());
    }
    GameObject* street = GameObject::Create("Street level", parent);
    // A float below 0 cast straight to an unsigned is undefined: through int, it wraps as defined.
    const auto lowBits = static_cast<std::uint32_t>(Engine::SaturatingInteger<std::int32_t>(low.y));
    Scatter scatter(static_cast<std::uint32_t>(document.Buildings.size() * 7919u + lowBits));
    int lot = 0;
    // Three lots out on either side, two behind the first roof and four past the last.
    for (float z = low.y - 2.0f * kLotPitch; z <= high.y + 4.0f * kLotPitch; z += kLotPitch) {
        for (float x = low.x - 3.0f * kLotPitch; x <= high.x + 3.0f * kLotPitch; x += kLotPitch) {
            const Vector2 centre(x + scatter.Range(-3.0f, 3.0f), z + scatter.Range(-3.0f, 3.0f));
            const Vector2 size(scatter.Range(10.0f, 16.0f), scatter.Range(10.0f, 16.0f));
            const float height = lowestRoof * scatter.Range(0.25f, kNeighbourShare);
            const int look = static_cast<int>(scatter.Next() * static_cast<float>(FacadeVariants));
            if (NearLevelBuilding(document, centre, size * 0.5f)) continue;
            const std::string name = "Neighbour " + std::to_string(++lot);
            const Vector3 foot(centre.x, 0.0f, centre.y);
            Block(name + " pavement", street->transform(), m.pavement, foot,
                  {size.x + 2.0f * kPavementRim, 0.2f, size.y + 2.0f * kPavementRim});
            Block(name, street->transform(), FacadeMaterial(look), foot + Vector3(0.0f, 0.2f, 0.0f),
                  {size.x, height, size.y});
            Block(name + " roof", street->transform(), m.parapet, foot + Vector3(0.0f, 0.2f + height, 0.0f),
                  {size.x - 0.4f, 0.25f, size.y - 0.4f});
            roofs.push_back({foot + Vector3(0.0f, 0.45f + height, 0.0f), size * 0.5f});
        }
    }
    for (std::size_t i = 0; i < document.Buildings.size(); ++i) {
        const LevelBuilding& b = document.Buildings[i];
        Block("Pavement " + std::to_string(i + 1), street->transform(), m.pavement, {b.Position.x, 0.0f, b.Position.z},
              {b.Size.x + 2.0f * kPavementRim, 0.2f, b.Size.z + 2.0f * kPavementRim});
    }
    return roofs;
}

// A cable sagging from a far corner of each roof in play down to the nearest neighbour behind
// it: a quadratic curve through a control point below the middle, drawn by a line.
void BuildCables(const LevelDocument& document, const std::vector<NeighbourRoof>& roofs, Transform* parent) {
    for (std::size_t i = 0; i < document.Buildings.size(); ++i) {
        const LevelBuilding& b = document.Buildings[i];
        const NeighbourRoof* nearest = nullptr;
        float best = 1e9f;
        for (const NeighbourRoof& r : roofs) {
            const float d = glm::length(Vector2(r.centre.x - b.Position.x, r.centre.z - b.Position.z));
            if (r.centre.z > b.Position.z + b.Size.z * 0.5f && d < best) best = d, nearest = &r;
        }
        if (!nearest) continue;
        const float side = nearest->centre.x < b.Position.x ? -1.0f : 1.0f;
        const Vector3 from(b.Position.x + side * (b.Size.x * 0.5f - kParapetWidth), b.RoofHeight() + kParapetHeight,
                           b.Position.z + b.Size.z * 0.5f - kParapetWidth);
        const Vector3 to(nearest->centre.x - side * (nearest->half.x - 0.5f), nearest->centre.y,
                         nearest->centre.z - nearest->half.y + 0.5f);
        GameObject* cable = GameObject::Create("Cable " + std::to_string(i + 1), parent);
        Ref<Transform> points[3];
        const Vector3 at[3] = {from, (from + to) * 0.5f - Vector3(0.0f, 0.3f * glm::length(to - from), 0.0f), to};
        for (int k = 0; k < 3; ++k) {
            GameObject* point = GameObject::Create("Cable point", cable->transform());
            point->transform()->SetPosition(at[k]);
            points[k] = point->transform();
        }
        auto* line = cable->AddComponent<LineRenderer>();
        line->startWidth = line->endWidth = 0.06f;
        line->startColor = line->endColor = kCable;
        auto* curve = cable->AddComponent<Combat::BezierCurve>();
        curve->p0 = points[0];
        curve->p1 = points[1];
        curve->p2 = points[2];
        curve->Resolution = 12;
    }
}

// ---- roofs -----------------------------------------------------------------------------------

void BuildParapet(const LevelBuilding& b, Transform* parent, const Materials& m) {
    const float roof = b.RoofHeight();
    const Vector3 c(b.Position.x, roof, b.Position.z);
    const float hx = b.Size.x * 0.5f - kParapetWidth * 0.5f, hz = b.Size.z * 0.5f - kParapetWidth * 0.5f;
    for (float side : {-1.0f, 1.0f}) {
        Block("Parapet", parent, m.parapet, c + Vector3(0.0f, 0.0f, side * hz),
              {b.Size.x, kParapetHeight, kParapetWidth});
        Block("Parapet", parent, m.parapet, c + Vector3(side * hx, 0.0f, 0.0f),
              {kParapetWidth, kParapetHeight, b.Size.z - 2.0f * kParapetWidth});
    }
}

float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float t = glm::dot(ab, ab) > 0.0f ? std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

// Whether a piece of `radius` at `at` (level x, z) keeps clear of the building's points and of
// the way from each zombie point to each survivor.
bool KeepsClear(const LevelBuilding& b, Vector2 at, float radius) {
    auto flat = [](Vector3 v) { return Vector2(v.x, v.z); };
    std::vector<Vector2> points;
    for (const LevelPoint& p : b.Friendly) points.push_back(flat(p.Position));
    for (const LevelPoint& p : b.Zombie) points.push_back(flat(p.Position));
    for (const LevelProp& p : b.Barrels) points.push_back(flat(p.Position));
    for (const LevelProp& p : b.Crates) points.push_back(flat(p.Position));
    for (Vector2 p : points) {
        if (glm::length(p - at) < kClearance + radius) return false;
    }
    for (const LevelPoint& z : b.Zombie) {
        for (const LevelPoint& f : b.Friendly) {
            if (DistanceToSegment(at, flat(z.Position), flat(f.Position)) < kLaneClearance + radius) return false;
        }
    }
    return true;
}

void WaterTank(Transform* parent, Vector3 foot, const Materials& m) {
    GameObject* tank = GameObject::Create("Water tank", parent);
    tank->transform()->SetLocalPosition(foot);
    Transform* t = tank->transform();
    for (Vector2 leg : {Vector2(-0.6f, -0.6f), Vector2(0.6f, -0.6f), Vector2(-0.6f, 0.6f), Vector2(0.6f, 0.6f)}) {
        Block("Leg", t, m.darkMetal, {leg.x, 0.0f, leg.y}, {0.12f, 1.0f, 0.12f});
    }
    Drum("Tank", t, m.tank, {0.0f, 1.0f, 0.0f}, 0.95f, 1.6f);
    Drum("Lid", t, m.darkMetal, {0.0f, 2.6f, 0.0f}, 1.0f, 0.12f);
}

void Antenna(Transform* parent, Vector3 foot, const Materials& m) {
    GameObject* mast = GameObject::Create("Antenna", parent);
    mast->transform()->SetLocalPosition(foot);
    Transform* t = mast->transform();
    Block("Base", t, m.darkMetal, Vector3(0.0f), {0.5f, 0.2f, 0.5f});
    Drum("Mast", t, m.metal, {0.0f, 0.2f, 0.0f}, 0.05f, 3.6f);
    Block("Crossbar", t, m.metal, {0.0f, 2.6f, 0.0f}, {1.1f, 0.05f, 0.05f});
    Block("Crossbar", t, m.metal, {0.0f, 3.2f, 0.0f}, {0.7f, 0.05f, 0.05f});
    Block("Beacon", t, m.warning, {0.0f, 3.8f, 0.0f}, Vector3(0.12f));
}

void AirConditioner(Transform* parent, Vector3 foot, const Materials& m) {
    GameObject* unit = GameObject::Create("Air conditioner", parent);
    unit->transform()->SetLocalPosition(foot);
    Block("Casing", unit->transform(), m.metal, Vector3(0.0f), {1.3f, 0.7f, 0.9f});
    Drum("Fan", unit->transform(), m.darkMetal, {0.0f, 0.7f, 0.0f}, 0.32f, 0.04f);
}

void Vent(Transform* parent, Vector3 foot, const Materials& m) {
    GameObject* vent = GameObject::Create("Vent", parent);
    vent->transform()->SetLocalPosition(foot);
    Drum("Pipe", vent->transform(), m.metal, Vector3(0.0f), 0.2f, 0.7f);
    Drum("Cap", vent->transform(), m.darkMetal, {0.0f, 0.7f, 0.0f}, 0.32f, 0.08f);
}

// A stretch of railing along x (`along` true) or z, inside the parapet.
void Railing(Transform* parent, Vector3 centre, float length, bool alongX, const Materials& m) {
    GameObject* rail = GameObject::Create("Railing", parent);
    rail->transform()->SetLocalPosition(centre);
    const Vector3 axis = alongX ? Vector3(1.0f, 0.0f, 0.0f) : Vector3(0.0f, 0.0f, 1.0f);
    const int posts = static_cast<int>(length) + 1;
    for (int i = 0; i < posts; ++i) {
        const float s = -0.5f * length + length * static_cast<float>(i) / static_cast<float>(posts - 1);
        Block("Post", rail->transform(), m.darkMetal, axis * s, {0.06f, 0.9f, 0.06f});
    }
    const Vector3 bar = alongX ? Vector3(length, 0.06f, 0.06f) : Vector3(0.06f, 0.06f, length);
    Block("Rail", rail->transform(), m.darkMetal, {0.0f, 0.9f, 0.0f}, bar);
    Block("Rail", rail->transform(), m.darkMetal, {0.0f, 0.45f, 0.0f}, bar);
}

// Where the helicopter looks at each roof from: the level positions (x, z) of its halts over
// each building (every stop, and the poses along each loop).
std::vector<std::vector<Vector2>> Viewpoints(const LevelDocument& document) {
    std::vector<std::vector<Vector2>> views(document.Buildings.size());
    const TrackAsset* track = document.Flight ? FlightTrack(*document.Flight) : nullptr;
    if (!track) return views;
    for (const FlightHalt& halt : FlightHalts(*track, kViewStep)) {
        BonePose pose;
        if (halt.building < 0 || halt.building >= static_cast<int>(views.size()) || !track->Sample(halt.time, pose))
            continue;
        views[static_cast<std::size_t>(halt.building)].emplace_back(pose.position.x, pose.position.z);
    }
    return views;
}

void BuildClutter(const LevelBuilding& b, int index, const std::vector<Vector2>& views, Transform* parent,
                  const Materials& m) {
    Scatter scatter(static_cast<std::uint32_t>(index + 1) * 104729u +
                    Engine::SaturatingInteger<std::uint32_t>(b.Size.x * 13.0f));
    const float roof = b.RoofHeight();
    const Vector2 c(b.Position.x, b.Position.z);
    const Vector2 half = Vector2(b.Size.x, b.Size.z) * 0.5f;
    // Corners take the tall pieces (a tank or a mast); the middles of the edges low ones.
    const Vector2 corners[] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (Vector2 k : corners) {
        const bool tank = scatter.Next() < 0.5f;
        const float radius = tank ? 1.1f : 0.4f;
        const Vector2 at = c + k * (half - Vector2(radius + 0.5f));
        // A tall piece stands only in a corner on the far side from every view of the roof, so
        // it never stands between the helicopter and the roof.
        bool facesAView = false;
        for (Vector2 v : views) facesAView = facesAView || glm::dot(at - c, v - c) > 0.0f;
        if (facesAView || !KeepsClear(b, at, radius)) continue;
        if (tank) {
            WaterTank(parent, {at.x, roof, at.y}, m);
        } else {
            Antenna(parent, {at.x, roof, at.y}, m);
        }
    }
    const Vector2 edges[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    for (Vector2 e : edges) {
        const float along = scatter.Range(-0.3f, 0.3f);
        const bool alongX = e.x == 0.0f;
        const Vector2 inset = half - Vector2(1.0f);
        const Vector2 at =
            c + (alongX ? Vector2(along * half.x, e.y * inset.y) : Vector2(e.x * inset.x, along * half.y));
        const float pick = scatter.Next();
        if (pick < 0.35f && KeepsClear(b, at, 2.0f)) {
            Railing(parent, {at.x, roof, at.y}, 4.0f, alongX, m);
        } else if (pick < 0.7f && KeepsClear(b, at, 0.8f)) {
            AirConditioner(parent, {at.x, roof, at.y}, m);
        } else if (KeepsClear(b, at, 0.35f)) {
            Vent(parent, {at.x, roof, at.y}, m);
        }
    }
}

}  // namespace

GameObject* BuildCityGround() {
    const Materials m;
    // The unit plane is 10 units a side.
    GameObject* ground = Piece("City ground", nullptr, PrimitiveType::Plane, m.asphalt, {0.0f, -0.02f, 0.0f},
                               {kGroundSize / 10.0f, 1.0f, kGroundSize / 10.0f});
    // The far city: blocks on a loose grid all around, clear of where every level's flight goes
    // (the levels run along +z from the origin, none wider than the clear band), so they fill the
    // view between the level's neighbours and the haze and never stand in front of a roof in play.
    Scatter scatter(20270105u);
    int block = 0;
    for (float z = kFarCityLow.y; z <= kFarCityHigh.y; z += kFarPitch) {
        for (float x = kFarCityLow.x; x <= kFarCityHigh.x; x += kFarPitch) {
            const Vector2 centre(x + scatter.Range(-12.0f, 12.0f), z + scatter.Range(-12.0f, 12.0f));
            const Vector3 size(scatter.Range(14.0f, 28.0f), scatter.Range(12.0f, 48.0f), scatter.Range(14.0f, 28.0f));
            const int look = static_cast<int>(scatter.Next() * static_cast<float>(FacadeVariants));
            const bool empty = scatter.Next() < 0.3f;
            const bool inPlay = std::abs(centre.x) < kPlayBand.x && centre.y > kPlayBand.y && centre.y < kPlayBand.z;
            if (empty || inPlay) continue;
            Block("Far block " + std::to_string(++block), ground->transform(), FacadeMaterial(look, 0.1f),
                  {centre.x, 0.0f, centre.y}, size);
        }
    }
    return ground;
}

void DressLevel(const LevelDocument& document, Transform* levelRoot) {
    const Materials m;
    GameObject* dressing = GameObject::Create("City dressing", levelRoot);
    BuildCables(document, BuildNeighbours(document, dressing->transform(), m), dressing->transform());
    GameObject* clutter = GameObject::Create("Roof clutter", dressing->transform());
    const std::vector<std::vector<Vector2>> views = Viewpoints(document);
    for (std::size_t i = 0; i < document.Buildings.size(); ++i) {
        BuildParapet(document.Buildings[i], dressing->transform(), m);
        BuildClutter(document.Buildings[i], static_cast<int>(i), views[i], clutter->transform(), m);
    }
    // The clutter is the many small pieces: the cheapest quality goes without it.
    auto* quality = dressing->AddComponent<Brimlow::GameGraphics::QualityDependent>();
    quality->_minQualityIndex = 1;
    quality->_heavyObjects.emplace_back(clutter);
}

}  // namespace Rooftop::Flow
