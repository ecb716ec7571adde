/*
 * Draws a frame in steps: draw gathers the live instances into list_, uploadMeshes brings the GPU
 * copies of the meshes up to date, upload packs all instances into one buffer and notes each
 * batch's byte offset, and submit issues the GL calls from those batches. prepare has to succeed
 * first, as it makes the programs and the buffer that the later steps bind. resubmit runs submit
 * alone and so lives on the batches, matrix and size that the last draw left in the members.
 */
#include "platform/render/SceneRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/RenderSettings.h"

namespace platform {

namespace {

// Attribute slots shared by both programs' vertex stages.
constexpr GLuint kPosition = 0;
constexpr GLuint kNormal = 1;
// These slots must equal the layout(location) numbers written in the shader sources: the mesh
// shader reads its instance from slots 2 to 5, the line shader from 2 to 4.
constexpr GLuint kInstance = 2;  // and up: one slot per four floats of an instance

// A quaternion turn: instances carry position, rotation and scale rather than a matrix,
// which keeps them small and needs no inverse for the normals.
constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 vertexPosition;
layout(location = 1) in vec3 vertexNormal;
layout(location = 2) in vec4 positionEmissive;
layout(location = 3) in vec4 rotation;
layout(location = 4) in vec4 scaleDepth;
layout(location = 5) in vec4 instanceColor;
uniform mat4 viewProjection;
uniform vec3 eye;
out vec3 normal;
out vec4 color;
out float emissive;
out vec3 worldPosition;
vec3 turn(vec4 q, vec3 v) { return v + 2.0 * cross(q.xyz, cross(q.xyz, v) + q.w * v); }
void main() {
    vec3 scale = scaleDepth.xyz;
    vec3 world = positionEmissive.xyz + turn(rotation, vertexPosition * scale);
    // A flattened axis has no inverse; a tiny one keeps the normal a number.
    vec3 safeScale = mix(scale, vec3(1e-4), equal(scale, vec3(0.0)));
    normal = turn(rotation, vertexNormal / safeScale);
    color = instanceColor;
    emissive = positionEmissive.w;
    worldPosition = world;
    gl_Position = viewProjection * vec4(world, 1.0);
}
)";

// Used with both vertex shaders; lines pass emissive 1 and so skip the lighting. lightDirection is
// the way the light travels, hence the minus before the dot product. fogRange carries start, end
// and an on/off flag: with 60 and 450, a fragment 255 away gives (450 - 255) / 390 = 0.5, half its
// own colour and half fog.
constexpr const char* kFragment = R"(#version 330 core
in vec3 normal;
in vec4 color;
in float emissive;
in vec3 worldPosition;
uniform vec3 eye;
uniform vec3 lightDirection;
uniform vec3 lightColor;
uniform vec3 ambientColor;
uniform vec3 fogColor;
uniform vec3 fogRange;
out vec4 fragment;
void main() {
    vec3 lit = color.rgb;
    if (emissive < 0.5) {
        float facing = max(dot(normalize(normal), -lightDirection), 0.0);
        lit = color.rgb * (ambientColor + lightColor * facing);
    }
    // Per fragment: a distance carried from the corners of a wide ground triangle would be far too long.
    float distanceToEye = distance(worldPosition, eye);
    float clear = fogRange.z > 0.5 ? clamp((fogRange.y - distanceToEye) / (fogRange.y - fogRange.x), 0.0, 1.0) : 1.0;
    fragment = vec4(mix(fogColor, lit, clear), color.a);
}
)";

// A band from start to end, widened across the line of sight at each end.
constexpr const char* kLineVertex = R"(#version 330 core
layout(location = 0) in vec2 corner;
layout(location = 2) in vec4 startWidth;
layout(location = 3) in vec4 endDepth;
layout(location = 4) in vec4 instanceColor;
uniform mat4 viewProjection;
uniform vec3 eye;
out vec3 normal;
out vec4 color;
out float emissive;
out vec3 worldPosition;
void main() {
    vec3 along = endDepth.xyz - startWidth.xyz;
    vec3 at = mix(startWidth.xyz, endDepth.xyz, corner.x);
    vec3 across = cross(along, eye - at);
    vec3 side = across / max(length(across), 1e-6);
    vec3 world = at + side * (startWidth.w * 0.5 * corner.y);
    normal = vec3(0.0, 1.0, 0.0);
    color = instanceColor;
    emissive = 1.0;
    worldPosition = world;
    gl_Position = viewProjection * vec4(world, 1.0);
}
)";

