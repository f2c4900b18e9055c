/*
 * Exercises the scene-graph helpers, the clip-by-index helpers and the debug component on live
 * GameObjects built inside each test. A case builds a small hierarchy, calls a helper and reads
 * the result back through the engine's own accessors. Several cases also pass null, which the
 * helpers must answer with an empty value instead of crashing. Where messages matter, a LogCapture
 * is created just before the calls it has to observe.
 */
#include "common/core/SceneObjectExtensions.h"

#include <gtest/gtest.h>

#include "common/core/AnimationExtensions.h"
#include "common/core/DebugTools.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "support/EngineTest.h"

namespace Quillon::Common {
namespace {

using Engine::GameObject;
using Engine::Testing::EngineTest;
using Engine::Testing::LogCapture;

using SceneObjectExtensionsTest = EngineTest;

TEST_F(SceneObjectExtensionsTest, HierarchyNamesRunFromTheRoot) {
    GameObject* root = GameObject::Create("Root");
    GameObject* mid = GameObject::Create("Mid", root->transform());
    GameObject* leaf = GameObject::Create("Leaf", mid->transform());
    // The separator goes only between names: three levels give two slashes, a lone root gives
    // none.
    EXPECT_EQ(SceneObjectExtensions::GetFullHierarchyName(leaf->transform(), "/"), "Root/Mid/Leaf");
    EXPECT_EQ(SceneObjectExtensions::GetFullHierarchyName(root->transform(), "/"), "Root");
    // The capture has to exist before the null call, or the message is missed. The text is matched
    // letter for letter, so it must change together with the message in the helper.
    LogCapture log;
    EXPECT_EQ(SceneObjectExtensions::GetFullHierarchyName(nullptr, "/"), "");
    EXPECT_TRUE(log.Contains("Target transrom is null"));
}

TEST_F(SceneObjectExtensionsTest, ChildrenAreWalkedLastToFirstAndRemovedByPredicate) {
    GameObject* parent = GameObject::Create("Parent");
    // Creation order fixes the child order as a, keep, b; the reversed list expected below
    // therefore shows a walk from the last child to the first.
    for (const char* name : {"a", "keep", "b"}) GameObject::Create(name, parent->transform());
    std::vector<std::string> seen;
    SceneObjectExtensions::GetChildren(parent->transform(), {}, [&](GameObject* c) { seen.push_back(c->name()); });
    EXPECT_EQ(seen, (std::vector<std::string>{"b", "keep", "a"}));
    // The predicate picks what is removed, not what is kept: it is true for a and b, which leaves
    // one child.
    SceneObjectExtensions::RemoveAllChildren(parent->transform(), [](GameObject* c) { return c->name() != "keep"; });
    ASSERT_EQ(parent->transform()->childCount(), 1);
    EXPECT_EQ(parent->transform()->GetChild(0)->name(), "keep");
    // FAIL() in the callback makes a single visit an error, so a null parent has to lead to no
    // calls.
    SceneObjectExtensions::GetChildren(nullptr, {}, [](GameObject*) { FAIL(); });
}

TEST_F(SceneObjectExtensionsTest, InstantiateInParentResetsTheLocalPoseAndCanKeepOffsets) {
    GameObject* panel = GameObject::CreateWith<Engine::RectTransform>("Panel");
    GameObject* uiTemplate = GameObject::CreateWith<Engine::RectTransform>("Item");
    // Used without a null check, which relies on CreateWith having given the template a
    // RectTransform.
    auto* rect = dynamic_cast<Engine::RectTransform*>(uiTemplate->transform());
    rect->SetOffsetMin({-10, -5});
    rect->SetOffsetMax({20, 15});
    // Scale 2 and the inactive state differ from what the clone must show, so its scale of 1 and
    // its active state can't come from plain copying.
    uiTemplate->transform()->SetLocalScale({2, 2, 2});
    uiTemplate->SetActive(false);
    // The last argument asks to keep the template's offsets: min (-10, -5) and max (20, 15) must
    // survive the reset of the local pose.
    GameObject* clone = SceneObjectExtensions::InstantiateInParent(uiTemplate, panel->transform(), true);
    ASSERT_TRUE(clone);
    EXPECT_TRUE(clone->activeSelf());
    EXPECT_EQ(clone->transform()->parent(), panel->transform());
    auto* cloneRect = dynamic_cast<Engine::RectTransform*>(clone->transform());
    EXPECT_EQ(cloneRect->offsetMin(), rect->offsetMin());
    EXPECT_EQ(cloneRect->offsetMax(), rect->offsetMax());
    EXPECT_EQ(clone->transform()->localScale(), Engine::Vector3(1.0f));
    EXPECT_EQ(SceneObjectExtensions::InstantiateInParent(nullptr, panel->transform(), false), nullptr);
}

TEST_F(SceneObjectExtensionsTest, ComponentsInTheHierarchyIncludeInactiveOnes) {
    GameObject* root = GameObject::Create("Root");
    root->AddComponent<Engine::MeshRenderer>();
    GameObject* hidden = GameObject::Create("Hidden", root->transform());
    hidden->AddComponent<Engine::MeshRenderer>();
    hidden->SetActive(false);
    EXPECT_EQ(SceneObjectExtensions::GetComponentsInChildHierarchy<Engine::MeshRenderer>(root).size(), 2u);
    EXPECT_TRUE(SceneObjectExtensions::GetComponentsInChildHierarchy<Engine::MeshRenderer>(nullptr).empty());
    // The flag decides whether inactive objects count. The renderer sits on the object that is
    // passed in, so the search includes its starting point and not just the objects below it.
    EXPECT_EQ(SceneObjectExtensions::GetComponentInChildren<Engine::MeshRenderer>(hidden, false), nullptr);
    EXPECT_NE(SceneObjectExtensions::GetComponentInChildren<Engine::MeshRenderer>(hidden, true), nullptr);
    EXPECT_EQ(SceneObjectExtensions::EnsureComponent<Engine::MeshRenderer>(root),
              root->GetComponent<Engine::MeshRenderer>());
}

TEST_F(SceneObjectExtensionsTest, ClearingMaterialsDropsOnlyCopies) {
    GameObject* root = GameObject::Create("Root");
    auto* renderer = root->AddComponent<Engine::MeshRenderer>();
    auto shared = std::make_shared<Engine::Material>();
    shared->SetName("Roof");
    // Both materials are made the same way and differ only in name, so the "(Instance)" suffix is
    // what marks this one as a copy.
    auto copy = std::make_shared<Engine::Material>();
    copy->SetName("Roof (Instance)");
    renderer->SetSharedMaterials({shared, copy});
    SceneObjectExtensions::ClearMaterials(root);
    // The slot of the dropped copy disappears instead of staying behind as a null entry.
    ASSERT_EQ(renderer->sharedMaterials().size(), 1u);
    EXPECT_EQ(renderer->sharedMaterials()[0], shared);
}

TEST_F(SceneObjectExtensionsTest, ClipsByIndexOutOfRangeAreLoggedAndAnsweredEmpty) {
    auto* animation = GameObject::Create("Window")->AddComponent<Engine::Animation>();
    LogCapture log;
    // The animation has no clips, so 0 and 3 lie past the end just as -1 lies before the start.
    for (int index : {-1, 0, 3}) {
        EXPECT_EQ(AnimationExtensions::GetClipByIndex(animation, index), nullptr);
        EXPECT_FALSE(AnimationExtensions::PlayClipByIndex(animation, index));
        EXPECT_FALSE(AnimationExtensions::IsPlayingByIndex(animation, index));
    }
    // Nine calls give six warnings, so not every miss is logged. The count is read before the null
    // call below, which keeps that call out of it.
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 6);
    EXPECT_FALSE(AnimationExtensions::PlayClipByIndex(nullptr, 0));
}

TEST_F(SceneObjectExtensionsTest, DebugToolsOutsideAForcedRunSwitchesItselfOff) {
    GameObject* tools = GameObject::Create("Debug");
    tools->AddComponent<Misc::DebugTools>();
    // No frame runs after AddComponent, so the component must already have switched its object off
    // while being added.
    EXPECT_FALSE(tools->activeSelf());
}

TEST_F(SceneObjectExtensionsTest, DebugToolsShowsTheConsoleOnAnExceptionWithoutACrashImage) {
    GameObject* tools = GameObject::Create("Debug");
    // Switching the object off first delays the component's start-up until the fields below are
    // set. On an active object it would run at once, without the force flag, and turn itself off
    // as in the test above.
    tools->SetActive(false);
    auto* debug = tools->AddComponent<Misc::DebugTools>();
    GameObject* console = GameObject::Create("Console");
    GameObject* fps = GameObject::Create("Fps");
    debug->_forceExecutionInNonDevEnvironment = true;
    debug->_consoleRootObj = console;
    debug->_fpsRootObj = fps;
    debug->_fps = true;
    tools->SetActive(true);
    EXPECT_FALSE(console->activeSelf());
    EXPECT_TRUE(fps->activeSelf());
    // Start-up has left the console hidden, so only this logged exception can bring it up. No
    // crash image was assigned, which is the case under test.
    Engine::Debug::Write(Engine::LogType::Exception, "boom");
    EXPECT_TRUE(console->activeSelf());
}

}  // namespace
}  // namespace Quillon::Common
