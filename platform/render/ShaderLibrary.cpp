// The game's shaders. Every fragment gets the prelude: the varyings, the
// frame uniforms, value noise and the soft key light all surfaces share, so
// lacquer, paper and metal sit in the same light.
#include <string>
#include <vector>

#include "platform/render/Shader.h"

namespace qt {

namespace {
ShaderProperty num(float v) { return {0, PropertyKind::Float, {v, 0, 0, 0}, BuiltinTexture::White, 0}; }
ShaderProperty vec(float x, float y, float z, float w) {
  return {0, PropertyKind::Vector, {x, y, z, w}, BuiltinTexture::White, 0};
}
ShaderProperty tex(BuiltinTexture t = BuiltinTexture::White) { return {0, PropertyKind::Texture, {1, 1, 0, 0}, t, 0}; }

const char* kVertex = R"(#version 300 es
precision highp float;
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec3 a_local;
uniform mat4 u_model;
uniform mat4 u_viewProj;
uniform mat3 u_normalMatrix;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_local;
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  v_world = world.xyz;
  v_normal = u_normalMatrix * a_normal;
  v_uv = a_uv;
  v_color = a_color;
  v_local = a_local;
  gl_Position = u_viewProj * world;
}
)";

const char* kPrelude = R"(#version 300 es
precision highp float;
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in vec3 v_local;
out vec4 fragColor;
uniform vec3 u_cameraPos;
uniform float u_time;

float hash12(vec2 p) {
  vec3 p3 = fract(vec3(p.xyx) * 0.1031);
  p3 += dot(p3, p3.yzx + 33.33);
  return fract((p3.x + p3.y) * p3.z);
}
float vnoise(vec2 p) {
  vec2 i = floor(p);
  vec2 f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash12(i), hash12(i + vec2(1.0, 0.0)), u.x),
             mix(hash12(i + vec2(0.0, 1.0)), hash12(i + vec2(1.0, 1.0)), u.x), u.y);
}
float fbm(vec2 p) {
  float s = 0.0;
  float a = 0.5;
  for (int i = 0; i < 5; ++i) {
    s += a * vnoise(p);
    p = mat2(1.6, 1.2, -1.2, 1.6) * p + vec2(17.1, 9.2);
    a *= 0.5;
  }
  return s / 0.96875;
}
// The one key light: up and to the left, in front of the box.
const vec3 kLight = vec3(-0.38, 0.52, -0.76);
vec3 surfaceNormal() {
  vec3 n = normalize(v_normal);
  return gl_FrontFacing ? n : -n;
}
vec3 viewDir() { return normalize(u_cameraPos - v_world); }
vec3 toDisplay(vec3 c) { return clamp(c, 0.0, 1.0); }
)";

const char* kError = R"(
void main() { fragColor = vec4(1.0, 0.0, 1.0, 1.0); }
)";

const char* kUnlitColor = R"(
uniform vec4 _Color;
void main() { fragColor = _Color * v_color; }
)";

const char* kUnlitTexture = R"(
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
void main() { fragColor = texture(_MainTex, v_uv * _MainTex_ST.xy + _MainTex_ST.zw) * _Color * v_color; }
)";

// The classic particle blend: twice the tint, so a grey tint of 0.5 leaves
// the vertex colour as it is.
const char* kParticle = R"(
uniform vec4 _TintColor;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
void main() {
  vec4 t = texture(_MainTex, v_uv * _MainTex_ST.xy + _MainTex_ST.zw);
  fragColor = clamp(2.0 * v_color * _TintColor * t, 0.0, 1.0);
}
)";

// A soft glow: a gaussian falloff from the centre of the uv square.
const char* kHalo = R"(
uniform vec4 _Color;
uniform float _Falloff;
void main() {
  vec2 d = (v_uv - 0.5) * 2.0;
  float r2 = dot(d, d);
  float a = exp(-r2 * _Falloff) * (1.0 - smoothstep(0.7, 1.0, r2));
  fragColor = vec4(_Color.rgb * v_color.rgb, _Color.a * v_color.a * a);
}
)";

