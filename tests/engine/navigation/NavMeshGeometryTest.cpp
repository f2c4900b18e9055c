/*
 * Turns boxes and triangle meshes into one triangle list for navigation and checks the result
 * without baking. Winding matters because it tells which way a face looks, and a mirroring
 * transform reverses it. The tests also check that the layer mask filters sources before the
 * bounds are taken, and that a malformed source yields one error and no triangles.
 */
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/navigation/NavMeshGeometry.h"
#include "support/EngineTest.h"

namespace Engine {
namespace {

using Testing::LogCapture;

// Vertices are stored flat, three floats each, so vertex 2 is read from entries 6, 7 and 8. The
// index is not checked against the array's size.
Vector3 Vertex(const NavMeshGeometry& g, int i) {
    return {g.vertices[3 * i], g.vertices[3 * i + 1], g.vertices[3 * i + 2]};
}

TEST(NavMeshGeometryTest, BoxTrianglesFaceOutwardsEvenWhenMirrored) {
    const Matrix4x4 turned = glm::rotate(glm::translate(Matrix4x4(1.0f), Vector3(3, 2, 1)), 0.7f, Vector3(0, 1, 0));
    for (const Matrix4x4& m :
         {turned, glm::scale(turned, Vector3(-1, 1, 1)), glm::scale(turned, Vector3(2, -0.5f, 1))}) {
        const NavMeshGeometry g =
            NavMeshGeometry::FromSources({NavMeshBuildSource::Box(m, {4, 1, 2}, 0)}, LayerMask::Everything());
        ASSERT_EQ(g.triangleCount(), 12);
        // Column 3 of a glm matrix is its translation, here the centre of the box. A box is
        // convex, so the way from there to a triangle's middle points outwards.
        const Vector3 center(m[3]);
        for (int t = 0; t < g.triangleCount(); ++t) {
            const Vector3 a = Vertex(g, g.triangles[3 * t]), b = Vertex(g, g.triangles[3 * t + 1]),
                          c = Vertex(g, g.triangles[3 * t + 2]);
            const Vector3 outward = (a + b + c) / 3.0f - center;
            EXPECT_GT(glm::dot(glm::cross(b - a, c - a), outward), 0.0f) << "triangle " << t;
        }
    }
}

TEST(NavMeshGeometryTest, MeshKeepsItsWindingUnlessMirrored) {
    const std::vector<Vector3> quad = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}};  // faces +Y
    for (float mirror : {1.0f, -1.0f}) {
        const Matrix4x4 m = glm::scale(Matrix4x4(1.0f), Vector3(mirror, 1, 1));
        // For the plain quad b - a is (0, 0, 1) and c - a is (1, 0, 1), giving a cross product
        // with y = 1. Mirrored in x, c - a is (-1, 0, 1) and y would be -1 unless two corners are
        // swapped.
        const NavMeshGeometry g = NavMeshGeometry::FromSources(
            {NavMeshBuildSource::Mesh(m, quad, {0, 1, 2, 0, 2, 3}, 0)}, LayerMask::Everything());
        ASSERT_EQ(g.triangleCount(), 2);
        const Vector3 a = Vertex(g, g.triangles[0]), b = Vertex(g, g.triangles[1]), c = Vertex(g, g.triangles[2]);
        EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f) << mirror;
    }
}

TEST(NavMeshGeometryTest, OnlyIncludedLayersEnterAndBoundsCoverThem) {
    // The mask has just bit 8 set. If the layer 9 box were counted, the bounds would reach 25
    // units out instead of 1.
    const NavMeshGeometry g = NavMeshGeometry::FromSources({NavMeshBuildSource::Box(Matrix4x4(1.0f), {2, 2, 2}, 8),
                                                            NavMeshBuildSource::Box(Matrix4x4(1.0f), {50, 1, 50}, 9)},
                                                           LayerMask{1u << 8});
    EXPECT_EQ(g.triangleCount(), 12);
    EXPECT_EQ(g.boundsMin, Vector3(-1));
    EXPECT_EQ(g.boundsMax, Vector3(1));
}

TEST(NavMeshGeometryTest, MalformedSourcesAreNamedAndLeftOut) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Matrix4x4 broken(1.0f);
    broken[3][0] = nan;
    struct Case {
        NavMeshBuildSource source;
        const char* message;
    };
    // Each source is passed alone, hence index 0 in the messages. Two indices do not make a
    // triangle, and index 3 is one past the last of three vertices.
    const Case cases[] = {
        {NavMeshBuildSource::Box(Matrix4x4(1.0f), {1, -1, 1}, 0), "sources[0].size"},
        {NavMeshBuildSource::Box(Matrix4x4(1.0f), {1, 1, 1}, 40), "sources[0].layer"},
        {NavMeshBuildSource::Box(broken, {1, 1, 1}, 0), "sources[0].transform"},
        {NavMeshBuildSource::Mesh(Matrix4x4(1.0f), {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1}, 0), "sources[0].indices"},
        {NavMeshBuildSource::Mesh(Matrix4x4(1.0f), {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3}, 0),
         "3 is out of range"},
        {NavMeshBuildSource::Mesh(Matrix4x4(1.0f), {{0, nan, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2}, 0),
         "sources[0].vertices"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case keeps the count at one error.
        LogCapture log;
        const NavMeshGeometry g = NavMeshGeometry::FromSources({c.source}, LayerMask::Everything());
        EXPECT_EQ(g.triangleCount(), 0) << c.message;
        EXPECT_EQ(log.Count(LogType::Error), 1) << c.message;
        EXPECT_TRUE(log.Contains(c.message)) << c.message;
    }
}

}  // namespace
}  // namespace Engine
