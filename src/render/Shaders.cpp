#include "render/Shaders.h"

namespace render {

namespace {

std::string Header(ShaderDialect dialect) {
    return dialect == ShaderDialect::Desktop
               ? "#version 330 core\n"
               : "#version 300 es\nprecision highp float;\nprecision mediump int;\n";
}

// Faces are flat, so the light of the sun and the sky is worked out per vertex; only the spot
// lights and the haze, which change across a face, are left to each fragment.
const char* const MeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColour;
layout(location = 7) in vec3 iEmission;
layout(location = 8) in vec3 iNormal0;
layout(location = 9) in vec3 iNormal1;
layout(location = 10) in vec3 iNormal2;
uniform mat4 uViewProjection;
uniform vec3 uLightDirection;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColour;
out vec3 vLight;
out vec3 vEmission;
out float vDepth;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vec3 n = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
    vWorld = world.xyz;
    vNormal = n;
    vColour = iColour;
    vLight = uAmbient * (0.8 + 0.2 * n.y) + uLightColour * max(dot(n, -uLightDirection), 0.0);
    vEmission = iEmission;
    gl_Position = uViewProjection * world;
    vDepth = gl_Position.w;
}
)";

const char* const MeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColour;
in vec3 vLight;
in vec3 vEmission;
in float vDepth;
uniform vec3 uFogColour;
#ifdef SPOT_LIGHTS
uniform int uSpotCount;
uniform vec3 uSpotPosition[4];
uniform vec3 uSpotDirection[4];
uniform vec3 uSpotColour[4];
uniform vec2 uSpotCone[4];
vec3 Spot(vec3 position, vec3 direction, vec3 colour, vec2 cone) {
    vec3 toPoint = vWorld - position;
    float distance = length(toPoint);
    vec3 towards = toPoint / max(distance, 0.0001);
    float inside = smoothstep(cone.x, cone.x + 0.05, dot(towards, direction));
    float reach = clamp(1.0 - distance / cone.y, 0.0, 1.0);
    return colour * inside * reach * max(dot(normalize(vNormal), -towards), 0.0);
}
#endif
out vec4 fragColour;
void main() {
    vec3 light = vLight;
#ifdef SPOT_LIGHTS
    if (uSpotCount > 0) {
        light += Spot(uSpotPosition[0], uSpotDirection[0], uSpotColour[0], uSpotCone[0]);
        if (uSpotCount > 1) {
            light += Spot(uSpotPosition[1], uSpotDirection[1], uSpotColour[1], uSpotCone[1]);
        }
        if (uSpotCount > 2) {
            light += Spot(uSpotPosition[2], uSpotDirection[2], uSpotColour[2], uSpotCone[2]);
        }
        if (uSpotCount > 3) {
            light += Spot(uSpotPosition[3], uSpotDirection[3], uSpotColour[3], uSpotCone[3]);
        }
    }
#endif
    vec3 colour = vColour.rgb * light + vEmission;
    // Haze by the distance along the view, which a face interpolates exactly.
    float fog = clamp((vDepth - 45.0) * 0.0125, 0.0, 0.6);
    fragColour = vec4(mix(colour, uFogColour, fog), vColour.a);
}
)";

const char* const FlatVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
layout(location = 3) in float aMode;
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColour;
out float vMode;
void main() {
    vUv = aUv;
    vColour = aColour;
    vMode = aMode;
    gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

// Modes: 0 plain colour, 1 text (coverage from the atlas), 2 a soft round spot over the quad
// (shadows, particles), 3 a crisp disc (joystick).
const char* const FlatFragment = R"(
in vec2 vUv;
in vec4 vColour;
in float vMode;
uniform sampler2D uAtlas;
out vec4 fragColour;
void main() {
    float alpha = 1.0;
    if (vMode > 0.5 && vMode < 1.5) {
        alpha = texture(uAtlas, vUv).r;
    } else if (vMode > 1.5) {
        vec2 p = vUv * 2.0 - 1.0;
        float r = dot(p, p);
        alpha = vMode < 2.5 ? clamp(1.0 - r, 0.0, 1.0) : 1.0 - smoothstep(0.9, 1.0, r);
    }
    fragColour = vec4(vColour.rgb, vColour.a * alpha);
    if (fragColour.a <= 0.002) {
        discard;
    }
}
)";

}  // namespace

ShaderSource MeshShader(ShaderDialect dialect, bool spotLights) {
    // A software rasteriser pays for the spot-light code in every fragment even when no light
    // shines, so it is built only into the variant drawn while spot lights are on.
    const std::string fragment =
        Header(dialect) + (spotLights ? "#define SPOT_LIGHTS\n" : "") + MeshFragment;
    return {spotLights ? "lit mesh" : "mesh", Header(dialect) + MeshVertex, fragment};
}

ShaderSource FlatShader(ShaderDialect dialect) {
    return {"flat", Header(dialect) + FlatVertex, Header(dialect) + FlatFragment};
}

}  // namespace render