// Urushi lacquer: a deep body with slow clouding where the coats lie thicker,
// a fine grain under the surface, and the soft reflection of a window up and
// to the left with a faint sheen of the key light on top.
// The night behind the box: ink at the zenith, a low warm glow at the horizon,
// drifting ink clouds and a scatter of pale stars (pale, so that nothing in the
// sky is mistaken for the gold of something to touch). The direction comes from
// the camera, so any mesh around it (a big cube) shows the same sky.
// "_Rotation" (degrees) advances 50 per second; the sky turns a twentieth of
// that, a slow drift rather than a spin.
const char* kSky = R"(
uniform vec4 _ZenithColor;
uniform vec4 _HorizonColor;
uniform vec4 _GlowColor;
uniform vec4 _StarColor;
uniform float _Rotation;
uniform sampler2D _Pattern;
void main() {
  vec3 d = normalize(v_world - u_cameraPos);
  float a = radians(_Rotation) * 0.05;
  float c = cos(a), s = sin(a);
  vec3 r = vec3(c * d.x + s * d.z, d.y, -s * d.x + c * d.z);
  float h = clamp(r.y * 0.5 + 0.5, 0.0, 1.0);
  vec3 col = mix(_HorizonColor.rgb, _ZenithColor.rgb, smoothstep(0.35, 0.95, h));
  col += _GlowColor.rgb * exp(-abs(r.y) * 6.0);
  // Ink clouds over the longitude and latitude of the turned direction.
  float lon = atan(r.z, r.x), lat = asin(clamp(r.y, -1.0, 1.0));
  float cloud = texture(_Pattern, vec2(lon * 0.15915494 + 0.5, lat * 0.31830989 + 0.5)).x;
  col = mix(col, col * 0.55, cloud);
  // Stars: one candidate per cell, few lit, softly round.
  vec2 cell = vec2(lon * 1.2732, lat * 2.5) * 38.0;
  vec2 id = floor(cell);
  if (hash12(id) >= 0.965) {
    vec2 at = vec2(hash12(id + 7.3), hash12(id + 19.1)) * 0.6 + 0.2;
    float star = smoothstep(0.16, 0.0, length(fract(cell) - at)) * (0.45 + 0.55 * hash12(id + 3.7));
    col += _StarColor.rgb * star * (1.0 - cloud * 0.8);
  }
  fragColor = vec4(col, 1.0);
}
)";

// The clouds turn with the sky but do not change: drawn once into "_Pattern"
// over longitude (u) and latitude (v), as how far they darken the sky there.
const char* kSkyPattern = R"(
vec4 pattern(vec2 p) {
  vec2 ll = (p - 0.5) * vec2(6.2831853 * 1.2732, 3.14159265 * 2.5);
  return vec4(smoothstep(0.45, 0.8, fbm(ll * 2.2 + vec2(0.0, 3.1))), 0.0, 0.0, 1.0);
}
)";

// The clouding and grain of the lacquer do not change with time or light:
// drawn once into "_Pattern" (x body mix, y grain, z brush strokes at each uv).
const char* kLacquerPattern = R"(
uniform float _GrainScale;
vec4 pattern(vec2 p) {
  float cloud = smoothstep(0.15, 0.85, fbm(p * 2.2));
  float g = vnoise(p * _GrainScale) * 0.55 + vnoise(p * _GrainScale * 2.7 + 11.0) * 0.45;
  float brush = vnoise(vec2(p.x * _GrainScale * 0.06, p.y * _GrainScale * 0.9));
  return vec4(cloud, g, brush, 1.0);
}
)";

