/*
 * Turns one frame of ImGui draw data into GL calls. make builds the program, the vertex array with
 * its two buffers and the font texture; draw then sets the GL state through setState and streams
 * each list's vertices and indices into those same two buffers before drawing its commands.
 * release gives the GL objects back and zeroes their names; the destructor, the start of make and
 * its later failures share it. A zero program_ marks a renderer that is not made, for which draw
 * issues no GL calls.
 */
#include "platform/render/ImGuiRenderer.h"

#include <epoxy/gl.h>
#include <imgui.h>

#include <cstddef>
#include <cstdint>

namespace platform {
namespace {

constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 colour;
uniform mat4 projection;
out vec2 fragmentUv;
out vec4 fragmentColour;
void main() {
    fragmentUv = uv;
    fragmentColour = colour;
    gl_Position = projection * vec4(position, 0.0, 1.0);
}
)";

// The sampler reads whichever texture the command bound, not just the font atlas, and the vertex
// colour tints it.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec2 fragmentUv;
in vec4 fragmentColour;
uniform sampler2D atlas;
out vec4 result;
void main() {
    result = fragmentColour * texture(atlas, fragmentUv);
}
)";

// Returns the shader's name, which the caller must delete, or 0 with why filled in and nothing
// left to free.
unsigned compile(GLenum kind, const char* source, std::string& why) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        // A longer log is cut to 511 characters and its closing zero.
        char text[512] = {};
        glGetShaderInfoLog(shader, sizeof(text), nullptr, text);
        why = std::string("the UI shader did not compile: ") + text;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// ImGui carries the texture name inside its pointer-sized id; this undoes the cast make does for
// SetTexID.
GLuint textureName(ImTextureID id) {
    return static_cast<GLuint>(reinterpret_cast<std::intptr_t>(id));
}

}  // namespace

ImGuiRenderer::~ImGuiRenderer() {
    release();
}

void ImGuiRenderer::release() {
    // The program is made first and the buffers only after it, so these two names tell whether
    // there is anything to free. A half-made set is fine too, as GL ignores the name 0 when
    // deleting.
    if (program_ == 0 && fontTexture_ == 0) {
        return;
    }
    glDeleteProgram(program_);
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteTextures(1, &fontTexture_);
    program_ = vertexArray_ = vertexBuffer_ = indexBuffer_ = fontTexture_ = 0;
}

bool ImGuiRenderer::make(ImFontAtlas& fonts, std::string& why) {
    release();
    const unsigned vertex = compile(GL_VERTEX_SHADER, kVertexShader, why);
    // The fragment shader is tried only once the vertex shader has compiled, so why keeps the
    // first failure.
    const unsigned fragment = vertex == 0 ? 0 : compile(GL_FRAGMENT_SHADER, kFragmentShader, why);
    if (fragment == 0) {
        glDeleteShader(vertex);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // GL keeps an attached shader until its program goes, so the program is now the only owner.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        why = "the UI shader did not link";
        release();
        return false;
    }
    projection_ = glGetUniformLocation(program_, "projection");
    sampler_ = glGetUniformLocation(program_, "atlas");

    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    // The vertex array must be bound first: it records the index buffer binding and the attribute
    // layout. It does not record the GL_ARRAY_BUFFER binding, which is why setState binds the
    // vertex buffer again.
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
    // Four colour bytes are normalised on the way in, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                          reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
    glBindVertexArray(0);

    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    fonts.GetTexDataAsRGBA32(&pixels, &width, &height);
    glGenTextures(1, &fontTexture_);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Unpack settings belong to the whole context and may hold another upload's values; the atlas
    // rows are packed tightly, width times 4 bytes each.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    fonts.SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(fontTexture_)));
    if (glGetError() != GL_NO_ERROR) {
        why = "the font atlas (" + std::to_string(width) + "x" + std::to_string(height) +
              ") could not be uploaded";
        release();
        return false;
    }
    return true;
}

