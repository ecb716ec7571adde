#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Vector3.h"

namespace platform {

// Triangles with a normal per vertex. The shapes are made to fit a unit cube around the origin (a plane
// lies flat in it at y = 0), so that an object's size is the scale of its shape.
struct ShapeMesh {
    struct Vertex {
        Vector3 position;
        Vector3 normal;
    };
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // three to a triangle, wound so that (b - a) × (c - a) points out

    static ShapeMesh box();
    static ShapeMesh sphere(int rings = 12, int segments = 20);
    static ShapeMesh cylinder(int segments = 20);
    static ShapeMesh plane();
};

}  // namespace platform
