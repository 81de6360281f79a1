#pragma once

// The OpenGL entry points: OpenGL ES 3.0 (WebGL 2) in the browser, libepoxy's loader on the
// desktop. The renderer keeps to what both offer.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
