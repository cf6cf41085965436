#include "app/desktop/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <string>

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

// The view's uniforms every world-space overlay pass reads: camera, position and the fog's reach.
void UseWorldOverlay(GLuint program, const FrameView& view) {
  glUseProgram(program);
  glUniformMatrix4fv(glGetUniformLocation(program, "uViewProj"), 1, GL_FALSE, view.viewProjection.m);
  SetVec3(glGetUniformLocation(program, "uCamPos"), view.cameraPosition);
  glUniform1f(glGetUniformLocation(program, "uFogFar"), view.farClip > 1 ? view.farClip : 1.f);
}

// Authored (display) colour to the linear light the shader adds up.
float Linear(float c) { return c > 0 ? std::pow(c, 2.2f) : 0.f; }
engine::Vec3 Linear(engine::Vec3 c) { return {Linear(c.x), Linear(c.y), Linear(c.z)}; }
void SetLinear(GLint at, float r, float g, float b) { glUniform3f(at, Linear(r), Linear(g), Linear(b)); }

// The glow a lamp makes where it sits: brighter for a cone turned towards the camera.
Sprite GlowOf(const PointLight& p, engine::Vec3 camera) {
  engine::Vec3 toCamera = camera - p.position;
  float dist = toCamera.Magnitude();
  engine::Vec3 dir = dist > 1e-4f ? toCamera / dist : engine::Vec3{0, 0, 1};
  float facing = 1;
  if (p.spotCos > -1.5f) {
    float t = std::clamp((engine::Dot(p.direction, dir) + 0.2f) / 1.0f, 0.f, 1.f);
    facing = 0.15f + 0.85f * t * t * (3 - 2 * t);
  }
  float power = std::max({p.color.x, p.color.y, p.color.z});
  float half = std::clamp(0.12f + 0.1f * power * std::sqrt(p.range / 10.f), 0.1f, 1.2f);
  float gain = std::min(power, 1.5f) / std::max(power, 1e-4f) * facing * 0.9f;
  // Set a little towards the camera, so the lamp's own lens does not hide it.
  engine::Vec3 at = p.position + dir * std::min(0.25f, dist * 0.5f);
  return {{at.x, at.y, at.z, half}, {p.color.x * gain, p.color.y * gain, p.color.z * gain, 0}};
}

// Fills `vbo` (and leaves it bound) with `items`, growing its store by half again when they no longer fit. A fresh store
// each frame, so the driver need not wait for last frame's draws to finish with the old one.
template <typename T>
void Stream(GLuint vbo, std::size_t& capacity, const std::vector<T>& items) {
  const std::size_t bytes = items.size() * sizeof(T);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  if (bytes > capacity) capacity = bytes * 3 / 2;
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), items.data());
}

}  // namespace

bool GlRenderer::Init(int qualityLevel) {
  program_ = BuildProgram("3D", shaders::kSceneVertex, shaders::kSceneFragment);
  skyProgram_ = BuildProgram("sky", shaders::kSkyVertex, shaders::kSkyFragment);
  spriteProgram_ = BuildProgram("sprite", shaders::kSpriteVertex, shaders::kSpriteFragment);
  shadowProgram_ = BuildProgram("shadow", shaders::kShadowVertex, shaders::kShadowFragment);
  markProgram_ = BuildProgram("marks", shaders::kMarkVertex, shaders::kMarkFragment);
  beamProgram_ = BuildProgram("beams", shaders::kBeamVertex, shaders::kBeamFragment);
  if (!program_ || !skyProgram_ || !spriteProgram_ || !shadowProgram_ || !markProgram_ || !beamProgram_) {
    Release();
    return false;
  }
  auto loc = [&](const char* name) { return glGetUniformLocation(program_, name); };
  uViewProj_ = loc("uViewProj");
  uColor_ = loc("uColor");
  uMetallic_ = loc("uMetallic");
  uSmooth_ = loc("uSmooth");
  uEmission_ = loc("uEmission");
  uWindows_ = loc("uWindows");
  uSoftEdge_ = loc("uSoftEdge");
  uGlowOnly_ = loc("uGlowOnly");
  uWindowColor_ = loc("uWindowColor");
  uCamPos_ = loc("uCamPos");
  uSunDir_ = loc("uSunDir");
  uSunColor_ = loc("uSunColor");
  uSky_ = loc("uSky");
  uGround_ = loc("uGround");
  uFogColor_ = loc("uFogColor");
  uFogFar_ = loc("uFogFar");
  uReflection_ = loc("uReflection");
  uNight_ = loc("uNight");
  uLightPos_ = loc("uLightPos");
  uLightColor_ = loc("uLightColor");
  uLightDir_ = loc("uLightDir");
  uLightCount_ = loc("uLightCount");
  uShadowMatrix_ = loc("uShadowMatrix");
  uShadowMap_ = loc("uShadowMap");
  uShadowOn_ = loc("uShadowOn");
  uShadowTexel_ = loc("uShadowTexel");

  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &meshVbo_);
  glGenBuffers(1, &meshIbo_);
  glGenBuffers(1, &instanceVbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, meshVbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshIbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, px)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, nx)));
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  for (GLuint a = 2; a <= 4; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glGenVertexArrays(1, &skyVao_);

  // Sprites: one quad of corners -1..1, and an instance buffer of centres, sizes and colours.
  const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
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
  for (GLuint a = 2; a <= 5; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
    glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(BeamInstance), reinterpret_cast<void*>(fields[a - 2]));
  }
  glBindVertexArray(0);
  UploadMeshes(SegmentsForQuality(qualityLevel));
  return true;
}

