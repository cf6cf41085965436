/*
 * Compiles two stages, links them and returns a program the caller owns, or 0 with its GL objects
 * deleted again. Both stages are compiled before either result is checked, so one run logs the
 * errors of both.
 */
#include "app/desktop/gl_program.h"

#include "platform/engine/log.h"

namespace desktop {
namespace {

GLuint Compile(const char* name, GLenum type, const char* source, const std::string& defines) {
  std::string text = source;
  if (!defines.empty()) {
    // GLSL wants #version ahead of other directives, so the defines go after the first line, or at
    // the end of a source without a line break.
    const std::size_t eol = text.find('\n');
    text.insert(eol == std::string::npos ? text.size() : eol + 1, defines);
  }
  const char* p = text.c_str();
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &p, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof log - 1, nullptr, log);
    engine::Log::Error("{} shader does not compile: {}", name, log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

GLuint BuildProgram(const char* name, const char* vertexSource, const char* fragmentSource, const std::string& defines) {
  GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource, defines);
  GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource, defines);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // While attached, a shader is only marked for deletion; it goes when the program does.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(program, sizeof log - 1, nullptr, log);
    engine::Log::Error("{} shader does not link: {}", name, log);
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

}  // namespace desktop
