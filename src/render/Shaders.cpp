#include "render/Shaders.h"

namespace render {

namespace {

std::string Header(ShaderDialect dialect) {
    return dialect == ShaderDialect::Desktop
               ? "#version 330 core\n"
               : "#version 300 es\nprecision highp float;\nprecision mediump int;\n";
}

const char* const MeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColour;
layout(location = 7) in vec3 iEmission;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColour;
out vec3 vEmission;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = transpose(inverse(mat3(model))) * aNormal;
    vColour = iColour;
    vEmission = iEmission;
    gl_Position = uViewProjection * world;
}
)";

const char* const MeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColour;
in vec3 vEmission;
uniform vec3 uLightDirection;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
uniform vec3 uFogColour;
uniform vec3 uCameraPosition;
uniform int uSpotCount;
uniform vec3 uSpotPosition[4];
uniform vec3 uSpotDirection[4];
uniform vec3 uSpotColour[4];
uniform vec2 uSpotCone[4];
out vec4 fragColour;
void main() {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 light = uAmbient * (0.8 + 0.2 * n.y) + uLightColour * diffuse;
    for (int i = 0; i < 4; ++i) {
        if (i >= uSpotCount) {
            break;
        }
        vec3 toPoint = vWorld - uSpotPosition[i];
        float distance = length(toPoint);
        vec3 direction = toPoint / max(distance, 0.0001);
        float cone = smoothstep(uSpotCone[i].x, uSpotCone[i].x + 0.05, dot(direction, uSpotDirection[i]));
        float reach = clamp(1.0 - distance / uSpotCone[i].y, 0.0, 1.0);
        light += uSpotColour[i] * cone * reach * max(dot(n, -direction), 0.0);
    }
    vec3 colour = vColour.rgb * light + vEmission;
    float fog = clamp((length(vWorld - uCameraPosition) - 45.0) / 80.0, 0.0, 0.6);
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

ShaderSource MeshShader(ShaderDialect dialect) {
    return {"mesh", Header(dialect) + MeshVertex, Header(dialect) + MeshFragment};
}

ShaderSource FlatShader(ShaderDialect dialect) {
    return {"flat", Header(dialect) + FlatVertex, Header(dialect) + FlatFragment};
}

}  // namespace render
