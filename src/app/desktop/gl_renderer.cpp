/*
 * Draws a frame's 3D picture with OpenGL from a DrawList and a FrameView. Draw runs the passes in
 * a fixed order: shadow map, depth of the opaque meshes, their shading, sky, road marks,
 * transparent batches, beams, particles and lamp glows. Init has to succeed first, for without the
 * depth program Draw only clears. Lit and overlay programs are built at first use, and a failed
 * build is remembered so that it is not tried again each frame. During a frame state_ holds what
 * the passes share, and frame_ tells UseLit which programs still need the frame's uniforms.
 */
#include "app/desktop/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "app/desktop/gl_program.h"
#include "app/desktop/gl_shaders.h"
#include "platform/engine/log.h"

namespace desktop {
namespace {

const std::string kColor = "_Color", kMetallic = "_Metallic", kGlossiness = "_Glossiness",
                  kEmissionColor = "_EmissionColor", kEmission = "_EMISSION", kWindows = "_Windows",
                  kWindowsLit = "_WindowsLit", kWindowColor = "_WindowColor", kSoftEdge = "_SoftEdge",
                  kGlowOnly = "_GlowOnly";

void SetVec3(GLint at, engine::Vec3 v) { glUniform3f(at, v.x, v.y, v.z); }

// Authored (display) colour to the linear light the shader adds up.
float Linear(float c) { return c > 0 ? std::pow(c, 2.2f) : 0.f; }
// Channel by channel: 0.5 becomes about 0.22, while 0 and 1 stay put. A negative channel becomes
// 0, where pow would give NaN.
engine::Vec3 Linear(engine::Vec3 c) { return {Linear(c.x), Linear(c.y), Linear(c.z)}; }
void SetLinear(GLint at, float r, float g, float b) { glUniform3f(at, Linear(r), Linear(g), Linear(b)); }

// The glow a lamp makes where it sits: brighter for a cone turned towards the camera.
Sprite GlowOf(const PointLight& p, engine::Vec3 camera) {
  // The result is a camera-facing sprite: position and half size in the first four floats, colour
  // in the last. A lamp right at the camera has no direction to it, so +z stands in and avoids a
  // division by zero.
  engine::Vec3 toCamera = camera - p.position;
  float dist = toCamera.Magnitude();
  engine::Vec3 dir = dist > 1e-4f ? toCamera / dist : engine::Vec3{0, 0, 1};
  float facing = 1;
  // A spotCos above -1.5 means a cone, since point lights carry -2. The smoothstep runs from a dot
  // product of -0.2 to 0.8: a lamp turned away keeps 0.15 of its glow, a dot of 0.3 gives 0.575,
  // and 0.8 or more gives the full 1.
  if (p.spotCos > -1.5f) {
    float t = std::clamp((engine::Dot(p.direction, dir) + 0.2f) / 1.0f, 0.f, 1.f);
    facing = 0.15f + 0.85f * t * t * (3 - 2 * t);
  }
  // The strongest channel stands for the lamp's power. It sets the half size, held within
  // 0.1..1.2: power 1 and range 10 give 0.22.
  float power = std::max({p.color.x, p.color.y, p.color.z});
  float half = std::clamp(0.12f + 0.1f * power * std::sqrt(p.range / 10.f), 0.1f, 1.2f);
  // Caps the strength without changing the hue: power 3 is scaled by 1.5 / 3 * 0.9 = 0.45 when
  // facing the camera. The 1e-4 keeps a black lamp from dividing by zero.
  float gain = std::min(power, 1.5f) / std::max(power, 1e-4f) * facing * 0.9f;
  // Set a little towards the camera, so the lamp's own lens does not hide it.
  engine::Vec3 at = p.position + dir * std::min(0.25f, dist * 0.5f);
  // Alpha 0 under the premultiplied blend of DrawSprites makes the glow add light and cover
  // nothing.
  return {{at.x, at.y, at.z, half}, {p.color.x * gain, p.color.y * gain, p.color.z * gain, 0}};
}

// Fills `vbo` (and leaves it bound) with `items`, growing its store by half again when they no longer fit. A fresh store
// each frame, so the driver need not wait for last frame's draws to finish with the old one.
template <typename T>
void Stream(GLuint vbo, std::size_t& capacity, const std::vector<T>& items) {
  const std::size_t bytes = items.size() * sizeof(T);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  // The capacity lives with the caller, one per buffer, and does not shrink here: 1000 bytes in a
  // store of 800 raise it to 1500, so a slowly growing list does not change the store's size each
  // frame.
  if (bytes > capacity) capacity = bytes * 3 / 2;
  // The null upload replaces the whole store; the next call fills just the used part, and what
  // lies beyond it is undefined, so draws must keep to the item count.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), items.data());
}

// The order must follow the enumerators that index LitProgram::at (uViewProj, uColor and so on),
// because UseLit fills slot u from name u. A name out of place would send values to another
// uniform.
const char* const kLitUniforms[] = {
    "uViewProj", "uShadowMatrix", "uColor", "uMetallic", "uSmooth", "uEmission", "uWindows", "uSoftEdge", "uWindowColor", "uCamPos",
    "uCamForward", "uSunDir", "uSunColor", "uSky", "uGround", "uFogColor", "uFogFar", "uReflection", "uNight", "uShadowMap",
    "uShadowTexel", "uCellLights", "uCells", "uViewOrigin", "uBatchLights", "uShininess"};

// Shared by UseLit, which points each program's light block here, and PrepareLights, which binds
// the buffer here.
constexpr GLuint kLightBlockBinding = 0;
constexpr GLint kShadowUnit = 2, kCellUnit = 3;
constexpr int kSpriteVertices = 18;  // an octagon as a fan of six triangles

// One table serves the different overlay programs. A program that lacks a uniform gets -1 for it,
// and GL ignores writes to location -1.
void LocateOverlay(GLuint program, OverlayLocations& at) {
  using L = OverlayLocations;
  static const std::pair<GLint L::*, const char*> kNames[] = {
      {&L::viewProj, "uViewProj"}, {&L::camPos, "uCamPos"}, {&L::fogFar, "uFogFar"}, {&L::right, "uRight"},
      {&L::up, "uUp"}, {&L::forward, "uForward"}, {&L::zenith, "uZenith"}, {&L::horizon, "uHorizon"},
      {&L::sunDir, "uSunDir"}, {&L::sunColor, "uSunColor"}, {&L::night, "uNight"}, {&L::soft, "uSoft"},
      {&L::tint, "uTint"}};
  for (const auto& [field, name] : kNames) at.*field = glGetUniformLocation(program, name);
}

// Ground planes only receive; glass and smoke let the sun through.
bool CastsShadow(const Batch& b) { return !b.transparent && b.mesh != MeshId::Plane; }

}  // namespace

// The view's uniforms every world-space overlay pass reads: camera, position and the fog's reach.
void GlRenderer::UseWorldOverlay(GLuint program, const OverlayLocations& at, const FrameView& view) {
  // The program must be current before the writes below, as glUniform calls go to the program in
  // use.
  glUseProgram(program);
  glUniformMatrix4fv(at.viewProj, 1, GL_FALSE, view.viewProjection.m);
  SetVec3(at.camPos, view.cameraPosition);
  glUniform1f(at.fogFar, view.farClip > 1 ? view.farClip : 1.f);
}

// The sky's, sprites', marks' and beams' programs are built the first time a frame draws with them: a scene
// uses one sky of three, the menu no marks or beams, and each program built holds the driver's compiler memory.
bool GlRenderer::Ready(Overlay which) {
  // Indexed by which - kSkyDay, so the three rows have to stay in the order of the sky
  // enumerators. Dusk sets both defines to 0.
  static const char* const skyDefines[3] = {"#define DAY_SKY 1\n#define NIGHT_SKY 0\n", "#define DAY_SKY 0\n#define NIGHT_SKY 0\n",
                                            "#define DAY_SKY 0\n#define NIGHT_SKY 1\n"};
  OverlayProgram& p = overlays_[which];
  // Either outcome is final until Release: a built program is reused, and a failed one is neither
  // rebuilt nor logged again.
  if (p.id || p.failed) return p.id != 0;
  switch (which) {
    case kSkyDay:
    case kSkyDusk:
    case kSkyNight:
      p.id = BuildProgram("sky", shaders::kSkyVertex, shaders::kSkyFragment, skyDefines[which - kSkyDay]);
      break;
    case kSprites: p.id = BuildProgram("sprite", shaders::kSpriteVertex, shaders::kSpriteFragment); break;
    case kMarks: p.id = BuildProgram("marks", shaders::kMarkVertex, shaders::kMarkFragment); break;
    case kBeams: p.id = BuildProgram("beams", shaders::kBeamVertex, shaders::kBeamFragment); break;
    default: break;
  }
  if (!p.id) {
    p.failed = true;
    return false;
  }
  LocateOverlay(p.id, p.at);
  return true;
}

// Needs a current GL context. The quality level decides only how finely the meshes are divided; on
// failure Release puts the members back, so Init may be called again.
bool GlRenderer::Init(int qualityLevel) {
  // The depth pass's program is built now: without it nothing would be drawn. The lit programs come with the
  // first draw that needs each (one that does not build leaves its draws out, logged).
  depthProgram_ = BuildProgram("depth", shaders::kShadowVertex, shaders::kShadowFragment);
  if (!depthProgram_) {
    Release();
    return false;
  }
  glUseProgram(0);
  depthViewProj_ = glGetUniformLocation(depthProgram_, "uViewProj");

  glGenBuffers(1, &lightUbo_);
  glBindBuffer(GL_UNIFORM_BUFFER, lightUbo_);
  // Only reserves the size of the block; PrepareLights fills it each frame.
  glBufferData(GL_UNIFORM_BUFFER, sizeof(LightBlock), nullptr, GL_STREAM_DRAW);
  glBindBuffer(GL_UNIFORM_BUFFER, 0);
  glGenTextures(1, &cellTexture_);
  glBindTexture(GL_TEXTURE_2D, cellTexture_);
  // One texel per cell, holding two unsigned 32-bit words: the tiles of a slice lie side by side
  // in a row, and each depth slice is a row of its own.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RG32UI, LightCells::kTilesX * LightCells::kTilesY, LightCells::kSlices, 0, GL_RG_INTEGER,
               GL_UNSIGNED_INT, nullptr);
  // Integer textures cannot be filtered, and the default minifying filter expects mipmaps; with
  // either, the texture would be incomplete and not give its values.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindTexture(GL_TEXTURE_2D, 0);

  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &meshVbo_);
  glGenBuffers(1, &meshIbo_);
  glGenBuffers(1, &instanceVbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, meshVbo_);
  // The index buffer's binding is recorded in the vertex array, so vao_ has to be bound first. The
  // array buffer's is not: each glVertexAttribPointer call records the buffer bound at that
  // moment.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshIbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, px)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, nx)));
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  // Attributes 2 to 4 advance once per instance. Their pointers are left to DrawInstances, since
  // they depend on where the batch starts.
  for (GLuint a = 2; a <= 4; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  // Stays without attributes: the sky draws three vertices with no buffer behind them, yet a core
  // profile still wants a vertex array bound.
  glGenVertexArrays(1, &skyVao_);

  // Sprites: an octagon round the unit circle (corners within -1..1), and an instance buffer of centres, sizes
  // and colours. A sprite shows only inside the circle: the square's corners would be shaded for nothing.
  constexpr float t = 0.4143f;  // just over tan(22.5 degrees): the edges stay outside the circle
  const float ring[8][2] = {{1, -t}, {1, t}, {t, 1}, {-t, 1}, {-1, t}, {-1, -t}, {-t, -1}, {t, -1}};
  float corners[kSpriteVertices * 2];
  for (int i = 0; i < kSpriteVertices / 3; ++i)
    for (int k = 0; k < 3; ++k) {
      // Triangle i is corner 0, i + 1 and i + 2 of the ring; the last, i = 5, uses corners 0, 6
      // and 7.
      const float* v = ring[k == 0 ? 0 : i + k];
      corners[(i * 3 + k) * 2] = v[0];
      corners[(i * 3 + k) * 2 + 1] = v[1];
    }
  glGenVertexArrays(1, &spriteVao_);
  glGenBuffers(1, &spriteQuad_);
  glGenBuffers(1, &spriteVbo_);
  glBindVertexArray(spriteVao_);
  glBindBuffer(GL_ARRAY_BUFFER, spriteQuad_);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
  for (GLuint a = 1; a <= 2; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  // Set once for good: Stream replaces the buffer's store but keeps its name, and sprites are
  // drawn from the start of the buffer.
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Sprite), reinterpret_cast<void*>(offsetof(Sprite, position)));
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Sprite), reinterpret_cast<void*>(offsetof(Sprite, color)));

  glGenVertexArrays(1, &markVao_);
  glGenBuffers(1, &markVbo_);
  glBindVertexArray(markVao_);
  glBindBuffer(GL_ARRAY_BUFFER, markVbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(MarkVertex), reinterpret_cast<void*>(offsetof(MarkVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, sizeof(MarkVertex), reinterpret_cast<void*>(offsetof(MarkVertex, alpha)));

  // Beams: the unit cone, unindexed, and an instance buffer of poses and colours.
  const MeshData cone = BeamCone(16);
  std::vector<Vertex> coneVertices;
  // Repeats each shared vertex in index order, so that the cone can be drawn with
  // glDrawArraysInstanced and needs no index buffer.
  for (auto ix : cone.indices) coneVertices.push_back(cone.vertices[ix]);
  beamVertices_ = static_cast<GLsizei>(coneVertices.size());
  glGenVertexArrays(1, &beamVao_);
  glGenBuffers(1, &beamMesh_);
  glGenBuffers(1, &beamVbo_);
  glBindVertexArray(beamVao_);
  glBindBuffer(GL_ARRAY_BUFFER, beamMesh_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(coneVertices.size() * sizeof(Vertex)), coneVertices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, px)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, nx)));
  glBindBuffer(GL_ARRAY_BUFFER, beamVbo_);
  const std::size_t fields[] = {offsetof(BeamInstance, rotation), offsetof(BeamInstance, position), offsetof(BeamInstance, scale),
                                offsetof(BeamInstance, color)};
  // Attribute a takes fields[a - 2], so the list above has to keep the order rotation, position,
  // scale, colour.
  for (GLuint a = 2; a <= 5; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
    glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(BeamInstance), reinterpret_cast<void*>(fields[a - 2]));
  }
  glBindVertexArray(0);
  // Comes last because it fills the buffers and binds the vertex array created above.
  UploadMeshes(SegmentsForQuality(qualityLevel));
  return true;
}

