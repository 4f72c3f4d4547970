// Whether the machine's OpenGL is a software rasterizer. SDL's default 2D
// renderer draws through OpenGL; where that is a rasterizer on the CPU, it
// costs more than the game itself, and the window's own surface shows the
// same pixels for one conversion and one copy. The answer comes from the
// driver itself: a small hidden window gets a context and is asked for its
// renderer's name, then both go again. Asked once per process.
#include <cstring>

#include "host/sdl/sdl_host.h"

namespace {

int probed = -1;   // -1 not asked, 0 a GPU's OpenGL, 1 software or none

const unsigned kGlRenderer = 0x1F01;   // GL_RENDERER
typedef const unsigned char* (*GetStringFn)(unsigned name);

// Names that the known software rasterizers give as their renderer.
const char* const kSoftwareNames[] = {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "GDI Generic"};
const int kSoftwareNameCount = int(sizeof kSoftwareNames / sizeof kSoftwareNames[0]);

int Probe() {
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    if (!window) return 1;   // no OpenGL at all: SDL's renderer would draw on the CPU too
    int software = 1;
    if (SDL_GLContext context = SDL_GL_CreateContext(window)) {
        auto getString = reinterpret_cast<GetStringFn>(SDL_GL_GetProcAddress("glGetString"));
        const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
        if (name) {
            software = 0;
            for (int i = 0; i < kSoftwareNameCount && !software; i++)
                software = std::strstr(reinterpret_cast<const char*>(name), kSoftwareNames[i]) != nullptr;
        }
        SDL_GL_DeleteContext(context);
    }
    SDL_DestroyWindow(window);   // the last OpenGL window: SDL unloads the library
    return software;
}

}  // namespace

bool SdlGlIsSoftware() {
    if (probed < 0) probed = Probe();
    return probed == 1;
}
