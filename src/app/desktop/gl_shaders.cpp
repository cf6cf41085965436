/*
 * Holds the renderer's GLSL 3.30 sources as string constants, from the lit scene and sky through
 * the overlays and bloom passes to the depth-only pair. A vertex text hands its out variables to
 * the fragment text by name, so the two must be renamed together. The scene and sky fragments are
 * templates: the feature, cell and sky macros they test have to be defined after the #version
 * line, which must stay first, and before their first use. Scene colours leave the fragment
 * already in display space, so the overlays and the bloom work on display values. Sprites, marks
 * and beams write colour premultiplied by alpha.
 */
#include "app/desktop/gl_shaders.h"

namespace desktop::shaders {

// The instanced vertex shaders' turn of a vector by the instance's rotation quaternion.
#define ST_GLSL_ROTATE \
  "vec3 Rotate(vec4 q, vec3 v) {\n" \
  "  vec3 t = 2.0 * cross(q.xyz, v);\n" \
  "  return v + q.w * t + cross(q.xyz, t);\n" \
  "}\n"

const char* const kSceneVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iRot;
layout(location = 3) in vec4 iPos;
layout(location = 4) in vec4 iScale;
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;  // world to the sun's shadow map (clip space)
out vec3 vWorld;
out vec3 vNormal;
out vec3 vLocal;
out vec3 vShadow;
invariant gl_Position;  // the depth pass must land on the very same depth
)" ST_GLSL_ROTATE R"(void main() {
  vec3 w = iPos.xyz + Rotate(iRot, aPos * iScale.xyz);
  // A flattened axis (a plane's zero height) must not turn its normal into a division by zero.
  vNormal = Rotate(iRot, aNormal / max(abs(iScale.xyz), vec3(1e-4)));
  vWorld = w;
  vLocal = aPos;
  vShadow = (uShadowMatrix * vec4(w, 1.0)).xyz * 0.5 + 0.5;
  gl_Position = uViewProj * vec4(w, 1.0);
}
)";

// Built once per set of features a draw needs (SHADOWS, WINDOWS, SOFT_EDGE, GLOW_ONLY, LAMPS, each 0 or 1):
// a software rasteriser runs both sides of every branch, so what a draw does not use must not be there.
const char* const kSceneFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec3 vLocal;
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
uniform vec4 uColor;
uniform float uSoftEdge;    // > 0: the alpha fades out towards the mesh's edges (blob shadows)
uniform float uMetallic;
uniform float uSmooth;
uniform float uShininess;   // exp2(1 + 10 * uSmooth), worked out once for the draw
uniform vec3 uEmission;
uniform vec4 uWindows;      // y: share of the facade's windows lit at night
uniform vec3 uWindowColor;
uniform vec3 uCamPos;
uniform vec3 uCamForward;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uFogColor;
uniform float uFogFar;
uniform float uReflection;
uniform float uNight;
// The frame's point and spot lights, nearest the camera first: position and range, colour (linear, x intensity)
// and the cosine of a spot's half cone (-2 for a point light), direction of a spot.
layout(std140) uniform Lights {
  vec4 uLightPos[64];
  vec4 uLightColor[64];
  vec4 uLightDir[64];
};
// Which lights reach each cell of the view (screen tile x depth slice), one bit per light; the draw's own
// lights are uBatchLights. A cell is found from the pixel (uCells.xy: tiles per pixel, from uViewOrigin) and
// the depth along the view (slice = log2(depth) * uCells.z + uCells.w).
uniform usampler2D uCellLights;
uniform vec4 uCells;
uniform vec2 uViewOrigin;
uniform uvec2 uBatchLights;
out vec4 oColor;

// `wrap` softens the terminator: lamps are not points, and a beam skimming the road must still show.
// `gloss` is the highlight's height, (shininess + 8) / 25 x uSmooth.
vec3 Shade(vec3 n, vec3 v, vec3 l, vec3 radiance, vec3 diffuse, vec3 specular, float shininess, float gloss, float wrap) {
  float ndl = max((dot(n, l) + wrap) / (1.0 + wrap), 0.0);
  vec3 h = normalize(l + v);
  float s = pow(max(dot(n, h), 0.0), shininess) * gloss;
  return radiance * ndl * (diffuse + specular * s);
}

float Hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }

