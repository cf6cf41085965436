#include "app/desktop/gl_renderer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/log.h"

namespace desktop {
namespace {

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iRot;
layout(location = 3) in vec4 iPos;
layout(location = 4) in vec4 iScale;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
vec3 Rotate(vec4 q, vec3 v) {
  vec3 t = 2.0 * cross(q.xyz, v);
  return v + q.w * t + cross(q.xyz, t);
}
void main() {
  vec3 w = iPos.xyz + Rotate(iRot, aPos * iScale.xyz);
  // A flattened axis (a plane's zero height) must not turn its normal into a division by zero.
  vNormal = Rotate(iRot, aNormal / max(abs(iScale.xyz), vec3(1e-4)));
  vWorld = w;
  gl_Position = uViewProj * vec4(w, 1.0);
}
)";

const char* kFragmentShader = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
uniform vec4 uColor;
uniform float uMetallic;
uniform float uSmooth;
uniform vec3 uEmission;
uniform vec3 uCamPos;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uFogColor;
uniform float uFogFar;
uniform float uReflection;
uniform int uPointCount;
uniform vec4 uPointPos[8];
uniform vec4 uPointColor[8];
uniform vec3 uPointDir[8];
out vec4 oColor;

vec3 Shade(vec3 n, vec3 v, vec3 l, vec3 radiance, vec3 diffuse, vec3 specular, float shininess) {
  float ndl = max(dot(n, l), 0.0);
  vec3 h = normalize(l + v);
  float s = pow(max(dot(n, h), 0.0), shininess) * (shininess + 8.0) / 25.0;
  return radiance * ndl * (diffuse + specular * s * uSmooth);
}

vec3 Linear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }

void main() {
  vec3 n = normalize(vNormal);
  vec3 v = normalize(uCamPos - vWorld);
  // Colours are authored as seen on screen: light them in linear space, show them in display space.
  vec3 albedo = Linear(uColor.rgb);
  vec3 sky = Linear(uSky), ground = Linear(uGround);
  vec3 diffuse = albedo * (1.0 - uMetallic * 0.6);
  vec3 specular = mix(vec3(0.04), albedo, uMetallic);
  float shininess = exp2(1.0 + 10.0 * uSmooth);

  vec3 color = mix(ground, sky, n.y * 0.5 + 0.5) * diffuse;
  color += Shade(n, v, -uSunDir, uSunColor, diffuse, specular, shininess);
  for (int i = 0; i < uPointCount; ++i) {
    vec3 d = uPointPos[i].xyz - vWorld;
    float dist = length(d);
    vec3 l = d / max(dist, 1e-4);
    float fall = clamp(1.0 - dist / uPointPos[i].w, 0.0, 1.0);
    fall *= fall;
    float cone = uPointColor[i].w;
    if (cone > -1.5) fall *= smoothstep(cone, mix(cone, 1.0, 0.25), dot(-l, uPointDir[i]));
    color += Shade(n, v, l, uPointColor[i].rgb * fall, diffuse, specular, shininess);
  }
  // Smooth surfaces mirror a sky-over-ground gradient, more at grazing angles.
  vec3 r = reflect(-v, n);
  vec3 env = mix(ground, sky * 1.25, smoothstep(-0.1, 0.3, r.y));
  float fresnel = pow(1.0 - max(dot(n, v), 0.0), 5.0);
  color += env * (specular + (1.0 - specular) * fresnel) * uSmooth * uSmooth * uReflection;
  color += Linear(uEmission);

  color = pow(color / (1.0 + color * 0.12), vec3(1.0 / 2.2));
  float fog = clamp(length(vWorld - uCamPos) / uFogFar, 0.0, 1.0);
  color = mix(color, uFogColor, fog * fog);
  oColor = vec4(color, uColor.a);
}
)";

const std::string kColor = "_Color", kMetallic = "_Metallic", kGlossiness = "_Glossiness",
                  kEmissionColor = "_EmissionColor", kEmission = "_EMISSION";

