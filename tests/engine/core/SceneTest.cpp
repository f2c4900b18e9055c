/*
 * Checks the life of scene objects: the order of hooks, activation through the hierarchy, lookups,
 * handles, destruction, cloning and unloading. Recorder components write their hooks to one shared
 * journal, and the tests compare it with an exact list or search it for one line. The fixture
 * empties the journal before a test starts, and tests clear it again midway to look at a single
 * step. Frames(n) advances the runtime by n steps of 1/64 s.
 */
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "support/EngineTest.h"

namespace Engine {
namespace {

using Testing::EngineTest;

// The list is a function-local static, so it outlives a single test and is shared by all
// Recorders. What one test leaves in it stays until someone clears it.
std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

// Writes each hook into the journal as "<object>.<Hook>".
class Recorder : public Behaviour {
protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // The object's name is read when the hook runs, so a clone writes under its own name, such as
    // "Bot(Clone).Awake".
    void Note(const char* hook) { Journal().push_back(name() + "." + hook); }
};

// Has no hooks, so lookup and handle tests can use it without touching the journal.
class Marker : public Component {};
// Exists to be found through its base class, Recorder.
class Special : public Recorder {};

// Holds references into its own tree and outside it, to check remapping on clone.
class Linker : public Behaviour {
public:
    Ref<GameObject> inside;
    Ref<GameObject> outside;
    Ref<Linker> self;

protected:
    // Each Ref the component holds has to be passed to the map. One that was left out would go on
    // pointing into the template after a clone.
    void RemapReferences(const CloneMap& map) override {
        map.Remap(inside);
        map.Remap(outside);
        map.Remap(self);
    }
};

class SceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Journal().clear();
    }
};

TEST_F(SceneTest, ActivatingASubtreeRunsAwakeOnceThenEnableParentsBeforeChildren) {
    GameObject* parent = GameObject::Create("P");
    // Switched off before the Recorders are added; on an active object AddComponent would run
    // Awake and OnEnable at once and fill the journal early.
    parent->SetActive(false);
    GameObject* child = GameObject::Create("C", parent->transform());
    parent->AddComponent<Recorder>();
    child->AddComponent<Recorder>();
    EXPECT_TRUE(Journal().empty()) << "inactive objects get no hooks";

    parent->SetActive(true);
    // An object gets both Awake and OnEnable before its child gets either, so a child's Awake may
    // rely on an enabled parent.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable"}));

    Journal().clear();
    parent->SetActive(false);
    parent->SetActive(true);
    // Awake is absent the second time, and disabling goes from parent to child as well, not in
    // reverse.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"P.OnDisable", "C.OnDisable", "P.OnEnable", "C.OnEnable"}));
}

TEST_F(SceneTest, ActiveInHierarchyFollowsParentsAndChildKeepsItsOwnFlag) {
    GameObject* root = GameObject::Create("R");
    GameObject* mid = GameObject::Create("M", root->transform());
    GameObject* leaf = GameObject::Create("L", mid->transform());
    leaf->SetActive(false);
    root->SetActive(false);
    EXPECT_FALSE(mid->activeInHierarchy());
    EXPECT_TRUE(mid->activeSelf());
    root->SetActive(true);
    // M comes back without a SetActive of its own because its own flag stayed true while R was
    // off.
    EXPECT_TRUE(mid->activeInHierarchy());
    EXPECT_FALSE(leaf->activeInHierarchy()) << "a child switched off stays off";
}

TEST_F(SceneTest, ReparentingUnderAnInactiveObjectDisables) {
    GameObject* off = GameObject::Create("Off");
    off->SetActive(false);
    GameObject* item = GameObject::Create("I");
    item->AddComponent<Recorder>();
    // Drops the Awake and OnEnable lines written by AddComponent, leaving just what SetParent
    // causes.
    Journal().clear();
    item->transform()->SetParent(off->transform());
    EXPECT_FALSE(item->activeInHierarchy());
    EXPECT_EQ(Journal(), (std::vector<std::string>{"I.OnDisable"}));
}

TEST_F(SceneTest, StartRunsBeforeTheFirstUpdateAndDisabledBehavioursAreSkipped) {
    GameObject* go = GameObject::Create("G");
    auto* r = go->AddComponent<Recorder>();
    Frames(2);
    // Start comes once, in the first frame and ahead of that frame's Update; the second frame adds
    // Update alone.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"G.Awake", "G.OnEnable", "G.Start", "G.Update", "G.Update"}));
    Journal().clear();
    r->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"G.OnDisable"}));
}

TEST_F(SceneTest, LookupsWalkTheHierarchyInPreOrderAndByBaseType) {
    GameObject* root = GameObject::Create("R");
    GameObject* a = GameObject::Create("A", root->transform());
    GameObject* a1 = GameObject::Create("A1", a->transform());
    GameObject* b = GameObject::Create("B", root->transform());
    auto* m1 = a1->AddComponent<Marker>();
    auto* m2 = b->AddComponent<Marker>();
    auto* special = b->AddComponent<Special>();

    // Pre-order visits R, A, A1, B, so the marker on A1 wins although B is nearer the root. A
    // breadth-first walk would return m2 here.
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), m1);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(), (std::vector<Marker*>{m1, m2}));
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), special) << "found through its base class";
    // The search upwards begins with the object itself.
    EXPECT_EQ(a1->GetComponentInParent<Marker>(), m1);
    EXPECT_EQ(FindObjectOfType<Special>(), special);

    a->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), m2) << "inactive children are skipped";
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true), m1) << "unless asked for";
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 2u);
    b->SetActive(false);
    // Both markers are now inactive, one through its parent A and the other on B itself. The
    // scene-wide search skips them and returns null.
    EXPECT_EQ(FindObjectOfType<Marker>(), nullptr);
}

