// Cost of the navigation stage (obstacle sync, agent sync, crowd update, write-back) with 100 and
// 1,000 agents on one 100 x 100 roof, each heading for a random point and given a new one when it
// arrives. Conditions: headless, dt = 1/64 s, default bake and agent settings (radius 0.4, speed
// 3.5, acceleration 8), fixed seed. Prints the bake time and the median, 90th percentile and mean
// milliseconds of the stage per frame over 640 frames after 64 frames of warm-up; then the
// stage's cost in a frame where one crate-sized obstacle starts or stops carving (no agents).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavigationWorld.h"

namespace {

using namespace Engine;

constexpr float kHalfRoof = 50.0f;  // world units
constexpr float kRoofTop = 10.0f;
constexpr int kWarmupFrames = 64;
constexpr int kMeasuredFrames = 640;

std::mt19937& Rng() {
    static std::mt19937 rng(1234);
    return rng;
}

Vector3 RandomPoint() {
    std::uniform_real_distribution<float> along(-kHalfRoof + 1.0f, kHalfRoof - 1.0f);
    return {along(Rng()), kRoofTop, along(Rng())};
}

// Walks from random point to random point.
class Wanderer : public Behaviour {
protected:
    void Start() override { _agent = GetComponent<NavMeshAgent>(); }
    void Update() override {
        if (!_agent->pathPending() && _agent->remainingDistance() < 0.5f) _agent->SetDestination(RandomPoint());
    }

private:
    NavMeshAgent* _agent = nullptr;
};

double Milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Bakes the roof; the milliseconds it took, or a negative number when it failed.
double BakeRoof(NavigationWorld& world) {
    const auto start = std::chrono::steady_clock::now();
    const Matrix4x4 slab = glm::translate(Matrix4x4(1.0f), Vector3(0, kRoofTop - 0.5f, 0));
    if (!world.Build({NavMeshBuildSource::Box(slab, {2 * kHalfRoof, 1, 2 * kHalfRoof}, 8)}, LayerMask{1u << 8}))
        return -1.0;
    return Milliseconds(std::chrono::steady_clock::now() - start);
}

double Median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

void Measure(int agents, ObstacleAvoidanceType avoidance, const char* avoidanceName) {
    Runtime runtime;
    NavigationWorld& world = runtime.Service<NavigationWorld>();
    const double bakeMs = BakeRoof(world);
    if (bakeMs < 0.0) return;
    for (int i = 0; i < agents; ++i) {
        GameObject* go = GameObject::Create("Zombie");
        go->transform()->SetPosition(RandomPoint());
        go->AddComponent<NavMeshAgent>()->SetObstacleAvoidanceType(avoidance);
        go->AddComponent<Wanderer>();
    }
    runtime.RunFrames(kWarmupFrames, 1.0 / 64.0);
    std::vector<double> samples;
    for (int i = 0; i < kMeasuredFrames; ++i) {
        runtime.Step(1.0 / 64.0);
        samples.push_back(runtime.timings().navigation);
    }
    double mean = 0.0;
    for (double s : samples) mean += s;
    mean /= static_cast<double>(samples.size());
    std::sort(samples.begin(), samples.end());
    const NavMeshStats stats = world.stats();
    std::printf(
        "%5d agents  avoidance %-6s  median %7.3f ms  p90 %7.3f ms  mean %7.3f ms   (bake %.1f ms: %d tiles, "
        "%d polygons)\n",
        agents, avoidanceName, samples[samples.size() / 2], samples[samples.size() * 9 / 10], mean, bakeMs, stats.tiles,
        stats.polygons);
}

void MeasureCarving() {
    Runtime runtime;
    if (BakeRoof(runtime.Service<NavigationWorld>()) < 0.0) return;
    GameObject* crate = GameObject::Create("Crate");
    crate->transform()->SetPosition({3, kRoofTop + 0.5f, 3});
    auto* obstacle = crate->AddComponent<NavMeshObstacle>();
    std::vector<double> carve, uncarve;
    for (int i = 0; i < 64; ++i) {
        obstacle->SetEnabled(true);
        runtime.Step(1.0 / 64.0);
        carve.push_back(runtime.timings().navigation);
        obstacle->SetEnabled(false);
        runtime.Step(1.0 / 64.0);
        uncarve.push_back(runtime.timings().navigation);
    }
    std::printf("1 x 1 x 1 obstacle: carve median %.3f ms, uncarve median %.3f ms (tiles rebuilt in that frame)\n",
                Median(carve), Median(uncarve));
}

}  // namespace

int main() {
    std::printf("bench_crowd: navigation stage per frame, 100 x 100 roof, dt = 1/64 s, random destinations\n");
    for (int agents : {100, 1000}) {
        Measure(agents, ObstacleAvoidanceType::High, "High");
        Measure(agents, ObstacleAvoidanceType::Low, "Low");
    }
    MeasureCarving();
    return 0;
}
