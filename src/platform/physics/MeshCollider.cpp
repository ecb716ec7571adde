/*
 * Gives the physics world a triangle mesh as a Bullet shape and as triangles, and answers ray and
 * sphere queries on it. makeShape() checks the vertices and indices, then copies them into a shape
 * that owns its triangles. The queries let that Bullet shape pick the triangles near the ray or
 * sphere and hand them to a small callback, which does the precise test and keeps the result.
 * Without a built shape, both queries find nothing.
 */
#include "platform/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/physics/BulletMath.h"

namespace platform {
namespace {

// A triangle mesh shape that owns the triangles it indexes.
class OwnedMeshShape final : public btBvhTriangleMeshShape {
  public:
    // The base is initialised before mesh_, so it gets the raw pointer while the parameter still
    // owns the mesh. The base does not take ownership, so the mesh must be kept here.
    explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> mesh)
        : btBvhTriangleMeshShape(mesh.get(), true), mesh_(std::move(mesh)) {}

  private:
    std::unique_ptr<btTriangleMesh> mesh_;
};

// Where a ray (unit direction) crosses a triangle, from either side.
std::optional<ShapeHit> rayTriangle(Vector3 origin, Vector3 direction, float maxDistance, Vector3 a,
                                    Vector3 b, Vector3 c) {
    const Vector3 ab = b - a;
    const Vector3 ac = c - a;
    const Vector3 p = direction.cross(ac);
    // Solves origin + t * direction = a + u * ab + v * ac by Cramer's rule. A determinant near
    // zero means the ray is parallel to the triangle or the triangle has no area.
    const float determinant = ab.dot(p);
    if (std::abs(determinant) < 1e-12f) {
        return std::nullopt;
    }
    const float inverse = 1.0f / determinant;
    const Vector3 s = origin - a;
    const float u = s.dot(p) * inverse;
    if (u < 0 || u > 1) {
        return std::nullopt;
    }
    const Vector3 q = s.cross(ab);
    const float v = direction.dot(q) * inverse;
    // Inside the triangle u and v are at least 0 and their sum is at most 1; a larger sum lies
    // beyond the edge from b to c.
    if (v < 0 || u + v > 1) {
        return std::nullopt;
    }
    const float t = ac.dot(q) * inverse;
    if (t < 0 || t > maxDistance) {
        return std::nullopt;
    }
    Vector3 normal = ab.cross(ac).normalized();
    // Triangles are hit from both sides, so the normal is turned to face the ray, whatever the
    // winding.
    if (normal.dot(direction) > 0) {
        normal = -normal;
    }
    return ShapeHit{t, normal};
}

// The point of a triangle nearest to p.
Vector3 closestOnTriangle(Vector3 p, Vector3 a, Vector3 b, Vector3 c) {
    const Vector3 ab = b - a;
    const Vector3 ac = c - a;
    const Vector3 ap = p - a;
    const float d1 = ab.dot(ap);
    const float d2 = ac.dot(ap);
    // The tests below go through the corners and edges in turn, and each return relies on the
    // earlier ones having failed. Here p lies behind a along both edges.
    if (d1 <= 0 && d2 <= 0) {
        return a;
    }
    const Vector3 bp = p - b;
    const float d3 = ab.dot(bp);
    const float d4 = ac.dot(bp);
    if (d3 >= 0 && d4 <= d3) {
        return b;
    }
    const float vc = d1 * d4 - d3 * d2;
    // Nearest to the edge ab. With a (0, 0, 0), b (4, 0, 0), c (0, 4, 0) and p (1, -2, 0): d1 = 4,
    // d3 = -12 and vc = -128, so the result is a quarter along ab, (1, 0, 0).
    if (vc <= 0 && d1 >= 0 && d3 <= 0) {
        return a + ab * (d1 / (d1 - d3));
    }
    const Vector3 cp = p - c;
    const float d5 = ab.dot(cp);
    const float d6 = ac.dot(cp);
    if (d6 >= 0 && d5 <= d6) {
        return c;
    }
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) {
        return a + ac * (d2 / (d2 - d6));
    }
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0) {
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    }
    // p lies over the face, and va, vb and vc are the unscaled weights of the corners. In the same
    // triangle p (1, 1, 5) gives 128, 64 and 64, so the point is (1, 1, 0).
    const float denominator = 1.0f / (va + vb + vc);
    return a + ab * (vb * denominator) + ac * (vc * denominator);
}

// Keeps the nearest hit among the triangles Bullet reports, in whatever order they come.
class RayTriangles final : public btTriangleCallback {
  public:
    RayTriangles(Vector3 origin, Vector3 direction, float maxDistance)
        : origin_(origin), direction_(direction), maxDistance_(maxDistance) {}

    void processTriangle(btVector3* triangle, int /*part*/, int /*index*/) override {
        // Each hit shortens the ray for the triangles that follow, so a farther one cannot replace
        // it.
        const float limit = best ? best->distance : maxDistance_;
        if (auto hit = rayTriangle(origin_, direction_, limit, fromBullet(triangle[0]),
                                   fromBullet(triangle[1]), fromBullet(triangle[2]))) {
            best = hit;
        }
    }

    std::optional<ShapeHit> best;

