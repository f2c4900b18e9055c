// Physics step and query costs, printed as medians with their conditions:
//  1. 136 ragdolls of 11 limbs (capsules and a box pelvis joined by 10 cone-twist joints) dropped
//     in a pyramid onto a plane, the scene of Bullet's well-known ragdoll benchmark;
//  2. 100 boxes resting (asleep) on a roof;
//  3. closest-hit ray casts through a city of 50 buildings.
// Step costs are the engine's physics time of a frame with one fixed step: transform sync,
// Bullet's step, write-back and contact bookkeeping.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

using namespace Engine;

namespace {

constexpr double kStep = 1.0 / 64.0;

double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::string CpuName() {
    std::ifstream in("/proc/cpuinfo");
    std::string line, name = "unknown CPU", mhz;
    while (std::getline(in, line)) {
        std::size_t colon = line.find(':');
        if (colon == std::string::npos || colon + 2 > line.size()) continue;
        std::string value = line.substr(colon + 2);
        if (line.rfind("model name", 0) == 0 && name == "unknown CPU") name = value;
        if (line.rfind("cpu MHz", 0) == 0 && mhz.empty()) mhz = value;
    }
    return name + (mhz.empty() ? "" : " @ " + mhz + " MHz");
}

// Runs `steps` frames of one fixed step each and times them.
struct Times {
    std::vector<double> total;   // the frame's physics milliseconds
    std::vector<double> bullet;  // of which Bullet's own step
};

Times StepTimes(Runtime& runtime, int steps) {
    Times t;
    for (int i = 0; i < steps; ++i) {
        runtime.Step(kStep);
        t.total.push_back(runtime.timings().physics);
        t.bullet.push_back(PhysicsWorld::Current().lastBulletMilliseconds());
    }
    return t;
}

GameObject* StaticBox(const char* name, Vector3 position, Vector3 size) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->AddComponent<BoxCollider>()->SetSize(size);
    return go;
}

// ---- ragdolls ----------------------------------------------------------------------------

struct LimbLayout {
    const char* name;
    int parent;      // index of the limb it hangs from, -1 for the pelvis
    Vector3 centre;  // at scale 1, relative to the ragdoll's origin
    float radius;    // capsule radius (the pelvis is a box of 2r × (height + 2r) × 2r)
    float height;    // straight part between the caps
    int direction;   // capsule axis
    Vector3 joint;   // where it joins its parent, at scale 1
};

// Human proportions of about 1.8 units at scale 1.
const LimbLayout kLimbs[] = {
    {"Pelvis", -1, {0, 1.0f, 0}, 0.15f, 0.20f, 1, {0, 0, 0}},
    {"Spine", 0, {0, 1.2f, 0}, 0.15f, 0.28f, 1, {0, 1.15f, 0}},
    {"Head", 1, {0, 1.6f, 0}, 0.10f, 0.05f, 1, {0, 1.45f, 0}},
    {"LeftUpperLeg", 0, {-0.18f, 0.65f, 0}, 0.07f, 0.45f, 1, {-0.18f, 0.90f, 0}},
    {"LeftLowerLeg", 3, {-0.18f, 0.20f, 0}, 0.05f, 0.37f, 1, {-0.18f, 0.425f, 0}},
    {"RightUpperLeg", 0, {0.18f, 0.65f, 0}, 0.07f, 0.45f, 1, {0.18f, 0.90f, 0}},
    {"RightLowerLeg", 5, {0.18f, 0.20f, 0}, 0.05f, 0.37f, 1, {0.18f, 0.425f, 0}},
    {"LeftUpperArm", 1, {-0.35f, 1.45f, 0}, 0.05f, 0.33f, 0, {-0.18f, 1.45f, 0}},
    {"LeftLowerArm", 7, {-0.70f, 1.45f, 0}, 0.04f, 0.25f, 0, {-0.52f, 1.45f, 0}},
    {"RightUpperArm", 1, {0.35f, 1.45f, 0}, 0.05f, 0.33f, 0, {0.18f, 1.45f, 0}},
    {"RightLowerArm", 9, {0.70f, 1.45f, 0}, 0.04f, 0.25f, 0, {0.52f, 1.45f, 0}},
};

void Ragdoll(Vector3 origin, float scale) {
    GameObject* root = GameObject::Create("Ragdoll");
    root->transform()->SetPosition(origin);
    std::vector<GameObject*> limbs;
    for (const LimbLayout& part : kLimbs) {
        Transform* parent = part.parent < 0 ? root->transform() : limbs[part.parent]->transform();
        GameObject* limb = GameObject::Create(part.name, parent);
        limb->transform()->SetPosition(origin + part.centre * scale);
        if (part.parent < 0) {
            float r = part.radius * scale;
            limb->AddComponent<BoxCollider>()->SetSize({2 * r, part.height * scale + 2 * r, 2 * r});
        } else {
            auto* capsule = limb->AddComponent<CapsuleCollider>();
            capsule->SetRadius(part.radius * scale);
            capsule->SetHeight((part.height + 2 * part.radius) * scale);
            capsule->SetDirection(part.direction);
        }
        limb->AddComponent<Rigidbody>()->SetMass(1.0f);
        if (part.parent >= 0) {
            auto* joint = limb->AddComponent<CharacterJoint>();
            joint->SetConnectedBody(limbs[part.parent]->GetComponent<Rigidbody>());
            joint->SetAnchor(limb->transform()->InverseTransformPoint(origin + part.joint * scale));
            joint->SetAxis(part.direction == 0 ? Vector3(1, 0, 0) : Vector3(0, 1, 0));
            joint->SetSwingAxis({0, 0, 1});
            joint->SetTwistLimits(-20, 20);
            joint->SetSwingLimits(45, 45);
        }
        limbs.push_back(limb);
    }
}