void GlRenderer::UploadMeshes(int segments) {
  segments_ = segments;
  // The stored shadow map was drawn with the old meshes. The caster key holds mesh ids and poses
  // but no vertices, so it would not notice the change by itself.
  shadowFresh_ = false;
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
  for (int i = 0; i < kMeshCount; ++i) {
    MeshData m = BuildMesh(static_cast<MeshId>(i), segments);
    // All meshes share one vertex and one index buffer. If the first has 24 vertices, index 0 of
    // the second is stored as 24; its range is noted before its indices are appended, as a byte
    // offset.
    auto base = static_cast<std::uint32_t>(vertices.size());
    ranges_[i] = {static_cast<GLsizei>(m.indices.size()), indices.size() * sizeof(std::uint32_t)};
    vertices.insert(vertices.end(), m.vertices.begin(), m.vertices.end());
    for (auto ix : m.indices) indices.push_back(base + ix);
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, meshVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STATIC_DRAW);
  // Goes to the index buffer that vao_ remembers, hence the bind above; without it the data would
  // go to whatever the current vertex array names.
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
}

void GlRenderer::SetQuality(int qualityLevel) {
  int s = SegmentsForQuality(qualityLevel);
  // Does nothing before Init or after Release, when there are no buffers to fill, nor when the new
  // level gives the same segment count.
  if (depthProgram_ && s != segments_) UploadMeshes(s);
}