  private:
    Vector3 origin_;
    Vector3 direction_;
    float maxDistance_;
};

class SphereTriangles final : public btTriangleCallback {
  public:
    SphereTriangles(Vector3 centre, float radius) : centre_(centre), radius_(radius) {}

    void processTriangle(btVector3* triangle, int /*part*/, int /*index*/) override {
        // One touching triangle settles the answer; the rest are passed over without the distance
        // test.
        if (!touching) {
            const Vector3 closest = closestOnTriangle(centre_, fromBullet(triangle[0]),
                                                      fromBullet(triangle[1]), fromBullet(triangle[2]));
            touching = (centre_ - closest).dot(centre_ - closest) <= radius_ * radius_;
        }
    }

    bool touching = false;

  private:
    Vector3 centre_;
    float radius_;
};

}  // namespace

void MeshCollider::setVertices(std::vector<Vector3> vertices) {
    // Vertices and triangles are set by separate calls, so the two may not match in between.
    // Neither setter judges them; valid() does when a shape is made.
    vertices_ = std::move(vertices);
    shapeChanged();
}

void MeshCollider::setTriangles(std::vector<int> triangles) {
    triangles_ = std::move(triangles);
    shapeChanged();
}

bool MeshCollider::valid() const {
    const std::string& id = gameObject().id();
    // The first test is needed for an empty list, as 0 is also a multiple of 3.
    if (triangles_.size() < 3 || triangles_.size() % 3 != 0) {
        Log::error("mesh collider on \"{}\": {} triangle indices make no whole triangle; left out of physics",
                   id, triangles_.size());
        return false;
    }
    const int count = static_cast<int>(vertices_.size());
    // makeShape() looks vertices up without a bounds check and relies on this one.
    if (std::any_of(triangles_.begin(), triangles_.end(), [count](int i) { return i < 0 || i >= count; })) {
        Log::error(
            "mesh collider on \"{}\": a triangle index lies outside its {} vertices; left out of physics", id,
            count);
        return false;
    }
    if (std::any_of(vertices_.begin(), vertices_.end(), [](Vector3 v) { return !v.isFinite(); })) {
        Log::error("mesh collider on \"{}\": a vertex is not finite; left out of physics", id);
        return false;
    }
    return true;
}

std::unique_ptr<btCollisionShape> MeshCollider::makeShape(Vector3 scale) const {
    if (!valid()) {
        return nullptr;
    }
    auto mesh = std::make_unique<btTriangleMesh>();
    for (std::size_t i = 0; i < triangles_.size(); i += 3) {
        // The centre is taken off before scaling, to put the mesh in the collider's frame: vertex
        // (3, 0, 0) with centre (1, 0, 0) and scale 2 becomes (4, 0, 0).
        auto local = [&](int index) { return toBullet((vertices_[index] - center()).scaled(scale)); };
        mesh->addTriangle(local(triangles_[i]), local(triangles_[i + 1]), local(triangles_[i + 2]));
    }
    return std::make_unique<OwnedMeshShape>(std::move(mesh));
}

void MeshCollider::appendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
    // With 8 vertices already in the list, this mesh's index 2 becomes 10.
    const int first = static_cast<int>(vertices.size());
    for (const Vector3 vertex : vertices_) {
        vertices.push_back((vertex - center()).scaled(builtScale()));
    }
    for (const int index : triangles_) {
        indices.push_back(first + index);
    }
}

std::optional<ShapeHit> MeshCollider::raycastLocal(Vector3 origin, Vector3 direction,
                                                   float maxDistance) const {
    auto* shape = dynamic_cast<btBvhTriangleMeshShape*>(bulletShape());
    if (shape == nullptr) {
        return std::nullopt;
    }
    RayTriangles triangles(origin, direction, maxDistance);
    // Bullet takes the ray as two end points, while the callback measures distance along the unit
    // direction.
    shape->performRaycast(&triangles, toBullet(origin), toBullet(origin + direction * maxDistance));
    return triangles.best;
}

bool MeshCollider::overlapsSphereLocal(Vector3 centre, float radius) const {
    const btCollisionShape* shape = bulletShape();
    if (shape == nullptr) {
        return false;
    }
    SphereTriangles triangles(centre, radius);
    // Bullet looks triangles up by box. The box around the sphere also takes in triangles near its
    // corners that the sphere misses, which the callback sorts out.
    const btVector3 reach(radius, radius, radius);
    // The cast holds because makeShape() returns either nothing or a triangle mesh shape, which is
    // a concave shape.
    static_cast<const btConcaveShape*>(shape)->processAllTriangles(&triangles, toBullet(centre) - reach,
                                                                   toBullet(centre) + reach);
    return triangles.touching;
}

REGISTER_TYPE(MeshCollider) {
    type.property("isTrigger", &MeshCollider::isTrigger, &MeshCollider::setIsTrigger)
        .property("center", &MeshCollider::center, &MeshCollider::setCenter)
        .property("vertices", &MeshCollider::vertices, &MeshCollider::setVertices)
        .property("triangles", &MeshCollider::triangles, &MeshCollider::setTriangles)
        .property("enabled", &MeshCollider::enabled, &MeshCollider::setEnabled);
}

}  // namespace platform
