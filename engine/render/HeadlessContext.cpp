/*
 * Opens an OpenGL ES 2 context with no window and gives it a texture-backed framebuffer to draw
 * into. Creation runs in a fixed order: display, configuration, context, making it current, then
 * the framebuffer, because each step needs the one before. A failed step fills in the caller's
 * error and returns null, and the destructor releases whatever had been made by then. Afterwards
 * bind() selects this context and its framebuffer for the GL calls that follow, and present()
 * waits for them to finish.
 */
#include "engine/render/HeadlessContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace pine {
namespace {


// Matches whole names in the space-separated list, so a name that is only the beginning of a
// longer one does not count. Testing p == list first keeps p[-1] from reading before the string. A
// null list, which EGL gives when it has no client extensions to report, counts as having none.
bool hasExtension(const char* list, const char* name) {
    if (!list) return false;
    size_t length = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)); p += length) {
        bool starts = p == list || p[-1] == ' ';
        bool ends = p[length] == ' ' || p[length] == '\0';
        if (starts && ends) return true;
    }
    return false;
}

// eglGetError also resets the stored error, so this must run right after the failing call and
// before another EGL call.
std::string eglErrorText(const char* what) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(eglGetError()));
    return std::string(what) + " (EGL error " + code + ")";
}

// Returns false so that a bool function can report and leave in one statement. A null error drops
// the message.
bool fail(ContextError* error, ContextError::Kind kind, std::string message) {
    if (error) *error = {kind, std::move(message)};
    return false;
}

}  // namespace

std::unique_ptr<HeadlessContext> HeadlessContext::create(Size frame, ContextError* error) {
    using Kind = ContextError::Kind;
    // Sides are tested before they are rounded down, so 0.5 is refused and cannot become a texture
    // of width 0. Because the whole condition is negated, a NaN side, which fails every
    // comparison, is refused too.
    if (!(frame.width >= 1 && frame.height >= 1 && frame.width <= maxImageSide && frame.height <= maxImageSide)) {
        fail(error, Kind::Failed, "cannot draw a frame of " + std::to_string(frame.width) + " x " +
                                      std::to_string(frame.height));
        return nullptr;
    }
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    // eglGetProcAddress may return a pointer even for a function the implementation does not
    // support, so the extension list has to be checked as well.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless") || !getPlatformDisplay) {
        fail(error, Kind::NoEgl, "EGL has no surfaceless platform (install libegl-mesa0 and libgl1-mesa-dri)");
        return nullptr;
    }
    std::unique_ptr<HeadlessContext> context(new HeadlessContext());
    // Rounded down once here, so that frameSize() and the texture agree: 640.7 becomes 640 in
    // both.
    context->frame_ = {std::floor(frame.width), std::floor(frame.height)};
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
        fail(error, Kind::NoEgl, eglErrorText("EGL cannot open the surfaceless display"));
        return nullptr;
    }
    context->display_ = display;

    // EGL looks for window-capable configurations unless told otherwise, so the surface type is
    // named even though no pbuffer is ever created.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                       EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    if (!eglBindAPI(EGL_OPENGL_ES_API) || !eglChooseConfig(display, configAttributes, &config, 1, &configs) ||
        configs < 1) {
        fail(error, Kind::Failed, eglErrorText("EGL offers no RGBA8 OpenGL ES 2 configuration"));
        return nullptr;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    context->context_ = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context->context_ == EGL_NO_CONTEXT) {
        context->context_ = nullptr;
        fail(error, Kind::Failed, eglErrorText("EGL cannot create an OpenGL ES 2 context"));
        return nullptr;
    }
    // With no surface there is no default framebuffer to draw into. makeFramebuffer supplies the
    // target and needs this context current for its GL calls.
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context->context_)) {
        fail(error, Kind::Failed, eglErrorText("EGL cannot make the context current without a surface"));
        return nullptr;
    }
    if (!context->makeFramebuffer(error)) return nullptr;
    return context;
}

bool HeadlessContext::makeFramebuffer(ContextError* error) {
    glGenTextures(1, &colour_);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // A null pointer allocates the texels without filling them, so their contents are undefined
    // until the first clear or draw.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, GLsizei(frame_.width), GLsizei(frame_.height), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        return fail(error, ContextError::Kind::Failed,
                    "the offscreen framebuffer is incomplete (status " + std::to_string(status) + ")");
    return true;
}

HeadlessContext::~HeadlessContext() {
    // The display stays initialised: every context shares Mesa's one surfaceless
    // display, and terminating it would unload the driver under the others.
    auto display = static_cast<EGLDisplay>(display_);
    // Creation may have stopped early. Without a context no GL object can exist, so there is
    // nothing to release.
    if (!display || !context_) return;
    // GL deletes names in whichever context is current. With another one current, these calls
    // could delete its objects of the same number.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_) glDeleteTextures(1, &colour_);
    // A context that is still current is only marked for destruction, so it is released first.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, context_);
}

void HeadlessContext::bind() {
    eglMakeCurrent(static_cast<EGLDisplay>(display_), EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void HeadlessContext::present() { glFinish(); }

}  // namespace pine
