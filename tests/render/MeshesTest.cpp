// The shapes' meshes as the renderer uploads them; no OpenGL needed.
#include <gtest/gtest.h>

#include "render/Meshes.h"

namespace {

using platform::Shape;

// Every shape's indexed mesh spells out exactly its triangle list, with the corners a flat face's
// triangles share stored once.
TEST(Meshes, IndexingKeepsEveryTriangleAndSharesTheFacesCorners) {
    for (int s = 0; s < static_cast<int>(Shape::Count); ++s) {
        SCOPED_TRACE(s);
        const std::vector<render::MeshVertex> triangles = render::BuildShape(static_cast<Shape>(s));
        const render::IndexedMesh mesh = render::Indexed(triangles);
        ASSERT_EQ(mesh.indices.size(), triangles.size());
        for (std::size_t i = 0; i < triangles.size(); ++i) {
            ASSERT_LT(mesh.indices[i], mesh.vertices.size());
            const render::MeshVertex& vertex = mesh.vertices[mesh.indices[i]];
            EXPECT_EQ(vertex.position, triangles[i].position) << i;
            EXPECT_EQ(vertex.normal, triangles[i].normal) << i;
        }
        if (static_cast<Shape>(s) != Shape::Lump) {  // a lump's faces are one triangle each
            EXPECT_LT(mesh.vertices.size(), triangles.size());
        }
    }
    // Six faces of four corners: a corner's three faces keep their own normals.
    EXPECT_EQ(render::Indexed(render::BuildShape(Shape::Box)).vertices.size(), 24u);
}

// For depth alone every corner is stored once, and the triangles stay those of the shape.
TEST(Meshes, PositionsAloneShareEveryCorner) {
    for (int s = 0; s < static_cast<int>(Shape::Count); ++s) {
        SCOPED_TRACE(s);
        const std::vector<render::MeshVertex> triangles = render::BuildShape(static_cast<Shape>(s));
        const render::IndexedMesh mesh = render::IndexedPositions(triangles);
        ASSERT_EQ(mesh.indices.size(), triangles.size());
        for (std::size_t i = 0; i < triangles.size(); ++i) {
            EXPECT_EQ(mesh.vertices[mesh.indices[i]].position, triangles[i].position) << i;
        }
        EXPECT_LE(mesh.vertices.size(), render::Indexed(triangles).vertices.size());
    }
    EXPECT_EQ(render::IndexedPositions(render::BuildShape(Shape::Box)).vertices.size(), 8u);
}

}  // namespace

// The shadow map's shapes: the round ones with fewer faces, the others as they are, all within
// the unit cube with their faces turned outwards (the shadow map culls by the winding).
TEST(Meshes, CasterShapesAreCoarserRoundShapesTurnedOutwards) {
    for (int s = 0; s < static_cast<int>(Shape::Count); ++s) {
        const auto shape = static_cast<Shape>(s);
        SCOPED_TRACE(s);
        const std::vector<render::MeshVertex> full = render::BuildShape(shape);
        const std::vector<render::MeshVertex> coarse = render::BuildCasterShape(shape);
        const bool round = shape != Shape::Box && shape != Shape::Wedge && shape != Shape::Lump;
        if (round) {
            EXPECT_LE(coarse.size() * 3, full.size() * 2) << "a third fewer triangles at least";
        } else {
            EXPECT_EQ(coarse.size(), full.size());
        }
        ASSERT_EQ(coarse.size() % 3, 0u);
        for (std::size_t i = 0; i < coarse.size(); i += 3) {
            const platform::Vec3& a = coarse[i].position;
            const platform::Vec3& b = coarse[i + 1].position;
            const platform::Vec3& c = coarse[i + 2].position;
            for (const platform::Vec3& p : {a, b, c}) {
                EXPECT_LE(glm::max(glm::abs(p.x), glm::max(glm::abs(p.y), glm::abs(p.z))),
                          0.5f + 1e-5f);
            }
            const platform::Vec3 normal = glm::cross(b - a, c - a);
            const float outwards = glm::dot(normal, (a + b + c) / 3.0f);
            EXPECT_TRUE(outwards > 1e-7f || (std::abs(outwards) <= 1e-6f && normal.y >= 0.0f))
                << "triangle " << i / 3;
        }
    }
}
