/*
 * Checks the built-in primitive meshes and the rules for replacing a mesh's geometry. One
 * parameterised case runs over a table of shapes and tests winding, normals and bounds. The plain
 * cases pass good and bad input to SetGeometry and SetSubMeshes, then use return values, counts
 * and the version to see whether the mesh changed. They work on Mesh objects directly, without the
 * engine fixture.
 */
#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "support/EngineTest.h"

namespace Engine {
namespace {

using Testing::LogCapture;

struct PrimitiveCase {
    const char* name;
    PrimitiveType type;
    Vector3 size;  // of the unit primitive
};

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

// Every triangle faces the way its vertex normals point (front faces wind counter-clockwise seen
// from outside; the backends cull back faces), normals are unit length, bounds fit.
TEST_P(PrimitiveTest, TrianglesFaceOutwardsAndBoundsFit) {
    const PrimitiveCase& c = GetParam();
    std::shared_ptr<const Mesh> mesh = Mesh::Primitive(c.type);
    // With no indices the triangle loop would pass without testing anything. The equal sizes below
    // let one index address vertices and normals alike.
    ASSERT_GT(mesh->indices().size(), 0u);
    ASSERT_EQ(mesh->normals().size(), mesh->vertices().size());
    ASSERT_EQ(mesh->uv().size(), mesh->vertices().size());
    const auto& v = mesh->vertices();
    const auto& n = mesh->normals();
    const auto& idx = mesh->indices();
    for (std::size_t i = 0; i < idx.size(); i += 3) {
        Vector3 a = v[idx[i]], b = v[idx[i + 1]], d = v[idx[i + 2]];
        // The operands are swapped from the usual (b - a) x (d - a), which suits left-handed axes.
        // For a = (0,0,0), b = (1,0,0), d = (1,0,1) the result is (0,1,0), straight up.
        Vector3 outward = glm::cross(d - a, b - a);
        // The sum is not normalised because just the sign of the dot product matters. Summing
        // three corners also suits curved shapes, where the vertex normals differ from the face's.
        Vector3 normals = n[idx[i]] + n[idx[i + 1]] + n[idx[i + 2]];
        ASSERT_GT(glm::dot(outward, normals), 0.0f) << c.name << " triangle " << i / 3;
    }
    for (const Vector3& normal : n) ASSERT_NEAR(glm::length(normal), 1.0f, 1e-4f) << c.name;
    EXPECT_NEAR(mesh->bounds().size().x, c.size.x, 1e-4f) << c.name;
    EXPECT_NEAR(mesh->bounds().size().y, c.size.y, 1e-4f) << c.name;
    EXPECT_NEAR(mesh->bounds().size().z, c.size.z, 1e-4f) << c.name;
    EXPECT_EQ(mesh->subMeshCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Unit, PrimitiveTest,
                         ::testing::Values(PrimitiveCase{"box", PrimitiveType::Box, {1, 1, 1}},
                                           PrimitiveCase{"sphere", PrimitiveType::Sphere, {1, 1, 1}},
                                           PrimitiveCase{"capsule", PrimitiveType::Capsule, {1, 2, 1}},
                                           PrimitiveCase{"cylinder", PrimitiveType::Cylinder, {1, 2, 1}},
                                           PrimitiveCase{"plane", PrimitiveType::Plane, {10, 0, 10}},
                                           PrimitiveCase{"quad", PrimitiveType::Quad, {1, 1, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MeshTest, BadGeometryIsRefusedAndLeavesTheMeshAsItWas) {
    auto mesh = Mesh::CreateBox();
    const std::uint64_t version = mesh->version();
    LogCapture log;
    // Index 3 is one past the last of three vertices. The next call fails for another reason: two
    // indices do not make a whole triangle.
    EXPECT_FALSE(mesh->SetGeometry({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}, {}, {0, 1, 3}));
    EXPECT_FALSE(mesh->SetGeometry({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}, {}, {0, 1}));
    EXPECT_EQ(log.Count(LogType::Error), 2);
    // A box has 24 vertices, four for each of its six faces, because corners cannot be shared
    // between faces with different normals.
    EXPECT_EQ(mesh->vertexCount(), 24);
    EXPECT_EQ(mesh->version(), version);
}

TEST(MeshTest, GeometryWithoutNormalsGetsThemAndSubMeshesSplitTheIndices) {
    Mesh mesh("Two triangles");
    // A quad in the XZ plane seen from above: counter-clockwise from +Y.
    ASSERT_TRUE(mesh.SetGeometry({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}, {}, {}, {0, 1, 2, 0, 2, 3}));
    for (const Vector3& n : mesh.normals()) EXPECT_NEAR(n.y, 1.0f, 1e-5f);
    // Each pair is a first index and a count, so {0, 3} and {3, 3} cover the six indices. The
    // later {3, 6} would end at 9 and is refused, leaving the two sub-meshes in place.
    EXPECT_TRUE(mesh.SetSubMeshes({{0, 3}, {3, 3}}));
    EXPECT_EQ(mesh.subMeshCount(), 2);
    LogCapture log;
    EXPECT_FALSE(mesh.SetSubMeshes({{3, 6}}));
    EXPECT_EQ(mesh.subMeshCount(), 2);
}

TEST(MeshTest, CopiesAreNewMeshesForTheBackends) {
    auto a = Mesh::CreateSphere();
    Mesh b(*a);
    EXPECT_NE(a->id(), b.id());
    EXPECT_EQ(a->vertexCount(), b.vertexCount());
}

}  // namespace
}  // namespace Engine