const char* kLacquer = R"(
uniform vec4 _Color;
uniform vec4 _DeepColor;
uniform vec4 _SheenColor;
uniform float _Grain;
uniform float _Gloss;
uniform sampler2D _Pattern;
void main() {
  vec4 f = texture(_Pattern, v_uv);
  vec3 body = mix(_DeepColor.rgb, _Color.rgb, f.x);
  float g = f.y;
  body *= 1.0 + ((g - 0.5) * 0.7 + (f.z - 0.5) * 0.3) * _Grain;
  vec3 n = surfaceNormal();
  vec3 v = viewDir();
  vec3 l = normalize(kLight);
  float ndl = max(dot(n, l), 0.0);
  float ndh = max(dot(n, normalize(l + v)), 0.0);
  vec3 c = body * (0.8 + 0.2 * ndl);
  float window = smoothstep(0.3, 1.0, dot(reflect(-v, n), normalize(vec3(-0.45, 0.85, -0.3))));
  float sheen = 0.2 * window * window + 0.1 * pow(ndh, 220.0) + 0.012 * pow(ndh, 8.0);
  c += _SheenColor.rgb * sheen * _Gloss * (0.85 + 0.3 * g);
  fragColor = vec4(toDisplay(c), _Color.a);
}
)";

// Washi: warm pulp with cloudy density, short pale fibres curling in every
// direction and a faint tooth; matte under the key light. The pulp, fibres and
// tooth do not change with time or light: drawn once into "_Pattern" (x
// density, y fibres, z tooth at each uv), the frame only samples them.
const char* kPaperPattern = R"(
float fibreLayer(vec2 p, float angle, float seed) {
  float c = cos(angle), s = sin(angle);
  vec2 q = mat2(c, s, -s, c) * p;
  q += vec2(vnoise(q * 4.0 + seed), vnoise(q * 4.0 - seed)) * 0.22;
  float n = vnoise(vec2(q.x * 12.0, q.y * 120.0) + seed);
  float ridge = 1.0 - abs(2.0 * n - 1.0);
  return pow(ridge, 12.0) * smoothstep(0.5, 0.85, vnoise(q * 7.0 + seed * 3.1));
}
vec4 pattern(vec2 p) {
  float density = fbm(p * 3.0);
  float fibres = fibreLayer(p, 0.4, 1.0) + fibreLayer(p, 1.7, 7.0) + fibreLayer(p * 1.2, 2.6, 13.0) +
                 fibreLayer(p * 0.9, -0.9, 21.0) + fibreLayer(p * 1.4, 0.9, 31.0);
  return vec4(density, clamp(fibres, 0.0, 1.0), vnoise(p * 260.0), 1.0);
}
)";

const char* kPaper = R"(
uniform vec4 _Color;
uniform vec4 _FibreColor;
uniform float _Fibres;
uniform sampler2D _Pattern;
void main() {
  vec4 f = texture(_Pattern, v_uv);
  vec3 c = _Color.rgb * (0.96 + 0.06 * f.x);
  c = mix(c, _FibreColor.rgb, f.y * _Fibres);
  c *= 0.985 + 0.03 * f.z;
  vec3 n = surfaceNormal();
  vec3 v = viewDir();
  float ndl = max(dot(n, normalize(kLight)), 0.0);
  float window = smoothstep(0.0, 0.75, dot(reflect(-v, n), normalize(vec3(-0.45, 0.85, -0.3))));
  c *= 0.9 + 0.06 * ndl + 0.05 * window;
  fragColor = vec4(toDisplay(c), _Color.a);
}
)";