void main() {
  float alpha = uColor.a;
#if GLOW_ONLY
  // Only the emission shows, as a see-through glow (underglow).
  vec3 glow = uEmission;
  alpha = clamp(max(glow.r, max(glow.g, glow.b)), 0.0, 1.0) * 0.85;
  vec3 color = pow(glow / (1.0 + glow * 0.12), vec3(1.0 / 2.2));
#else
  vec3 n = normalize(vNormal);
  vec3 v = normalize(uCamPos - vWorld);
  // Colours are authored as seen on screen and come here made linear: lit in linear space, shown in display space.
  vec3 albedo = uColor.rgb;
  float smoothness = uSmooth;
  vec3 emission = uEmission;
#if WINDOWS
  if (abs(n.y) < 0.5) {
    // Storeys of windows across the facade, each one lit or dark by a fixed draw of its cell.
    float along = abs(n.x) > abs(n.z) ? vWorld.z : vWorld.x;
    vec2 g = vec2(along / 3.2, vWorld.y / 3.6);
    vec2 cell = floor(g), f = fract(g);
    vec2 aa = fwidth(g) * 0.75;
    float pane = smoothstep(0.2 - aa.x, 0.2 + aa.x, f.x) * (1.0 - smoothstep(0.8 - aa.x, 0.8 + aa.x, f.x)) *
                 smoothstep(0.28 - aa.y, 0.28 + aa.y, f.y) * (1.0 - smoothstep(0.82 - aa.y, 0.82 + aa.y, f.y));
    pane *= step(0.5, cell.y);
    float r = Hash(cell + floor(vWorld.xz / 40.0) * 7.0);
    float lit = step(1.0 - uWindows.y, r) * pane * uNight;
    albedo = mix(albedo, vec3(0.02, 0.03, 0.045), pane);
    smoothness = mix(smoothness, 0.92, pane);
    vec3 warm = mix(uWindowColor, vec3(0.55, 0.7, 0.9), step(0.85, fract(r * 7.31)));
    emission += warm * lit * (0.6 + 0.6 * fract(r * 13.7));
  }
#endif
  vec3 diffuse = albedo * (1.0 - uMetallic * 0.6);
  vec3 specular = mix(vec3(0.04), albedo, uMetallic);
#if WINDOWS
  float shininess = exp2(1.0 + 10.0 * smoothness);  // a pane is smoother than its wall
#else
  float shininess = uShininess;
#endif
  float gloss = (shininess + 8.0) / 25.0 * uSmooth;
  vec3 sky = uSky, ground = uGround;

  vec3 color = mix(ground, sky, n.y * 0.5 + 0.5) * diffuse;
  float sunLit = 1.0;
#if SHADOWS
  if (all(greaterThan(vShadow, vec3(0.0))) && all(lessThan(vShadow, vec3(1.0)))) {
    // Four filtered taps: soft edges without a wide blur.
    float bias = 0.0012 + 0.002 * (1.0 - abs(dot(n, uSunDir)));
    sunLit = 0.0;
    for (int i = 0; i < 4; ++i) {
      vec2 o = (vec2(i & 1, i >> 1) - 0.5) * uShadowTexel * 1.5;
      sunLit += texture(uShadowMap, vec3(vShadow.xy + o, vShadow.z - bias));
    }
    sunLit *= 0.25;
  }
#endif
  color += Shade(n, v, -uSunDir, uSunColor * sunLit, diffuse, specular, shininess, gloss, 0.0);
#if LAMPS
  ivec2 tile = clamp(ivec2((gl_FragCoord.xy - uViewOrigin) * uCells.xy), ivec2(0), ivec2(CELL_TILES_X - 1, CELL_TILES_Y - 1));
  float depth = max(dot(vWorld - uCamPos, uCamForward), 1e-3);
  int slice = clamp(int(floor(log2(depth) * uCells.z + uCells.w)), 0, CELL_SLICES - 1);
  uvec2 reach = texelFetch(uCellLights, ivec2(tile.x + tile.y * CELL_TILES_X, slice), 0).xy & uBatchLights;
  // Lowest light first, as the frame lists them; a bit's index read from its float's exponent. A do-while: a
  // software rasteriser runs a loop's body once more for the test that ends it.
  if ((reach.x | reach.y) != 0u) do {
    bool low = reach.x != 0u;
    uint word = low ? reach.x : reach.y;
    uint bit = word & (~word + 1u);
    int i = int(floatBitsToUint(float(bit)) >> 23) - 127 + (low ? 0 : 32);
    if (low) reach.x ^= bit;
    else reach.y ^= bit;
    vec3 d = uLightPos[i].xyz - vWorld;
    float dist = length(d);
    vec3 l = d / max(dist, 1e-4);
    float fall = clamp(1.0 - dist / uLightPos[i].w, 0.0, 1.0);
    fall *= fall;
    float cone = uLightColor[i].w;
    if (cone > -1.5) fall *= smoothstep(cone, mix(cone, 1.0, 0.3), dot(-l, uLightDir[i].xyz));
    color += Shade(n, v, l, uLightColor[i].rgb * fall, diffuse, specular, shininess, gloss, 0.35);
  } while ((reach.x | reach.y) != 0u);
#endif
  // Smooth surfaces mirror a sky-over-ground gradient, more at grazing angles.
  vec3 r = reflect(-v, n);
  vec3 env = mix(ground, sky * 1.25, smoothstep(-0.1, 0.3, r.y));
  float grazing = 1.0 - max(dot(n, v), 0.0), grazing2 = grazing * grazing;
  float fresnel = grazing2 * grazing2 * grazing;  // the fifth power, multiplied out: cheaper than pow here
  color += env * (specular + (1.0 - specular) * fresnel) * smoothness * smoothness * uReflection;
  color += emission;

  color = pow(color / (1.0 + color * 0.12), vec3(1.0 / 2.2));
  float fog = clamp(length(vWorld - uCamPos) / uFogFar, 0.0, 1.0);
  color = mix(color, uFogColor, fog * fog);
#endif
#if SOFT_EDGE
  vec2 e = abs(vLocal.xz) * 2.0;  // 0 in the middle, 1 at the edges
  float d = pow(pow(e.x, 4.0) + pow(e.y, 4.0), 0.25);
  alpha *= 1.0 - smoothstep(1.0 - uSoftEdge, 1.0, d);
#endif
  oColor = vec4(color, alpha);
}
)";