void GlRenderer::UploadMeshes(int segments) {
  segments_ = segments;
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
  for (int i = 0; i < kMeshCount; ++i) {
    MeshData m = BuildMesh(static_cast<MeshId>(i), segments);
    auto base = static_cast<std::uint32_t>(vertices.size());
    ranges_[i] = {static_cast<GLsizei>(m.indices.size()), indices.size() * sizeof(std::uint32_t)};
    vertices.insert(vertices.end(), m.vertices.begin(), m.vertices.end());
    for (auto ix : m.indices) indices.push_back(base + ix);
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, meshVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
}

void GlRenderer::SetQuality(int qualityLevel) {
  int s = SegmentsForQuality(qualityLevel);
  if (program_ && s != segments_) UploadMeshes(s);
}

void GlRenderer::SetMaterial(const engine::Material& m) {
  engine::Color c = m.GetColor(kColor, engine::Color::White);
  glUniform4f(uColor_, Linear(c.r), Linear(c.g), Linear(c.b), c.a);
  glUniform1f(uMetallic_, std::clamp(m.GetFloat(kMetallic, 0), 0.f, 1.f));
  glUniform1f(uSmooth_, std::clamp(m.GetFloat(kGlossiness, 0.3f), 0.f, 1.f));
  engine::Color e = m.IsKeywordEnabled(kEmission) ? m.GetColor(kEmissionColor, engine::Color::Black) : engine::Color::Black;
  SetLinear(uEmission_, e.r, e.g, e.b);
  glUniform1f(uSoftEdge_, std::clamp(m.GetFloat(kSoftEdge, 0), 0.f, 1.f));
  glUniform1f(uGlowOnly_, m.GetFloat(kGlowOnly, 0) > 0 ? 1.f : 0.f);
  float windows = m.GetFloat(kWindows, 0);
  glUniform4f(uWindows_, windows, std::clamp(m.GetFloat(kWindowsLit, 0.5f), 0.f, 1.f), 0, 0);
  if (windows > 0) {
    engine::Color w = m.GetColor(kWindowColor, {1, 0.8f, 0.45f, 1});
    SetLinear(uWindowColor_, w.r, w.g, w.b);
  }
}

void GlRenderer::PrepareLights(const FrameView& view) {
  for (int i = 0; i < view.pointCount; ++i) {
    const PointLight& p = view.points[i];
    LightData& d = lights_[i];
    d.pos[0] = p.position.x, d.pos[1] = p.position.y, d.pos[2] = p.position.z, d.pos[3] = p.range;
    // Twice the linear colour: a lamp's light is bright where it falls, the falloff does the rest.
    engine::Vec3 c = Linear(p.color) * 2.f;
    d.color[0] = c.x, d.color[1] = c.y, d.color[2] = c.z, d.color[3] = p.spotCos;
    d.dir[0] = p.direction.x, d.dir[1] = p.direction.y, d.dir[2] = p.direction.z;
  }
}

void GlRenderer::DrawInstances(const Batch& b) {
  const std::size_t base = b.first * sizeof(InstanceData);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData), reinterpret_cast<void*>(base + offsetof(InstanceData, rotation)));
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData), reinterpret_cast<void*>(base + offsetof(InstanceData, position)));
  glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData), reinterpret_cast<void*>(base + offsetof(InstanceData, scale)));
  const Range& r = ranges_[static_cast<int>(b.mesh)];
  glDrawElementsInstanced(GL_TRIANGLES, r.count, GL_UNSIGNED_INT, reinterpret_cast<void*>(r.offset), static_cast<GLsizei>(b.count));
  ++drawCalls_;
}