// Gold leaf and silver: laid squares of leaf that differ a little in tone,
// fine crinkle that tilts the surface, the reflection of a soft window up and
// to the left, and a gentle sheen of the key light.
const char* kMetal = R"(
uniform vec4 _Color;
uniform vec4 _ShadowColor;
uniform vec4 _HighlightColor;
uniform float _LeafScale;
uniform float _Crinkle;
void main() {
  vec2 p = v_local.xy * _LeafScale + vec2(0.37, 0.61);
  vec2 cell = floor(p);
  float tone = hash12(cell + 3.7) - 0.5;
  vec2 f = fract(p);
  float edge = min(min(f.x, 1.0 - f.x), min(f.y, 1.0 - f.y));
  float seam = 1.0 - smoothstep(0.0, 0.03, edge);
  vec2 cp = p * 11.0 + cell * 3.1;
  vec2 crinkle = vec2(fbm(cp), fbm(cp + 5.2)) - 0.5;
  vec3 n = surfaceNormal();
  vec3 v = viewDir();
  vec3 l = normalize(kLight);
  n = normalize(n + vec3(crinkle, 0.0) * _Crinkle);
  vec3 r = reflect(-v, n);
  float window = smoothstep(-0.45, 0.5, dot(r, normalize(vec3(-0.45, 0.85, -0.3))));
  vec3 c = mix(_ShadowColor.rgb, _Color.rgb, window);
  c = mix(c, _HighlightColor.rgb, smoothstep(0.25, 0.75, window) * 0.35 * window);
  float ndh = max(dot(n, normalize(l + v)), 0.0);
  c *= 0.82 + 0.18 * max(dot(n, l), 0.0);
  c += _HighlightColor.rgb * (pow(ndh, 36.0) * 0.35 + pow(ndh, 6.0) * 0.08);
  c *= 1.0 + tone * 0.06 - seam * 0.05;
  fragColor = vec4(toDisplay(c) * v_color.rgb, _Color.a * v_color.a);
}
)";

// Signed-distance glyphs with the wipe the texts appear through: a noise
// pattern, shifted per text, crossed by a threshold that "_MaskWipeControl"
// moves from fully hidden (1) to fully shown (0).
const char* kText = R"(
uniform sampler2D _MainTex;
uniform vec4 _FaceColor;
uniform float _OutlineSoftness;
uniform float _MaskWipeControl;
uniform float _MaskOffsetX;
uniform float _MaskOffsetY;
uniform float _MaskScale;
uniform vec4 _ClipRect;
void main() {
  if (v_local.x < _ClipRect.x || v_local.y < _ClipRect.y || v_local.x > _ClipRect.z || v_local.y > _ClipRect.w)
    discard;
  float d = texture(_MainTex, v_uv).r;
  float w = fwidth(d) * 0.7 + _OutlineSoftness * 0.06;
  vec4 c = v_color * _FaceColor;
  float a = c.a * smoothstep(0.5 - w, 0.5 + w, d);
  // The mask only matters while the threshold crosses its range (0..1).
  float t = mix(-0.2, 1.2, _MaskWipeControl);
  if (a < 0.002 || t - 0.2 >= 1.0) discard;
  if (t > 0.0) {
    float m = fbm(v_local.xy * _MaskScale + vec2(_MaskOffsetX, _MaskOffsetY) * 7.31);
    m = clamp((m - 0.22) / 0.56, 0.0, 1.0);
    a *= smoothstep(t - 0.2, t, m);
    if (a < 0.002) discard;
  }
  fragColor = vec4(c.rgb, a);
}
)";

// A tile of the red board: lacquer in the tile's own colour, brighter and
// warmer while "_Selected" is 1. "_VerticalFade" (0..1) wipes it away from
// the top of the screen down, along a ragged paper-like edge.
const char* kRedTile = R"(
uniform vec4 _Color;
uniform vec4 _GlowColor;
uniform float _Selected;
uniform float _VerticalFade;
uniform float _Clouding;
uniform sampler2D _Pattern;
void main() {
  if (_VerticalFade > 0.0) {
    float rag = fbm(v_world.xy * 1.3 + vec2(3.7, 1.9)) * 1.6;
    if (v_world.y + rag > mix(9.5, -10.5, _VerticalFade)) discard;
  }
  float cloud = texture(_Pattern, v_world.xy * (1.0 / 24.0) + 0.5).x;
  vec3 body = _Color.rgb * (1.0 - _Clouding + 2.0 * _Clouding * cloud);
  float light = 0.88 + 0.12 * clamp(dot(vec3(0.0, 0.0, -1.0), -kLight) * 1.3, 0.0, 1.0);
  float sheen = pow(clamp(1.0 - length(v_world.xy - vec2(-2.5, 4.5)) / 14.0, 0.0, 1.0), 3.0) * 0.18;
  vec3 c = body * light + sheen;
  float shimmer = 0.85 + 0.15 * sin(u_time * 3.0 + v_world.x * 2.0 - v_world.y * 1.5);
  c = mix(c, _GlowColor.rgb * shimmer, _Selected * _GlowColor.a);
  fragColor = vec4(toDisplay(c), _Color.a);
}
)";

