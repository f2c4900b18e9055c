// The demo's crowd at game scale, headless on one core: N articulated figures (11 limbs, each a
// kinematic Rigidbody with a collider, joined by CharacterJoints, moved by the Animator) running
// on the navigation crowd over a floor that grows with N (one 10 x 10 unit roof tile per 10
// figures), a tenth of them ragdolls at any time (blasted, lying, standing up again; one row
// with none), seen by a camera through the null renderer. Prints, for N = 10, 100, 1000:
//   1. median frame time (the thread's processor time) and its parts, allocations per frame
//      (median, most), as the headless game runs (no frames built for the null backend), then
//      1000 again with frames built (the culling and batching a device pays before drawing);
//   2. the extra time of a frame that despawns (deactivates), respawns or destroys 100 of 1000
//      figures (median over trials);
//   3. the time to destroy the whole scene.
// Frame time 1/64 s (one fixed step of 1/50 s on most frames).
//   bench_figures [frames] [figures]   (with a figure count: that size only, for profiling;
//                                       0: the removal spikes only)

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "app/demo/Blocks.h"
#include "app/demo/DemoFigure.h"
#include "app/demo/DemoLayers.h"
#include "app/demo/Rooftops.h"
#include "engine/core/Engine.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/combat/bots/FigureRig.h"

using namespace Engine;
using namespace Rooftop::Demo;

namespace {

constexpr double kFrame = 1.0 / 64.0;
constexpr int kFiguresPerTile = 10;
constexpr float kTileSize = 10.0f;     // world units
constexpr float kRagdollShare = 0.1f;  // unless a row says otherwise

// This thread's processor time: on a shared machine the wall clock also counts the time the
// thread waited for a core, which other work decides.
double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Crowd {
    std::shared_ptr<Rooftops> floor = std::make_shared<Rooftops>();
    std::vector<Ref<DemoFigure>> figures;
    std::size_t nextBlast = 0;
    float ragdollShare = kRagdollShare;

    // Blasts standing figures in turn until ragdollShare of the crowd lies as ragdolls.
    void KeepRagdollShare() {
        int lying = 0;
        for (const Ref<DemoFigure>& f : figures) lying += f && f->isRagdoll();
        const int wanted = static_cast<int>(std::lround(static_cast<float>(figures.size()) * ragdollShare));
        for (std::size_t tries = 0; lying < wanted && tries < figures.size(); ++tries) {
            DemoFigure* f = figures[nextBlast++ % figures.size()].Get();
            if (!f || f->isRagdoll()) continue;
            f->Blast(f->transform()->position() + Vector3(0.3f, 0.2f, 0.0f), 6.0f);
            ++lying;
        }
    }
};

// Roof tiles side by side in a square (one flat floor), a camera above them, and the figures.
Crowd BuildCrowd(int count) {
    Crowd crowd;
    NameDemoLayers();
    Random::InitState(7);
    const int tiles = std::max(1, count / kFiguresPerTile);
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(tiles))));
    for (int i = 0; i < tiles; ++i) {
        Vector3 centre((i % side - side * 0.5f) * kTileSize, 0.0f, (i / side - side * 0.5f) * kTileSize);
        GameObject* tile = MakeBlock("Tile", centre - Vector3(0, 0.5f, 0), Quaternion(1, 0, 0, 0),
                                     {kTileSize, 1.0f, kTileSize}, Color(0.5f, 0.5f, 0.55f));
        tile->SetLayer(kRoofLayer);
        tile->AddComponent<BoxCollider>();
        crowd.floor->roofs.push_back({centre, {kTileSize, kTileSize}});
    }
    Service<NavigationWorld>().BuildFromCollectors(LayerMask{1u << kRoofLayer});

    GameObject* eye = GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->transform()->SetPosition({0.0f, side * kTileSize * 0.6f, -side * kTileSize * 0.6f});
    eye->transform()->LookAt({0.0f, 0.0f, 0.0f});
    eye->AddComponent<Camera>()->farClipPlane = 1000.0f;

    std::shared_ptr<const Rooftop::Combat::FigureAssets> assets = Rooftop::Combat::FigureAssets::Load();
    if (!assets) std::exit(1);
    Rooftop::Combat::FigureLook look;
    look.skin = Material::Create("Rooftop/Lit", Color(0.48f, 0.70f, 0.38f));
    look.shirt = Material::Create("Rooftop/Lit", Color(0.8f, 0.3f, 0.2f));
    look.trousers = Material::Create("Rooftop/Lit", Color(0.22f, 0.24f, 0.34f));
    look.layer = kFigureLayer;
    for (int i = 0; i < count; ++i) {
        const Roof& roof =
            crowd.floor->roofs[static_cast<std::size_t>(i / kFiguresPerTile) % crowd.floor->roofs.size()];
        GameObject* root = Rooftop::Combat::BuildFigure(*assets, "Figure", roof.RandomPoint(1.0f), look).root;
        auto* agent = root->AddComponent<NavMeshAgent>();
        agent->SetRadius(0.3f);
        agent->SetHeight(1.8f);
        agent->SetAcceleration(10.0f);
        auto* figure = root->AddComponent<DemoFigure>();
        figure->SetRooftops(crowd.floor);
        figure->respawnSeconds = 2.0f;
        crowd.figures.emplace_back(figure);
    }
    return crowd;
}