void RagdollPile() {
    Runtime runtime;
    Time::SetFixedDeltaTime(static_cast<float>(kStep));
    StaticBox("Plane", {0, -0.5f, 0}, {500, 1, 500});
    // A pyramid of rows of 16, 15, ... 1 ragdolls, each row higher and further back.
    const float scale = 3.5f;
    int count = 0;
    Vector3 at(0, 1, 0);
    for (int row = 16; row > 0; --row) {
        float left = -row * 6.0f * 0.5f;
        for (int i = 0; i < row; ++i, ++count) Ragdoll({left + 6.0f * i, at.y, at.z}, scale);
        at.y += 7.0f;
        at.z -= 2.0f;
    }
    auto start = std::chrono::steady_clock::now();
    runtime.Step(kStep);  // builds the bodies, shapes and joints
    double buildMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    Times falling = StepTimes(runtime, 300);
    Times later = StepTimes(runtime, 300);
    int awake = 0;
    for (Rigidbody* b : FindObjectsOfType<Rigidbody>()) awake += !b->IsSleeping();
    std::printf("ragdolls: %d ragdolls x 11 limbs (%d bodies, %d joints) dropped on a plane, step %.6f s\n", count,
                count * 11, count * 10, kStep);
    std::printf("  first frame (build + step): %.2f ms\n", buildMs);
    std::printf("  median step, steps 1-300 (falling, landing): %.3f ms (Bullet %.3f)\n", Median(falling.total),
                Median(falling.bullet));
    std::printf("  median step, steps 301-600 (piled up):       %.3f ms (Bullet %.3f), %d bodies still awake\n",
                Median(later.total), Median(later.bullet), awake);
}

// ---- bodies at rest ----------------------------------------------------------------------

void BodiesAtRest() {
    Runtime runtime;
    Time::SetFixedDeltaTime(static_cast<float>(kStep));
    StaticBox("Roof", {0, -0.5f, 0}, {40, 1, 40});
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 100; ++i) {
        GameObject* crate = StaticBox("Crate", {(i % 10) * 2.0f - 9.0f, 0.5f, (i / 10) * 2.0f - 9.0f}, {1, 1, 1});
        bodies.push_back(crate->AddComponent<Rigidbody>());
    }
    StepTimes(runtime, 64 * 4);  // settle and fall asleep
    int asleep = 0;
    for (Rigidbody* b : bodies) asleep += b->IsSleeping();
    Times t = StepTimes(runtime, 600);
    std::printf("at rest: 100 boxes on a roof, %d asleep, step %.6f s\n", asleep, kStep);
    std::printf("  median step over 600: %.4f ms (Bullet %.4f)\n", Median(t.total), Median(t.bullet));
}

// ---- ray casts ---------------------------------------------------------------------------

void RaysThroughACity() {
    Runtime runtime;
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int i = 0; i < 50; ++i) {
        Vector3 size(4 + 8 * unit(random), 10 + 40 * unit(random), 4 + 8 * unit(random));
        StaticBox("Building", {-100 + 200 * unit(random), size.y * 0.5f, -100 + 200 * unit(random)}, size);
    }
    StaticBox("Ground", {0, -0.5f, 0}, {220, 1, 220});
    runtime.Step(kStep);
    // Rays from a camera height towards random points of the city.
    const int rays = 200000;
    std::vector<Vector3> origins, directions;
    for (int i = 0; i < rays; ++i) {
        origins.push_back({-100 + 200 * unit(random), 30, -120});
        directions.push_back(Vector3(-100 + 200 * unit(random), 0, -100 + 200 * unit(random)) - origins.back());
    }
    std::vector<double> perMs;
    int hits = 0;
    for (int round = 0; round < 5; ++round) {
        auto start = std::chrono::steady_clock::now();
        RaycastHit hit;
        for (int i = 0; i < rays; ++i) hits += Physics::Raycast(origins[i], directions[i], hit, 500.0f);
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        perMs.push_back(rays / ms);
    }
    std::printf("rays: closest hit, 51 boxes (50 buildings and the ground), rays of up to 500 units, %d rays x 5\n",
                rays);
    std::printf("  median: %.0f rays/ms (hit rate %.2f)\n", Median(perMs), hits / (5.0 * rays));
}

}  // namespace

// Arguments pick parts (ragdolls, rest, rays); none runs all three.
int main(int argc, char** argv) {
    Debug::SetEchoToStderr(false);
    auto wanted = [&](const char* part) {
        if (argc < 2) return true;
        for (int i = 1; i < argc; ++i) {
            if (std::string(argv[i]) == part) return true;
        }
        return false;
    };
#ifdef NDEBUG
    const char* build = "optimised";
#else
    const char* build = "debug";
#endif
    std::printf("physics benchmark on %s, one thread, %s build, Bullet single precision\n", CpuName().c_str(), build);
    if (wanted("ragdolls")) RagdollPile();
    if (wanted("rest")) BodiesAtRest();
    if (wanted("rays")) RaysThroughACity();
    return 0;
}
