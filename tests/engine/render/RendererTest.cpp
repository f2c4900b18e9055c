// The renderer on the null backend: what it builds and counts each frame.
#include "RenderTestSupport.h"
#include "engine/core/Transform.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

namespace Engine {
namespace {

using namespace Testing;

class RendererTest : public EngineTest {
protected:
    Renderer& renderer() { return runtime->Service<Renderer>(); }
};

// Boxes alternate between two materials while all capsules share one. If colour split batches
// there would be three; instead each mesh gives one batch with ten instances.
TEST_F(RendererTest, SharedMeshesDrawAsOneInstancedBatchEach) {
    MakeCamera({0, 5, -20}, {0, 0, 0});
    auto red = Material::Create("Rooftop/Lit", Color(1, 0, 0)), blue = Material::Create("Rooftop/Lit", Color(0, 0, 1));
    for (int i = 0; i < 10; ++i) {
        MakeShape(PrimitiveType::Box, {i - 5.0f, 0, 0}, i % 2 ? red : blue);
        MakeShape(PrimitiveType::Capsule, {i - 5.0f, 2, 0}, red);
    }
    Frames(1);
    const RenderStats& s = renderer().stats();
    EXPECT_EQ(s.cameras, 1);
    EXPECT_EQ(s.meshBatches, 2) << "colours travel per instance: one batch per mesh";
    EXPECT_EQ(s.meshInstances, 20);
    EXPECT_EQ(s.drawCalls, 3) << "two batches and the sky";
    EXPECT_EQ(s.framesDrawn, 1);
    // A box has 12 triangles, so 240 would be the total if all twenty shapes were boxes; the
    // rounder capsules push it above that.
    EXPECT_GT(s.triangles, 20 * 12);
    // The instances carry the material colours.
    const RenderFrameData& f = renderer().lastFrame();
    int blues = 0;
    // The comparison adds 1 for each match. Even values of i pick blue, so five of the ten boxes
    // count.
    for (const MeshInstance& i : f.meshInstances) blues += i.color == Vector4(0, 0, 1, 1);
    EXPECT_EQ(blues, 5);
}

// Of the six boxes only the first may be drawn; each of the others fails for a single reason, so a
// broken check shows up as a count above 1.
TEST_F(RendererTest, HiddenDisabledCulledAndOffLayerRenderersAreNotDrawn) {
    Camera* camera = MakeCamera({0, 0, -10}, {0, 0, 0});
    auto m = Material::Create();
    MakeShape(PrimitiveType::Box, {0, 0, 0}, m);                     // drawn
    MakeShape(PrimitiveType::Box, {0, 0, -30}, m);                   // behind the camera
    MakeShape(PrimitiveType::Box, {500, 0, 0}, m);                   // far to the side
    MakeShape(PrimitiveType::Box, {0, 0, 0}, m)->SetEnabled(false);  // disabled
    // Here the whole object is switched off, while the line before disables only the renderer
    // component.
    MakeShape(PrimitiveType::Box, {0, 0, 0}, m)->gameObject()->SetActive(false);
    MeshRenderer* onLayer = MakeShape(PrimitiveType::Box, {0, 1, 0}, m);  // culled by the mask
    onLayer->gameObject()->SetLayer(9);
    // Clears bit 9 and leaves the other layers visible. The box itself is in view at y 1, so only
    // the mask can keep it out.
    camera->cullingMask.value &= ~(1u << 9);
    Frames(1);
    EXPECT_EQ(renderer().stats().meshInstances, 1);
}

// The first box yields an opaque part and a glass part, the second only a glass part. That makes
// one opaque batch, and one transparent batch with two instances.
TEST_F(RendererTest, EachMaterialSlotIsAPassAndTransparentPartsComeLastFarToNear) {
    MakeCamera({0, 0, -10}, {0, 0, 0});
    auto opaque = Material::Create(), glass = Material::Create("Rooftop/Transparent");
    MeshRenderer* twoSlots = MakeShape(PrimitiveType::Box, {0, 0, 0}, opaque);
    twoSlots->SetSharedMaterials({opaque, glass});
    MakeShape(PrimitiveType::Box, {0, 0, 5}, glass);
    Frames(1);
    const RenderFrameData& f = renderer().lastFrame();
    ASSERT_EQ(f.passes.size(), 1u);
    const CameraPass& p = f.passes[0];
    EXPECT_EQ(p.opaque.size(), 1u);
    ASSERT_EQ(p.transparent.size(), 1u) << "neighbouring transparent parts of one mesh share a batch";
    const MeshBatch& t = f.meshBatches[p.transparent.begin];
    ASSERT_EQ(t.instances.size(), 2u);
    // model[3] is the translation column of the matrix. The camera looks along +z from -10, so a
    // larger z is farther away and the box at 5 must come before the one at 0. Blending needs this
    // order, since each part mixes with what is already behind it.
    EXPECT_GT(f.meshInstances[t.instances.begin].model[3].z, f.meshInstances[t.instances.begin + 1].model[3].z)
        << "the farther one first";
}

// Opaque parts draw near to far, so that the depth test spares the hidden pixels: the batch with
// the nearest part first, and within a batch its instances near to far, whatever order the
// renderers were made in; a mesh still draws as one batch.
TEST_F(RendererTest, OpaqueBatchesAndTheirInstancesComeNearToFar) {
    // Both meshes are created out of depth order, and the boxes before the capsules, so creation
    // order cannot produce the expected result by chance.
    MakeCamera({0, 0, -10}, {0, 0, 0});
    auto lit = Material::Create("Rooftop/Lit");
    for (float z : {20.0f, 5.0f, 40.0f}) MakeShape(PrimitiveType::Box, {0, 0, z}, lit);
    for (float z : {12.0f, 0.0f}) MakeShape(PrimitiveType::Capsule, {2, 0, z}, lit);
    Frames(1);
    const RenderFrameData& f = renderer().lastFrame();
    const CameraPass& p = f.passes[0];
    ASSERT_EQ(p.opaque.size(), 2u) << "one batch per mesh";
    const MeshBatch& first = f.meshBatches[p.opaque.begin];
    const MeshBatch& second = f.meshBatches[p.opaque.begin + 1];
    EXPECT_EQ(first.mesh, Mesh::Primitive(PrimitiveType::Capsule).get()) << "the capsule at z 0 is the nearest part";
    std::vector<float> depths;
    for (const MeshBatch* b : {&first, &second}) {
        // A batch holds a half-open range of indices into the frame's shared instance array, not
        // instances of its own.
        for (std::uint32_t i = b->instances.begin; i < b->instances.end; ++i)
            depths.push_back(f.meshInstances[i].model[3].z);
    }
    // The box at 5 comes after the capsule at 12 although it is nearer: batches are ordered by
    // their nearest part and are not split to sort single instances across meshes.
    EXPECT_EQ(depths, (std::vector<float>{0.0f, 12.0f, 5.0f, 20.0f, 40.0f}));
}

TEST_F(RendererTest, BlobShadowsLieFlatUnderTheirObjectsInOneBlendedBatch) {
    MakeCamera({0, 10, -10}, {0, 0, 0});
    for (int i = 0; i < 5; ++i) {
        GameObject* go = GameObject::Create("Zombie");
        go->transform()->SetPosition({i - 2.0f, 0, 0});
        go->AddComponent<BlobShadow>()->radius = 0.5f;
    }
    Frames(1);
    const RenderFrameData& f = renderer().lastFrame();
    ASSERT_EQ(f.passes[0].transparent.size(), 1u);
    const MeshBatch& b = f.meshBatches[f.passes[0].transparent.begin];
    EXPECT_EQ(b.instances.size(), 5u);
    EXPECT_EQ(b.blend, BlendMode::Alpha);
    EXPECT_TRUE(renderer().HasTexture(b.texture)) << "the soft spot texture";
    const MeshInstance& spot = f.meshInstances[b.instances.begin];
    // A w of 0 makes this a direction, so the matrix turns it without adding the object's
    // position.
    Vector3 up = glm::normalize(Vector3(spot.model * Vector4(0, 0, -1, 0)));  // the quad's face
    EXPECT_NEAR(up.y, 1.0f, 1e-5f) << "facing up";
    // The objects stand at y 0, so the whole 0.02 is the shadow's lift above them.
    EXPECT_NEAR(spot.model[3].y, 0.02f, 1e-6f) << "just above the ground";
    // The length of the first column is the scale along x, here the diameter: twice the radius of
    // 0.5.
    EXPECT_NEAR(glm::length(Vector3(spot.model[0])), 1.0f, 1e-5f) << "as wide as the spot";
}

TEST_F(RendererTest, CamerasDrawInDepthOrderIntoTheirTargets) {
    // The camera with the higher depth is created first, so drawing in order of creation would
    // give 5 before -1 and fail.
    Camera* late = MakeCamera({0, 0, -10}, {0, 0, 0});
    late->depth = 5;
    Camera* early = MakeCamera({0, 0, -10}, {0, 0, 0});
    early->depth = -1;
    auto rt = std::make_shared<RenderTexture>(270, 480, 24, 4);
    early->SetTargetTexture(rt);
    std::vector<float> order;
    late->AddPreRenderCallback([&](Camera& c) { order.push_back(c.depth); });
    early->AddPreRenderCallback([&](Camera& c) { order.push_back(c.depth); });
    Frames(1);
    EXPECT_EQ(order, (std::vector<float>{-1, 5}));
    EXPECT_TRUE(rt->IsCreated()) << "a camera's target is made when it first draws";
    const RenderFrameData& f = renderer().lastFrame();
    ASSERT_EQ(f.passes.size(), 2u);
    EXPECT_EQ(f.passes[0].target, rt->colorTexture());
    EXPECT_EQ(f.passes[0].viewport.width, 270.0f);
    // An empty target stands for the screen, whose height of 1920 sets the second viewport; the
    // first takes its size from its render texture.
    EXPECT_FALSE(f.passes[1].target);
    EXPECT_EQ(f.passes[1].viewport.height, 1920.0f);
}

TEST_F(RendererTest, BlitInsideAPreRenderCallbackComesJustBeforeThatCamera) {
    Camera* main = MakeCamera({0, 0, -10}, {0, 0, 0});
    auto rt = std::make_shared<RenderTexture>(540, 960);
    main->SetTargetTexture(rt);
    Camera* effects = MakeCamera({0, 0, -10}, {0, 0, 0}, "Untagged");
    effects->depth = 1;
    // Clearing here would wipe the image that the callback has just copied to the screen, because
    // the blit runs before this camera's own pass.
    effects->clearFlags = CameraClearFlags::Nothing;
    effects->AddPreRenderCallback([&](Camera&) { renderer().Blit(*rt, nullptr); });
    Frames(1);
    const RenderFrameData& f = renderer().lastFrame();
    // The order is the main camera into the texture, the copy, then the effects camera.
    ASSERT_EQ(f.commands.size(), 3u);
    EXPECT_EQ(f.commands[0].kind, FrameCommand::Kind::Camera);
    EXPECT_EQ(f.commands[1].kind, FrameCommand::Kind::Blit);
    EXPECT_EQ(f.commands[2].kind, FrameCommand::Kind::Camera);
    EXPECT_EQ(f.blits[0].source, rt->colorTexture());
    EXPECT_FALSE(f.blits[0].destination) << "onto the screen";
    EXPECT_EQ(renderer().stats().blits, 1);
}

TEST_F(RendererTest, BlitNeedsACreatedSourceAndAnotherDestination) {
    RenderTexture source(64, 64), other(32, 32);
    LogCapture log;
    // The source has no texture yet, so the call is refused with a log message.
    renderer().Blit(source, &other);
    EXPECT_TRUE(log.Contains("not created"));
    ASSERT_TRUE(source.Create());
    renderer().Blit(source, &source);
    EXPECT_TRUE(log.Contains("onto itself"));
    renderer().Blit(source, &other);  // outside a frame: at the start of the next one
    EXPECT_TRUE(other.IsCreated()) << "the destination is made when needed";
    Frames(1);
    const RenderFrameData& f = renderer().lastFrame();
    // One blit in the frame shows that the two refused calls left nothing behind in the queue.
    ASSERT_EQ(f.blits.size(), 1u);
    EXPECT_EQ(f.commands.front().kind, FrameCommand::Kind::Blit);
    EXPECT_EQ(f.blits[0].destination, other.colorTexture());
}

TEST_F(RendererTest, InterfaceCommandsAndLinesAreCounted) {
    MakeCamera({0, 0, -10}, {0, 0, 0});
    GameObject* lineObject = GameObject::Create("Line");
    auto* line = lineObject->AddComponent<LineRenderer>();
    line->SetPositions({{-1, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    TextureId atlas = renderer().CreateTexture(64, 64, TextureFormat::Alpha8);
    UiDrawList& ui = renderer().uiDrawList();
    ui.AddQuad({0, 0, 100, 50}, {0, 0, 1, 1}, Color::White());
    ui.AddQuad({0, 60, 100, 50}, {0, 0, 1, 1}, Color::White());
    ui.AddQuad({0, 120, 100, 50}, {0, 0, 1, 1}, Color::White(), atlas);
    Frames(1);
    const RenderStats& s = renderer().stats();
    // The first two quads have no texture and merge into one command; the third uses the atlas and
    // starts another.
    EXPECT_EQ(s.uiCommands, 2);
    EXPECT_EQ(s.stripBatches, 1);
    EXPECT_EQ(s.drawCalls, 1 + 1 + 2) << "sky, the line, the interface";
    // Nothing is added to the list before this frame, so the same two commands show that drawing
    // does not empty it.
    Frames(1);
    EXPECT_EQ(renderer().stats().uiCommands, 2) << "the list stays until its owner changes it";
}

TEST_F(RendererTest, TexturesAreCheckedAndSurviveABackendChange) {
    Renderer& r = renderer();
    LogCapture log;
    EXPECT_FALSE(r.CreateTexture(0, 16, TextureFormat::RGBA8));
    TextureId t = r.CreateTexture(16, 8, TextureFormat::RGBA8);
    ASSERT_TRUE(t);
    std::vector<std::uint8_t> pixels(4 * 4 * 4, 255);
    // The 4x4 block at (12, 4) ends exactly at the 16x8 edge and fits; starting at 13 it would
    // reach column 17.
    EXPECT_TRUE(r.UpdateTexture(t, 12, 4, 4, 4, pixels.data()));
    EXPECT_FALSE(r.UpdateTexture(t, 13, 4, 4, 4, pixels.data())) << "does not fit";
    EXPECT_FALSE(r.UpdateTexture(TextureId{99999}, 0, 0, 1, 1, pixels.data()));
    // The errors are the zero width, the block that does not fit and the unknown id.
    EXPECT_EQ(log.Count(LogType::Error), 3);

    auto fresh = std::make_unique<NullBackend>();
    // Ownership moves to the renderer on the next line, so this plain pointer is valid only while
    // the renderer keeps that backend.
    NullBackend* raw = fresh.get();
    r.UseBackend(std::move(fresh));
    EXPECT_EQ(raw->textureCount(), 1u) << "textures are made again in the new backend";
    // The id handed out under the old backend still names the texture, so its holders need not
    // fetch a new one.
    EXPECT_EQ(r.TextureSize(t), (PixelSize{16, 8}));
    r.DestroyTexture(t);
    EXPECT_FALSE(r.HasTexture(t));
    EXPECT_EQ(raw->textureCount(), 0u);
}

TEST_F(RendererTest, CaptureWithoutAWindowFailsAndSaysSo) {
    LogCapture log;
    int answers = 0;
    bool result = true;
    // The 2 names the frame to capture, so there is no answer after the first frame. The callback
    // then runs exactly once, with false, so a caller waiting for it is not left hanging.
    renderer().RequestCapture("never.png", 2, [&](bool ok) {
        ++answers;
        result = ok;
    });
    Frames(1);
    EXPECT_EQ(answers, 0) << "not before its frame";
    Frames(2);
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(result);
    EXPECT_TRUE(log.Contains("needs a window"));
}

TEST_F(RendererTest, AHeadlessRunThatOnlySimulatesBuildsNoFramesButCapturesStillGetTheirs) {
    MakeCamera({0, 5, -20}, {0, 0, 0});
    MakeShape(PrimitiveType::Box, {0, 0, 0}, Material::Create());
    renderer().SetAssemblesHeadlessFrames(false);
    Frames(3);
    EXPECT_EQ(renderer().stats().framesDrawn, 0);
    EXPECT_EQ(renderer().stats().meshInstances, 0);
    LogCapture log;
    bool answered = false;
    // The 4 is a frame number and not a delay: three frames have already run, so the very next one
    // answers. That frame is built even though assembling is switched off.
    renderer().RequestCapture("never.png", 4, [&](bool) { answered = true; });
    Frames(1);
    EXPECT_TRUE(answered);
    EXPECT_EQ(renderer().stats().framesDrawn, 1);
    EXPECT_EQ(renderer().stats().meshInstances, 1) << "the captured frame was built";
    renderer().SetAssemblesHeadlessFrames(true);
    Frames(1);
    // Only the captured frame and this one count as drawn; the three simulated frames at the start
    // never do.
    EXPECT_EQ(renderer().stats().framesDrawn, 2);
}

TEST_F(RendererTest, FramesBeforeTheFirstDrawnFrameAreNeitherBuiltNorDrawn) {
    MakeCamera({0, 5, -20}, {0, 0, 0});
    MakeShape(PrimitiveType::Box, {0, 0, 0}, Material::Create());
    // With a frame count of N, frames N+1 to N+3 are skipped and N+4 is the first one built, so
    // the limit itself is included.
    renderer().SetFirstDrawnFrame(Time::frameCount() + 4);  // the fourth frame from now
    Frames(3);
    EXPECT_EQ(renderer().stats().framesDrawn, 0) << "the frames before it";
    Frames(1);
    EXPECT_EQ(renderer().stats().framesDrawn, 1) << "from that frame on";
    EXPECT_EQ(renderer().stats().meshInstances, 1);
}

}  // namespace
}  // namespace Engine
