// Frame time of the OpenGL renderer on this machine: a roof scene at 1080x1920 with 30
// characters of 11 limbs with blob shadows, three roofs with walls, barrels, crates, a light,
// fog and a muzzle flash of particles. Each frame steps the engine and waits for the GPU
// (glFinish), so the figure is the whole frame as the player would wait for it.
//   bench_render [frames] [--screenshot file.png]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "OffscreenBench.h"
#include "engine/core/Engine.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/platform/Screen.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

using namespace Engine;

namespace {

// Each call makes a new material, so parts that should share one must be handed the same pointer;
// main calls this once per colour and passes the result around.
std::shared_ptr<Material> Lit(float r, float g, float b) {
    return Material::Create("Rooftop/Lit", Color(r, g, b));
}

// Position and scale are local to the parent. Character leaves its root unscaled, so the numbers
// it passes are world units as long as the root is not scaled.
void Part(Transform* parent, PrimitiveType shape, Vector3 at, Vector3 scale, const std::shared_ptr<Material>& m) {
    GameObject* go = GameObject::Create("Limb", parent);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalScale(scale);
    go->AddComponent<MeshRenderer>()->Set(shape, m);
}

// Rigid limbs as the game builds its characters: hips, torso, head, arms and legs in two parts.
Transform* Character(Vector3 at, const std::shared_ptr<Material>& skin, const std::shared_ptr<Material>& cloth) {
    // The root carries no mesh: it sits at foot level and holds the blob shadow, and moving it
    // carries all the limbs along. The limbs come to 11, three on the centre line and four for
    // each side. The returned transform is what main moves every frame.
    GameObject* root = GameObject::Create("Character");
    root->transform()->SetPosition(at);
    Transform* t = root->transform();
    root->AddComponent<BlobShadow>();
    Part(t, PrimitiveType::Box, {0, 0.95f, 0}, {0.38f, 0.22f, 0.22f}, cloth);
    Part(t, PrimitiveType::Box, {0, 1.3f, 0}, {0.42f, 0.5f, 0.24f}, cloth);
    Part(t, PrimitiveType::Sphere, {0, 1.75f, 0}, {0.28f, 0.3f, 0.28f}, skin);
    // Multiplying x by -1 and then 1 mirrors one set of offsets, so the upper arm lands at -0.28
    // and 0.28.
    for (float side : {-1.0f, 1.0f}) {
        Part(t, PrimitiveType::Capsule, {0.28f * side, 1.38f, 0}, {0.11f, 0.16f, 0.11f}, cloth);
        Part(t, PrimitiveType::Capsule, {0.3f * side, 1.08f, 0.05f}, {0.1f, 0.15f, 0.1f}, skin);
        Part(t, PrimitiveType::Capsule, {0.11f * side, 0.68f, 0}, {0.14f, 0.2f, 0.14f}, cloth);
        Part(t, PrimitiveType::Capsule, {0.11f * side, 0.25f, 0}, {0.12f, 0.2f, 0.12f}, skin);
    }
    return t;
}

// The walls are always 30 high, whatever size.y holds. Placing their centre 15 below the given
// point puts their top face at centre.y, and the slab covers the next 0.2. With centre.y at -4 the
// walls run from -34 to -4 and the walkable surface is at -3.8.
void Roof(Vector3 centre, Vector3 size, const std::shared_ptr<Material>& roof, const std::shared_ptr<Material>& wall) {
    GameObject* building = GameObject::Create("Building");
    building->transform()->SetPosition(centre - Vector3(0, 15.0f, 0));
    building->transform()->SetLocalScale({size.x, 30.0f, size.z});
    building->AddComponent<MeshRenderer>()->Set(PrimitiveType::Box, wall);
    GameObject* top = GameObject::Create("Roof");
    top->transform()->SetPosition(centre + Vector3(0, 0.1f, 0));
    // Taking 0.4 off both sides leaves a rim of 0.2 all round, so an 18-wide building gets a
    // 17.6-wide slab.
    top->transform()->SetLocalScale({size.x - 0.4f, 0.2f, size.z - 0.4f});
    top->AddComponent<MeshRenderer>()->Set(PrimitiveType::Box, roof);
}

// Takes a copy, so sorting leaves the caller's samples in recorded order. An even count yields the
// upper of the two middle values: 300 samples give index 150, the 151st smallest. An empty list
// gives 0.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// Wall time in milliseconds from a steady clock, which never runs backwards. Its starting point is
// arbitrary, so only differences between two readings mean anything.
double Now() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Milliseconds of CPU used by the whole process (all of the software rasteriser's threads), which
// a busy machine disturbs less than the wall clock.
double CpuNow() {
    // Seconds and nanoseconds are both brought to milliseconds: 2 s and 500,000,000 ns make 2500.
    // With several threads busy, the difference across a frame can exceed the wall time.
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1.0e6;
}

}  // namespace

int main(int argc, char** argv) {
    const Bench::Args args = Bench::ParseArgs(argc, argv, 300, "--screenshot");
    const int frames = args.frames;
    const std::string& screenshot = args.path;
    Bench::PrepareOffscreen();

    Runtime runtime;
    Renderer& renderer = runtime.Service<Renderer>();
    if (!Bench::OpenWindow(renderer)) return 1;

    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(FogMode::Linear);
    RenderSettings::SetFogColor(Color(0.72f, 0.8f, 0.9f));
    // Linear fog grows from nothing at 30 units to full at 140, so a surface 85 away is half
    // fogged. The camera's far plane of 300 lies well beyond that, so geometry is fully fogged
    // before it is clipped.
    RenderSettings::SetFogStartDistance(30.0f);
    RenderSettings::SetFogEndDistance(140.0f);
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>()->intensity = 1.0f;

    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0, 16, -20});
    // The position has to be set first, because the rotation is worked out from where the camera
    // stands.
    cameraObject->transform()->LookAt({0, 0, 4});
    cameraObject->AddComponent<Camera>()->farClipPlane = 300.0f;

    auto roofMaterial = Lit(0.55f, 0.55f, 0.58f), wall = Lit(0.75f, 0.68f, 0.6f), wall2 = Lit(0.5f, 0.6f, 0.72f);
    Roof({0, 0, 5}, {18, 0, 22}, roofMaterial, wall);
    Roof({-22, -4, 30}, {16, 0, 16}, roofMaterial, wall2);
    Roof({20, -8, 34}, {16, 0, 20}, roofMaterial, wall);

    auto survivorSkin = Lit(0.95f, 0.78f, 0.62f), survivorCloth = Lit(0.2f, 0.45f, 0.9f);
    auto zombieSkin = Lit(0.45f, 0.7f, 0.35f), zombieCloth = Lit(0.45f, 0.35f, 0.3f);
    std::vector<Transform*> characters;
    // Five rows of six, the first four being survivors. Index 29 is column 5, row 4, which gives x
    // = 7 and z = 11.4, inside the first roof's 18 by 22 area. The height of 0.2 is the top of
    // that roof's slab.
    for (int i = 0; i < 30; ++i) {
        bool survivor = i < 4;
        float x = -7.0f + static_cast<float>(i % 6) * 2.8f, z = -3.0f + static_cast<float>(i / 6) * 3.6f;
        characters.push_back(
            Character({x, 0.2f, z}, survivor ? survivorSkin : zombieSkin, survivor ? survivorCloth : zombieCloth));
    }
    auto barrel = Lit(0.85f, 0.15f, 0.1f), crate = Lit(0.7f, 0.5f, 0.25f);
    // Barrels stand at x = -6, -2, 2, 6 and crates at -4, 0, 4, 8 in a row behind, making the 8
    // props named in the printed summary.
    for (int i = 0; i < 4; ++i) {
        GameObject* b = GameObject::Create("Barrel");
        b->transform()->SetPosition({-6.0f + 4.0f * static_cast<float>(i), 0.7f, 12.0f});
        b->transform()->SetLocalScale({0.9f, 0.5f, 0.9f});
        b->AddComponent<MeshRenderer>()->Set(PrimitiveType::Cylinder, barrel);
        GameObject* c = GameObject::Create("Crate");
        c->transform()->SetPosition({-4.0f + 4.0f * static_cast<float>(i), 0.6f, 14.0f});
        c->AddComponent<MeshRenderer>()->Set(PrimitiveType::Box, crate);
    }
    GameObject* flash = GameObject::Create("Flash");
    flash->transform()->SetPosition({0, 2, 8});
    auto* ps = flash->AddComponent<ParticleSystem>();
    // At 120 particles a second living 0.3 to 0.6 s, roughly 36 to 72 are alive once emission has
    // settled, so the particle load stays bounded however long the run is.
    ps->main.startLifetime = FloatRange(0.3f, 0.6f);
    ps->main.startSpeed = FloatRange(2.0f, 5.0f);
    ps->main.startSize = FloatRange(0.2f, 0.5f);
    ps->main.startColor = ColorRange(Color(1.0f, 0.8f, 0.3f), Color(1.0f, 0.4f, 0.1f));
    ps->emission.rateOverTime = 120.0f;
    ps->material = Material::Create("Rooftop/ParticlesAdditive");

    // Simulated time advances by this fixed amount however long a frame really takes, so a slow
    // machine draws the same motion as a fast one.
    const double dt = 1.0 / 60.0;
    auto step = [&](int frame) {
        for (std::size_t i = 0; i < characters.size(); ++i) {  // they run across the roof
            Vector3 p = characters[i]->position();
            // Uses the same row spacing as the initial layout, adds 0.05 per frame and wraps at
            // 16, which keeps z from -3 up to 13, on the roof. Row 4 at frame 100 gives 14.4 + 5 =
            // 19.4, wrapped to 3.4, so z = 0.4.
            p.z = -3.0f + std::fmod(static_cast<float>(i / 6) * 3.6f + frame * 0.05f, 16.0f);
            characters[i]->SetPosition(p);
        }
        runtime.Step(dt);
        // Must come after the step and inside the timed section; otherwise GPU work still queued
        // would be charged to a later frame.
        renderer.Finish();
    };
    for (int i = 0; i < 30; ++i) step(i);  // warm-up: shaders, buffers, caches
    std::vector<double> frameMs, renderMs, cpuMs;
    for (int i = 0; i < frames; ++i) {
        double start = Now(), cpuStart = CpuNow();
        // Numbering carries on from the 30 warm-up frames, so the characters do not jump when
        // measuring starts.
        step(30 + i);
        frameMs.push_back(Now() - start);
        cpuMs.push_back(CpuNow() - cpuStart);
        // Read after the step so that it belongs to this frame. The wait in Finish happens outside
        // the step and is therefore not part of this figure, while the wall time includes it.
        renderMs.push_back(runtime.timings().render);
    }
    const RenderStats& s = renderer.stats();
    std::printf(
        "render bench: %dx%d, %d frames, 30 characters x 11 limbs + blob shadows, 3 roofs, 8 props, 1 "
        "particle system\n",
        Screen::width(), Screen::height(), frames);
    std::printf("  draw calls %d (mesh batches %d, %d mesh parts), triangles %lld, particles %d\n", s.drawCalls,
                s.meshBatches, s.meshInstances, static_cast<long long>(s.triangles), s.particles);
    std::printf("  median frame %.3f ms (step + glFinish), median render stage %.3f ms, worst frame %.3f ms\n",
                Median(frameMs), Median(renderMs), *std::max_element(frameMs.begin(), frameMs.end()));
    // The variable sets llvmpipe's thread count. getenv returns null when it is unset, and the
    // fallback word keeps null away from the %s.
    std::printf("  median CPU %.3f ms a frame over all threads (%s llvmpipe threads)\n", Median(cpuMs),
                getenv("LP_NUM_THREADS") ? getenv("LP_NUM_THREADS") : "default");
    if (!screenshot.empty()) {
        // The capture is requested for the next frame, so one more step is needed to produce it.
        // It runs after the measurements are printed, which keeps its cost out of them.
        renderer.RequestCapture(screenshot, Time::frameCount() + 1);
        runtime.Step(dt);
    }
    return 0;
}