struct FrameFigures {
    double cpu, frame, physics, navigation, animation, render, allocations, mostAllocations;
};

FrameFigures RunFrames(Runtime& runtime, Crowd& crowd, int frames) {
    std::vector<double> c, f, p, n, a, r, allocations;
    for (int i = 0; i < frames; ++i) {
        crowd.KeepRagdollShare();
        const double start = CpuMs();
        runtime.Step(kFrame);
        c.push_back(CpuMs() - start);
        const FrameTimings& t = runtime.timings();
        f.push_back(t.frame);
        p.push_back(t.physics);
        n.push_back(t.navigation);
        a.push_back(t.animation);
        r.push_back(t.render);
        allocations.push_back(static_cast<double>(t.allocations));
    }
    return {Median(c), Median(f), Median(p),           Median(n),
            Median(a), Median(r), Median(allocations), *std::max_element(allocations.begin(), allocations.end())};
}

using Change = void (*)(DemoFigure&);

// Runs `change` on 100 figures (a different hundred each trial).
void OnHundred(Crowd& crowd, int trial, Change change) {
    for (std::size_t i = 0; i < 100; ++i) {
        const std::size_t index = (i * 10 + static_cast<std::size_t>(trial)) % crowd.figures.size();
        if (DemoFigure* f = crowd.figures[index].Get()) change(*f);
    }
}

// The extra processor time of a frame in which `change` runs on 100 figures (the change itself
// counted in), against the median of the 30 frames before it; `prepare` runs on them 30 frames
// earlier and `undo` after, both unmeasured. Prints the median over the trials.
void Spike(Runtime& runtime, Crowd& crowd, const char* what, int trials, Change change, Change prepare, Change undo) {
    std::vector<double> added;
    for (int trial = 0; trial < trials; ++trial) {
        if (prepare) OnHundred(crowd, trial, prepare);
        const double before = RunFrames(runtime, crowd, 30).cpu;
        const double start = CpuMs();
        OnHundred(crowd, trial, change);
        runtime.Step(kFrame);
        added.push_back(CpuMs() - start - before);
        if (undo) OnHundred(crowd, trial, undo);
    }
    std::printf("  %-28s adds %7.3f ms (median of %d trials; %7.3f to %7.3f)\n", what, Median(added), trials,
                *std::min_element(added.begin(), added.end()), *std::max_element(added.begin(), added.end()));
}

void Despawn(DemoFigure& f) {
    f.gameObject()->SetActive(false);
}
void Respawn(DemoFigure& f) {
    f.gameObject()->SetActive(true);
}
void Destroy(DemoFigure& f) {
    Object::Destroy(f.gameObject());
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 300;
    const int only = argc > 2 ? std::max(0, std::atoi(argv[2])) : -1;
    Debug::SetEchoToStderr(false);
    std::printf(
        "Figures on a crowd, headless, one core; %d frames of 1/64 s after 120 warm frames; a tenth ragdolls unless "
        "said\n",
        frames);
    std::printf("Processor time of this thread (cpu); the parts are wall-clock shares of the runtime's timings.\n");
    std::printf("%7s %8s %10s %9s %9s %9s %9s %12s %6s %12s\n", "figures", "cpu ms", "frame ms", "physics", "crowd",
                "animation", "render", "allocs/frame", "most", "destroy cpu");
    struct Row {
        int count;
        bool buildFrames;
        float ragdollShare;
    };
    for (const Row row : {Row{10, false, kRagdollShare}, Row{100, false, kRagdollShare},
                          Row{1000, false, kRagdollShare}, Row{1000, false, 0.0f}, Row{1000, true, kRagdollShare}}) {
        if (only == 0) break;
        const int count = only > 0 ? only : row.count;
        auto runtime = std::make_unique<Runtime>();
        runtime->Service<Renderer>().SetAssemblesHeadlessFrames(row.buildFrames);
        Crowd crowd = BuildCrowd(count);
        crowd.ragdollShare = row.ragdollShare;
        RunFrames(*runtime, crowd, 120);
        const FrameFigures t = RunFrames(*runtime, crowd, frames);
        const double start = CpuMs();
        runtime.reset();
        const double destroyMs = CpuMs() - start;
        std::printf("%7d %8.3f %10.3f %9.3f %9.3f %9.3f %9.3f %12.0f %6.0f %12.2f%s\n", count, t.cpu, t.frame,
                    t.physics, t.navigation, t.animation, t.render, t.allocations, t.mostAllocations, destroyMs,
                    row.buildFrames            ? "  (frames built)"
                    : row.ragdollShare == 0.0f ? "  (no ragdolls)"
                                               : "");
        if (only > 0) return 0;
    }

    std::printf("\nOne frame that takes 100 of 1000 figures away:\n");
    {
        Runtime runtime;
        runtime.Service<Renderer>().SetAssemblesHeadlessFrames(false);
        Crowd crowd = BuildCrowd(1000);
        RunFrames(runtime, crowd, 120);
        Spike(runtime, crowd, "despawn (SetActive(false))", 7, Despawn, nullptr, Respawn);
        Spike(runtime, crowd, "respawn (SetActive(true))", 7, Respawn, Despawn, nullptr);
        Spike(runtime, crowd, "destroy (Object::Destroy)", 3, Destroy, nullptr, nullptr);
    }
    return 0;
}
