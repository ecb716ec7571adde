/*
 * Turns level triangles into a walkable surface with Recast, hands the result to Detour, and
 * answers questions about positions and routes on it. The build runs once, each stage feeding the
 * next, and gives up with a logged reason at the first stage that fails. Route questions first
 * snap both ends to the mesh, then search for a chain of polygons, and only then work out corners.
 * They share one Detour query whose search nodes are overwritten by each search, even though the
 * methods are const, so a mesh serves one thread at a time.
 */
#include "platform/nav/NavMesh.h"

#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/log/Log.h"

namespace platform {
namespace {

// Recast's intermediate results, each freed with Recast's own call.
struct FreeRecast {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
// The pointer's type picks the matching overload above, so every early return in the build frees
// whatever was made up to then.
template <class T>
using RecastPointer = std::unique_ptr<T, FreeRecast>;

constexpr unsigned short kWalkable = 1;  // the polygon flag agents walk on
// Detour's own upper limit per polygon; its data builder refuses more.
constexpr int kVerticesPerPolygon = 6;
// Search nodes for one path search. When they run out, Detour reports a partial result, which
// findPolygons treats as no way.
constexpr int kQueryNodes = 2048;
// A longer way is cut to its first 1024 polygons while the status still says success; findPolygons
// notices because the last one kept is not the goal's.
constexpr int kLongestPath = 1024;  // polygons on one way across a level

// Returns null so that a failing stage can log and leave the build in one statement.
std::unique_ptr<NavMesh> fail(const char* why) {
    Log::error("navigation mesh not built: {}; agents move in straight lines", why);
    return nullptr;
}

}  // namespace

void NavMesh::FreeMesh::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}

void NavMesh::FreeQuery::operator()(dtNavMeshQuery* query) const {
    dtFreeNavMeshQuery(query);
}

NavMesh::NavMesh(std::unique_ptr<dtNavMesh, FreeMesh> mesh, std::unique_ptr<dtNavMeshQuery, FreeQuery> query,
                 NavMeshSettings settings, int polygonCount)
    : mesh_(std::move(mesh)), query_(std::move(query)), settings_(settings), polygonCount_(polygonCount) {}

// Members are destroyed in reverse order of declaration, so the query goes before the mesh it
// points to.
NavMesh::~NavMesh() = default;

std::unique_ptr<NavMesh> NavMesh::build(const std::vector<Vector3>& vertices,
                                        const std::vector<int>& triangles, const NavMeshSettings& settings) {
    // An empty text means the settings are usable. This comes before the divisions by the cell
    // sizes below.
    if (const char* fault = settings.fault(); *fault != '\0') {
        return fail(fault);
    }
    // Recast's bounds start from the first vertex, so there must be one.
    if (triangles.empty() || vertices.empty()) {
        return fail("the level has no static colliders to walk on");
    }
    const int vertexCount = static_cast<int>(vertices.size());
    // Three indices make a triangle and a remainder is dropped: 7 indices give 2 triangles. Each
    // index must be a valid position in the vertices, as Recast reads through it directly.
    const int triangleCount = static_cast<int>(triangles.size() / 3);
    std::vector<float> packed;  // Recast reads x, y, z in a row
    packed.reserve(vertices.size() * 3);
    for (const Vector3 vertex : vertices) {
        packed.insert(packed.end(), {vertex.x, vertex.y, vertex.z});
    }
    const float* points = packed.data();

    rcConfig config;
    std::memset(&config, 0, sizeof(config));
    config.cs = settings.cellSize;
    config.ch = settings.cellHeight;
    config.walkableSlopeAngle = settings.agentSlope;
    // Agent sizes become whole cells, rounded against the agent: height and radius up, climb down.
    // With cells 0.25 high, a height of 1.9 is 7.6 cells and becomes 8, while a climb of 0.4 is
    // 1.6 cells and becomes 1.
    config.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / config.ch));
    config.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / config.ch));
    config.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / config.cs));
    // Twelve world units expressed in cells: 48 at a cell size of 0.25.
    config.maxEdgeLen = static_cast<int>(12 / config.cs);
    config.maxSimplificationError = 1.3f;
    // Areas count cells: an isolated patch under 64 is dropped, and a region under 400 is merged
    // into a neighbour where possible.
    config.minRegionArea = 8 * 8;
    config.mergeRegionArea = 20 * 20;
    config.maxVertsPerPoly = kVerticesPerPolygon;
    config.detailSampleDist = config.cs * 6;
    config.detailSampleMaxError = config.ch;
    rcCalcBounds(points, vertexCount, config.bmin, config.bmax);
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);

    // False turns off Recast's own logging and timers, leaving the fail lines as the report.
    rcContext context(false);
    RecastPointer<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin,
                                       config.bmax, config.cs, config.ch)) {
        return fail("no room for the height field");
    }
    // Zero is Recast's unwalkable area. Marking changes only triangles that face up within the
    // slope limit, so winding matters; the rest are still rasterised and still block the way.
    std::vector<unsigned char> areas(triangleCount, 0);
    rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, points, vertexCount, triangles.data(),
                            triangleCount, areas.data());
    if (!rcRasterizeTriangles(&context, points, vertexCount, triangles.data(), areas.data(), triangleCount,
                              *solid, config.walkableClimb)) {
        return fail("the triangles could not be rasterised");
    }
    // The order counts: this filter can make low obstacles walkable again, so it must run before
    // the ledge filter or it would undo that one's work.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);

    // Each call needs the one before it. Erosion pulls the surface back from walls by the agent's
    // radius, so that a path can be followed by the agent's centre, and it must precede the
    // distance field from which the regions grow.
    RecastPointer<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
    if (!compact ||
        !rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *solid, *compact) ||
        !rcErodeWalkableArea(&context, config.walkableRadius, *compact) ||
        !rcBuildDistanceField(&context, *compact) ||
        !rcBuildRegions(&context, *compact, 0, config.minRegionArea, config.mergeRegionArea)) {
        return fail("the walkable regions could not be found");
    }
    // The compact field holds its own copy of the spans, so this memory can go early. The compact
    // field itself must stay until the height detail has been sampled from it.
    solid.reset();
    RecastPointer<rcContourSet> contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(&context, *compact, config.maxSimplificationError, config.maxEdgeLen, *contours)) {
        return fail("the region outlines could not be traced");
    }
    RecastPointer<rcPolyMesh> polygons(rcAllocPolyMesh());
    if (!polygons || !rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polygons)) {
        return fail("the polygons could not be made");
    }
    RecastPointer<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&context, *polygons, *compact, config.detailSampleDist,
                                          config.detailSampleMaxError, *detail)) {
        return fail("the height detail could not be made");
    }
    // Checked here because Detour's data builder also refuses an empty mesh, and the message there
    // would give the wrong reason.
    if (polygons->npolys == 0) {
        return fail("nothing in the level is walkable");
    }
    // Detour's default filter, used by the queries below, passes only polygons with some flag bit
    // set, so one left at 0 could never be found or crossed.
    for (int i = 0; i < polygons->npolys; ++i) {
        polygons->flags[i] = polygons->areas[i] == RC_WALKABLE_AREA ? kWalkable : 0;
    }

    // Zeroed fields mean no off-mesh links and tile position 0, 0. Vertices stay in cell units,
    // which is why the cell sizes go along, but the agent's sizes here are in world units.
    dtNavMeshCreateParams params;
    std::memset(&params, 0, sizeof(params));
    params.verts = polygons->verts;
    params.vertCount = polygons->nverts;
    params.polys = polygons->polys;
    params.polyAreas = polygons->areas;
    params.polyFlags = polygons->flags;
    params.polyCount = polygons->npolys;
    params.nvp = polygons->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentClimb;
    rcVcopy(params.bmin, polygons->bmin);
    rcVcopy(params.bmax, polygons->bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        return fail("the level makes more polygons or vertices than one mesh holds");
    }
    std::unique_ptr<dtNavMesh, FreeMesh> mesh(dtAllocNavMesh());
    // With this flag the mesh owns the data once init succeeds and frees it with itself. Until
    // then it belongs to this function, hence the dtFree on this failure and none on the next.
    if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return fail("Detour refused the mesh");
    }
    std::unique_ptr<dtNavMeshQuery, FreeQuery> query(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(mesh.get(), kQueryNodes))) {
        return fail("Detour could not query the mesh");
    }
    const int count = polygons->npolys;
    return std::unique_ptr<NavMesh>(new NavMesh(std::move(mesh), std::move(query), settings, count));
}

