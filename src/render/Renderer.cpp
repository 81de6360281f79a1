/*
 * Draws a frame of the scene with OpenGL, from posed parts to the screen's UI. Render leads:
 * GatherMeshes poses and culls the parts into lists by shape, DrawShadowMap draws the casters as
 * the sun sees them, DrawMeshes draws the lists by instancing, and effects and UI follow. The
 * passes share those lists, the sun's view and two shadow maps used in turn, so gathering has to
 * come first. Blob shadows, particles and lines collect in one flat batch, which FlushFlat draws
 * with the texture in flatTexture_ once the caller has put the flat program in use.
 */
#include "render/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/animation/Animator.h"
#include "platform/effects/Effects.h"
#include "platform/effects/LineRenderer.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/effects/SpotLight.h"
#include "platform/engine/Engine.h"
#include "platform/graphics/Graphics.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Ui.h"
#include "render/FlatBatch.h"
#include "render/Font.h"
#include "render/Gl.h"
#include "render/Meshes.h"
#include "render/Posing.h"
#include "render/SunView.h"

namespace render {

using platform::Mat4;
using platform::Vec2;
using platform::Vec3;
using platform::Vec4;

namespace {

// The lit mesh shader's arrays of spot lights hold this many.
constexpr std::size_t MaxSpotLights = 4;

// Returns a shader the caller must delete. A failed compile deletes it before throwing, with up to
// 1023 characters of the driver's log in the message.
GLuint Compile(GLenum kind, const std::string& source, const char* name) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("the ") + name + " shader does not compile: " + log);
    }
    return shader;
}

GLuint Link(const ShaderSource& source) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, source.vertex, source.name);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, source.fragment, source.name);
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders are only marked here: GL frees them once the program they are attached to
    // is deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == 0) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        glDeleteProgram(program);
        throw std::runtime_error(std::string("the ") + source.name +
                                 " shader does not link: " + log);
    }
    return program;
}

// A name the program lacks or has optimised away gives -1, which glUniform calls ignore, so one
// setter can serve the mesh programs with and without shadows.
GLint Uniform(GLuint program, const char* name) {
    return glGetUniformLocation(program, name);
}

// The shadow map's side in texels, and the band above the ground it covers in full.
constexpr int ShadowMapSide = 1024;
constexpr float ShadowBandHeight = 4.0f;

// Parts smaller than this throw no shadow: a few texels of the map at most.
constexpr float MinCasterReach = 0.15f;

// Parts reaching further than this from their centre are drawn after the others.
constexpr float WideReach = 25.0f;

// Frames a text size goes undrawn before its atlas is freed.
constexpr std::uint64_t AtlasIdleFrames = 300;

// The least size a particle is drawn at, in screen pixels.
constexpr float MinParticlePixels = 7.0f;

// The view volume of a view-projection matrix as six planes facing inwards (xyz the normal, w
// the offset): a point p lies inside when dot(xyz, p) + w >= 0 for every plane.
struct ViewVolume {
    std::array<Vec4, 6> planes;

    explicit ViewVolume(const Mat4& viewProjection) {
        // GLM stores columns, so the transpose makes rows[i] the matrix's row i.
        const glm::mat4 rows = glm::transpose(viewProjection);
        for (int axis = 0; axis < 3; ++axis) {
            // A point is inside when -w <= x <= w in clip space, and likewise for y and z; each
            // bound is a sum or difference of two rows.
            planes[2 * axis] = rows[3] + rows[axis];
            planes[2 * axis + 1] = rows[3] - rows[axis];
        }
        for (Vec4& plane : planes) {
            // Unit normals make the plane's value a distance in world units, which Sees can
            // compare with a radius. A plane without a normal becomes one that holds every point.
            const float length = glm::length(Vec3(plane));
            plane = length > 0.0f ? plane / length : Vec4{0.0f, 0.0f, 0.0f, 1.0f};
        }
    }
    // Whether any of a sphere may be seen.
    [[nodiscard]] bool Sees(const Vec3& centre, float radius) const {
        // Errs towards seen: a sphere near a corner of the volume can pass each plane and still be
        // outside, which costs a draw but loses nothing visible. With radius 0.5, a centre 0.4
        // outside a plane passes.
        return std::all_of(planes.begin(), planes.end(), [&](const Vec4& plane) {
            return glm::dot(Vec3(plane), centre) + plane.w >= -radius;
        });
    }
};

