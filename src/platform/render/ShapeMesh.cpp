/*
 * Builds vertex and index lists for four unit-sized shapes. Flat faces go through one helper that
 * appends four vertices and six indices; the curved shapes lay out a grid of vertices first and
 * then index it. Each function fills its own local mesh and returns it by value, so no state is
 * shared. The corner and index orders below decide which way a triangle faces, so they must stay
 * in step with the stored normals.
 */
#include "platform/render/ShapeMesh.h"

#include <cmath>
#include <numbers>

namespace platform {

namespace {

// One full turn in radians: segment 5 of 20 lands on a quarter of it.
constexpr float kTau = 2 * std::numbers::pi_v<float>;

// A flat four-cornered face: a, b, c, d around its edge.
void addQuad(ShapeMesh& mesh, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal) {
    // Taken before the corners are added, so that it is the index of corner a. For the second face
    // of a box it is 4, giving the triangles 4, 5, 6 and 4, 6, 7.
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (Vector3 corner : {a, b, c, d}) {
        mesh.vertices.push_back({corner, normal});
    }
    mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

}  // namespace

// Each face has four vertices of its own, 24 in total, because a vertex holds one normal and a
// shared corner would need three.
ShapeMesh ShapeMesh::box() {
    ShapeMesh mesh;
    constexpr float h = 0.5f;
    addQuad(mesh, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, Vector3::right());
    addQuad(mesh, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, -Vector3::right());
    addQuad(mesh, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, Vector3::up());
    addQuad(mesh, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, -Vector3::up());
    addQuad(mesh, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, Vector3::forward());
    addQuad(mesh, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, -Vector3::forward());
    return mesh;
}

// Rings run from the top pole (+y) to the bottom one. At least two rings are needed to get a
// triangle, and a zero for either count would divide zero by zero.
ShapeMesh ShapeMesh::sphere(int rings, int segments) {
    ShapeMesh mesh;
    for (int ring = 0; ring <= rings; ++ring) {
        const float polar = std::numbers::pi_v<float> * static_cast<float>(ring) / static_cast<float>(rings);
        // The last column repeats the first, so indexing can use a + 1 without wrapping at the
        // seam.
        for (int segment = 0; segment <= segments; ++segment) {
            const float around = kTau * static_cast<float>(segment) / static_cast<float>(segments);
            const Vector3 normal{std::sin(polar) * std::cos(around), std::cos(polar),
                                 std::sin(polar) * std::sin(around)};
            mesh.vertices.push_back({normal * 0.5f, normal});
        }
    }
    const auto stride = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t ring = 0; ring < static_cast<std::uint32_t>(rings); ++ring) {
        for (std::uint32_t segment = 0; segment < static_cast<std::uint32_t>(segments); ++segment) {
            // With 20 segments the stride is 21, so ring 1, segment 2 gives a = 23 and b = 44, the
            // vertex right below it.
            const std::uint32_t a = ring * stride + segment;
            const std::uint32_t b = a + stride;
            // At the poles one of the two triangles of a quad has no area: it is left out.
            if (ring > 0) {
                mesh.indices.insert(mesh.indices.end(), {a, a + 1, b});
            }
            if (ring + 1 < static_cast<std::uint32_t>(rings)) {
                mesh.indices.insert(mesh.indices.end(), {a + 1, b + 1, b});
            }
        }
    }
    return mesh;
}

ShapeMesh ShapeMesh::cylinder(int segments) {
    ShapeMesh mesh;
    constexpr float h = 0.5f;
    // The side, with its own ring of vertices so that the edge to each cap stays sharp.
    for (int segment = 0; segment <= segments; ++segment) {
        const float around = kTau * static_cast<float>(segment) / static_cast<float>(segments);
        const Vector3 normal{std::cos(around), 0, std::sin(around)};
        // Bottom then top: even indices lie on the lower edge and odd ones on the upper, which the
        // side triangles rely on.
        mesh.vertices.push_back({Vector3{normal.x * h, -h, normal.z * h}, normal});
        mesh.vertices.push_back({Vector3{normal.x * h, h, normal.z * h}, normal});
    }
    for (std::uint32_t segment = 0; segment < static_cast<std::uint32_t>(segments); ++segment) {
        const std::uint32_t a = segment * 2;
        mesh.indices.insert(mesh.indices.end(), {a, a + 1, a + 2, a + 2, a + 1, a + 3});
    }
    for (const float y : {-h, h}) {
        const Vector3 normal{0, y > 0 ? 1.0f : -1.0f, 0};
        const auto centre = static_cast<std::uint32_t>(mesh.vertices.size());
        mesh.vertices.push_back({Vector3{0, y, 0}, normal});
        // The rim is added again for each cap, since its normals point along the axis here.
        for (int segment = 0; segment <= segments; ++segment) {
            const float around = kTau * static_cast<float>(segment) / static_cast<float>(segments);
            mesh.vertices.push_back({Vector3{std::cos(around) * h, y, std::sin(around) * h}, normal});
        }
        for (std::uint32_t segment = 0; segment < static_cast<std::uint32_t>(segments); ++segment) {
            const std::uint32_t here = centre + 1 + segment;
            // Wound to face outward: the top cap turns the other way round from the bottom one.
            if (y > 0) {
                mesh.indices.insert(mesh.indices.end(), {centre, here + 1, here});
            } else {
                mesh.indices.insert(mesh.indices.end(), {centre, here, here + 1});
            }
        }
    }
    return mesh;
}

// One face with its normal up; there is no second face for the underside.
ShapeMesh ShapeMesh::plane() {
    ShapeMesh mesh;
    constexpr float h = 0.5f;
    addQuad(mesh, {-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}, Vector3::up());
    return mesh;
}

}  // namespace platform