void GlRenderer::SetBatchLights(const Batch& b) {
  // The batch's lights packed in its own order, so the shader reads them without an index of indices.
  float pos[kMaxBatchLights * 4], col[kMaxBatchLights * 4], dir[kMaxBatchLights * 3];
  for (int k = 0; k < b.lightCount; ++k) {
    const LightData& d = lights_[b.lights[k]];
    std::copy(d.pos, d.pos + 4, pos + k * 4);
    std::copy(d.color, d.color + 4, col + k * 4);
    std::copy(d.dir, d.dir + 3, dir + k * 3);
  }
  glUniform1i(uLightCount_, b.lightCount);
  if (b.lightCount == 0) return;
  glUniform4fv(uLightPos_, b.lightCount, pos);
  glUniform4fv(uLightColor_, b.lightCount, col);
  glUniform3fv(uLightDir_, b.lightCount, dir);
}

bool GlRenderer::DrawShadowMap(const DrawList& list, const FrameView& view, Mat4& shadowMatrix) {
  const int size = ShadowMapSizeForQuality(view.qualityLevel);
  if (size <= 0 || !view.hasSun || view.night > 0.5f || list.batches().empty()) return false;
  if (size != shadowSize_) {
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowMap_) glDeleteTextures(1, &shadowMap_);
    shadowSize_ = size;
    glGenTextures(1, &shadowMap_);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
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
  shadowMatrix = SunShadowMatrix(view, size >= 2048 ? 70.f : 50.f);

  GLint previous = 0, viewport[4] = {};
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glGetIntegerv(GL_VIEWPORT, viewport);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, size, size);
  glClear(GL_DEPTH_BUFFER_BIT);
  glUseProgram(shadowProgram_);
  glUniformMatrix4fv(glGetUniformLocation(shadowProgram_, "uViewProj"), 1, GL_FALSE, shadowMatrix.m);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);  // both faces: thin boxes and open shapes still cast
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.f);
  glBindVertexArray(vao_);
  for (const Batch& b : list.batches()) {
    // Ground planes only receive; glass and smoke let the sun through.
    if (b.transparent || b.mesh == MeshId::Plane) continue;
    DrawInstances(b);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  return true;
}

void GlRenderer::DrawSky(const FrameView& view) {
  glUseProgram(skyProgram_);
  auto loc = [&](const char* name) { return glGetUniformLocation(skyProgram_, name); };
  SetVec3(loc("uRight"), view.cameraRight);
  SetVec3(loc("uUp"), view.cameraUp);
  SetVec3(loc("uForward"), view.cameraForward);
  SetVec3(loc("uZenith"), view.skyZenith);
  SetVec3(loc("uHorizon"), view.skyHorizon);
  SetVec3(loc("uSunDir"), view.sunDirection);
  SetVec3(loc("uSunColor"), view.hasSun ? view.sunColor : engine::Vec3{});
  glUniform1f(loc("uNight"), view.night);
  // Drawn after the opaque batches at the far plane, so only what they left uncovered is shaded.
  glEnable(GL_DEPTH_TEST);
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
  if (sprites.empty()) return;
  Stream(spriteVbo_, spriteCapacity_, sprites);
  glUseProgram(spriteProgram_);
  glUniformMatrix4fv(glGetUniformLocation(spriteProgram_, "uViewProj"), 1, GL_FALSE, view.viewProjection.m);
  SetVec3(glGetUniformLocation(spriteProgram_, "uRight"), view.cameraRight.Normalized());
  SetVec3(glGetUniformLocation(spriteProgram_, "uUp"), view.cameraUp.Normalized());
  glUniform1f(glGetUniformLocation(spriteProgram_, "uSoft"), soft ? 1.f : 0.f);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // premultiplied: alpha 0 adds light, alpha 1 covers
  glBindVertexArray(spriteVao_);
  glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(sprites.size()));
  ++drawCalls_;
}

void GlRenderer::DrawMarks(const FrameView& view, const std::vector<MarkVertex>& marks) {
  if (marks.empty()) return;
  Stream(markVbo_, markCapacity_, marks);
  UseWorldOverlay(markProgram_, view);
  glUniform3f(glGetUniformLocation(markProgram_, "uTint"), 0.015f, 0.015f, 0.017f);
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
  CollectBeams(view, beams_);
  if (beams_.empty()) return;
  Stream(beamVbo_, beamCapacity_, beams_);
  UseWorldOverlay(beamProgram_, view);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_FALSE);
  // Both faces: seen from inside (the driver's view) a cone shows only its back.
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);
  glBindVertexArray(beamVao_);
  glDrawArraysInstanced(GL_TRIANGLES, 0, beamVertices_, static_cast<GLsizei>(beams_.size()));
  ++drawCalls_;
}

