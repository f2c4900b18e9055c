/*
 * Holds the GLSL text of the renderer's programs, without version lines, which are added when a
 * program is built. The device relies on it in two ways: attribute locations must match the vertex
 * layouts it sets up, and uniforms are found by name, so a renamed one silently gets location -1.
 * Scene shaders share the fog code through a macro, and the blit, image effect and sky build their
 * covering triangle from the vertex number alone. TEXTURED and GLOW select variants within a
 * source.
 */
#include "engine/render/gl/GlShaderSources.h"

namespace Engine::Gl::Sources {

#define ROOFTOP_FOG_GLSL                                                                                \
    "uniform vec4 u_fogColor;   // rgb; a is 1 when fog is on\n"                                        \
    "uniform vec4 u_fogParams;  // x: 0 linear, 1 exp, 2 exp2; y start; z end; w density\n"             \
    "float FogVisibility(float distance) {\n"                                                           \
    "    if (u_fogColor.a < 0.5) return 1.0;\n"                                                         \
    "    if (u_fogParams.x < 0.5)\n"                                                                    \
    "        return clamp((u_fogParams.z - distance) / max(u_fogParams.z - u_fogParams.y, 1e-4), 0.0, " \
    "1.0);\n"                                                                                           \
    "    float d = u_fogParams.w * distance;\n"                                                         \
    "    return u_fogParams.x < 1.5 ? exp(-d) : exp(-d * d);\n"                                         \
    "}\n"                                                                                               \
    "// Additive colours fade to nothing in fog rather than to its colour.\n"                           \
    "vec3 Fogged(vec3 rgb, float distance, float additive) {\n"                                         \
    "    float visible = FogVisibility(distance);\n"                                                    \
    "    return additive > 0.5 ? rgb * visible : mix(u_fogColor.rgb, rgb, visible);\n"                  \
    "}\n"

// Light is worked out per vertex: the limbs and buildings are low-poly shapes with flat faces, so
// the picture is the same as per pixel, and the software rasteriser shades far fewer values. The
// fog distance is per pixel, from the interpolated offset to the camera (exact, as the offset is
// affine across a triangle), so a ground quad a kilometre wide is fogged right at its near end.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 i_model0;
layout(location = 4) in vec4 i_model1;
layout(location = 5) in vec4 i_model2;
layout(location = 6) in vec4 i_model3;
layout(location = 7) in vec4 i_color;
layout(location = 8) in vec4 i_params;
uniform mat4 u_viewProjection;
uniform vec3 u_cameraPosition;
uniform vec3 u_towardsLight;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
out vec4 v_color;     // the instance colour with the light applied
out vec3 v_fromCamera; // world units, for fog
// Facade windows: x, y the position on the wall in storeys from its lower corner, z the share of
// windows lit; x below 0 where there are none (roofs, plain surfaces).
out vec3 v_facade;
#ifdef TEXTURED
out vec2 v_uv;
#endif
void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    vec4 world = model * vec4(a_position, 1.0);
    mat3 m = mat3(model);
    // The inverse transpose of rotation x scale, without a matrix inverse per vertex.
    vec3 scaleSq = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vec3 n = normalize(m * (a_normal / max(scaleSq, vec3(1e-12))));
    float wrap = dot(n, u_towardsLight) * 0.5 + 0.5;  // half-Lambert: the dark side keeps shape
    vec3 light = mix(vec3(1.0), u_ambient + u_lightColor * (wrap * wrap), i_params.x);  // x: lit
    light = mix(light, vec3(1.0), clamp(i_params.y, 0.0, 1.0));                          // y: emission
    v_color = vec4(i_color.rgb * light, i_color.a);
    v_fromCamera = world.xyz - u_cameraPosition;
    v_facade = vec3(-1.0);
    if (i_params.z > 0.0) {
        // The wall's own size in world units comes from the model's scale, so every building of
        // any size shares one box mesh and still gets storeys of the same height.
        vec3 storeys = (a_position + 0.5) * sqrt(scaleSq) / i_params.z;
        vec3 side = abs(a_normal);
        if (side.x > 0.5) v_facade = vec3(storeys.z, storeys.y, i_params.w);
        else if (side.z > 0.5) v_facade = vec3(storeys.x, storeys.y, i_params.w);
    }
#ifdef TEXTURED
    v_uv = a_uv;
#endif
    gl_Position = u_viewProjection * world;
}
)";