// Makes the program for a set of feature bits current, building it at first use, and returns null
// when that build has failed. The bits are used directly as the index into lit_ and litFailed_.
GlRenderer::LitProgram* GlRenderer::UseLit(unsigned features) {
  LitProgram& p = lit_[features];
  if (!p.id) {
    if (litFailed_[features]) return nullptr;
    std::string defines;
    for (auto [bit, name] : {std::pair{fShadows, "SHADOWS"}, std::pair{fWindows, "WINDOWS"}, std::pair{fSoftEdge, "SOFT_EDGE"},
                             std::pair{fGlowOnly, "GLOW_ONLY"}, std::pair{fLamps, "LAMPS"}})
      defines += std::string("#define ") + name + ((features & bit) ? " 1\n" : " 0\n");
    // Compiled into the shader, so its cell grid matches the texture that LightCells fills.
    defines += "#define CELL_TILES_X " + std::to_string(LightCells::kTilesX) + "\n#define CELL_TILES_Y " +
               std::to_string(LightCells::kTilesY) + "\n#define CELL_SLICES " + std::to_string(LightCells::kSlices) + "\n";
    p.id = BuildProgram("3D", shaders::kSceneVertex, shaders::kSceneFragment, defines);
    if (!p.id) {
      litFailed_[features] = true;
      return nullptr;
    }
    for (int u = 0; u < kUniforms; ++u) p.at[u] = glGetUniformLocation(p.id, kLitUniforms[u]);
    // GL drops a block that a variant does not use, and the lookup then gives GL_INVALID_INDEX,
    // which must not be bound.
    if (GLuint block = glGetUniformBlockIndex(p.id, "Lights"); block != GL_INVALID_INDEX)
      glUniformBlockBinding(p.id, block, kLightBlockBinding);
    glUseProgram(p.id);
    glUniform1i(p.at[uShadowMap], kShadowUnit);
    glUniform1i(p.at[uCellLights], kCellUnit);
    // Any value other than frame_ marks the new program as lacking this frame's uniforms, so the
    // block below runs for it.
    p.frame = frame_ - 1;
  }
  glUseProgram(p.id);
  if (p.frame != frame_ && state_.view) {
    // What the whole frame shares, given to each program the first time the frame uses it.
    p.frame = frame_;
    const FrameView& view = *state_.view;
    const GLint* at = p.at;
    glUniformMatrix4fv(at[uViewProj], 1, GL_FALSE, view.viewProjection.m);
    glUniformMatrix4fv(at[uShadowMatrix], 1, GL_FALSE, state_.shadowMatrix->m);
    // Without shadows shadowSize_ may be 0, and the division would be meaningless.
    if (state_.shadows) glUniform2f(at[uShadowTexel], 1.f / static_cast<float>(shadowSize_), 1.f / static_cast<float>(shadowSize_));
    SetVec3(at[uCamPos], view.cameraPosition);
    SetVec3(at[uCamForward], view.cameraForward.Normalized());
    SetVec3(at[uSunDir], view.sunDirection);
    SetVec3(at[uSunColor], view.hasSun ? view.sunColor : engine::Vec3{});
    SetVec3(at[uSky], Linear(view.skyAmbient));
    SetVec3(at[uGround], Linear(view.groundAmbient));
    SetVec3(at[uFogColor], view.skyHorizon);
    glUniform1f(at[uFogFar], view.farClip > 1 ? view.farClip : 1.f);
    glUniform1f(at[uReflection], view.reflection);
    glUniform1f(at[uNight], view.night);
    // The first two numbers are tiles per pixel. The slice numbers belong to this frame's grid, so
    // PrepareLights has to run before the frame's first UseLit.
    glUniform4f(at[uCells], static_cast<float>(LightCells::kTilesX) / state_.width, static_cast<float>(LightCells::kTilesY) / state_.height,
                cells_.sliceScale(), cells_.sliceBias());
    glUniform2f(at[uViewOrigin], state_.originX, state_.originY);
  }
  return &p;
}