// Returns a shader object the caller has to delete, or 0 once the driver's message is logged.
GLuint compile(GLenum stage, const char* source, const char* what) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_FALSE) {
        std::string info(1024, '\0');
        GLsizei length = 0;
        glGetShaderInfoLog(shader, static_cast<GLsizei>(info.size()), &length, info.data());
        // GL reports the length without the terminating zero, so this cuts the unused padding off;
        // a message longer than the buffer arrives shortened.
        info.resize(static_cast<std::size_t>(std::max(length, 0)));
        Log::error("3D view: the {} shader does not build, nothing is drawn: {}", what, info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Joins the given vertex stage to the shared fragment stage. Returns a program the caller owns, or
// 0 after a logged failure; the fragment stage is not tried when the vertex stage has failed.
GLuint link(const char* vertexSource, const char* what) {
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource, what);
    const GLuint fragment = vertex != 0 ? compile(GL_FRAGMENT_SHADER, kFragment, what) : 0;
    if (fragment == 0) {
        // Serves both failures, since GL ignores a delete of shader 0.
        glDeleteShader(vertex);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // GL keeps an attached shader alive until its program goes, so both can be given up here
    // whether or not the link worked.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == GL_FALSE) {
        Log::error("3D view: the {} shaders do not link, nothing is drawn", what);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// Turns an integer byte offset into the pointer argument GL takes for it.
const void* bufferOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr): GL's own convention
}

// Aims the instance slots at one batch. The pointers are stored in the bound vertex array and
// refer to the buffer bound to GL_ARRAY_BUFFER at this moment, so both must be bound before the
// call. GL 3.3 has no draw call that starts at a later instance, which is why the offset moves
// instead: for a batch at byte 640, group 2 reads from 640 + 2 * 16 = 672.
void instanceAttributes(std::size_t offset, int groups, std::size_t stride) {
    for (int group = 0; group < groups; ++group) {
        const GLuint slot = kInstance + static_cast<GLuint>(group);
        glVertexAttribPointer(slot, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                              bufferOffset(offset + static_cast<std::size_t>(group) * 4 * sizeof(float)));
    }
}

// A divisor of 1 moves these slots on once per instance instead of once per vertex. The vertex
// array remembers this, so it is set once when the array is made, while the pointers are set again
// for each batch.
void enableInstanceSlots(int groups) {
    for (int group = 0; group < groups; ++group) {
        const GLuint slot = kInstance + static_cast<GLuint>(group);
        glEnableVertexAttribArray(slot);
        glVertexAttribDivisor(slot, 1);
    }
}

// The structs must be whole runs of four floats, laid out in the order the shader inputs expect;
// the division would silently drop a remainder.
constexpr int kMeshGroups = sizeof(MeshInstance) / (4 * sizeof(float));
constexpr int kLineGroups = sizeof(LineInstance) / (4 * sizeof(float));

}  // namespace

SceneRenderer::~SceneRenderer() {
    release();
}

// A second call finds no meshes and a zero lineArray_, so the destructor may follow an explicit
// release. The zeroed names let the next draw build everything again, but failed_ stays set, so a
// renderer whose shaders did not build remains off.
void SceneRenderer::release() {
    for (GpuMesh& mesh : meshes_) {
        glDeleteVertexArrays(1, &mesh.vertexArray);
        glDeleteBuffers(1, &mesh.vertices);
        glDeleteBuffers(1, &mesh.indices);
    }
    meshes_.clear();
    // prepare makes the programs, the line array and both buffers together, so this one name tells
    // whether any of them exist.
    if (lineArray_ != 0) {
        glDeleteVertexArrays(1, &lineArray_);
        glDeleteBuffers(1, &lineCorners_);
        glDeleteBuffers(1, &instanceBuffer_);
        glDeleteProgram(meshProgram_);
        glDeleteProgram(lineProgram_);
    }
    lineArray_ = lineCorners_ = instanceBuffer_ = meshProgram_ = lineProgram_ = 0;
    instanceBufferBytes_ = 0;
}