std::optional<NavMesh::Point> NavMesh::nearest(Vector3 position, Vector3 reach) const {
    const dtQueryFilter filter;
    const float centre[3] = {position.x, position.y, position.z};
    const float extents[3] = {reach.x, reach.y, reach.z};
    float point[3] = {0, 0, 0};
    dtPolyRef polygon = 0;
    // Finding nothing in the box is still a success to Detour, with polygon 0. A reach of 2 in y
    // around height 5 searches from 3 to 7.
    if (dtStatusFailed(query_->findNearestPoly(centre, extents, &filter, &polygon, point)) || polygon == 0) {
        return std::nullopt;
    }
    return Point{polygon, {point[0], point[1], point[2]}};
}

bool NavMesh::connects(Vector3 from, Vector3 to, Vector3 reach) const {
    std::vector<dtPolyRef> polygons;
    return findPolygons(from, to, reach, polygons).has_value();
}

// On success the polygons run from the start's to the goal's, just one if both ends share it. On
// failure their contents mean nothing.
std::optional<std::pair<NavMesh::Point, NavMesh::Point>> NavMesh::findPolygons(
    Vector3 from, Vector3 to, Vector3 reach, std::vector<dtPolyRef>& polygons) const {
    const auto start = nearest(from, reach);
    const auto goal = nearest(to, reach);
    if (!start || !goal) {
        return std::nullopt;
    }
    const dtQueryFilter filter;
    const float a[3] = {start->position.x, start->position.y, start->position.z};
    const float b[3] = {goal->position.x, goal->position.y, goal->position.z};
    polygons.resize(kLongestPath);
    int length = 0;
    const dtStatus status = query_->findPath(start->polygon, goal->polygon, a, b, &filter, polygons.data(),
                                             &length, kLongestPath);
    // Trimmed before the check below, so that back() is the last polygon found and not unused
    // filler.
    polygons.resize(static_cast<std::size_t>(std::max(length, 0)));
    // A way that stops short ends on the polygon nearest the goal, not on the goal's own.
    if (dtStatusSucceed(status) && !dtStatusDetail(status, DT_PARTIAL_RESULT) && length > 0 &&
        polygons.back() == goal->polygon) {
        return std::pair{*start, *goal};
    }
    return std::nullopt;
}