// Picks the cheapest variant that covers the batch. It reads state_.shadows, so Draw sets state_
// first.
unsigned GlRenderer::FeaturesOf(const Batch& b) const {
  const engine::Material& m = *b.material;
  const unsigned soft = m.GetFloat(kSoftEdge, 0) > 0 ? fSoftEdge : 0u;
  // A glow-only material takes no shadows, windows or lamps, so leaving those bits out avoids
  // building variants that would differ in nothing it uses.
  if (m.GetFloat(kGlowOnly, 0) > 0) return fGlowOnly | soft;
  unsigned f = soft;
  if (state_.shadows) f |= fShadows;
  if (m.GetFloat(kWindows, 0) > 0.5f) f |= fWindows;
  if (b.lightCount > 0) f |= fLamps;
  return f;
}

// Writes to the program in use, so UseLit must have just made p current. Absent settings take the
// defaults given here: white, not metallic, smoothness 0.3.
void GlRenderer::SetMaterial(const LitProgram& p, const engine::Material& m) {
  const GLint* at = p.at;
  engine::Color c = m.GetColor(kColor, engine::Color::White);
  glUniform4f(at[uColor], Linear(c.r), Linear(c.g), Linear(c.b), c.a);
  glUniform1f(at[uMetallic], std::clamp(m.GetFloat(kMetallic, 0), 0.f, 1.f));
  const float smooth = std::clamp(m.GetFloat(kGlossiness, 0.3f), 0.f, 1.f);
  glUniform1f(at[uSmooth], smooth);
  // An exponent from 2 to 2048: smoothness 0 gives 2, the default 0.3 gives 16, and 1 gives 2048.
  glUniform1f(at[uShininess], std::exp2(1 + 10 * smooth));
  // An emission colour counts only while its keyword is on; otherwise the material emits black.
  engine::Color e = m.IsKeywordEnabled(kEmission) ? m.GetColor(kEmissionColor, engine::Color::Black) : engine::Color::Black;
  SetLinear(at[uEmission], e.r, e.g, e.b);
  glUniform1f(at[uSoftEdge], std::clamp(m.GetFloat(kSoftEdge, 0), 0.f, 1.f));
  float windows = m.GetFloat(kWindows, 0);
  glUniform4f(at[uWindows], windows, std::clamp(m.GetFloat(kWindowsLit, 0.5f), 0.f, 1.f), 0, 0);
  if (windows > 0) {
    engine::Color w = m.GetColor(kWindowColor, {1, 0.8f, 0.45f, 1});
    SetLinear(at[uWindowColor], w.r, w.g, w.b);
  }
}