GLuint Compile(GLenum type, const char* source) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof log - 1, nullptr, log);
    engine::Log::Error("3D shader does not compile: {}", log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

bool GlRenderer::Init(int qualityLevel) {
  GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader);
  GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(program_, sizeof log - 1, nullptr, log);
    engine::Log::Error("3D shader does not link: {}", log);
    glDeleteProgram(program_);
    program_ = 0;
    return false;
  }
  auto loc = [&](const char* name) { return glGetUniformLocation(program_, name); };
  uViewProj_ = loc("uViewProj");
  uColor_ = loc("uColor");
  uMetallic_ = loc("uMetallic");
  uSmooth_ = loc("uSmooth");
  uEmission_ = loc("uEmission");
  uCamPos_ = loc("uCamPos");
  uSunDir_ = loc("uSunDir");
  uSunColor_ = loc("uSunColor");
  uSky_ = loc("uSky");
  uGround_ = loc("uGround");
  uFogColor_ = loc("uFogColor");
  uFogFar_ = loc("uFogFar");
  uReflection_ = loc("uReflection");
  uPointCount_ = loc("uPointCount");
  uPointPos_ = loc("uPointPos");
  uPointColor_ = loc("uPointColor");
  uPointDir_ = loc("uPointDir");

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
  glUniform4f(uColor_, c.r, c.g, c.b, c.a);
  glUniform1f(uMetallic_, std::clamp(m.GetFloat(kMetallic, 0), 0.f, 1.f));
  glUniform1f(uSmooth_, std::clamp(m.GetFloat(kGlossiness, 0.3f), 0.f, 1.f));
  engine::Color e = m.IsKeywordEnabled(kEmission) ? m.GetColor(kEmissionColor, engine::Color::Black) : engine::Color::Black;
  glUniform3f(uEmission_, e.r, e.g, e.b);
}

void GlRenderer::Draw(const DrawList& list, const FrameView& view, int x, int y, int width, int height) {
  drawCalls_ = 0;
  glViewport(x, y, width, height);
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, width, height);
  engine::Color cc = view.clearColor;
  glClearColor(cc.r, cc.g, cc.b, 1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  if (!program_ || !view.hasCamera || list.batches().empty()) return;

  const auto& inst = list.instances();
  std::size_t bytes = inst.size() * sizeof(InstanceData);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  if (bytes > instanceCapacity_) instanceCapacity_ = bytes * 3 / 2;
  // A fresh store each frame, so the driver need not wait for last frame's draws to finish with the old one.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), inst.data());

  glUseProgram(program_);
  glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, view.viewProjection.m);
  glUniform3f(uCamPos_, view.cameraPosition.x, view.cameraPosition.y, view.cameraPosition.z);
  engine::Vec3 sun = view.hasSun ? view.sunColor : engine::Vec3{};
  glUniform3f(uSunDir_, view.sunDirection.x, view.sunDirection.y, view.sunDirection.z);
  glUniform3f(uSunColor_, sun.x, sun.y, sun.z);
  glUniform3f(uSky_, view.skyAmbient.x, view.skyAmbient.y, view.skyAmbient.z);
  glUniform3f(uGround_, view.groundAmbient.x, view.groundAmbient.y, view.groundAmbient.z);
  glUniform3f(uFogColor_, cc.r, cc.g, cc.b);
  glUniform1f(uFogFar_, view.farClip > 1 ? view.farClip : 1.f);
  glUniform1f(uReflection_, view.reflection);
  float pos[kMaxPointLights * 4] = {}, col[kMaxPointLights * 4] = {}, dir[kMaxPointLights * 3] = {};
  for (int i = 0; i < view.pointCount; ++i) {
    const PointLight& p = view.points[i];
    float* a = pos + i * 4;
    a[0] = p.position.x, a[1] = p.position.y, a[2] = p.position.z, a[3] = p.range;
    float* b = col + i * 4;
    b[0] = p.color.x, b[1] = p.color.y, b[2] = p.color.z, b[3] = p.spotCos;
    float* c = dir + i * 3;
    c[0] = p.direction.x, c[1] = p.direction.y, c[2] = p.direction.z;
  }
  glUniform1i(uPointCount_, view.pointCount);
  glUniform4fv(uPointPos_, kMaxPointLights, pos);
  glUniform4fv(uPointColor_, kMaxPointLights, col);
  glUniform3fv(uPointDir_, kMaxPointLights, dir);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // The view keeps +z forward without a mirror, so outward faces come out clockwise on screen.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  glBindVertexArray(vao_);
  bool blending = false;
  for (const Batch& b : list.batches()) {
    if (b.transparent && !blending) {
      blending = true;
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
    }
    SetMaterial(*b.material);
    std::size_t base = b.first * sizeof(InstanceData);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData), reinterpret_cast<void*>(base + offsetof(InstanceData, rotation)));
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData), reinterpret_cast<void*>(base + offsetof(InstanceData, position)));
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData), reinterpret_cast<void*>(base + offsetof(InstanceData, scale)));
    const Range& r = ranges_[static_cast<int>(b.mesh)];
    glDrawElementsInstanced(GL_TRIANGLES, r.count, GL_UNSIGNED_INT, reinterpret_cast<void*>(r.offset),
                            static_cast<GLsizei>(b.count));
    ++drawCalls_;
  }
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glUseProgram(0);
}

void GlRenderer::Release() {
  if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
  if (meshIbo_) glDeleteBuffers(1, &meshIbo_);
  if (meshVbo_) glDeleteBuffers(1, &meshVbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (program_) glDeleteProgram(program_);
  instanceVbo_ = meshIbo_ = meshVbo_ = vao_ = program_ = 0;
  instanceCapacity_ = 0;
}

}  // namespace desktop