TEST_F(SceneTest, HandlesReadEmptyOnlyOnceTheObjectIsGone) {
    GameObject* go = GameObject::Create("G");
    auto* marker = go->AddComponent<Marker>();
    Ref<GameObject> ref(go);
    Ref<Marker> markerRef(marker);

    Object::Destroy(go);
    EXPECT_TRUE(ref) << "Destroy waits for the end of the frame";
    Frames(1);
    EXPECT_FALSE(ref);
    // Destroying the object takes its components along, so handles to those empty too.
    EXPECT_FALSE(markerRef);
    EXPECT_EQ(ref.Get(), nullptr);

    GameObject* reused = GameObject::Create("N");  // may take the freed slot
    // The handle has to tell the old occupant of a slot from the new one; comparing slots alone
    // would make ref point at N.
    EXPECT_FALSE(ref) << "a new object in the same slot does not revive the handle";
    Object::DestroyImmediate(reused);
}

TEST_F(SceneTest, DestroyRunsDisableThenDestroyHooksAndTimedDestroyWaitsScaledTime) {
    GameObject* go = GameObject::Create("G");
    go->AddComponent<Recorder>();
    GameObject* late = GameObject::Create("Late");
    Ref<GameObject> lateRef(late);
    Object::Destroy(late, 0.5f);
    Journal().clear();
    Object::DestroyImmediate(go);
    // DestroyImmediate runs both hooks inside the call, with no frame in between.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"G.OnDisable", "G.OnDestroy"}));

    Frames(31);  // 31/64 s < 0.5 s
    EXPECT_TRUE(lateRef);
    // The 32nd frame brings the time to 32/64 = 0.5 s, exactly the delay, and the object goes in
    // that same frame.
    Frames(1);
    EXPECT_FALSE(lateRef);
}

TEST_F(SceneTest, DestroyingAComponentLeavesTheObject) {
    GameObject* go = GameObject::Create("G");
    auto* r = go->AddComponent<Recorder>();
    Object::DestroyImmediate(r);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    Frames(1);
    // Awake and OnEnable are still in the journal from AddComponent, so the test counts Update
    // lines rather than expecting an empty list.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "G.Update"), 0);
}

TEST_F(SceneTest, InstantiateClonesTheTreeAndRemapsInnerReferences) {
    GameObject* outside = GameObject::Create("Outside");
    GameObject* tmpl = Scene::Current().CreateTemplate("Bot");
    GameObject* arm = GameObject::Create("Arm", tmpl->transform());
    arm->transform()->SetLocalPosition({1, 2, 3});
    arm->SetLayer(8);
    auto* link = tmpl->AddComponent<Linker>();
    // One reference into the template's tree, one out of it and one to the component itself: the
    // first and last must be remapped on clone, the middle one must not.
    link->inside = arm;
    link->outside = outside;
    link->self = link;
    tmpl->AddComponent<Recorder>();
    EXPECT_TRUE(Journal().empty()) << "templates never run hooks";

    GameObject* clone = Instantiate(tmpl, outside->transform());
    // The copy is made active and runs its hooks within Instantiate. Arm carries no Recorder, so
    // the two lines come from the root.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Bot(Clone).Awake", "Bot(Clone).OnEnable"}));
    EXPECT_TRUE(clone->activeInHierarchy());
    EXPECT_EQ(clone->transform()->parent(), outside->transform());
    auto* cloneLink = clone->GetComponent<Linker>();
    ASSERT_NE(cloneLink, link);
    // The "(Clone)" suffix goes on the root alone; children keep their names and can still be
    // found by path.
    Transform* cloneArm = clone->transform()->Find("Arm");
    ASSERT_NE(cloneArm, nullptr);
    EXPECT_EQ(cloneLink->inside.Get(), cloneArm->gameObject());
    EXPECT_EQ(cloneLink->outside.Get(), outside) << "outside references are kept";
    EXPECT_EQ(cloneLink->self.Get(), cloneLink);
    EXPECT_EQ(cloneArm->gameObject()->layer(), 8);
    EXPECT_EQ(cloneArm->localPosition(), Vector3(1, 2, 3));
}

TEST_F(SceneTest, UnloadKeepsPersistentRoots) {
    GameObject* keep = GameObject::Create("Keep");
    GameObject* drop = GameObject::Create("Drop");
    // Has to be marked before the unload, which destroys the unmarked root at once, with no frame
    // needed.
    Object::DontDestroyOnLoad(keep);
    Ref<GameObject> keepRef(keep), dropRef(drop);
    Scene::Current().UnloadScene();
    EXPECT_TRUE(keepRef);
    EXPECT_FALSE(dropRef);
}

TEST_F(SceneTest, AHookThatThrowsIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Behaviour {
        void Update() override { throw std::runtime_error("boom"); }
    };
    Testing::LogCapture log;
    GameObject::Create("T")->AddComponent<Thrower>();
    GameObject::Create("G")->AddComponent<Recorder>();
    Frames(1);
    // Exactly one entry of type Exception: the throw is caught per hook, so G still gets its
    // Update in the same frame.
    EXPECT_EQ(log.Count(LogType::Exception), 1);
    EXPECT_NE(std::find(Journal().begin(), Journal().end(), "G.Update"), Journal().end());
}

TEST_F(SceneTest, FindByNameAndTagSeesOnlyActiveObjects) {
    GameObject* cam = GameObject::Create("Camera");
    cam->SetTag("MainCamera");
    EXPECT_EQ(GameObject::FindWithTag("MainCamera"), cam);
    EXPECT_EQ(GameObject::Find("Camera"), cam);
    cam->SetActive(false);
    EXPECT_EQ(GameObject::Find("Camera"), nullptr);
}

}  // namespace
}  // namespace Engine