// Builds the shared GL objects on the first call and returns true at once on later ones, until
// release zeroes lineArray_. After a failed build it keeps returning false without compiling
// again, which also keeps the log to one report.
bool SceneRenderer::prepare() {
    if (failed_) {
        return false;
    }
    if (lineArray_ != 0) {
        return true;
    }
    meshProgram_ = link(kMeshVertex, "mesh");
    lineProgram_ = meshProgram_ != 0 ? link(kLineVertex, "line") : 0;
    if (lineProgram_ == 0) {
        // When the mesh program itself failed this is 0, which GL ignores.
        glDeleteProgram(meshProgram_);
        meshProgram_ = 0;
        failed_ = true;
        return false;
    }
    // A name the linked program does not use yields -1, and GL ignores writes to location -1, so
    // setUniforms can serve both programs without asking which one it has.
    const auto locate = [](GLuint program, Uniforms& uniforms) {
        uniforms.viewProjection = glGetUniformLocation(program, "viewProjection");
        uniforms.eye = glGetUniformLocation(program, "eye");
        uniforms.lightDirection = glGetUniformLocation(program, "lightDirection");
        uniforms.lightColor = glGetUniformLocation(program, "lightColor");
        uniforms.ambientColor = glGetUniformLocation(program, "ambientColor");
        uniforms.fogColor = glGetUniformLocation(program, "fogColor");
        uniforms.fogRange = glGetUniformLocation(program, "fogRange");
    };
    locate(meshProgram_, meshUniforms_);
    locate(lineProgram_, lineUniforms_);

    glGenBuffers(1, &instanceBuffer_);
    glGenVertexArrays(1, &lineArray_);
    glGenBuffers(1, &lineCorners_);
    glBindVertexArray(lineArray_);
    // The x of each corner picks the start (0) or the end (1) of the line, the y picks the side.
    // In this order the four corners form a triangle strip of two triangles.
    const float corners[] = {0, -1, 1, -1, 0, 1, 1, 1};
    glBindBuffer(GL_ARRAY_BUFFER, lineCorners_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Only switched on here; submit sets their pointers once the offset of the line batch is
    // known.
    enableInstanceSlots(kLineGroups);
    glBindVertexArray(0);
    return true;
}

// Keeps meshes_ parallel to the library, the same index meaning the same mesh in both. The indexes
// are walked upwards, so a push_back always lands at the index being handled. A mesh whose
// generation still matches costs one comparison.
void SceneRenderer::uploadMeshes() {
    const MeshLibrary& library = MeshLibrary::instance();
    for (std::size_t index = 0; index < library.size(); ++index) {
        if (index < meshes_.size() &&
            meshes_[index].generation == library.generation(static_cast<int>(index))) {
            continue;
        }
        if (index >= meshes_.size()) {
            GpuMesh made;
            glGenVertexArrays(1, &made.vertexArray);
            glGenBuffers(1, &made.vertices);
            glGenBuffers(1, &made.indices);
            glBindVertexArray(made.vertexArray);
            glBindBuffer(GL_ARRAY_BUFFER, made.vertices);
            glEnableVertexAttribArray(kPosition);
            glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(ShapeMesh::Vertex), nullptr);
            glEnableVertexAttribArray(kNormal);
            // The normal follows the position within a vertex, so it starts one Vector3 in.
            glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(ShapeMesh::Vertex),
                                  bufferOffset(sizeof(Vector3)));
            glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
            enableInstanceSlots(kMeshGroups);
            // Bound while the vertex array is bound, which makes the array remember it; drawBatch
            // can then draw without binding the indices itself.
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, made.indices);
            glBindVertexArray(0);
            meshes_.push_back(made);
        }
        const ShapeMesh& mesh = library.mesh(static_cast<int>(index));
        GpuMesh& gpu = meshes_[index];
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(ShapeMesh::Vertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        // The element buffer is part of the vertex array's state, so it is filled through it.
        glBindVertexArray(gpu.vertexArray);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        // Unbound so that a later element buffer binding cannot change this mesh's array.
        glBindVertexArray(0);
        gpu.indexCount = static_cast<int>(mesh.indices.size());
        // Noted after the data has gone up, so the mesh is skipped from now on until the library's
        // generation differs.
        gpu.generation = library.generation(static_cast<int>(index));
    }
}