void GlRenderer::PrepareLights(const FrameView& view, int width, int height) {
  for (int i = 0; i < view.pointCount; ++i) {
    const PointLight& p = view.points[i];
    float* pos = lights_.pos[i];
    float* color = lights_.color[i];
    float* dir = lights_.dir[i];
    // The fourth floats carry scalars: the range beside the position, and the cone's cosine beside
    // the colour. Entries past pointCount keep older values, so a light index must stay below
    // pointCount.
    pos[0] = p.position.x, pos[1] = p.position.y, pos[2] = p.position.z, pos[3] = p.range;
    // Twice the linear colour: a lamp's light is bright where it falls, the falloff does the rest.
    engine::Vec3 c = Linear(p.color) * 2.f;
    color[0] = c.x, color[1] = c.y, color[2] = c.z, color[3] = p.spotCos;
    dir[0] = p.direction.x, dir[1] = p.direction.y, dir[2] = p.direction.z, dir[3] = 0;
  }
  glBindBuffer(GL_UNIFORM_BUFFER, lightUbo_);
  glBufferData(GL_UNIFORM_BUFFER, sizeof(LightBlock), &lights_, GL_STREAM_DRAW);
  glBindBuffer(GL_UNIFORM_BUFFER, 0);
  glBindBufferBase(GL_UNIFORM_BUFFER, kLightBlockBinding, lightUbo_);
  cells_.Build(view, width, height);
  glActiveTexture(GL_TEXTURE0 + kCellUnit);
  glBindTexture(GL_TEXTURE_2D, cellTexture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, LightCells::kTilesX * LightCells::kTilesY, LightCells::kSlices, GL_RG_INTEGER, GL_UNSIGNED_INT,
                  cells_.data());
  glActiveTexture(GL_TEXTURE0);
}