// A vertex array over one shape: its vertex and index buffers made and filled once, the
// position in attribute 0. It stays bound for the caller's further attributes.
void UploadShape(std::uint32_t& vao, std::uint32_t& vertices, std::uint32_t& indices,
                 const IndexedMesh& mesh) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vertices);
    glGenBuffers(1, &indices);
    // The array is bound first because the index buffer's binding below is recorded in it.
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint16_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
}

// Streams one shape's instances into its buffer (grown to twice the need when short) and draws
// the shape once for each.
template <class T>
void DrawInstances(std::uint32_t vao, std::uint32_t buffer, std::size_t& capacity, int indexCount,
                   const std::vector<T>& list) {
    // The array's instance attributes name this same buffer, so T must have the layout set up for
    // the array: Instance for the lit shapes, Mat4 for the casters.
    glBindVertexArray(vao);
    StreamArrayBuffer(buffer, capacity, list.data(), list.size() * sizeof(T));
    glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(list.size()));
}

}  // namespace

// Goes by the names of Mesa's software drivers in the GL renderer string. A context must be
// current; a null string matches none of them and gives false.
bool SoftwareRasteriser() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string renderer = name != nullptr ? name : "";
    return renderer.find("llvmpipe") != std::string::npos ||
           renderer.find("softpipe") != std::string::npos ||
           renderer.find("swrast") != std::string::npos;
}

Renderer::Renderer(ShaderDialect dialect)
    : flat_(nullptr), font_(std::make_unique<Font>(Font::EmbeddedData(), Font::EmbeddedSize())) {
    // Four programs, indexed [spots][shadows]: [1][0] has spot lights but no shadow map.
    // DrawMeshes picks one each frame, so a frame without spot lights does not pay for them.
    for (const bool spots : {false, true}) {
        for (const bool shadows : {false, true}) {
            meshPrograms_[spots ? 1 : 0][shadows ? 1 : 0] =
                Link(MeshShader(dialect, spots, shadows));
        }
    }
    shadowProgram_ = Link(ShadowShader(dialect));
    flatProgram_ = Link(FlatShader(dialect));
    flat_ = std::make_unique<FlatBatch>();

    for (std::size_t s = 0; s < shapes_.size(); ++s) {
        ShapeBuffers& buffers = shapes_[s];
        const std::vector<MeshVertex> triangles = BuildShape(static_cast<platform::Shape>(s));
        const IndexedMesh mesh = Indexed(triangles);
        buffers.indexCount = static_cast<int>(mesh.indices.size());
        UploadShape(buffers.vao, buffers.vertices, buffers.indices, mesh);
        glGenBuffers(1, &buffers.instances);
        // Attribute 1 is the Vec3 after the position. It takes the vertex buffer UploadShape left
        // bound, so it has to be set before the instance buffer is bound.
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(sizeof(Vec3)));
        glBindBuffer(GL_ARRAY_BUFFER, buffers.instances);
        const auto stride = static_cast<GLsizei>(sizeof(Instance));
        // A matrix attribute takes four locations, one for each column: 2 to 5, at bytes 0, 16, 32
        // and 48 of an Instance. The divisor of 1 moves them on once per instance instead of per
        // vertex.
        for (GLuint column = 0; column < 4; ++column) {
            glEnableVertexAttribArray(2 + column);
            glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(sizeof(Vec4) * column));
            glVertexAttribDivisor(2 + column, 1);
        }
        glEnableVertexAttribArray(6);
        glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Instance, colour)));
        glVertexAttribDivisor(6, 1);
        glEnableVertexAttribArray(7);
        glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Instance, emission)));
        glVertexAttribDivisor(7, 1);

        // The shadow map's: the coarser shape, each corner once, model matrices alone.
        const IndexedMesh corners =
            IndexedPositions(BuildCasterShape(static_cast<platform::Shape>(s)));
        buffers.casterIndexCount = static_cast<int>(corners.indices.size());
        UploadShape(buffers.casterVao, buffers.casterVertices, buffers.casterIndices, corners);
        glGenBuffers(1, &buffers.casters);
        glBindBuffer(GL_ARRAY_BUFFER, buffers.casters);
        // Same locations as the lit layout, but the stride is one bare matrix, as casters_ holds
        // nothing else.
        for (GLuint column = 0; column < 4; ++column) {
            glEnableVertexAttribArray(2 + column);
            glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                                  reinterpret_cast<void*>(sizeof(Vec4) * column));
            glVertexAttribDivisor(2 + column, 1);
        }
    }
    glBindVertexArray(0);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    // Rows are two bytes long. Under GL's default alignment of 4 the second row would be read from
    // byte 4, past the end of white.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 2, 2, 0, GL_RED, GL_UNSIGNED_BYTE, white);
    // The texture has no mipmaps, and the default minifying filter would need them to sample it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    flatTexture_ = whiteTexture_;

    GLint maxTexture = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    if (maxTexture > 0) {
        font_->SetMaxAtlasSide(maxTexture);
    }

    SetShadowMapSize(ShadowMapSide);
}

