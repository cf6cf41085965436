#pragma once
// Builds a GL program from a vertex and a fragment source; errors are logged with the program's name.
#include "app/desktop/gl.h"

namespace desktop {

// The linked program, or 0 (logged) when a stage does not compile or the program does not link.
GLuint BuildProgram(const char* name, const char* vertexSource, const char* fragmentSource);

}  // namespace desktop