std::vector<Vector3> NavMesh::path(Vector3 from, Vector3 to, Vector3 reach) const {
    std::vector<dtPolyRef> polygons;
    const auto ends = findPolygons(from, to, reach, polygons);
    if (!ends) {
        return {};
    }
    const float a[3] = {ends->first.position.x, ends->first.position.y, ends->first.position.z};
    const float b[3] = {ends->second.position.x, ends->second.position.y, ends->second.position.z};
    std::vector<float> corners(static_cast<std::size_t>(kLongestPath) * 3);
    int count = 0;
    // Pulls the way taut through the polygons' shared edges. The first corner is the start's point
    // on the mesh; two distinct ends on one polygon give just those two points. The null arguments
    // skip corner flags and polygon references.
    if (dtStatusFailed(query_->findStraightPath(a, b, polygons.data(), static_cast<int>(polygons.size()),
                                                corners.data(), nullptr, nullptr, &count, kLongestPath))) {
        return {};
    }
    std::vector<Vector3> way;
    way.reserve(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
        way.push_back({corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]});
    }
    return way;
}

std::vector<Vector3> NavMesh::polygonCentres() const {
    std::vector<Vector3> centres;
    const dtNavMesh& mesh = *mesh_;
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        // A tile slot without a header is empty.
        if (tile == nullptr || tile->header == nullptr) {
            continue;
        }
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& polygon = tile->polys[p];
            // Off-mesh links are polygons to Detour too, but cover no ground.
            if (polygon.getType() != DT_POLYTYPE_GROUND || polygon.vertCount == 0) {
                continue;
            }
            Vector3 sum;
            for (int v = 0; v < polygon.vertCount; ++v) {
                // Polygons hold vertex indices, three floats each: vertex 4 starts at float 12.
                const float* vertex = &tile->verts[polygon.verts[v] * 3];
                sum = sum + Vector3{vertex[0], vertex[1], vertex[2]};
            }
            // The mean of the corners lies inside in plan, as the polygons are convex, but its
            // height ignores the detail mesh and may differ a little from the ground. Corners at x
            // 0, 4, 4, 0 and z 0, 0, 2, 2 give x 2, z 1.
            centres.push_back(sum * (1.0f / static_cast<float>(polygon.vertCount)));
        }
    }
    return centres;
}

}  // namespace platform