// Replaces both shadow maps, or turns them off for a side of 0 or less; GatherMeshes then lays
// blob shadows instead. The framebuffer bound on entry is bound again after the maps are made.
void Renderer::SetShadowMapSize(int side) {
    glDeleteFramebuffers(2, shadowFramebuffers_.data());
    glDeleteTextures(2, shadowMaps_.data());
    // Zeroed names are ignored by the next glDelete call, and clearing shadowDrawn_ keeps Render
    // from reading a new map before anything is drawn in it.
    shadowFramebuffers_ = {};
    shadowMaps_ = {};
    shadowDrawn_ = {};
    shadowMapSize_ = 0;
    castShadows_ = false;
    if (side <= 0) {
        return;
    }
    GLint maxTexture = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    // The side lies between 16 and the driver's limit: 8 becomes 16, and 4096 under a limit of
    // 2048 becomes 2048.
    side = std::clamp(side, 16, maxTexture > 0 ? maxTexture : side);
    GLint target = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    // The shadow map: depth compared in the lookup, the four nearest texels blended (on a
    // software rasteriser that costs less than spreading nearest lookups over neighbouring
    // pixels, which needs each fragment's place on the screen).
    bool complete = true;
    for (std::size_t i = 0; i < 2; ++i) {
        GLuint& shadowMap = shadowMaps_[i];
        GLuint& framebuffer = shadowFramebuffers_[i];
        glGenTextures(1, &shadowMap);
        glBindTexture(GL_TEXTURE_2D, shadowMap);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, side, side, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap, 0);
        const GLenum none = GL_NONE;
        // There is no colour attachment, so drawing and reading of colour are switched off; the
        // framebuffer could count as incomplete otherwise.
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    // Unless both maps are complete, castShadows_ stays false and blob shadows are used; the names
    // are kept for the next resize or the destructor to delete.
    if (complete) {
        shadowMapSize_ = side;
        castShadows_ = true;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glBindTexture(GL_TEXTURE_2D, 0);
}

Renderer::~Renderer() {
    for (ShapeBuffers& buffers : shapes_) {
        glDeleteBuffers(1, &buffers.vertices);
        glDeleteBuffers(1, &buffers.indices);
        glDeleteBuffers(1, &buffers.instances);
        glDeleteVertexArrays(1, &buffers.vao);
        glDeleteBuffers(1, &buffers.casters);
        glDeleteBuffers(1, &buffers.casterVertices);
        glDeleteBuffers(1, &buffers.casterIndices);
        glDeleteVertexArrays(1, &buffers.casterVao);
    }
    glDeleteFramebuffers(2, shadowFramebuffers_.data());
    glDeleteTextures(2, shadowMaps_.data());
    // The font keeps the atlases' texture names, but the renderer deletes the textures, here and
    // after FreeIdleAtlases in Render.
    for (const auto& [size, atlas] : font_->Atlases()) {
        if (atlas->texture != 0) {
            glDeleteTextures(1, &atlas->texture);
        }
    }
    glDeleteTextures(1, &whiteTexture_);
    flat_.reset();
    for (const auto& programs : meshPrograms_) {
        for (const std::uint32_t program : programs) {
            glDeleteProgram(program);
        }
    }
    glDeleteProgram(shadowProgram_);
    glDeleteProgram(flatProgram_);
}

// Draws one frame into the framebuffer that is bound. Without a main camera the sky colour and the
// screen's UI are still drawn.
void Renderer::Render(platform::Engine& engine, int width, int height) {
    stats_ = {};
    stats_.objects = static_cast<int>(engine.scene().ObjectCount());
    const platform::Graphics& graphics = engine.graphics();
    glViewport(0, 0, width, height);
    glClearColor(graphics.skyColour.x, graphics.skyColour.y, graphics.skyColour.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // The UI's items once for both its passes, the world's and the screen's.
    engine.ui().CollectDrawItems(uiItems_);
    const platform::Sprites& sprites = graphics.sprites();
    const platform::Camera* camera = platform::Camera::Main(engine.scene());
    if (camera != nullptr) {
        // Comes first, as it fills casters_ and fits sunViewProjection_ for the shadow map.
        GatherMeshes(engine, *camera);
        if (castShadows_) {
            DrawShadowMap();
            // Each map keeps the view it was drawn with, since it is read a frame later when
            // sunViewProjection_ has moved on. From a first turn of 0: frame one draws and reads
            // map 0, frame two draws 1 and reads 0, frame three draws 0 and reads 1.
            shadowViews_[shadowTurn_] = sunViewProjection_;
            shadowDrawn_[shadowTurn_] = true;
            // The map drawn the frame before, unless there is none yet.
            shadowRead_ = shadowDrawn_[1 - shadowTurn_] ? 1 - shadowTurn_ : shadowTurn_;
            shadowTurn_ = 1 - shadowTurn_;
            // DrawShadowMap leaves the viewport at the map's size.
            glViewport(0, 0, width, height);
        }
        DrawMeshes(engine, *camera);
        DrawEffects(engine, *camera);
        DrawWorldUi(*camera, sprites);
    }
    DrawScreenUi(sprites, width, height);

    // Text sizes not drawn for a few seconds give their memory back.
    for (const std::uint32_t texture : font_->FreeIdleAtlases(AtlasIdleFrames)) {
        glDeleteTextures(1, &texture);
        // GL may give the deleted name to a new texture, so flatTexture_ must not keep it.
        if (texture == flatTexture_) {
            flatTexture_ = whiteTexture_;
        }
    }
}

// Sorts the visible parts into the lists the draw passes read, and picks what throws a shadow. A
// part's matrix is its object's world placement, turned by the animator if it is a limb, times its
// own LocalMatrix.
void Renderer::GatherMeshes(platform::Engine& engine, const platform::Camera& camera) {
    for (auto& list : opaque_) {
        list.clear();
    }
    for (auto& list : clear_) {
        list.clear();
    }
    for (auto& list : wide_) {
        list.clear();
    }
    for (auto& list : casters_) {
        list.clear();
    }
    shadows_.clear();
    const platform::Graphics& graphics = engine.graphics();
    const ViewVolume view(camera.ViewProjectionMatrix());
    if (castShadows_) {
        SunViewFit fit;
        fit.groundHeight = graphics.groundHeight;
        fit.height = ShadowBandHeight;
        fit.mapSize = shadowMapSize_;
        sunViewProjection_ =
            FitSunView(camera.ViewProjectionMatrix(), graphics.lightDirection, fit);
    }
    const ViewVolume sun(sunViewProjection_);
    const Vec3 sunDirection = platform::Normalized(graphics.lightDirection);
    // How far the light goes down per unit travelled, kept at 0.2 or more so that a low sun does
    // not make endless shadows: from 3 above the ground, a shadow runs at most 15 units.
    const float sunDown = std::max(-sunDirection.y, 0.2f);
    // An animator's pose and placement are worked out once for all its parts, which follow each
    // other; so is the animator a part's object answers to.
    const platform::GameObject* lastObject = nullptr;
    const platform::Animator* lastAnimator = nullptr;
    const platform::Animator* posedBy = nullptr;
    PoseTurns turns;
    Mat4 animatorSpace{1.0f};
    Mat4 fromWorld{1.0f};
    bool fromWorldKnown = false;
    for (const platform::MeshRenderer* mesh : graphics.Meshes()) {
        if (!mesh->Visible() || mesh->shape >= platform::Shape::Count) {
            continue;
        }
        const platform::GameObject& object = mesh->gameObject();
        Mat4 model = object.transform().localToWorldMatrix();
        if (mesh->limb != platform::Limb::None) {
            // The search up the parents is repeated only when the object changes. Parts in mixed
            // order still come out right, at the cost of more searches.
            if (&object != lastObject) {
                lastObject = &object;
                lastAnimator = object.GetComponentInParent<platform::Animator>();
            }
            const platform::Animator* animator = lastAnimator;
            // Without an animator, or with one that has no controller, the limb stays as its
            // transform places it.
            if (animator != nullptr && animator->controller() != nullptr) {
                if (animator != posedBy) {
                    posedBy = animator;
                    turns = TurnsOf(ReadPose(animator->pose()));
                    animatorSpace = animator->transform().localToWorldMatrix();
                    fromWorldKnown = false;
                }
                // On the animator's own object model equals animatorSpace, so fromWorld * model
                // would cancel out and the inverse is spared.
                if (&animator->gameObject() == &object) {
                    model = animatorSpace * LimbMatrix(turns, *mesh);
                } else {
                    if (!fromWorldKnown) {
                        fromWorld = glm::inverse(animatorSpace);
                        fromWorldKnown = true;
                    }
                    // Read from the right: into the animator's space, the limb's turn there, and
                    // back to the world. The turn is about the model's own x axis, so it would go
                    // wrong in world space.
                    model = animatorSpace * LimbMatrix(turns, *mesh) * fromWorld * model;
                }
            }
        }
        model = model * mesh->LocalMatrix();
        const Vec3 centre = Vec3(model[3]);
        // The shape fills at most the unit cube: its corners lie within half the sum of the
        // placed axes' lengths of its centre.
        const float lengthX = glm::length(Vec3(model[0]));
        const float lengthY = glm::length(Vec3(model[1]));
        const float lengthZ = glm::length(Vec3(model[2]));
        // A box of 1 by 2 by 1 gives 2 where its corners are about 1.22 away, so the bound is
        // loose but holds for skewed axes too.
        const float reach = 0.5f * (lengthX + lengthY + lengthZ);
        const bool opaque = mesh->colour.w >= 0.999f;
        const auto shape = static_cast<std::size_t>(mesh->shape);
        // Transparency is asked first, so a see-through part wider than WideReach goes to clear_
        // and is still blended after the solid ones.
        if (view.Sees(centre, reach)) {
            (!opaque             ? clear_
             : reach > WideReach ? wide_
                                 : opaque_)[shape]
                .push_back({model, mesh->colour,
                            Vec4{mesh->emission, std::clamp(mesh->flash, 0.0f, 1.0f)}});
        }
        // The shadow map and the blobs exclude each other. The map's casters are chosen by
        // opacity, shape, size and place; castsShadow decides only for blobs.
        if (castShadows_) {
            // What lies flat or wholly in the ground throws no shadow worth its drawing.
            const float tall = std::abs(model[0].y) + std::abs(model[1].y) + std::abs(model[2].y);
            const bool flat = mesh->shape == platform::Shape::Disc ||
                              mesh->shape == platform::Shape::Ring || tall < 0.06f;
            const bool buried = centre.y + tall * 0.5f <= graphics.groundHeight + 0.05f;
            // Only what may throw its shadow into the view: the part, or where its shadow
            // falls between it and the ground, is in view.
            const float drop = std::max(0.0f, centre.y - graphics.groundHeight) / sunDown;
            // The path of the shadow is tested by spheres at the part, halfway and at the ground.
            // With the centre 4 up and the sun's direction at -0.8 in y, drop is 5 and the spheres
            // sit 2.5 and 5 along the light.
            if (opaque && !flat && !buried && reach >= MinCasterReach && sun.Sees(centre, reach) &&
                (view.Sees(centre, reach) || view.Sees(centre + sunDirection * drop, reach) ||
                 view.Sees(centre + sunDirection * (drop * 0.5f), reach))) {
                casters_[shape].push_back(model);
            }
        } else if (mesh->castsShadow) {
            // The blob widens and pales with height. A part 2 across and 3 up gets a radius of 1.3
            // + 0.3 = 1.6 and a strength of 0.45 - 0.12 = 0.33; from 8.75 up the strength stays at
            // 0.1. Lying 0.02 above the ground keeps it from fighting the ground's depth.
            const float above = std::max(0.0f, centre.y - graphics.groundHeight);
            const Shadow shadow{{centre.x, graphics.groundHeight + 0.02f, centre.z},
                                std::max(lengthX, lengthZ) * 0.65f + above * 0.1f,
                                std::clamp(0.45f - above * 0.04f, 0.1f, 0.45f)};
            if (view.Sees(shadow.centre, shadow.radius)) {
                shadows_.push_back(shadow);
            }
        }
    }
}

// Draws casters_ into the map whose turn it is. It binds the caller's framebuffer again, but
// leaves the viewport and the depth test as set here.
void Renderer::DrawShadowMap() {
    GLint target = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffers_[shadowTurn_]);
    glViewport(0, 0, shadowMapSize_, shadowMapSize_);
    // Done before the scissor goes on, since glClear obeys it and the border would keep old
    // depths.
    glClear(GL_DEPTH_BUFFER_BIT);
    // The outermost texels stay clear: a lookup outside the map reads them (its edge is
    // clamped) and finds the sun.
    glEnable(GL_SCISSOR_TEST);
    glScissor(1, 1, shadowMapSize_ - 2, shadowMapSize_ - 2);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // The faces turned away from the sun go into the map, so that a lit face never shades
    // itself; the offset keeps the faces at the edge of the light clean too.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_FRONT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes depths away from the sun, more on steep faces: 1.5 times the slope plus two of the
    // depth buffer's smallest steps.
    glPolygonOffset(1.5f, 2.0f);
    glUseProgram(shadowProgram_);
    glUniformMatrix4fv(Uniform(shadowProgram_, "uSunViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(sunViewProjection_));
    for (std::size_t s = 0; s < casters_.size(); ++s) {
        const std::vector<Mat4>& list = casters_[s];
        if (list.empty()) {
            continue;
        }
        ShapeBuffers& buffers = shapes_[s];
        DrawInstances(buffers.casterVao, buffers.casters, buffers.casterCapacity,
                      buffers.casterIndexCount, list);
        ++stats_.drawCalls;
        stats_.shadowCasters += static_cast<int>(list.size());
    }
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
}

// Leaves the program in use, which DrawMeshes relies on to set the spot lights after it.
void Renderer::SetMeshUniforms(std::uint32_t program, platform::Engine& engine,
                               const platform::Camera& camera) {
    const platform::Graphics& graphics = engine.graphics();
    glUseProgram(program);
    glUniformMatrix4fv(Uniform(program, "uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(camera.ViewProjectionMatrix()));
    // This is the view that the map being read was drawn with; this frame's would shift the
    // shadows as the camera moves.
    glUniformMatrix4fv(Uniform(program, "uSunViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(shadowViews_[shadowRead_]));
    glUniform3fv(Uniform(program, "uLightDirection"), 1,
                 glm::value_ptr(platform::Normalized(graphics.lightDirection)));
    glUniform3fv(Uniform(program, "uLightColour"), 1, glm::value_ptr(graphics.lightColour));
    glUniform3fv(Uniform(program, "uAmbient"), 1, glm::value_ptr(graphics.ambientColour));
    glUniform3fv(Uniform(program, "uGroundAmbient"), 1,
                 glm::value_ptr(graphics.groundAmbientColour));
    glUniform3fv(Uniform(program, "uFogColour"), 1, glm::value_ptr(graphics.skyColour));
    // Fog from 20 to 70 passes 1/50 = 0.02 for each unit past the start. The floor of 0.001 keeps
    // an end at or before the start from dividing by zero or turning the fog round.
    const float span = std::max(graphics.fogEnd - graphics.fogStart, 0.001f);
    glUniform3f(Uniform(program, "uFog"), graphics.fogStart, 1.0f / span,
                std::clamp(graphics.fogMax, 0.0f, 1.0f));
    if (castShadows_) {
        // The shadow map sits in unit 1; unit 0 is made active again because flat drawing samples
        // uAtlas from it.
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowMaps_[shadowRead_]);
        glActiveTexture(GL_TEXTURE0);
        glUniform1i(Uniform(program, "uShadowMap"), 1);
    }
}

// Draws solid parts, wide ones, blob shadows and see-through parts, in that order, from the lists
// GatherMeshes made. The depth it leaves hides the effects that lie behind solid parts.
void Renderer::DrawMeshes(platform::Engine& engine, const platform::Camera& camera) {
    const Mat4 viewProjection = camera.ViewProjectionMatrix();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The world is left-handed (x east, y up, z north), so the view mirrors: outside faces wind
    // clockwise on screen.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);

    // The first spot lights switched on, in creation order.
    const std::vector<platform::SpotLight*>& spots = engine.effects().SpotLights();
    const std::size_t spotCount = std::min(spots.size(), MaxSpotLights);
    const GLuint program = meshPrograms_[spotCount == 0 ? 0 : 1][castShadows_ ? 1 : 0];
    SetMeshUniforms(program, engine, camera);
    for (std::size_t i = 0; i < spotCount; ++i) {
        const platform::SpotLight& light = *spots[i];
        const Vec3 colour = light.Colour() * light.Intensity();
        // SpotAngle is the full angle of the cone: 60 degrees gives the cosine of 30, about 0.866.
        const Vec2 cone{std::cos(light.SpotAngle() * 0.5f * platform::Deg2Rad), light.Range()};
        const auto at = [&](const char* name) {
            char uniform[32];
            std::snprintf(uniform, sizeof uniform, "%s[%d]", name, static_cast<int>(i));
            return Uniform(program, uniform);
        };
        glUniform3fv(at("uSpotPosition"), 1, glm::value_ptr(light.transform().position()));
        glUniform3fv(at("uSpotDirection"), 1, glm::value_ptr(light.transform().forward()));
        glUniform3fv(at("uSpotColour"), 1, glm::value_ptr(colour));
        glUniform2fv(at("uSpotCone"), 1, glm::value_ptr(cone));
    }
    if (spotCount != 0) {
        glUniform1i(Uniform(program, "uSpotCount"), static_cast<int>(spotCount));
    }

    // Draws each shape's list with one instanced call. The three sets of lists share a shape's
    // instance buffer, so each call refills it before drawing.
    const auto draw = [&](auto& lists) {
        for (std::size_t s = 0; s < lists.size(); ++s) {
            const std::vector<Instance>& list = lists[s];
            if (list.empty()) {
                continue;
            }
            ShapeBuffers& buffers = shapes_[s];
            DrawInstances(buffers.vao, buffers.instances, buffers.capacity, buffers.indexCount,
                          list);
            ++stats_.drawCalls;
            stats_.meshes += static_cast<int>(list.size());
        }
    };
    // These fill the depth buffer first, so the pixels of a wide part behind them fail the depth
    // test.
    draw(opaque_);
    draw(wide_);

    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are tested against depth but do not write it, so one does not cut out
    // another behind it that is drawn later.
    glDepthMask(GL_FALSE);
    if (!shadows_.empty()) {
        // Blob shadows on the ground, under everything see-through.
        glUseProgram(flatProgram_);
        glUniformMatrix4fv(Uniform(flatProgram_, "uTransform"), 1, GL_FALSE,
                           glm::value_ptr(viewProjection));
        glUniform1i(Uniform(flatProgram_, "uAtlas"), 0);
        for (const Shadow& shadow : shadows_) {
            const float r = shadow.radius;
            const Vec3& c = shadow.centre;
            flat_->Quad({c.x - r, c.y, c.z + r}, {c.x + r, c.y, c.z + r}, {c.x + r, c.y, c.z - r},
                        {c.x - r, c.y, c.z - r}, Vec4{0.05f, 0.07f, 0.1f, shadow.strength},
                        FlatMode::SoftSpot);
        }
        flatTexture_ = whiteTexture_;
        FlushFlat();
        // Back to the mesh program for clear_; its uniforms are kept in the program and need no
        // second setting.
        glUseProgram(program);
    }

    glEnable(GL_CULL_FACE);
    draw(clear_);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

// Queues particles and lines in the flat batch and draws them together at the end. It runs after
// DrawMeshes and relies on the depth test still being on.
void Renderer::DrawEffects(platform::Engine& engine, const platform::Camera& camera) {
    const Vec3 right = camera.transform().right();
    const Vec3 up = camera.transform().up();
    glUseProgram(flatProgram_);
    glUniformMatrix4fv(Uniform(flatProgram_, "uTransform"), 1, GL_FALSE,
                       glm::value_ptr(camera.ViewProjectionMatrix()));
    glUniform1i(Uniform(flatProgram_, "uAtlas"), 0);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);

    for (const platform::ParticleEffect* effect : engine.effects().ParticleEffects()) {
        if (!effect->gameObject().activeInHierarchy()) {
            continue;
        }
        for (const platform::Particle& particle : effect->Particles()) {
            const Vec3 at = effect->WorldPosition(particle);
            // Never smaller on screen than a few pixels, so that sparks and shells seen from
            // the game camera still read; their colour fades them out as before.
            float half = effect->SizeOf(particle) * 0.5f;
            // Measured by the screen distance between the particle and a point one unit to the
            // camera's right of it. At 10 pixels per unit half is at least 0.35, which makes the
            // particle 7 pixels wide.
            const float pixelsPerUnit = glm::length(Vec2{camera.WorldToScreenPoint(at + right)} -
                                                    Vec2{camera.WorldToScreenPoint(at)});
            if (pixelsPerUnit > 0.0f) {
                half = std::max(half, MinParticlePixels * 0.5f / pixelsPerUnit);
            }
            const Vec3 r = right * half;
            const Vec3 u = up * half;
            flat_->Quad(at - r + u, at + r + u, at + r - u, at - r - u, effect->ColourOf(particle),
                        FlatMode::SoftSpot);
            ++stats_.particles;
        }
    }

    const Vec3 eye = camera.transform().position();
    for (const platform::LineRenderer* line : engine.effects().Lines()) {
        // One point makes no segment, and count - 1 below would be a zero divisor.
        if (line->PositionCount() < 2) {
            continue;
        }
        const int count = line->PositionCount();
        for (int i = 0; i + 1 < count; ++i) {
            // Width and colour go by point number, not by length: with 5 points the second is at
            // 0.25. One segment's t1 is the next one's t0, so both match at the joint.
            const float t0 = static_cast<float>(i) / static_cast<float>(count - 1);
            const float t1 = static_cast<float>(i + 1) / static_cast<float>(count - 1);
            const Vec3 a = line->WorldPosition(i);
            const Vec3 b = line->WorldPosition(i + 1);
            // Widened across the segment as the camera sees it.
            const Vec3 side = platform::Normalized(glm::cross(b - a, eye - (a + b) * 0.5f));
            const Vec3 sa = side * (line->WidthAt(t0) * 0.5f);
            const Vec3 sb = side * (line->WidthAt(t1) * 0.5f);
            const Vec4 ca = line->ColourAt(t0);
            const Vec4 cb = line->ColourAt(t1);
            // Two triangles share the diagonal from a - sa to b + sb. Culling is off, so their
            // winding does not matter.
            flat_->Triangle({a - sa, {0, 0}, ca, 0.0f}, {b - sb, {1, 0}, cb, 0.0f},
                            {b + sb, {1, 1}, cb, 0.0f});
            flat_->Triangle({a - sa, {0, 0}, ca, 0.0f}, {b + sb, {1, 1}, cb, 0.0f},
                            {a + sa, {0, 1}, ca, 0.0f});
        }
    }
    flatTexture_ = whiteTexture_;
    FlushFlat();
    // glClear obeys the depth mask, so leaving it off would carry this frame's depth into the
    // next.
    glDepthMask(GL_TRUE);
}

// Draws what the flat batch holds and counts its draw calls. Callers first set flatTexture_ and
// put the flat program in use with its transform.
void Renderer::FlushFlat() {
    stats_.drawCalls += flat_->Flush(flatTexture_);
}

}  // namespace render