// Copies the instances as raw bytes into staging_, taking the size before each append as that
// batch's offset. staging_ then goes to the start of the GL buffer, so the same offsets hold
// there.
void SceneRenderer::upload() {
    // One buffer for the frame: solid batches, then see-through ones, then the lines.
    solidBatches_.clear();
    seeThroughBatches_.clear();
    staging_.clear();
    const auto append = [this](std::span<const MeshInstance> instances, std::size_t mesh,
                               std::vector<Batch>& into) {
        // A mesh without copies gets no batch and therefore costs no draw call.
        if (instances.empty()) {
            return;
        }
        const std::size_t offset = staging_.size();
        const auto* bytes = reinterpret_cast<const unsigned char*>(instances.data());
        staging_.insert(staging_.end(), bytes, bytes + instances.size_bytes());
        into.push_back({mesh, offset, static_cast<int>(instances.size())});
    };
    for (std::size_t mesh = 0; mesh < list_.meshCount(); ++mesh) {
        append(list_.solid(mesh), mesh, solidBatches_);
    }
    for (std::size_t mesh = 0; mesh < list_.meshCount(); ++mesh) {
        append(list_.seeThrough(mesh), mesh, seeThroughBatches_);
    }
    const auto lines = list_.lines();
    // Set even without lines, so that last frame's batch cannot linger; submit skips a count of 0.
    lineBatch_ = {0, staging_.size(), static_cast<int>(lines.size())};
    const auto* lineBytes = reinterpret_cast<const unsigned char*>(lines.data());
    staging_.insert(staging_.end(), lineBytes, lineBytes + lines.size_bytes());

    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // The buffer grows but does not shrink before release. A frame of 100,000 bytes asks for
    // 150,000, while one of 30,000 gets the floor of 65,536.
    if (staging_.size() > instanceBufferBytes_) {
        // Grown with room to spare, so that a scene that grows a little does not reallocate every frame.
        instanceBufferBytes_ = std::max(staging_.size() * 3 / 2, std::size_t{64} * 1024);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceBufferBytes_), nullptr, GL_STREAM_DRAW);
    }
    if (!staging_.empty()) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(staging_.size()), staging_.data());
    }
}

// glUniform writes to the program in use, so the program these locations came from must be
// current.
void SceneRenderer::setUniforms(const Uniforms& uniforms) const {
    const RenderSettings& settings = RenderSettings::current();
    Vector3 light = settings.lightDirection.normalized();
    // With no usable direction the light falls straight down, so the shader is not left with a
    // zero vector.
    if (light == Vector3::zero()) {
        light = -Vector3::up();
    }
    const float fogStart = settings.fogStart;
    const float fogEnd = settings.fogEnd;
    // The shader divides by end minus start, so fog counts as off unless both are finite and the
    // end lies beyond the start.
    const bool fog = settings.fog && std::isfinite(fogStart) && std::isfinite(fogEnd) && fogEnd > fogStart;
    glUniformMatrix4fv(uniforms.viewProjection, 1, GL_FALSE, viewProjection_.m.data());
    glUniform3f(uniforms.eye, eye_.x, eye_.y, eye_.z);
    glUniform3f(uniforms.lightDirection, light.x, light.y, light.z);
    glUniform3f(uniforms.lightColor, settings.lightColor.r, settings.lightColor.g, settings.lightColor.b);
    glUniform3f(uniforms.ambientColor, settings.ambientColor.r, settings.ambientColor.g,
                settings.ambientColor.b);
    glUniform3f(uniforms.fogColor, settings.fogColor.r, settings.fogColor.g, settings.fogColor.b);
    // With fog off, the range 0 to 1 keeps the shader's divisor away from zero and the last value
    // tells it to leave the colour alone.
    glUniform3f(uniforms.fogRange, fog ? fogStart : 0, fog ? fogEnd : 1, fog ? 1.0f : 0.0f);
}