void GlRenderer::Draw(const DrawList& list, const FrameView& view, const std::vector<MarkVertex>& marks,
                      const std::vector<Sprite>& particles, int x, int y, int width, int height) {
  drawCalls_ = 0;
  glViewport(x, y, width, height);
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, width, height);
  engine::Color cc = view.clearColor;
  glClearColor(cc.r, cc.g, cc.b, 1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  if (!program_ || !view.hasCamera) return;

  if (!list.batches().empty()) Stream(instanceVbo_, instanceCapacity_, list.instances());

  Mat4 shadowMatrix;
  const bool shadows = DrawShadowMap(list, view, shadowMatrix);

  glUseProgram(program_);
  glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, view.viewProjection.m);
  glUniformMatrix4fv(uShadowMatrix_, 1, GL_FALSE, shadowMatrix.m);
  glUniform1f(uShadowOn_, shadows ? 1.f : 0.f);
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, shadows ? shadowMap_ : 0);
  glActiveTexture(GL_TEXTURE0);
  glUniform1i(uShadowMap_, 2);
  if (shadows) glUniform2f(uShadowTexel_, 1.f / static_cast<float>(shadowSize_), 1.f / static_cast<float>(shadowSize_));
  SetVec3(uCamPos_, view.cameraPosition);
  SetVec3(uSunDir_, view.sunDirection);
  SetVec3(uSunColor_, view.hasSun ? view.sunColor : engine::Vec3{});
  SetVec3(uSky_, Linear(view.skyAmbient));
  SetVec3(uGround_, Linear(view.groundAmbient));
  SetVec3(uFogColor_, view.skyHorizon);
  glUniform1f(uFogFar_, view.farClip > 1 ? view.farClip : 1.f);
  glUniform1f(uReflection_, view.reflection);
  glUniform1f(uNight_, view.night);
  PrepareLights(view);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // The view keeps +z forward without a mirror, so outward faces come out clockwise on screen.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  glBindVertexArray(vao_);
  bool blending = false;
  bool skyDrawn = false;
  for (const Batch& b : list.batches()) {
    if (b.transparent && !skyDrawn) {
      DrawSky(view);
      DrawMarks(view, marks);
      skyDrawn = true;
      glUseProgram(program_);
      glBindVertexArray(vao_);
      glEnable(GL_CULL_FACE);
    }
    if (b.transparent && !blending) {
      blending = true;
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
    }
    SetMaterial(*b.material);
    SetBatchLights(b);
    DrawInstances(b);
  }

  if (!skyDrawn) {
    DrawSky(view);
    DrawMarks(view, marks);
  }
  glows_.clear();
  for (int i = 0; i < view.pointCount; ++i) glows_.push_back(GlowOf(view.points[i], view.cameraPosition));
  DrawBeams(view);
  DrawSprites(view, particles, true);
  DrawSprites(view, glows_, false);

  glBindVertexArray(0);
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glUseProgram(0);
}

void GlRenderer::Release() {
  for (GLuint* b : {&instanceVbo_, &meshIbo_, &meshVbo_, &spriteQuad_, &spriteVbo_, &markVbo_, &beamMesh_, &beamVbo_})
    if (*b) glDeleteBuffers(1, b);
  for (GLuint* a : {&vao_, &skyVao_, &spriteVao_, &markVao_, &beamVao_})
    if (*a) glDeleteVertexArrays(1, a);
  for (GLuint* p : {&program_, &skyProgram_, &spriteProgram_, &shadowProgram_, &markProgram_, &beamProgram_})
    if (*p) glDeleteProgram(*p);
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  if (shadowMap_) glDeleteTextures(1, &shadowMap_);
  shadowFbo_ = shadowMap_ = 0;
  shadowSize_ = 0;
  instanceVbo_ = meshIbo_ = meshVbo_ = spriteQuad_ = spriteVbo_ = markVbo_ = beamMesh_ = beamVbo_ = vao_ = skyVao_ = spriteVao_ = markVao_ =
      beamVao_ = 0;
  program_ = skyProgram_ = spriteProgram_ = shadowProgram_ = markProgram_ = beamProgram_ = 0;
  instanceCapacity_ = spriteCapacity_ = markCapacity_ = beamCapacity_ = 0;
  beamVertices_ = 0;
}

}  // namespace desktop