// The tiles' clouding lies in the world, not on the tile: drawn once into
// "_Pattern" over world x and y from -12 to 12, beyond where a tile of a
// turning face goes.
const char* kRedTilePattern = R"(
vec4 pattern(vec2 p) { return vec4(fbm((p - 0.5) * (24.0 * 0.9)), 0.0, 0.0, 1.0); }
)";

std::vector<std::pair<std::string, ShaderProperty>> textProperties() {
  return {{"_MainTex", tex()},          {"_FaceColor", vec(1, 1, 1, 1)},
          {"_OutlineSoftness", num(0)}, {"_MaskWipeControl", num(0)},
          {"_MaskOffsetX", num(0)},     {"_MaskOffsetY", num(0)},
          {"_MaskScale", num(1.4f)},    {"_ClipRect", vec(-32767, -32767, 32767, 32767)}};
}
}  // namespace

const std::string& shaderVertexSource() {
  static const std::string s = kVertex;
  return s;
}
const std::string& shaderFragmentPrelude() {
  static const std::string s = kPrelude;
  return s;
}

std::vector<Shader::Definition> builtinShaderDefinitions() {
  using D = Shader::Definition;
  const int T = renderqueue::Transparent;
  std::vector<D> d;
  d.push_back(D{"Hidden/Error", BlendMode::Opaque, renderqueue::Geometry, true, CullMode::Off, kError, {}});
  d.push_back(D{"Quarterturn/Sky",
                BlendMode::Opaque,
                renderqueue::Skybox,
                false,
                CullMode::Off,
                kSky,
                {{"_ZenithColor", vec(0.03f, 0.04f, 0.095f, 1)},
                 {"_HorizonColor", vec(0.1f, 0.085f, 0.15f, 1)},
                 {"_GlowColor", vec(0.2f, 0.11f, 0.045f, 1)},
                 {"_StarColor", vec(0.88f, 0.82f, 0.7f, 1)},
                 {"_Rotation", num(0)}}});
  // The clouds are smooth: a texel for every two pixels of the face's height still draws them as they were.
  d.back().pattern = kSkyPattern;
  d.back().patternDensity = 0.5f;
  d.back().patternAtUv = false;
  d.push_back(D{"Unlit/Color",
                BlendMode::Opaque,
                renderqueue::Geometry,
                true,
                CullMode::Off,
                kUnlitColor,
                {{"_Color", vec(1, 1, 1, 1)}}});
  d.push_back(D{"Unlit/Transparent Color",
                BlendMode::Alpha,
                T,
                false,
                CullMode::Off,
                kUnlitColor,
                {{"_Color", vec(1, 1, 1, 1)}}});
  d.push_back(D{"Unlit/Texture",
                BlendMode::Opaque,
                renderqueue::Geometry,
                true,
                CullMode::Off,
                kUnlitTexture,
                {{"_Color", vec(1, 1, 1, 1)}, {"_MainTex", tex()}}});
  d.push_back(D{"Unlit/Transparent",
                BlendMode::Alpha,
                T,
                false,
                CullMode::Off,
                kUnlitTexture,
                {{"_Color", vec(1, 1, 1, 1)}, {"_MainTex", tex()}}});
  d.push_back(D{"Particles/Alpha Blended",
                BlendMode::Alpha,
                T,
                false,
                CullMode::Off,
                kParticle,
                {{"_TintColor", vec(0.5f, 0.5f, 0.5f, 0.5f)}, {"_MainTex", tex(BuiltinTexture::SoftDisc)}}});
  d.push_back(D{"Particles/Additive",
                BlendMode::Additive,
                T,
                false,
                CullMode::Off,
                kParticle,
                {{"_TintColor", vec(0.5f, 0.5f, 0.5f, 0.5f)}, {"_MainTex", tex(BuiltinTexture::SoftDisc)}}});
  d.push_back(D{"Quarterturn/Halo",
                BlendMode::Additive,
                T,
                false,
                CullMode::Off,
                kHalo,
                {{"_Color", vec(1, 0.9f, 0.7f, 0.6f)}, {"_Falloff", num(3.5f)}}});
  d.push_back(D{"Quarterturn/Lacquer",
                BlendMode::Opaque,
                renderqueue::Geometry,
                true,
                CullMode::Off,
                kLacquer,
                {{"_Color", vec(0.05f, 0.042f, 0.04f, 1)},
                 {"_DeepColor", vec(0.02f, 0.016f, 0.017f, 1)},
                 {"_SheenColor", vec(1, 0.96f, 0.9f, 1)},
                 {"_GrainScale", num(300)},
                 {"_Grain", num(0.12f)},
                 {"_Gloss", num(0.5f)},
                 {"_MainTex", tex()}}});
  d.back().pattern = kLacquerPattern;
  d.push_back(D{"Quarterturn/Paper",
                BlendMode::Opaque,
                renderqueue::Geometry,
                true,
                CullMode::Off,
                kPaper,
                {{"_Color", vec(0.93f, 0.9f, 0.84f, 1)},
                 {"_FibreColor", vec(0.99f, 0.98f, 0.95f, 1)},
                 {"_Fibres", num(0.5f)},
                 {"_MainTex", tex()}}});
  d.back().pattern = kPaperPattern;
  d.push_back(D{"Quarterturn/Metal",
                BlendMode::Opaque,
                renderqueue::Geometry,
                true,
                CullMode::Off,
                kMetal,
                {{"_Color", vec(0.86f, 0.68f, 0.32f, 1)},
                 {"_ShadowColor", vec(0.42f, 0.29f, 0.1f, 1)},
                 {"_HighlightColor", vec(1, 0.93f, 0.72f, 1)},
                 {"_LeafScale", num(2)},
                 {"_Crinkle", num(0.14f)}}});
  d.push_back(D{"Quarterturn/Metal Transparent",
                BlendMode::Alpha,
                T,
                false,
                CullMode::Off,
                kMetal,
                {{"_Color", vec(0.86f, 0.68f, 0.32f, 1)},
                 {"_ShadowColor", vec(0.42f, 0.29f, 0.1f, 1)},
                 {"_HighlightColor", vec(1, 0.93f, 0.72f, 1)},
                 {"_LeafScale", num(2)},
                 {"_Crinkle", num(0.14f)}}});
  d.push_back(D{"Quarterturn/Text", BlendMode::Alpha, T, false, CullMode::Off, kText, textProperties()});
  d.push_back(D{"Quarterturn/Red Tile",
                BlendMode::Alpha,
                T,
                false,
                CullMode::Off,
                kRedTile,
                {{"_Color", vec(0.7f, 0.12f, 0.08f, 1)},
                 {"_GlowColor", vec(1, 0.8f, 0.4f, 0.6f)},
                 {"_Selected", num(0)},
                 {"_VerticalFade", num(0)},
                 {"_Clouding", num(0.08f)}}});
  d.back().pattern = kRedTilePattern;
  d.back().patternDensity = 0.5f;
  d.back().patternAtUv = false;
  return d;
}

}  // namespace qt