// Windows works in cells of one unit of v_facade, with glass from 0.25 to 0.75 across and 0.3 to
// 0.75 up, its edges softened by one pixel's width. `detail` depends on how much of a cell a pixel
// spans: at 0.125 it is 1 and the pattern is full, at 0.25 it is 0.5, and from 0.375 it is 0 and
// the function returns early. The hash depends only on the cell number, so a window keeps its
// state from frame to frame; it is lit when the hash is not above v_facade.z, so a larger share
// lights more windows. Fog comes last, so it covers windows too.
const char* const kMeshFragment = ROOFTOP_FOG_GLSL R"(
in vec4 v_color;
in vec3 v_fromCamera;
in vec3 v_facade;
#ifdef TEXTURED
uniform sampler2D u_mainTex;
in vec2 v_uv;
#endif
layout(location = 0) out vec4 o_color;
// One window a cell (a bay of one storey), in dark glass or, for the lit share, warm light. Far
// off, where a cell covers a few pixels, the pattern fades to its average instead of shimmering.
vec3 Windows(vec3 wall) {
    vec3 dark = wall * vec3(0.55, 0.62, 0.74);  // glass: the wall's light, a little bluer
    vec3 average = mix(wall, dark, 0.28);
    vec2 pixel = fwidth(v_facade.xy);
    float detail = clamp(1.5 - 4.0 * max(pixel.x, pixel.y), 0.0, 1.0);
    if (detail <= 0.0) return average;  // the far city: no pattern to work out
    vec2 cell = fract(v_facade.xy);
    vec2 lo = smoothstep(vec2(0.25, 0.3) - pixel, vec2(0.25, 0.3) + pixel, cell);
    vec2 hi = smoothstep(vec2(0.75, 0.75) - pixel, vec2(0.75, 0.75) + pixel, cell);
    float window = lo.x * lo.y * (1.0 - hi.x) * (1.0 - hi.y);
    // Which windows are lit: a cheap hash of the cell (no trigonometry per pixel).
    vec2 id = floor(v_facade.xy);
    float lit = step(fract(fract(dot(id, vec2(0.1031, 0.1153))) * 97.31 + id.x * 0.618), v_facade.z);
    vec3 glass = mix(dark, vec3(1.0, 0.82, 0.50), lit);
    return mix(average, mix(wall, glass, window), detail);
}
void main() {
#ifdef TEXTURED
    vec4 c = v_color * texture(u_mainTex, v_uv);
#else
    vec4 c = v_color;  // most surfaces are plain colours: no texture fetch per pixel
#endif
    if (v_facade.x >= 0.0) c.rgb = Windows(c.rgb);
    o_color = vec4(Fogged(c.rgb, length(v_fromCamera), 0.0), c.a);
}
)";

// Turns each quad to face the camera by spreading its corners along the camera's right and up
// vectors. Corners lie at plus and minus 0.5, so the size in i_positionSize.w is the full width:
// size 2 puts the edges 1 unit from the centre. Adding 0.5 to the corner gives uv from 0 to 1.
const char* const kParticleVertex = R"(
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec4 i_positionSize;
layout(location = 2) in vec4 i_color;
uniform mat4 u_viewProjection;
uniform vec3 u_cameraPosition;
uniform vec3 u_cameraRight;
uniform vec3 u_cameraUp;
out vec2 v_uv;
out vec4 v_color;
out float v_distance;
void main() {
    vec3 world = i_positionSize.xyz + (u_cameraRight * a_corner.x + u_cameraUp * a_corner.y) * i_positionSize.w;
    v_uv = a_corner + 0.5;
    v_color = i_color;
    v_distance = length(world - u_cameraPosition);
    gl_Position = u_viewProjection * vec4(world, 1.0);
}
)";

// The soft spot scales distance so that r is 0 at the centre and 1 at the middle of an edge. Alpha
// is multiplied by 1 - r * r: 0.75 halfway out, 0 at the edge. The quad's corners have r of about
// 1.41, where the clamp keeps alpha from going negative. Fog changes only the colour, so alpha
// still controls blending.
const char* const kParticleFragment = ROOFTOP_FOG_GLSL R"(
uniform sampler2D u_mainTex;
uniform float u_softSpot;  // 1 without a texture: a round spot fading to its edge
uniform float u_additive;
in vec2 v_uv;
in vec4 v_color;
in float v_distance;
layout(location = 0) out vec4 o_color;
void main() {
    vec4 c = v_color * texture(u_mainTex, v_uv);
    if (u_softSpot > 0.5) {
        float r = length(v_uv - 0.5) * 2.0;
        c.a *= clamp(1.0 - r * r, 0.0, 1.0);
    }
    o_color = vec4(Fogged(c.rgb, v_distance, u_additive), c.a);
}
)";

// Positions are in world space already, so there is no model matrix. Fog distance is taken at the
// vertices and interpolated along the strip.
const char* const kStripVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProjection;
uniform vec3 u_cameraPosition;
out vec2 v_uv;
out vec4 v_color;
out float v_distance;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_distance = length(a_position - u_cameraPosition);
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

// Same fog and blending rules as the particles, but without the round spot: the shape comes from
// the geometry, the texture and the vertex alpha. The texture is read for each pixel, so an
// untextured strip needs something neutral bound.
const char* const kStripFragment = ROOFTOP_FOG_GLSL R"(
uniform sampler2D u_mainTex;
uniform float u_additive;
in vec2 v_uv;
in vec4 v_color;
in float v_distance;
layout(location = 0) out vec4 o_color;
void main() {
    vec4 c = v_color * texture(u_mainTex, v_uv);
    o_color = vec4(Fogged(c.rgb, v_distance, u_additive), c.a);
}
)";

