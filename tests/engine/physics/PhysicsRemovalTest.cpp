// Taking bodies and colliders out of a busy world: each leaves its place in Bullet's lists to
// another (no search), and objects without pairs skip the pair cache. Whatever is left must be
// exactly the world that was there minus what went.

#include "tests/engine/physics/PhysicsScene.h"

namespace Engine::Testing {
namespace {

class PhysicsRemovalTest : public PhysicsTest {
protected:
    // A row of resting crates touching their neighbours (pairs between them and with the roof)
    // and a row of kinematic posts (no pairs at all) further along.
    void SetUp() override {
        PhysicsTest::SetUp();
        Box("Roof", {0, 0, 0}, {40, 1, 10});
        for (int i = 0; i < 6; ++i) crates.push_back(Box("Crate", {-10.0f + i * 1.0f, 1.0f, 0}, {1, 1, 1}, 1.0f));
        for (int i = 0; i < 6; ++i) {
            GameObject* post = Box("Post" + std::to_string(i), {5.0f + i * 2.0f, 1.5f, 0}, {0.5f, 2, 0.5f}, 1.0f);
            Body(post)->SetIsKinematic(true);
            posts.push_back(post);
        }
        Frames(64);
    }

    static bool HitsPost(int i) {
        RaycastHit hit;
        const bool any = Physics::Raycast({5.0f + i * 2.0f, 10, 0}, {0, -1, 0}, hit, 20.0f);
        return any && hit.collider->name() == "Post" + std::to_string(i);
    }

    std::vector<GameObject*> crates, posts;
};

TEST_F(PhysicsRemovalTest, BodiesTakenFromTheMiddleLeaveTheRestSimulated) {
    crates[1]->SetActive(false);
    Object::DestroyImmediate(crates[3]);
    crates[4]->SetActive(false);
    posts[2]->SetActive(false);
    Object::DestroyImmediate(posts[0]);
    // The crates that stayed are still pushed by gravity onto the roof: lift them and they fall back.
    for (int i : {0, 2, 5}) crates[i]->transform()->SetPosition({-10.0f + i * 1.0f, 3.0f, 0});
    crates[1]->transform()->SetPosition({-9.0f, 4.0f, 0});
    crates[1]->SetActive(true);  // back, somewhere else in the lists
    Frames(64 * 2);
    for (int i : {0, 1, 2, 5}) {
        EXPECT_NEAR(crates[i]->transform()->position().y, 1.0f, 0.02f) << "crate " << i;
        EXPECT_NEAR(crates[i]->transform()->position().x, -10.0f + i * 1.0f, 0.05f) << "crate " << i;
    }
    EXPECT_FALSE(crates[4]->activeInHierarchy());
    EXPECT_NEAR(crates[4]->transform()->position().y, 1.0f, 0.02f);  // frozen where it left
    for (int i : {1, 3, 4, 5}) EXPECT_TRUE(HitsPost(i)) << "post " << i;
    EXPECT_FALSE(HitsPost(0));
    EXPECT_FALSE(HitsPost(2));
    posts[2]->SetActive(true);
    Frames(1);
    EXPECT_TRUE(HitsPost(2));
}

// A post that never had a pair leaves without a scan; one that touches a dynamic body has pairs,
// and after it leaves, the body it held up falls: no stale pair keeps it standing.
TEST_F(PhysicsRemovalTest, ABodyRestingOnAKinematicOneFallsWhenThatOneLeaves) {
    GameObject* ball = Sphere("Ball", {13.0f, 3.2f, 0}, 0.4f, 1.0f);
    Frames(64);
    ASSERT_NEAR(ball->transform()->position().y, 2.5f + 0.4f, 0.03f);  // on post 4's top
    posts[3]->SetActive(false);                                        // a neighbour without pairs
    Frames(8);
    EXPECT_NEAR(ball->transform()->position().y, 2.9f, 0.03f);
    Object::DestroyImmediate(posts[4]);
    Frames(64 * 2);
    EXPECT_NEAR(ball->transform()->position().y, 0.9f, 0.03f);  // on the roof
}

}  // namespace
}  // namespace Engine::Testing
