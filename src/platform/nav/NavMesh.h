#pragma once

#include <DetourNavMesh.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/Vector3.h"
#include "platform/nav/NavMeshSettings.h"

class dtNavMeshQuery;

namespace platform {

// A built navigation mesh and its query, on Detour.
class NavMesh {
  public:
    // Builds the walkable surface of the triangles (three indices each, over the vertices); nothing, and one
    // error line saying why, when there is nothing to build or the build fails.
    [[nodiscard]] static std::unique_ptr<NavMesh> build(const std::vector<Vector3>& vertices,
                                                        const std::vector<int>& triangles,
                                                        const NavMeshSettings& settings);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    struct Point {
        dtPolyRef polygon;  // the polygon it lies on
        Vector3 position;
    };
    // The point of the mesh nearest to a position within the reach (half extents of a box around it).
    [[nodiscard]] std::optional<Point> nearest(Vector3 position, Vector3 reach) const;
    // Whether one can walk the mesh from one position to the other, each taken to the mesh within the reach:
    // false when either is off the mesh or the way ends short of the goal (a walled-off yard, a roof).
    [[nodiscard]] bool connects(Vector3 from, Vector3 to, Vector3 reach) const;
    // The corners of the shortest way over the mesh from one position to the other, the goal's point last;
    // empty when either is off the mesh or the way ends short of the goal.
    [[nodiscard]] std::vector<Vector3> path(Vector3 from, Vector3 to, Vector3 reach) const;
    // The centre of every polygon, in the mesh's order: places spread over all the walkable ground.
    [[nodiscard]] std::vector<Vector3> polygonCentres() const;

    [[nodiscard]] dtNavMesh& detour() const { return *mesh_; }
    [[nodiscard]] const NavMeshSettings& settings() const { return settings_; }
    [[nodiscard]] int polygonCount() const { return polygonCount_; }

    // Detour's objects go through Detour's own calls.
    struct FreeMesh {
        void operator()(dtNavMesh* mesh) const;
    };
    struct FreeQuery {
        void operator()(dtNavMeshQuery* query) const;
    };

  private:
    // The polygons of the way from one to the other and the two ends on the mesh; nothing when there is no
    // whole way.
    [[nodiscard]] std::optional<std::pair<Point, Point>> findPolygons(Vector3 from, Vector3 to, Vector3 reach,
                                                                      std::vector<dtPolyRef>& polygons) const;

    NavMesh(std::unique_ptr<dtNavMesh, FreeMesh> mesh, std::unique_ptr<dtNavMeshQuery, FreeQuery> query,
            NavMeshSettings settings, int polygonCount);

    std::unique_ptr<dtNavMesh, FreeMesh> mesh_;
    std::unique_ptr<dtNavMeshQuery, FreeQuery> query_;
    NavMeshSettings settings_;
    int polygonCount_;
};

}  // namespace platform