// Needs no vertex buffer, only a bound vertex array and a draw of three vertices: IDs 0, 1 and 2
// give (-1, -1), (3, -1) and (-1, 3), a triangle that contains the whole -1..1 square, the rest
// being clipped. Drawn after the meshes with a less-than depth test, the sky is shaded only where
// they left the cleared depth. The fragment adds vNdc times uRight and uUp to uForward, so the
// lengths of those two vectors carry the field of view: length 1 for a unit uForward puts the
// view's edge at 45 degrees.
const char* const kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
  // One triangle over the whole view.
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 0.99999, 1.0);  // just inside the far plane, behind everything drawn
}
)";

// DAY_SKY (no night at all) leaves out the moon and stars, NIGHT_SKY (full night) the sun.
const char* const kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform vec3 uRight, uUp, uForward;
uniform vec3 uZenith, uHorizon;
uniform vec3 uSunDir, uSunColor;
uniform float uNight;
out vec4 oColor;
float Hash(vec3 p) { return fract(sin(dot(p, vec3(12.9898, 78.233, 45.164))) * 43758.5453); }
void main() {
  vec3 d = normalize(uForward + vNdc.x * uRight + vNdc.y * uUp);
  float h = clamp(d.y, 0.0, 1.0);
  vec3 c = mix(uHorizon, uZenith, pow(h, 0.45));
  float s = max(dot(d, -uSunDir), 0.0);
  float day = 1.0 - uNight;
  // By day a sun disc with a wide haze round it; by night a small pale moon in the light's place.
#if !NIGHT_SKY
  c += uSunColor * (pow(s, 2000.0) * 6.0 + pow(s, 40.0) * 0.35 + pow(s, 6.0) * 0.12) * day;
#endif
#if !DAY_SKY
  c += vec3(0.75, 0.78, 0.85) * smoothstep(0.9994, 0.9997, s) * uNight;
  vec3 cell = floor(d * 420.0);
  float star = step(0.9975, Hash(cell)) * smoothstep(0.04, 0.3, d.y);
  c += vec3(0.8, 0.85, 1.0) * star * uNight * (0.4 + 0.6 * Hash(cell + 3.1));
#endif
  oColor = vec4(c, 1.0);
}
)";

// Slots 1 and 2 match the two float[4] of Sprite, one per instance. The fragment cuts the disc at
// distance 1 from the centre, so aCorner has to run from -1 to 1, and iPos.w is then half the
// width: 0.5 gives a disc one metre across. That holds only when uRight and uUp have length 1,
// unlike the sky's, whose lengths set the viewing angle.
const char* const kSpriteVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPos;    // xyz, w: size in metres
layout(location = 2) in vec4 iColor;  // rgb x strength, a: alpha
uniform mat4 uViewProj;
uniform vec3 uRight, uUp;
out vec2 vUv;
out vec4 vColor;
void main() {
  vec3 w = iPos.xyz + (aCorner.x * uRight + aCorner.y * uUp) * iPos.w;
  vUv = aCorner;
  vColor = iColor;
  gl_Position = uViewProj * vec4(w, 1.0);
}
)";

