#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/Matrix4.h"
#include "platform/render/RenderList.h"

namespace platform {

class Camera;

// What drawing the view cost the last frame.
struct SceneRenderStats {
    int drawCalls = 0;
    std::size_t instances = 0;
    double cpuMilliseconds = 0;  // the renderer's own time, gathering and GL calls, not the GPU's
};

// The 3D view through a camera: every live MeshRenderer and LineRenderer, lit by the scene's settings and
// fogged with distance. Copies of one mesh go in one instanced draw (solid ones, then see-through ones
// blended far to near), and all lines in one more. Needs a current GL 3.3 core context in draw and
// release; GL objects are made at the first draw. A shader the driver will not build is reported once
// and nothing is drawn.
class SceneRenderer {
  public:
    SceneRenderer() = default;
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;
    // The context should still be current here; release() frees the GL objects earlier.
    ~SceneRenderer();

    // Clears to the sky and draws into the bound framebuffer's (0, 0, width, height).
    void draw(const Camera& camera, int width, int height);
    // The last frame's GL calls again, without gathering or uploading: what the driver alone costs.
    void resubmit();
    void release();

    [[nodiscard]] const SceneRenderStats& stats() const { return stats_; }

  private:
    struct GpuMesh {
        unsigned int vertexArray = 0;
        unsigned int vertices = 0;
        unsigned int indices = 0;
        int indexCount = 0;
        std::uint32_t generation = 0;
    };
    // Where a batch lies in the instance buffer.
    struct Batch {
        std::size_t mesh = 0;
        std::size_t offset = 0;  // bytes
        int count = 0;
    };

    struct Uniforms {
        int viewProjection = -1;
        int eye = -1;
        int lightDirection = -1;
        int lightColor = -1;
        int ambientColor = -1;
        int fogColor = -1;
        int fogRange = -1;
    };

    bool prepare();
    void setUniforms(const Uniforms& uniforms) const;
    void uploadMeshes();
    void upload();
    void submit();
    void drawBatch(const Batch& batch);

    RenderList list_;
    SceneRenderStats stats_;
    std::vector<GpuMesh> meshes_;
    std::vector<unsigned char> staging_;
    std::vector<Batch> solidBatches_;
    std::vector<Batch> seeThroughBatches_;
    Batch lineBatch_;
    Matrix4 viewProjection_;
    Vector3 eye_;
    int width_ = 0;
    int height_ = 0;
    Uniforms meshUniforms_;
    Uniforms lineUniforms_;
    unsigned int meshProgram_ = 0;
    unsigned int lineProgram_ = 0;
    unsigned int instanceBuffer_ = 0;
    std::size_t instanceBufferBytes_ = 0;
    unsigned int lineArray_ = 0;
    unsigned int lineCorners_ = 0;
    bool failed_ = false;
};

}  // namespace platform
