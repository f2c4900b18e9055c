/*
 * Builds the whole demo headless and checks what is in it, how the figures move over many frames,
 * and how the build treats its options. Most tests use the scene that the fixture's SetUp made;
 * those about options call Rebuild, which replaces both the runtime and the scene. The console
 * capture belongs to the fixture and lives on through such a rebuild, so counts of messages are
 * compared before and after. Figures are matched across frames and runs by their index in the
 * scene's list.
 */
#include <cmath>
#include <set>
#include <vector>

#include "DemoTestSupport.h"
#include "RenderedFrame.h"
#include "app/demo/DemoLayers.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

namespace Rooftop::Demo::Testing {
namespace {

using namespace Engine;

class DemoSceneTest : public DemoTest {
protected:
    // Copies the positions in the order of the scene's list, so entry i belongs to the same figure
    // in each snapshot.
    std::vector<Vector3> FigurePositions() const {
        std::vector<Vector3> out;
        for (const Ref<DemoFigure>& figure : demo.figures) out.push_back(figure->transform()->position());
        return out;
    }
};

TEST_F(DemoSceneTest, BuildsAndRunsWithoutComplaints) {
    Frames(128);
    // Any message fails the test, plain log lines and warnings included, and each one is reported
    // with its text.
    for (const auto& m : log.messages) ADD_FAILURE() << LogTypeName(m.type) << ": " << m.text;

    ASSERT_TRUE(demo.camera);
    EXPECT_EQ(Camera::main(), demo.camera.Get());
    EXPECT_EQ(demo.figures.size(), 8u);
    EXPECT_TRUE(runtime->Service<NavigationWorld>().isBuilt());
    EXPECT_EQ(LayerMask::NameToLayer("Roof"), kRoofLayer);
    EXPECT_EQ(LayerMask::NameToLayer("CatchPlane"), kCatchPlaneLayer);
    EXPECT_TRUE(RenderSettings::fog());
    EXPECT_TRUE(RenderSettings::sun());
    EXPECT_TRUE(demo.director && demo.blast && demo.trail && demo.mixer);
    EXPECT_TRUE(demo.hud.canvas && demo.hud.label && demo.hud.button && demo.hud.toggle && demo.hud.slider);
    ASSERT_TRUE(demo.blast->sound()->clip());
    EXPECT_EQ(demo.blast->sound()->clip()->name(), "Barrel_Explosion");
    EXPECT_GT(demo.trail->positionCount(), 2);  // the drone has flown a stretch
}

TEST_F(DemoSceneTest, FiguresRunFromRoofToRoofAndStayOnTop) {
    const std::vector<Vector3> start = FigurePositions();
    std::vector<float> travelled(start.size(), 0.0f);
    std::vector<std::set<int>> roofsVisited(start.size());
    std::vector<bool> seenRunning(start.size(), false);
    std::vector<Vector3> last = start;
    const float lowest = demo.rooftops->lowestTop(), highest = demo.rooftops->highestTop();
    // One frame at a time, so a figure that sinks through a roof or leaps above it is caught in
    // that very frame, even if it recovers later.
    for (int frame = 0; frame < 640; ++frame) {
        Frames(1);
        for (std::size_t i = 0; i < demo.figures.size(); ++i) {
            const DemoFigure& figure = *demo.figures[i];
            const Vector3 p = figure.transform()->position();
            ASSERT_GE(p.y, lowest - 0.05f) << figure.name() << " frame " << frame;
            ASSERT_LE(p.y, highest + 0.1f) << figure.name() << " frame " << frame;
            ASSERT_FALSE(figure.isRagdoll());
            // Adds up the steps, which gives the length of the path; a figure that runs out and
            // back again still counts as having moved.
            travelled[i] += glm::distance(p, last[i]);
            last[i] = p;
            roofsVisited[i].insert(demo.rooftops->RoofUnder(p));
            seenRunning[i] = seenRunning[i] || figure.animator()->GetCurrentAnimatorStateInfo(0).IsName("Run");
        }
    }
    for (std::size_t i = 0; i < demo.figures.size(); ++i) {
        const std::string name = demo.figures[i]->name();
        EXPECT_GT(travelled[i], 8.0f) << name;
        // Without this a figure that left one roof and stayed on a ramp would pass: {0, -1} has
        // two entries but holds one roof.
        roofsVisited[i].erase(-1);  // on a ramp
        EXPECT_GE(roofsVisited[i].size(), 2u) << name;
        EXPECT_TRUE(seenRunning[i]) << name;
        // Standing figures are kinematic: the animator, not gravity, holds them up.
        for (const Ref<Rigidbody>& limb : demo.figures[i]->limbs()) EXPECT_TRUE(limb->isKinematic()) << name;
    }
}

TEST_F(DemoSceneTest, TheCameraSeesEveryPartOfTheSceneAndTheTrail) {
    for (int i = 0; i < 8; ++i) {
        Frames(32);  // the drone flies round, the figures run about
        const RenderStats& stats = LastFrameStats();
        // The count of drawn instances must equal the number of mesh renderers in the scene, so a
        // single one culled from view fails the check.
        EXPECT_EQ(stats.meshInstances, static_cast<int>(FindObjectsOfType<MeshRenderer>().size())) << i;
        EXPECT_EQ(stats.stripBatches, 1) << i;
    }
}

TEST_F(DemoSceneTest, TheSameSeedGivesTheSameRun) {
    DemoOptions options;
    options.seed = 7;
    std::vector<Vector3> runs[2];
    for (std::vector<Vector3>& positions : runs) {
        // Each pass gets a new runtime, so the second run inherits nothing from the first and only
        // the seed ties them together.
        Rebuild(options);
        Frames(200);
        positions = FigurePositions();
    }
    ASSERT_EQ(runs[0].size(), runs[1].size());
    // Exact equality on purpose: a tiny difference would show that something other than the seed
    // and the fixed frame step takes part.
    for (std::size_t i = 0; i < runs[0].size(); ++i) EXPECT_EQ(runs[0][i], runs[1][i]) << i;
}

TEST_F(DemoSceneTest, FigureCountOutsideItsRangeIsClampedWithAWarning) {
    struct Case {
        int asked;
        std::size_t made;
    };
    for (const Case& c : {Case{-3, 0}, Case{0, 0}, Case{DemoOptions::kMaxFigures + 5, DemoOptions::kMaxFigures}}) {
        // The capture still holds the messages of earlier cases, so only the difference belongs to
        // this build.
        const int warningsBefore = log.Count(LogType::Warning);
        DemoOptions options;
        options.figureCount = c.asked;
        Rebuild(options);
        EXPECT_EQ(demo.figures.size(), c.made) << c.asked;
        // A warning is due only when the count was changed: -3 becomes 0 with one warning, while 0
        // is within the range and stays silent.
        EXPECT_EQ(log.Count(LogType::Warning) - warningsBefore, c.asked == static_cast<int>(c.made) ? 0 : 1) << c.asked;
    }
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(DemoSceneTest, AskedForSoundItOpensTheAudioDevice) {
    EXPECT_EQ(runtime->Service<AudioSystem>().device(), nullptr);  // tests stay silent by default
    DemoOptions options;
    options.openAudioDevice = true;
    Rebuild(options);
    EXPECT_NE(runtime->Service<AudioSystem>().device(), nullptr);
    Frames(8);
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(DemoSceneTest, WithoutARuntimeNothingIsBuiltAndTheReasonIsLogged) {
    // The scene's references are dropped before the runtime that owns their objects, in the same
    // order as Rebuild does it.
    demo = {};
    runtime.reset();
    const DemoScene scene = BuildDemoScene({});
    EXPECT_FALSE(scene.camera);
    EXPECT_TRUE(log.Contains("BuildDemoScene needs a running engine"));
}

}  // namespace
}  // namespace Rooftop::Demo::Testing