// Colour and alpha are scaled by the same glow, which keeps the colour premultiplied; multiplying
// by alpha again when blending would darken the edges. An alpha of 0 stays 0, so such a sprite
// only adds light. With uSoft 0 the centre reaches 0.55 + 1 = 1.55 times the colour, while at r =
// 0.5 the core is almost gone and the halo leaves 0.25 * 0.55, about 0.14. Both terms are
// practically zero at r = 1, so the discard leaves no visible rim.
const char* const kSpriteFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform float uSoft;  // 1: soft round puffs (smoke), 0: a bright core with a halo (lamps, flames)
out vec4 oColor;
void main() {
  float r = length(vUv);
  if (r > 1.0) discard;
  float halo = pow(1.0 - r, 2.0);
  float core = exp(-r * r * 28.0);
  float glow = mix(halo * 0.55 + core, smoothstep(1.0, 0.2, r), uSoft);
  oColor = vec4(vColor.rgb * glow, vColor.a * glow);
}
)";

// Positions are already in world space, so there is no instance transform. The fade uses the same
// squared distance curve as the scene's fog: at half of uFogFar a mark keeps 1 - 0.25 = 0.75 of
// its alpha, at uFogFar and beyond nothing. It is worked out per vertex and interpolated, so a
// very long segment follows the curve only roughly. uFogFar must be above zero, as it is a
// divisor.
const char* const kMarkVertex = R"(#version 330 core
layout(location = 0) in vec4 aPos;    // xyz, w: across the mark, -1..1
layout(location = 1) in float aAlpha;
uniform mat4 uViewProj;
uniform vec3 uCamPos;
uniform float uFogFar;
out float vAcross;
out float vAlpha;
void main() {
  float fog = clamp(length(aPos.xyz - uCamPos) / uFogFar, 0.0, 1.0);
  vAcross = aPos.w;
  vAlpha = aAlpha * (1.0 - fog * fog);  // far marks go with the road into the fog
  gl_Position = uViewProj * vec4(aPos.xyz, 1.0);
}
)";

// Full strength over the middle 60 percent of the width, then a smooth fade to nothing at the
// borders: at 0.8 across, half the alpha is left. The tint is multiplied by alpha here, so
// blending must take the source colour as it is and scale the target by one minus alpha.
const char* const kMarkFragment = R"(#version 330 core
in float vAcross;
in float vAlpha;
uniform vec3 uTint;
out vec4 oColor;
void main() {
  float a = vAlpha * (1.0 - smoothstep(0.6, 1.0, abs(vAcross)));
  oColor = vec4(uTint * a, a);
}
)";

// vAlong is taken before scaling, so the fade depends on the share of the beam's length and not on
// metres: 15 metres into a 30 metre beam is 0.5. The mesh must therefore run from z = 0 at the
// lamp to z = 1 at the far end. Scales have to be positive: without the abs of the scene shader, a
// negative axis would count as 1e-4 and dominate the normal.
const char* const kBeamVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iRot;
layout(location = 3) in vec4 iPos;
layout(location = 4) in vec4 iScale;
layout(location = 5) in vec4 iColor;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out float vAlong;
out vec3 vColor;
)" ST_GLSL_ROTATE R"(void main() {
  vec3 w = iPos.xyz + Rotate(iRot, aPos * iScale.xyz);
  vNormal = Rotate(iRot, aNormal / max(iScale.xyz, vec3(1e-4)));
  vWorld = w;
  vAlong = aPos.z;
  vColor = iColor.rgb;
  gl_Position = uViewProj * vec4(w, 1.0);
}
)";

// The abs lets the near and far walls of the cone count alike, whichever way their normals point.
// Along the beam the light rises from zero over the first 12 percent, which hides a hard cap at
// the lamp, then falls with the square of what remains: halfway it is 0.25. Fog is linear here, so
// at half of uFogFar half the light is left, against three quarters for a mark. Alpha 0 makes
// premultiplied blending add the beam without darkening what lies behind.
const char* const kBeamFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in float vAlong;
in vec3 vColor;
uniform vec3 uCamPos;
uniform float uFogFar;
out vec4 oColor;
void main() {
  vec3 v = normalize(uCamPos - vWorld);
  // Thickest where the eye looks through the middle of the cone, nothing at its silhouette.
  float through = abs(dot(normalize(vNormal), v));
  float fall = (1.0 - vAlong) * (1.0 - vAlong) * smoothstep(0.0, 0.12, vAlong);
  float fog = clamp(length(vWorld - uCamPos) / uFogFar, 0.0, 1.0);
  vec3 c = vColor * through * fall * (1.0 - fog);
  oColor = vec4(c, 0.0);
}
)";