void GlRenderer::DrawInstances(const Batch& b) {
  // The batch is selected by moving the attribute pointers: an instance is 48 bytes, so first = 10
  // starts at byte 480. The pointers refer to the buffer bound to GL_ARRAY_BUFFER at the call, and
  // vao_ has to be bound.
  const std::size_t base = b.first * sizeof(InstanceData);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData), reinterpret_cast<void*>(base + offsetof(InstanceData, rotation)));
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData), reinterpret_cast<void*>(base + offsetof(InstanceData, position)));
  glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData), reinterpret_cast<void*>(base + offsetof(InstanceData, scale)));
  const Range& r = ranges_[static_cast<int>(b.mesh)];
  // No base vertex is needed, because UploadMeshes has already added it to the indices.
  glDrawElementsInstanced(GL_TRIANGLES, r.count, GL_UNSIGNED_INT, reinterpret_cast<void*>(r.offset), static_cast<GLsizei>(b.count));
  ++drawCalls_;
}

// Returns true when shadowMap_ holds the sun's shadows for this frame, and only then is
// shadowMatrix sure to be set. The instances must already be uploaded.
bool GlRenderer::DrawShadowMap(const DrawList& list, const FrameView& view, Mat4& shadowMatrix) {
  const int size = ShadowMapSizeForQuality(view.qualityLevel);
  // A night value above 0.5 means a sun level below 0.5, too weak for shadows. An empty list has
  // nothing to cast.
  if (size <= 0 || !view.hasSun || view.night > 0.5f || list.batches().empty()) return false;
  // Runs the first time shadows are needed and again when the quality level asks for another size.
  // The new map is empty, so it is marked as not fresh.
  if (size != shadowSize_) {
    shadowFresh_ = false;
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowMap_) glDeleteTextures(1, &shadowMap_);
    shadowSize_ = size;
    glGenTextures(1, &shadowMap_);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    // 16 bits resolve 8 mm over the map's 500 m of depth, far finer than the shadow's bias, at half the memory.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    // Together with the compare mode set below, a lookup returns the result of a depth test, and
    // linear filtering blends the neighbouring results into a softer edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    // The caller may be drawing into a framebuffer of its own, so its binding is read back and
    // restored, not assumed to be 0.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
    // The framebuffer has depth only; with a colour buffer still selected, some drivers would call
    // it incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!ok) {
      engine::Log::Warning("no {0}x{0} shadow map here; the sun casts no shadows", size);
      glDeleteFramebuffers(1, &shadowFbo_);
      glDeleteTextures(1, &shadowMap_);
      shadowFbo_ = shadowMap_ = 0;
      shadowSize_ = -1;
    }
  }
  if (!shadowFbo_) return false;
  // A box 140 m wide over 2048 texels gives about 7 cm per texel, and 100 m over 1024 about 10 cm.
  shadowMatrix = SunShadowMatrix(view, size >= 2048 ? 70.f : 50.f);
  // Nothing that casts has moved, nor the sun's box: last frame's map still holds.
  casters_.assign(shadowMatrix.m, shadowMatrix.m + 16);
  // The key is the 16 matrix floats, then for each casting batch its mesh and 12 floats per
  // instance. This relies on InstanceData holding nothing but floats.
  for (const Batch& b : list.batches()) {
    if (!CastsShadow(b)) continue;
    casters_.push_back(static_cast<float>(b.mesh));
    const float* first = list.instances()[b.first].rotation;
    casters_.insert(casters_.end(), first, first + b.count * (sizeof(InstanceData) / sizeof(float)));
  }
  // The matrix follows the camera's position and heading, so the map is reused only while the
  // camera, the sun and the casters stand still. This exit comes before any GL state is touched.
  if (casters_ == lastCasters_ && shadowFresh_) return true;
  // Swapping keeps both vectors' storage; casters_ is overwritten on the next call.
  casters_.swap(lastCasters_);
  shadowFresh_ = true;

  GLint previous = 0, viewport[4] = {};
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glGetIntegerv(GL_VIEWPORT, viewport);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, size, size);
  glClear(GL_DEPTH_BUFFER_BIT);
  glUseProgram(depthProgram_);
  glUniformMatrix4fv(depthViewProj_, 1, GL_FALSE, shadowMatrix.m);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);  // both faces: thin boxes and open shapes still cast
  // Pushes the stored depth a little away from the sun, so that a lit surface does not shadow
  // itself through rounding.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.f);
  glBindVertexArray(vao_);
  for (const Batch& b : list.batches())
    if (CastsShadow(b)) DrawInstances(b);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  return true;
}