// Run at the start of draw and again when a command asks for a reset, so it must set everything
// the draw loop relies on.
void ImGuiRenderer::setState(int width, int height, const ImDrawData& data) const {
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha has its own factors so that coverage adds up in the framebuffer: 0.5 drawn over 0.5
    // leaves 0.5 + 0.5 * 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_SCISSOR_TEST);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glViewport(0, 0, width, height);
    // Draw-list coordinates (top left at DisplayPos, y down) to clip space.
    const float left = data.DisplayPos.x;
    const float right = data.DisplayPos.x + data.DisplaySize.x;
    const float top = data.DisplayPos.y;
    const float bottom = data.DisplayPos.y + data.DisplaySize.y;
    // Column-major, so each four values are a column and the last four the translation. For
    // 800x600 at DisplayPos 0,0, x becomes 2x/800 - 1 and y becomes 1 - 2y/600: the top left lands
    // on (-1, 1), the bottom right on (1, -1).
    const float projection[16] = {2.0f / (right - left),
                                  0,
                                  0,
                                  0,
                                  0,
                                  2.0f / (top - bottom),
                                  0,
                                  0,
                                  0,
                                  0,
                                  -1,
                                  0,
                                  (right + left) / (left - right),
                                  (top + bottom) / (bottom - top),
                                  0,
                                  1};
    glUseProgram(program_);
    glUniformMatrix4fv(projection_, 1, GL_FALSE, projection);
    glUniform1i(sampler_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
}

void ImGuiRenderer::draw(const ImDrawData& data) {
    drawCalls_ = 0;
    // Framebuffer pixels, cut to whole numbers: 800x600 at a scale of 1.5 gives 1200x900. A
    // minimised window can give zero, and nothing is drawn.
    const int width = static_cast<int>(data.DisplaySize.x * data.FramebufferScale.x);
    const int height = static_cast<int>(data.DisplaySize.y * data.FramebufferScale.y);
    if (program_ == 0 || width <= 0 || height <= 0) {
        return;
    }
    setState(width, height, data);
    // ImGui's index type is a build setting, so the GL type follows its size.
    const GLenum indexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        // New storage for each list lets the driver keep the old contents for draws still waiting
        // on them. The index upload below reaches indexBuffer_ through the bound vertex array.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.VtxBuffer.Size) * sizeof(ImDrawVert),
                     list.VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list.IdxBuffer.Size) * sizeof(ImDrawIdx), list.IdxBuffer.Data,
                     GL_STREAM_DRAW);
        for (const ImDrawCmd& command : list.CmdBuffer) {
            // A callback entry has no triangles of its own and is not counted. GL state it changes
            // stays changed until a reset entry runs setState again.
            if (command.UserCallback != nullptr) {
                if (command.UserCallback == ImDrawCallback_ResetRenderState) {
                    setState(width, height, data);
                } else {
                    command.UserCallback(&list, &command);
                }
                continue;
            }
            // The clip rectangle in framebuffer pixels, with GL's origin at the bottom left.
            const float x0 = (command.ClipRect.x - data.DisplayPos.x) * data.FramebufferScale.x;
            const float y0 = (command.ClipRect.y - data.DisplayPos.y) * data.FramebufferScale.y;
            const float x1 = (command.ClipRect.z - data.DisplayPos.x) * data.FramebufferScale.x;
            const float y1 = (command.ClipRect.w - data.DisplayPos.y) * data.FramebufferScale.y;
            // Leaving out empty rectangles also keeps negative sizes from glScissor, which rejects
            // them.
            if (x1 <= x0 || y1 <= y0 || command.ElemCount == 0) {
                continue;
            }
            // With a height of 600, a clip from y 100 down to 300 starts at 600 - 300 = 300 from
            // the bottom and is 200 high.
            glScissor(static_cast<GLint>(x0), static_cast<GLint>(static_cast<float>(height) - y1),
                      static_cast<GLsizei>(x1 - x0), static_cast<GLsizei>(y1 - y0));
            glBindTexture(GL_TEXTURE_2D, textureName(command.GetTexID()));
            // IdxOffset counts indices, so it is turned into bytes. VtxOffset is added to every
            // index, which lets 16-bit indices reach past the first 65536 vertices of a list.
            glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(command.ElemCount), indexType,
                                     reinterpret_cast<void*>(command.IdxOffset * sizeof(ImDrawIdx)),
                                     static_cast<GLint>(command.VtxOffset));
            ++drawCalls_;
        }
    }
    // These are switched off or unbound, not put back to what the caller had; the viewport, depth
    // test and culling stay as setState left them.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace platform
