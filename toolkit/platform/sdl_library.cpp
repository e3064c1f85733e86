// Loading SDL2 at run time, from the soname found when KOVA was built.
#include "toolkit/platform/sdl_library.h"

#include <dlfcn.h>

namespace kova {
namespace {

// F is deduced from the table member, so the untyped address from dlsym is cast to the exact
// prototype SDL's header declares. `problem` is written only while empty, so a later miss cannot
// replace the first name.
template <typename F>
bool bind(void* library, F& function, const char* name, std::string& problem) {
  function = reinterpret_cast<F>(dlsym(library, name));
  if (function == nullptr && problem.empty()) problem = std::string("SDL2 has no ") + name;
  return function != nullptr;
}

bool bindAll(void* l, SdlLibrary& s, std::string& problem) {
  // Each one is tried, so that the message names the first that is missing.
  bool all = bind(l, s.GetError, "SDL_GetError", problem);
  // `&=` evaluates its right side even when `all` is already false; `&&` would stop at the first
  // miss and leave the later members null.
  all &= bind(l, s.SetHint, "SDL_SetHint", problem);
  all &= bind(l, s.InitSubSystem, "SDL_InitSubSystem", problem);
  all &= bind(l, s.QuitSubSystem, "SDL_QuitSubSystem", problem);
  all &= bind(l, s.GetCurrentVideoDriver, "SDL_GetCurrentVideoDriver", problem);
  all &= bind(l, s.GetDisplayUsableBounds, "SDL_GetDisplayUsableBounds", problem);
  all &= bind(l, s.GetTicks64, "SDL_GetTicks64", problem);
  all &= bind(l, s.CreateWindow, "SDL_CreateWindow", problem);
  all &= bind(l, s.DestroyWindow, "SDL_DestroyWindow", problem);
  all &= bind(l, s.SetWindowMinimumSize, "SDL_SetWindowMinimumSize", problem);
  all &= bind(l, s.SetWindowSize, "SDL_SetWindowSize", problem);
  all &= bind(l, s.SetWindowTitle, "SDL_SetWindowTitle", problem);
  all &= bind(l, s.GetWindowSurface, "SDL_GetWindowSurface", problem);
  all &= bind(l, s.UpdateWindowSurface, "SDL_UpdateWindowSurface", problem);
  all &= bind(l, s.UpdateWindowSurfaceRects, "SDL_UpdateWindowSurfaceRects", problem);
  all &= bind(l, s.LockSurface, "SDL_LockSurface", problem);
  all &= bind(l, s.UnlockSurface, "SDL_UnlockSurface", problem);
  all &= bind(l, s.FillRect, "SDL_FillRect", problem);
  all &= bind(l, s.MapRGB, "SDL_MapRGB", problem);
  all &= bind(l, s.ShowCursor, "SDL_ShowCursor", problem);
  all &= bind(l, s.StartTextInput, "SDL_StartTextInput", problem);
  all &= bind(l, s.PollEvent, "SDL_PollEvent", problem);
  all &= bind(l, s.WaitEvent, "SDL_WaitEvent", problem);
  all &= bind(l, s.WaitEventTimeout, "SDL_WaitEventTimeout", problem);
  return all;
}

}  // namespace

std::unique_ptr<SdlLibrary> OpenSdlLibrary(const char* soname, std::string& problem) {
  // RTLD_NOW resolves undefined functions here, so an incomplete library fails at load instead of
  // at some later call.
  void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    // The loader's reason names the library.
    const char* why = dlerror();
    // dlerror may return null, and a std::string must not be built from that.
    problem = why ? why : std::string("cannot load ") + soname;
    return nullptr;
  }
  auto library = std::make_unique<SdlLibrary>();
  std::string missing;
  if (!bindAll(handle, *library, missing)) {
    // Closing is right only on this path, where the half-filled table is dropped too. After
    // success the handle stays open, because the table's pointers lead into the mapped library.
    dlclose(handle);
    problem = missing;
    return nullptr;
  }
  return library;
}

const SdlLibrary* LoadSdlLibrary(std::string& problem) {
  static std::string why;
  // Runs once, so a failed load is not retried: later calls return nullptr again and copy the kept
  // reason. `why` must be declared first, since this initialiser writes to it.
  static const std::unique_ptr<SdlLibrary> library = OpenSdlLibrary(KOVA_SDL2_LIBRARY, why);
  if (!library) problem = why;
  // The static keeps ownership; callers only borrow the pointer.
  return library.get();
}

}  // namespace kova
