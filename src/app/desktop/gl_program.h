#pragma once
// Builds a GL program from a vertex and a fragment source; errors are logged with the program's name.
#include <string>

#include "app/desktop/gl.h"

namespace desktop {

// The linked program, or 0 (logged) when a stage does not compile or the program does not link. `defines`
// (lines of "#define NAME VALUE") go in after each source's #version line.
GLuint BuildProgram(const char* name, const char* vertexSource, const char* fragmentSource, const std::string& defines = {});

}  // namespace desktop