// Maps pixels to clip space with the origin at the lower left: on a screen 800 wide, x = 0 gives
// -1, 400 gives 0 and 800 gives 1. There is no flip in y, so larger y is higher up. u_screenSize
// must be in the same units as the positions, and must not be zero.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screenSize;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position / u_screenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Coverage textures hold their value in the red channel; it is moved to alpha over white, so the
// vertex colour alone decides the tint. Grey is taken after tinting, with weights that add up to
// 1: white stays white, while pure red becomes 0.299. Alpha is not affected by desaturation.
const char* const kUiFragment = R"(
uniform sampler2D u_texture;
uniform float u_alphaOnly;   // 1 for coverage textures: white with that alpha
uniform float u_desaturate;  // 0 colours, 1 grey
in vec2 v_uv;
in vec4 v_color;
layout(location = 0) out vec4 o_color;
void main() {
    vec4 t = texture(u_texture, v_uv);
    if (u_alphaOnly > 0.5) t = vec4(1.0, 1.0, 1.0, t.r);
    vec4 c = v_color * t;
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    o_color = vec4(mix(c.rgb, vec3(grey), u_desaturate), c.a);
}
)";

// Vertex numbers 0, 1 and 2 give p = (0, 0), (2, 0) and (0, 2), which land at (-1, -1), (3, -1)
// and (-1, 3) in clip space. That one triangle covers the whole viewport and the excess is
// clipped, so there is no diagonal seam, and uv runs from 0 to 1 over the visible part. It must be
// drawn as three vertices starting at 0.
const char* const kFullScreenVertex = R"(
out vec2 v_uv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Copies alpha along with colour, and blending is off when it is drawn, so the destination is
// replaced.
const char* const kBlitFragment = R"(
uniform sampler2D u_source;
in vec2 v_uv;
layout(location = 0) out vec4 o_color;
void main() { o_color = texture(u_source, v_uv); }
)";

// The image-effect pass: with GLOW, a glow of the bright parts (what lies above a knee, read on
// two rings of eight around the pixel, added back); saturation and contrast about mid grey, a tint and a
// corner vignette. The rings scale with the picture's height, so the halo looks the same at
// every resolution.
const char* const kImageEffectFragment = R"(
uniform sampler2D u_source;
uniform float u_saturation;
uniform float u_contrast;
uniform float u_vignette;
uniform vec3 u_tint;
uniform float u_glow;
in vec2 v_uv;
layout(location = 0) out vec4 o_color;
#ifdef GLOW
const vec2 kRing[8] = vec2[8](vec2(1.0, 0.0), vec2(0.7071, 0.7071), vec2(0.0, 1.0), vec2(-0.7071, 0.7071),
                              vec2(-1.0, 0.0), vec2(-0.7071, -0.7071), vec2(0.0, -1.0), vec2(0.7071, -0.7071));
vec3 Bright(vec2 uv) { return max(texture(u_source, uv).rgb - 0.7, 0.0); }
#endif
void main() {
    vec4 c = texture(u_source, v_uv);
    vec3 rgb = c.rgb;
#ifdef GLOW
    {
        vec2 size = vec2(textureSize(u_source, 0));
        vec2 reach = vec2(size.y / size.x, 1.0) * 0.004;
        // The outer ring turned by a sixteenth of a turn, so that its taps fall between the inner ones.
        const mat2 kTurn = mat2(0.9239, 0.3827, -0.3827, 0.9239);
        vec3 halo = vec3(0.0);
        for (int i = 0; i < 8; ++i) {
            halo += Bright(v_uv + kRing[i] * reach) * 0.6 + Bright(v_uv + kTurn * kRing[i] * reach * 2.2) * 0.4;
        }
        rgb += halo * (u_glow * 0.22);
    }
#endif
    float grey = dot(rgb, vec3(0.299, 0.587, 0.114));
    rgb = mix(vec3(grey), rgb, u_saturation);
    rgb = (rgb - 0.5) * u_contrast + 0.5;
    vec2 d = v_uv - 0.5;
    float fall = 1.0 - u_vignette * smoothstep(0.2, 0.75, dot(d, d) * 2.0);
    o_color = vec4(clamp(rgb * u_tint * fall, 0.0, 1.0), c.a);
}
)";

// The gradient is interpolated from the corners rather than worked out per pixel.
const char* const kSkyVertex = R"(
uniform vec3 u_skyTop;
uniform vec3 u_skyHorizon;
out vec3 v_color;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_color = mix(u_skyHorizon, u_skyTop, p.y);  // the triangle reaches y = 2: top colour at y = 1
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Writes alpha 1, so the sky leaves its target opaque wherever it is drawn.
const char* const kSkyFragment = R"(
in vec3 v_color;
layout(location = 0) out vec4 o_color;
void main() { o_color = vec4(v_color, 1.0); }
)";

#undef ROOFTOP_FOG_GLSL

}  // namespace Engine::Gl::Sources
