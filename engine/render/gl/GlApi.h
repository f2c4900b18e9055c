#pragma once
// The GL entry points of the backend: through epoxy's loader on the desktop, emscripten's
// OpenGL ES 3 headers (WebGL 2) in the browser.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