// The same buffer-free triangle as the sky's, with vUv running from 0 to 1 over the visible part
// and to 2 outside it. Its depth is a constant in the middle of the range, so a pass using it
// needs the depth test off, or nearer geometry left in the depth buffer would cut holes in the
// picture.
const char* const kPostVertex = R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
  vUv = p * 0.5 + 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// With linear filtering and a target a quarter of the source's size, each of the four taps falls
// between four texels, so sixteen are averaged and small bright dots do not flicker. The brightest
// channel decides, so a pure red lamp can glow as well as a white one. With a threshold of 0.8, a
// brightness of 0.7 gives nothing, 0.85 half and 1.0 all of the colour. The half-size variant
// below repeats this knee, and the two must change together.
const char* const kBrightFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uStep;  // a texel of the source
uniform float uThreshold;
out vec4 oColor;
void main() {
  vec3 c = vec3(0.0);
  for (int y = -1; y <= 1; y += 2)
    for (int x = -1; x <= 1; x += 2) c += texture(uSource, vUv + vec2(x, y) * uStep).rgb;
  c *= 0.25;
  float b = max(c.r, max(c.g, c.b));
  float knee = smoothstep(uThreshold - 0.1, uThreshold + 0.2, b);
  oColor = vec4(c * knee, 1.0);
}
)";

// From a half-size copy: one filtered tap in the middle of four of its texels averages the same sixteen.
const char* const kBrightHalfFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uSource;
uniform float uThreshold;
out vec4 oColor;
void main() {
  vec3 c = texture(uSource, vUv).rgb;
  float b = max(c.r, max(c.g, c.b));
  float knee = smoothstep(uThreshold - 0.1, uThreshold + 0.2, b);
  oColor = vec4(c * knee, 1.0);
}
)";

// Nine taps half a texel apart, merged where two neighbours can share one filtered tap: the same weights,
// seven taps.
const char* const kBlurFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uStep;
out vec4 oColor;
vec3 Pair(float i) { return texture(uSource, vUv + uStep * i).rgb + texture(uSource, vUv - uStep * i).rgb; }
void main() {
  vec3 c = texture(uSource, vUv).rgb * 0.227027;
  c += Pair(1.5) * 0.1945946;
  c += Pair(3.181818) * 0.1486486;
  c += Pair(5.375) * 0.043243;
  oColor = vec4(c, 1.0);
}
)";

// gl_FragCoord counts from the target's corner, hence the subtraction: with uOrigin (640, 0),
// pixel (650, 3) reads texel (10, 3). A fetch outside the texture is undefined, so the viewport
// must start at uOrigin and be no larger than the picture. The bloom is read through vUv with
// filtering and may therefore be smaller.
const char* const kCompositeFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uSource;
uniform sampler2D uBloom;
uniform float uIntensity;
uniform ivec2 uOrigin;  // where the picture's first pixel lands in the target
out vec4 oColor;
void main() {
  // The picture is as large as the view: each pixel is one texel, read as it is, far cheaper than a filtered tap.
  vec3 c = texelFetch(uSource, ivec2(gl_FragCoord.xy) - uOrigin, 0).rgb;
  if (uIntensity > 0.0) c += texture(uBloom, vUv).rgb * uIntensity;
  oColor = vec4(c, 1.0);
}
)";

// Added onto the picture already on screen (blending one to one), leaving its alpha alone.
const char* const kBloomAddFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uBloom;
uniform float uIntensity;
out vec4 oColor;
void main() {
  vec3 c = texture(uBloom, vUv).rgb * uIntensity;
  // Less than half a step of the target would round away: such pixels are left as they are.
  if (max(c.r, max(c.g, c.b)) < 0.5 / 255.0) discard;
  oColor = vec4(c, 0.0);
}
)";

// Takes the same attribute slots as the scene shader, leaving out the normal, so the same mesh and
// instance data serve both. Invariance holds only while both compute gl_Position by the same
// expression from the same inputs: change the transform in one and the other must follow, or
// meshes tested against their own depth lose pixels.
const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec4 iRot;
layout(location = 3) in vec4 iPos;
layout(location = 4) in vec4 iScale;
uniform mat4 uViewProj;
invariant gl_Position;
)" ST_GLSL_ROTATE R"(void main() { gl_Position = uViewProj * vec4(iPos.xyz + Rotate(iRot, aPos * iScale.xyz), 1.0); }
)";

// Depth is written by the fixed pipeline, so the body can stay empty. With no output declared, the
// colour is undefined, and colour writes must be masked wherever a colour buffer is attached.
const char* const kShadowFragment = R"(#version 330 core
void main() {}
)";

}  // namespace desktop::shaders
