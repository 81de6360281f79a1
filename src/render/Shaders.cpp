#include "render/Shaders.h"

namespace render {

namespace {

std::string Header(ShaderDialect dialect) {
    return dialect == ShaderDialect::Desktop
               ? "#version 330 core\n"
               : "#version 300 es\nprecision highp float;\nprecision mediump int;\n";
}

// Faces are flat, so the light of the sun and the sky is worked out per vertex, and with the
// part's colour, glow and hit flash it stays the same across a face: it is handed on flat, which
// a software rasteriser does not interpolate. Only the sun's shadow, the spot lights and the
// haze, which change across a face, are left to each fragment. The normal turns with the model's
// inverse transpose, which for a model of turned, scaled axes is each axis over its squared
// length.
const char* const MeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColour;
layout(location = 7) in vec4 iEmission;
uniform mat4 uViewProjection;
uniform mat4 uSunViewProjection;
uniform vec3 uLightDirection;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
uniform vec3 uGroundAmbient;
// The colour is (base + sun * lit + tint * spot lights), its alpha the part's.
flat out vec4 vBase;
flat out vec3 vSunLit;
out float vDepth;
#ifdef SHADOWS
out vec3 vShadow;
#endif
#ifdef SPOT_LIGHTS
flat out vec3 vTint;
flat out vec3 vNormal;
out vec3 vWorld;
#endif
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    mat3 axes = mat3(model);
    vec3 lengths = max(vec3(dot(axes[0], axes[0]), dot(axes[1], axes[1]), dot(axes[2], axes[2])),
                       vec3(1e-10));
    vec3 n = normalize(axes * (aNormal / lengths));
    vec3 ambient = mix(uGroundAmbient, uAmbient, 0.5 + 0.5 * n.y);
    vec3 sun = uLightColour * max(dot(n, -uLightDirection), 0.0);
    // The hit flash draws the lit colour towards white.
    vec3 tint = iColour.rgb * (1.0 - iEmission.a);
    vBase = vec4(mix(iColour.rgb * ambient + iEmission.rgb, vec3(1.0), iEmission.a), iColour.a);
    vSunLit = tint * sun;
#ifdef SHADOWS
    vShadow = (uSunViewProjection * world).xyz * 0.5 + 0.5;
#endif
#ifdef SPOT_LIGHTS
    vTint = tint;
    vNormal = n;
    vWorld = world.xyz;
#endif
    gl_Position = uViewProjection * world;
    vDepth = gl_Position.w;
}
)";

const char* const MeshFragment = R"(
flat in vec4 vBase;
flat in vec3 vSunLit;
in float vDepth;
uniform vec3 uFogColour;
uniform vec3 uFog;  // start, 1 / (end - start), most
#ifdef SHADOWS
in vec3 vShadow;
uniform highp sampler2DShadow uShadowMap;
#endif
#ifdef SPOT_LIGHTS
flat in vec3 vTint;
flat in vec3 vNormal;
in vec3 vWorld;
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
    return colour * inside * reach * max(dot(vNormal, -towards), 0.0);
}
#endif
out vec4 fragColour;
void main() {
#ifdef SHADOWS
    // One filtered lookup: the four nearest texels compared and blended soften the edge over a
    // texel. The map's outermost texels are never drawn into, so that all outside it is sunlit.
    vec3 colour = vBase.rgb + vSunLit * texture(uShadowMap, vShadow);
#else
    vec3 colour = vBase.rgb + vSunLit;
#endif
#ifdef SPOT_LIGHTS
    if (uSpotCount > 0) {
        vec3 spots = Spot(uSpotPosition[0], uSpotDirection[0], uSpotColour[0], uSpotCone[0]);
        if (uSpotCount > 1) {
            spots += Spot(uSpotPosition[1], uSpotDirection[1], uSpotColour[1], uSpotCone[1]);
        }
        if (uSpotCount > 2) {
            spots += Spot(uSpotPosition[2], uSpotDirection[2], uSpotColour[2], uSpotCone[2]);
        }
        if (uSpotCount > 3) {
            spots += Spot(uSpotPosition[3], uSpotDirection[3], uSpotColour[3], uSpotCone[3]);
        }
        colour += vTint * spots;
    }
#endif
    // Haze by the distance along the view, which a face interpolates exactly.
    float fog = clamp((vDepth - uFog.x) * uFog.y, 0.0, 1.0) * uFog.z;
    fragColour = vec4(mix(colour, uFogColour, fog), vBase.a);
}
)";

const char* const ShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
uniform mat4 uSunViewProjection;
void main() {
    gl_Position = uSunViewProjection * mat4(iModel0, iModel1, iModel2, iModel3) *
                  vec4(aPosition, 1.0);
}
)";

const char* const ShadowFragment = R"(
void main() {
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

ShaderSource MeshShader(ShaderDialect dialect, bool spotLights, bool shadows) {
    // A software rasteriser pays for the spot-light code in every fragment even when no light
    // shines, so it is built only into the variant drawn while spot lights are on.
    const std::string defines = std::string(spotLights ? "#define SPOT_LIGHTS\n" : "") +
                                (shadows ? "#define SHADOWS\n" : "");
    return {spotLights ? "lit mesh" : "mesh", Header(dialect) + defines + MeshVertex,
            Header(dialect) + defines + MeshFragment};
}

ShaderSource ShadowShader(ShaderDialect dialect) {
    return {"shadow", Header(dialect) + ShadowVertex, Header(dialect) + ShadowFragment};
}

ShaderSource FlatShader(ShaderDialect dialect) {
    return {"flat", Header(dialect) + FlatVertex, Header(dialect) + FlatFragment};
}

}  // namespace render
