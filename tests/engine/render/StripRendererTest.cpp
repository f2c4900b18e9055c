// Lines and trails: the points they keep and draw.
#include "RenderTestSupport.h"
#include "engine/core/Transform.h"
#include "engine/effects/TrailRenderer.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"

namespace Engine {
namespace {

using namespace Testing;

class StripRendererTest : public EngineTest {
protected:
    TrailRenderer* MakeTrail() {
        GameObject* go = GameObject::Create("Bullet");
        auto* t = go->AddComponent<TrailRenderer>();
        t->time = 0.25f;  // 16 frames of 1/64 s
        // The steps of one unit used by most tests exceed this distance, so each emitting frame
        // stores a point there.
        t->minVertexDistance = 0.1f;
        return t;
    }
    // Moves the trail's object by `step` each frame.
    void Fly(TrailRenderer* t, int frames, Vector3 step) {
        for (int i = 0; i < frames; ++i) {
            // The move comes before the frame, so the first stored point lies one step away from
            // the start. World space keeps the step independent of the object's rotation.
            t->transform()->Translate(step, Space::World);
            Frames(1);
        }
    }
};

TEST_F(StripRendererTest, TrailKeepsPointsForItsTimeAndDropsTheOldOnes) {
    TrailRenderer* t = MakeTrail();
    Fly(t, 10, {1, 0, 0});
    EXPECT_EQ(t->positionCount(), 10);
    EXPECT_EQ(t->GetPosition(0), Vector3(1, 0, 0)) << "oldest first";
    Fly(t, 10, {1, 0, 0});
    EXPECT_EQ(t->positionCount(), 16) << "points older than 0.25 s are gone";
    // After 20 frames the stored points run from x 5 to x 20, which is 16 points at 64 frames a
    // second for 0.25 s.
    EXPECT_EQ(t->GetPosition(0), Vector3(5, 0, 0));

    t->emitting = false;
    // No points are added now, so the old ones expire one a frame: after 15 frames only the point
    // at x 20 is left, and the next frame removes it.
    Fly(t, 15, {1, 0, 0});
    EXPECT_EQ(t->positionCount(), 1);
    Fly(t, 1, {1, 0, 0});
    EXPECT_EQ(t->positionCount(), 0) << "without emission the trail runs out";
}

TEST_F(StripRendererTest, TrailSkipsPointsCloserThanTheMinimumDistance) {
    TrailRenderer* t = MakeTrail();
    Fly(t, 9, {0.03f, 0, 0});
    // The distance is measured from the last stored point, not from the last frame: frame 4 is
    // 0.09 away from frame 1 and is skipped, while frame 5 is 0.12 away and is kept.
    EXPECT_EQ(t->positionCount(), 3) << "at 0.03 a frame, frames 1, 5 and 9 move far enough";
}

TEST_F(StripRendererTest, ClearForgetsThePointsSoAReusedTrailStartsAfresh) {
    TrailRenderer* t = MakeTrail();
    Fly(t, 5, {1, 0, 0});
    t->gameObject()->SetActive(false);
    t->transform()->SetPosition({100, 0, 0});
    // Without this the points from the old place would still be stored, and the strip would
    // stretch from there to x 100 once the object is active again.
    t->Clear();
    EXPECT_EQ(t->positionCount(), 0);
    t->gameObject()->SetActive(true);
    Frames(1);
    ASSERT_EQ(t->positionCount(), 1);
    EXPECT_EQ(t->GetPosition(0), Vector3(100, 0, 0));
}

TEST_F(StripRendererTest, TrailRunsFromTheObjectToTheOldestPointNarrowing) {
    TrailRenderer* t = MakeTrail();
    Fly(t, 4, {1, 0, 0});
    std::vector<StripPoint> points;
    t->GetStripPoints(points);
    ASSERT_EQ(points.size(), 5u) << "the head at the object, then the stored points newest first";
    EXPECT_EQ(points.front().position, Vector3(4, 0, 0));
    EXPECT_EQ(points.front().along, 0.0f);
    EXPECT_EQ(points.back().position, Vector3(1, 0, 0));
    // The value is the point's age as a share of the trail's time: the oldest point was stored
    // three frames before the newest, out of a lifetime of 16.
    EXPECT_FLOAT_EQ(points.back().along, 3.0f / 16.0f);
}

TEST_F(StripRendererTest, LinePointsInLocalOrWorldSpaceAndLooped) {
    GameObject* go = GameObject::Create("Path");
    go->transform()->SetPosition({0, 10, 0});
    auto* line = go->AddComponent<LineRenderer>();
    line->SetPositionCount(3);
    line->SetPosition(0, {0, 0, 0});
    line->SetPosition(1, {1, 0, 0});
    line->SetPosition(2, {1, 1, 0});
    std::vector<StripPoint> points;
    line->GetStripPoints(points);
    ASSERT_EQ(points.size(), 3u);
    // World space is the default, so the object's height of 10 is ignored; in local space below,
    // the same point moves to y 10.
    EXPECT_EQ(points[1].position, Vector3(1, 0, 0));
    EXPECT_FLOAT_EQ(points[1].along, 0.5f);

    line->useWorldSpace = false;
    line->loop = true;
    line->GetStripPoints(points);
    // The vector still held three points from the call above, so a size of 4 shows that its
    // contents are replaced and not appended to.
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[1].position, Vector3(1, 10, 0));
    EXPECT_EQ(points[3].position, Vector3(0, 10, 0)) << "the loop closes on the first point";

    LogCapture log;
    // Valid indices are 0..2; the closing point of the loop is not a stored one. Writing outside
    // the range is refused, reading outside it gives zero, and each logs an error.
    line->SetPosition(3, {0, 0, 0});
    EXPECT_EQ(line->GetPosition(-1), Vector3(0.0f));
    EXPECT_EQ(log.Count(LogType::Error), 2);
}

TEST_F(StripRendererTest, RibbonsFaceTheCameraWithTheirWidths) {
    MakeCamera({0, 0, -10}, {0, 0, 0});
    GameObject* go = GameObject::Create("Line");
    auto* line = go->AddComponent<LineRenderer>();
    line->startWidth = 2.0f;
    line->endWidth = 0.0f;
    line->SetPositions({{-1, 0, 0}, {1, 0, 0}});
    Frames(1);
    const RenderFrameData& f = runtime->Service<Renderer>().lastFrame();
    // Every point gives a pair of vertices, one on each side of the line. The first pair lies 2
    // apart, at y 1 and -1, and the second collapses to one spot because the end width is 0.
    ASSERT_EQ(f.stripVertices.size(), 4u);
    EXPECT_NEAR(glm::distance(f.stripVertices[0].position, f.stripVertices[1].position), 2.0f, 1e-5f);
    EXPECT_NEAR(std::fabs(f.stripVertices[0].position.y), 1.0f, 1e-5f) << "spread across the view, not along it";
    EXPECT_NEAR(glm::distance(f.stripVertices[2].position, f.stripVertices[3].position), 0.0f, 1e-5f);
    // One segment is two triangles, hence six indices.
    EXPECT_EQ(f.stripIndices.size(), 6u);
}

}  // namespace
}  // namespace Engine