// Expects the mesh program in use and the instance buffer bound. batch.mesh is a library index,
// valid in meshes_ because uploadMeshes has run before.
void SceneRenderer::drawBatch(const Batch& batch) {
    const GpuMesh& mesh = meshes_[batch.mesh];
    // A plane is seen from below as well, and a mesh added by name need not be closed.
    if (MeshLibrary::closed(static_cast<int>(batch.mesh))) {
        glEnable(GL_CULL_FACE);
    } else {
        glDisable(GL_CULL_FACE);
    }
    glBindVertexArray(mesh.vertexArray);
    instanceAttributes(batch.offset, kMeshGroups, sizeof(MeshInstance));
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, batch.count);
    ++stats_.drawCalls;
}

void SceneRenderer::submit() {
    // Counted afresh here, so that resubmit does not add to the calls of the draw before it.
    stats_.drawCalls = 0;
    const RenderSettings& settings = RenderSettings::current();
    glViewport(0, 0, width_, height_);
    glClearColor(settings.backgroundColor.r, settings.backgroundColor.g, settings.backgroundColor.b, 1);
    glClearDepth(1);
    // glClear obeys the depth mask; with writes off the old depths would survive the clear.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // A closed shape's far side is hidden behind its near side, so it is not drawn; that halves what the
    // rasteriser does. Meshes wind outward in the left-handed world, which the flip into GL's eye space
    // shows clockwise.
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);

    // Has to stay bound through all the batches, since each one's pointers latch onto this buffer.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glUseProgram(meshProgram_);
    setUniforms(meshUniforms_);
    for (const Batch& batch : solidBatches_) {
        drawBatch(batch);
    }
    // See-through copies and lines blend over what is solid, without hiding one another.
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: half-clear over alpha 1
    // gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Only depth writes stop. The test goes on, so solid shapes still hide what lies behind them.
    glDepthMask(GL_FALSE);
    // Only the near side of a see-through shape is drawn, or its far side would double its colour.
    for (const Batch& batch : seeThroughBatches_) {
        drawBatch(batch);
    }
    // A line's band can turn either face to the eye, so neither may be culled.
    glDisable(GL_CULL_FACE);
    if (lineBatch_.count > 0) {
        glUseProgram(lineProgram_);
        setUniforms(lineUniforms_);
        glBindVertexArray(lineArray_);
        instanceAttributes(lineBatch_.offset, kLineGroups, sizeof(LineInstance));
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, lineBatch_.count);
        ++stats_.drawCalls;
    }
    // Left as the screens drawn over the view expect to find it.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    glUseProgram(0);
}

void SceneRenderer::draw(const Camera& camera, int width, int height) {
    const auto began = std::chrono::steady_clock::now();
    // A frame that is not drawn reports zeros rather than the figures of an earlier one.
    stats_ = {};
    // The size is tested first, so an empty view touches no GL and the aspect ratio below has no
    // zero divisor.
    if (width <= 0 || height <= 0 || !prepare()) {
        return;
    }
    width_ = width;
    height_ = height;
    eye_ = camera.transform().position();
    viewProjection_ = camera.viewProjection(static_cast<float>(width) / static_cast<float>(height));
    list_.gather(eye_);
    uploadMeshes();
    upload();
    submit();
    stats_.instances = list_.instanceCount();
    stats_.cpuMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
}

// Does nothing until a draw has got through prepare, nor after release. The scene settings are
// read again, so a changed light or fog does show; of the stats only drawCalls is renewed.
void SceneRenderer::resubmit() {
    if (lineArray_ != 0 && width_ > 0) {
        submit();
    }
}

}  // namespace platform
