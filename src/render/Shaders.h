#pragma once

#include <string>

namespace render {

// The renderer's shaders, written once for both OpenGL 3.3 core and OpenGL ES 3.0 (the web and
// phone builds): only the version line differs, and the ES one also sets float precision.
enum class ShaderDialect { Desktop, Es };

struct ShaderSource {
    const char* name;
    std::string vertex;
    std::string fragment;
};

// Lit, flat-shaded meshes, one instance per part: model matrix, colour, emission and flash per
// instance, under the sun, the sky and the ground's light and the haze; with `shadows`, the sun
// is held back where the shadow map says something stands between; with `spotLights`, also lit
// by up to four spot lights.
[[nodiscard]] ShaderSource MeshShader(ShaderDialect dialect, bool spotLights, bool shadows);
// The depth of the parts seen from the sun, into the shadow map.
[[nodiscard]] ShaderSource ShadowShader(ShaderDialect dialect);
// Coloured, optionally textured or round quads in screen pixels or the world: the UI, text, the
// blob shadows, particles and lines.
[[nodiscard]] ShaderSource FlatShader(ShaderDialect dialect);

}  // namespace render
