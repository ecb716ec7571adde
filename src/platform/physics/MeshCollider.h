#pragma once

#include <vector>

#include "platform/physics/Collider.h"

namespace platform {

// Static level geometry: triangles over the given vertices (three indices each), in the object's own axes.
// It never joins a rigid body; on an object with one it follows the object like a collider without one.
// Its shape is built when the world next takes the transforms (a step, syncTransforms or a navigation mesh
// build), so that a mesh filled in call by call is judged whole. A mesh without a whole triangle, an index
// out of range or a vertex that is not finite is reported then in one line, and it stays out.
class MeshCollider : public Collider {
  public:
    [[nodiscard]] const std::vector<Vector3>& vertices() const { return vertices_; }
    void setVertices(std::vector<Vector3> vertices);
    [[nodiscard]] const std::vector<int>& triangles() const { return triangles_; }
    void setTriangles(std::vector<int> triangles);

    [[nodiscard]] std::unique_ptr<btCollisionShape> makeShape(Vector3 scale) const override;
    [[nodiscard]] bool canJoinBody() const override { return false; }
    // Vertices and triangles are set one after the other.
    [[nodiscard]] bool buildsLate() const override { return true; }
    void appendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override;

  protected:
    [[nodiscard]] std::optional<ShapeHit> raycastLocal(Vector3 origin, Vector3 direction,
                                                       float maxDistance) const override;
    [[nodiscard]] bool overlapsSphereLocal(Vector3 centre, float radius) const override;

  private:
    [[nodiscard]] bool valid() const;

    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
};

}  // namespace platform