void GlRenderer::DrawSky(const FrameView& view) {
  // The day and night programs serve the exact ends of the range; anything between 0 and 1 takes
  // the dusk one.
  const Overlay kind = view.night <= 0 ? kSkyDay : view.night >= 1 ? kSkyNight : kSkyDusk;
  if (!Ready(kind)) return;
  const OverlayLocations& at = overlays_[kind].at;
  glUseProgram(overlays_[kind].id);
  SetVec3(at.right, view.cameraRight);
  SetVec3(at.up, view.cameraUp);
  SetVec3(at.forward, view.cameraForward);
  SetVec3(at.zenith, view.skyZenith);
  SetVec3(at.horizon, view.skyHorizon);
  SetVec3(at.sunDir, view.sunDirection);
  SetVec3(at.sunColor, view.hasSun ? view.sunColor : engine::Vec3{});
  glUniform1f(at.night, view.night);
  // Drawn after the opaque batches at the far plane, so only what they left uncovered is shaded.
  glEnable(GL_DEPTH_TEST);
  // The cleared depth is 1, the same as the far plane's, so GL_LESS would reject the sky
  // everywhere.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(skyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++drawCalls_;
  glDepthFunc(GL_LESS);
}

void GlRenderer::DrawSprites(const FrameView& view, const std::vector<Sprite>& sprites, bool soft) {
  if (sprites.empty() || !Ready(kSprites)) return;
  const OverlayLocations& at = overlays_[kSprites].at;
  Stream(spriteVbo_, spriteCapacity_, sprites);
  glUseProgram(overlays_[kSprites].id);
  glUniformMatrix4fv(at.viewProj, 1, GL_FALSE, view.viewProjection.m);
  // The view's right and up are scaled to the frustum's edges; sprites need unit axes, or their
  // size would change with the field of view.
  SetVec3(at.right, view.cameraRight.Normalized());
  SetVec3(at.up, view.cameraUp.Normalized());
  glUniform1f(at.soft, soft ? 1.f : 0.f);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // premultiplied: alpha 0 adds light, alpha 1 covers
  glBindVertexArray(spriteVao_);
  glDrawArraysInstanced(GL_TRIANGLES, 0, kSpriteVertices, static_cast<GLsizei>(sprites.size()));
  ++drawCalls_;
}

// Each three vertices form a triangle, already in world space, so the marks need no instances or
// indices.
void GlRenderer::DrawMarks(const FrameView& view, const std::vector<MarkVertex>& marks) {
  if (marks.empty() || !Ready(kMarks)) return;
  Stream(markVbo_, markCapacity_, marks);
  UseWorldOverlay(overlays_[kMarks].id, overlays_[kMarks].at, view);
  glUniform3f(overlays_[kMarks].at.tint, 0.015f, 0.015f, 0.017f);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Pulled towards the camera, so the road under a mark never shows through it.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.f, -4.f);
  glBindVertexArray(markVao_);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(marks.size()));
  ++drawCalls_;
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_BLEND);
  glDepthFunc(GL_LESS);
}

void GlRenderer::DrawBeams(const FrameView& view) {
  // Collected anew each frame into a member, which keeps its storage.
  CollectBeams(view, beams_);
  if (beams_.empty() || !Ready(kBeams)) return;
  Stream(beamVbo_, beamCapacity_, beams_);
  UseWorldOverlay(overlays_[kBeams].id, overlays_[kBeams].at, view);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_FALSE);
  // Both faces: seen from inside (the driver's view) a cone shows only its back.
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Purely additive, so the beams come out the same in whatever order they are drawn.
  glBlendFunc(GL_ONE, GL_ONE);
  glBindVertexArray(beamVao_);
  glDrawArraysInstanced(GL_TRIANGLES, 0, beamVertices_, static_cast<GLsizei>(beams_.size()));
  ++drawCalls_;
}

