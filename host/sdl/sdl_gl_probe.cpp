// Whether the machine's OpenGL is a software rasterizer. SDL's default 2D
// renderer draws through OpenGL; where that is a rasterizer on the CPU, it
// costs more than the game itself, and the window's own surface shows the
// same pixels for one conversion and one copy. Asked once per process.
// On X, a server that offers no way to a GPU (neither DRI2 nor DRI3, which
// Mesa's direct rendering needs, nor NVIDIA's own GLX) can only give a
// software OpenGL: that is known without loading OpenGL at all. Otherwise
// the driver itself answers: a small hidden window gets a context and is
// asked for its renderer's name, then both go again.
#include <cstdlib>
#include <cstring>

#include "host/sdl/sdl_host.h"
#include "host/sdl/sdl_x_display.h"

namespace {

int probed = -1;   // -1 not asked, 0 a GPU's OpenGL, 1 software or none

const unsigned kGlRenderer = 0x1F01;   // GL_RENDERER
typedef const unsigned char* (*GetStringFn)(unsigned name);

// Names that the known software rasterizers give as their renderer.
const char* const kSoftwareNames[] = {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "GDI Generic"};
const int kSoftwareNameCount = int(sizeof kSoftwareNames / sizeof kSoftwareNames[0]);

// The server extensions through which an X client reaches a GPU.
const char* const kGpuExtensions[] = {"DRI3", "DRI2", "NV-GLX"};
const int kGpuExtensionCount = int(sizeof kGpuExtensions / sizeof kGpuExtensions[0]);

// 1 when SDL runs on an X server that offers none of them, else 0 (a
// server that cannot be asked counts as offering them).
int XServerHasNoGpu() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return 0;
    xcb_connection_t* x = SdlXConnect(nullptr, nullptr);
    if (!x) return 0;
    xcb_query_extension_cookie_t cookies[kGpuExtensionCount];
    for (int i = 0; i < kGpuExtensionCount; i++)
        cookies[i] = xcb_query_extension(x, uint16_t(std::strlen(kGpuExtensions[i])), kGpuExtensions[i]);
    int none = 1;
    for (int i = 0; i < kGpuExtensionCount; i++) {
        xcb_query_extension_reply_t* reply = xcb_query_extension_reply(x, cookies[i], nullptr);
        if (!reply || reply->present) none = 0;
        free(reply);
    }
    xcb_disconnect(x);
    return none;
}

int Probe() {
    if (XServerHasNoGpu()) return 1;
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
