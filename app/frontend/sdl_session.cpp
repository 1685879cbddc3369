#include "app/frontend/sdl_session.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

// Under LeakSanitizer: the system's display and font libraries keep allocations for the life of
// the process (D-Bus, X11, fontconfig, Mesa); they are not ours to free.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\nleak:libX11.so\nleak:libxcb.so\nleak:libfontconfig.so\nleak:libEGL_mesa.so\n"
         "leak:libGLX_mesa.so\nleak:libgallium\nleak:_dri.so\nleak:libLLVM\nleak:libglapi.so\n";
}
#endif

namespace featherlight {

bool SdlVideo::haveDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

QuietStderr::QuietStderr(bool on) {
  if (!on) return;
  std::fflush(stderr);
  saved_ = dup(STDERR_FILENO);
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (saved_ < 0 || null < 0 || dup2(null, STDERR_FILENO) < 0) {
    if (saved_ >= 0) close(saved_);
    saved_ = -1;
  }
  if (null >= 0) close(null);
}

QuietStderr::~QuietStderr() {
  if (saved_ < 0) return;
  std::fflush(stderr);
  dup2(saved_, STDERR_FILENO);
  close(saved_);
}

namespace {
std::string& displayProblem() {
  static std::string why;
  return why;
}
}  // namespace

const std::string& SdlVideo::displayError() { return displayProblem(); }

SdlVideo::SdlVideo() {
  // Without a display SDL would fail to start video at all; its offscreen driver still gives an
  // OpenGL context over Mesa, which is all a screenshot needs. A driver the user chose wins.
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  const bool choose = !(chosen && *chosen);
  if (!haveDisplay() && choose) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  const bool first = !SDL_WasInit(SDL_INIT_VIDEO);
  {
    // Probing Wayland without a session prints about XDG_RUNTIME_DIR; SDL's own error says enough.
    QuietStderr quiet(first);
    ok_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  }
  // A named display that does not answer (a stale DISPLAY over ssh) makes SDL fall through to
  // an invisible driver without a word; a window there would play unseen.
  if (first && choose && haveDisplay()) {
    const char* driver = ok_ ? SDL_GetCurrentVideoDriver() : nullptr;
    const std::string d = driver ? driver : "";
    if (d != "x11" && d != "wayland") {
      const char* x = std::getenv("DISPLAY");
      const char* w = std::getenv("WAYLAND_DISPLAY");
      std::string names;
      if (x && *x) names = "the X display \"" + std::string(x) + "\" (DISPLAY)";
      if (w && *w) names += (names.empty() ? "" : " or ") + ("the Wayland display \"" + std::string(w) + "\" (WAYLAND_DISPLAY)");
      displayProblem() = "cannot open " + names + ": nothing answers there";
    }
  }
  // Destroying the last GL window would unload the GL library and Mesa's driver with it; one
  // load of our own keeps them for the process (see the destructor).
  static const bool glKept = ok_ && SDL_GL_LoadLibrary(nullptr) == 0;
  (void)glKept;
}

SdlVideo::~SdlVideo() {
  // Video stays up until the process ends: quitting it unloads Mesa's driver, whose own
  // bookkeeping leak checkers then report as ours, and starting it again costs time in tests.
}

std::unique_ptr<OffscreenTarget> OffscreenTarget::open(int w, int h, RendererChoice choice, std::string* error) {
  std::unique_ptr<OffscreenTarget> t(new OffscreenTarget);
  t->w_ = w;
  t->h_ = h;
  std::string why;
  if (w <= 0 || h <= 0) {
    if (error) *error = "screenshot size " + std::to_string(w) + "x" + std::to_string(h) + " is not positive";
    return nullptr;
  }
  if (choice == RendererChoice::automatic && t->video_.ok()) {
    t->window_ = SDL_CreateWindow("Featherlight", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h,
                                  SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    if (!t->window_) t->window_ = SDL_CreateWindow("Featherlight", 0, 0, w, h, SDL_WINDOW_HIDDEN);
    if (t->window_) {
      t->renderer_ = SDL_CreateRenderer(t->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
      if (t->renderer_) {
        t->target_ = SDL_CreateTexture(t->renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (t->target_) {
          t->accelerated_ = true;
        } else {
          why = std::string("no render target: ") + SDL_GetError();
          SDL_DestroyRenderer(t->renderer_);
          t->renderer_ = nullptr;
        }
      } else {
        why = std::string("no accelerated renderer: ") + SDL_GetError();
      }
      if (!t->renderer_) {
        SDL_DestroyWindow(t->window_);
        t->window_ = nullptr;
      }
    } else {
      why = std::string("no window: ") + SDL_GetError();
    }
  }
  if (!t->renderer_) {
    // The software renderer draws straight onto a surface and needs neither a display nor GL.
    t->surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (t->surface_) t->renderer_ = SDL_CreateSoftwareRenderer(t->surface_);
    if (!t->renderer_) {
      if (error) *error = (why.empty() ? "" : why + "; ") + "no software renderer: " + SDL_GetError();
      return nullptr;
    }
  }
  t->bind();
  return t;
}

OffscreenTarget::~OffscreenTarget() {
  if (target_) SDL_DestroyTexture(target_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
}

std::string OffscreenTarget::rendererName() const {
  SDL_RendererInfo info;
  if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && info.name) return info.name;
  return "none";
}

void OffscreenTarget::bind() {
  if (target_)
    SDL_SetRenderTarget(renderer_, target_);
  else
    SDL_SetRenderTarget(renderer_, nullptr);
}

SDL_Surface* OffscreenTarget::read(std::string* error) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) {
    if (error) *error = std::string("no memory for the screenshot: ") + SDL_GetError();
    return nullptr;
  }
  bind();
  SDL_RenderFlush(renderer_);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0) {
    if (error) *error = std::string("reading the frame back failed: ") + SDL_GetError();
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

}  // namespace featherlight