void GlRenderer::Draw(const DrawList& list, const FrameView& view, const std::vector<MarkVertex>& marks,
                      const std::vector<Sprite>& particles, int x, int y, int width, int height) {
  drawCalls_ = 0;
  glViewport(x, y, width, height);
  // glClear ignores the viewport, so the scissor is what keeps it from wiping the picture outside
  // this rectangle.
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, width, height);
  engine::Color cc = view.clearColor;
  glClearColor(cc.r, cc.g, cc.b, 1);
  // glClear obeys the depth mask; with it off, the old depths would remain.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  if (!depthProgram_ || !view.hasCamera) return;
  // Makes each lit program's stored frame number stale, so UseLit sends the shared uniforms again.
  ++frame_;

  // Uploaded ahead of the shadow pass, which already draws from these instances.
  if (!list.batches().empty()) Stream(instanceVbo_, instanceCapacity_, list.instances());

  Mat4 shadowMatrix;
  const bool shadows = DrawShadowMap(list, view, shadowMatrix);
  // Holds pointers to the view and to the local shadowMatrix, so it is cleared before Draw
  // returns. The size is at least 1 because UseLit divides by it.
  state_ = {&view, &shadowMatrix, shadows, static_cast<float>(x), static_cast<float>(y), static_cast<float>(std::max(width, 1)),
            static_cast<float>(std::max(height, 1))};
  glActiveTexture(GL_TEXTURE0 + kShadowUnit);
  glBindTexture(GL_TEXTURE_2D, shadows ? shadowMap_ : 0);
  glActiveTexture(GL_TEXTURE0);
  PrepareLights(view, width, height);

  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // The view keeps +z forward without a mirror, so outward faces come out clockwise on screen.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  glBindVertexArray(vao_);
  // The opaque meshes' depth first, so each pixel below is shaded once, by the surface that shows.
  glUseProgram(depthProgram_);
  glUniformMatrix4fv(depthViewProj_, 1, GL_FALSE, view.viewProjection.m);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glDepthFunc(GL_LESS);
  // Transparent batches stay out of the depth pass, or they would hide what should show through
  // them.
  for (const Batch& b : list.batches())
    if (!b.transparent) DrawInstances(b);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // The visible surface has already written its own depth, so equal depths must pass, and there is
  // nothing left to write.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);

  bool blending = false;
  bool skyDrawn = false;
  for (const Batch& b : list.batches()) {
    // Opaque batches come first in the list, so the first transparent one marks the moment when
    // sky and marks go in, ahead of the blending over them.
    if (b.transparent && !skyDrawn) {
      DrawSky(view);
      DrawMarks(view, marks);
      skyDrawn = true;
      glBindVertexArray(vao_);
      glEnable(GL_CULL_FACE);
      glDepthFunc(GL_LESS);
    }
    if (b.transparent && !blending) {
      blending = true;
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    const LitProgram* p = UseLit(FeaturesOf(b));
    // A variant that failed to build leaves out this batch alone; the others still draw.
    if (!p) continue;
    SetMaterial(*p, *b.material);
    std::uint32_t reach[2] = {0, 0};
    // A bit mask of 64 lights in two words: light 37 sets bit 5 of word 1, as 37 >> 5 = 1 and 37 &
    // 31 = 5.
    for (int k = 0; k < b.lightCount; ++k) reach[b.lights[k] >> 5] |= 1u << (b.lights[k] & 31);
    glUniform2ui(p->at[uBatchLights], reach[0], reach[1]);
    DrawInstances(b);
  }

  // With no transparent batch in the list, the loop never reached the sky and the marks.
  if (!skyDrawn) {
    DrawSky(view);
    DrawMarks(view, marks);
  }
  // Built from the frame's culled lights, one glow each, and drawn last, so that smoke does not
  // cover them.
  glows_.clear();
  for (int i = 0; i < view.pointCount; ++i) glows_.push_back(GlowOf(view.points[i], view.cameraPosition));
  DrawBeams(view);
  DrawSprites(view, particles, true);
  DrawSprites(view, glows_, false);

  // Drops the pointers to this frame's data and puts back plain GL state, so that code drawing
  // next does not inherit the depth test, culling, blending or bound textures.
  state_ = {};
  glBindVertexArray(0);
  for (GLint unit : {kShadowUnit, kCellUnit}) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  glActiveTexture(GL_TEXTURE0);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glUseProgram(0);
}

// Needs the GL context still current. Names are zeroed after deletion, so a second call does
// nothing, Draw only clears, and Init can start afresh.
void GlRenderer::Release() {
  for (GLuint* b : {&instanceVbo_, &meshIbo_, &meshVbo_, &spriteQuad_, &spriteVbo_, &markVbo_, &beamMesh_, &beamVbo_, &lightUbo_})
    if (*b) glDeleteBuffers(1, b);
  for (GLuint* a : {&vao_, &skyVao_, &spriteVao_, &markVao_, &beamVao_})
    if (*a) glDeleteVertexArrays(1, a);
  for (LitProgram& p : lit_) {
    if (p.id) glDeleteProgram(p.id);
    p = {};
  }
  // Forgets failed builds too, so each program gets a new attempt after the next Init.
  for (bool& f : litFailed_) f = false;
  for (OverlayProgram& p : overlays_) {
    if (p.id) glDeleteProgram(p.id);
    p = {};
  }
  if (depthProgram_) glDeleteProgram(depthProgram_);
  depthProgram_ = 0;
  for (GLuint* t : {&shadowMap_, &cellTexture_})
    if (*t) glDeleteTextures(1, t);
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  shadowFbo_ = shadowMap_ = cellTexture_ = 0;
  // No usable map has size 0, so the next shadow pass creates its texture again.
  shadowSize_ = 0;
  shadowFresh_ = false;
  instanceVbo_ = meshIbo_ = meshVbo_ = spriteQuad_ = spriteVbo_ = markVbo_ = beamMesh_ = beamVbo_ = lightUbo_ = vao_ = skyVao_ = spriteVao_ =
      markVao_ = beamVao_ = 0;
  instanceCapacity_ = spriteCapacity_ = markCapacity_ = beamCapacity_ = 0;
  beamVertices_ = 0;
}

}  // namespace desktop
