// SDL2's functions as the window backend uses them, loaded with dlopen when the first window is
// asked for: linked in, SDL2 and the display and sound libraries it pulls in were mapped at
// every start, also by runs that never open a window, and took most of their time.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

namespace kova {

struct SdlLibrary {
  decltype(&SDL_GetError) GetError = nullptr;
  decltype(&SDL_SetHint) SetHint = nullptr;
  decltype(&SDL_InitSubSystem) InitSubSystem = nullptr;
  decltype(&SDL_QuitSubSystem) QuitSubSystem = nullptr;
  decltype(&SDL_GetCurrentVideoDriver) GetCurrentVideoDriver = nullptr;
  decltype(&SDL_GetDisplayUsableBounds) GetDisplayUsableBounds = nullptr;
  decltype(&SDL_GetTicks64) GetTicks64 = nullptr;
  decltype(&SDL_CreateWindow) CreateWindow = nullptr;
  decltype(&SDL_DestroyWindow) DestroyWindow = nullptr;
  decltype(&SDL_SetWindowMinimumSize) SetWindowMinimumSize = nullptr;
  decltype(&SDL_SetWindowSize) SetWindowSize = nullptr;
  decltype(&SDL_SetWindowTitle) SetWindowTitle = nullptr;
  decltype(&SDL_GetWindowSurface) GetWindowSurface = nullptr;
  decltype(&SDL_UpdateWindowSurface) UpdateWindowSurface = nullptr;
  decltype(&SDL_UpdateWindowSurfaceRects) UpdateWindowSurfaceRects = nullptr;
  decltype(&SDL_LockSurface) LockSurface = nullptr;
  decltype(&SDL_UnlockSurface) UnlockSurface = nullptr;
  decltype(&SDL_FillRect) FillRect = nullptr;
  decltype(&SDL_MapRGB) MapRGB = nullptr;
  decltype(&SDL_ShowCursor) ShowCursor = nullptr;
  decltype(&SDL_StartTextInput) StartTextInput = nullptr;
  decltype(&SDL_PollEvent) PollEvent = nullptr;
  decltype(&SDL_WaitEvent) WaitEvent = nullptr;
  decltype(&SDL_WaitEventTimeout) WaitEventTimeout = nullptr;
};

// The library of this build (its soname, found when KOVA was built), loaded at the first call;
// nullptr when it cannot be loaded or lacks a function, and `problem` then says why.
const SdlLibrary* LoadSdlLibrary(std::string& problem);

// The functions of the library `soname`, loaded anew; nullptr with `problem` as above.
std::unique_ptr<SdlLibrary> OpenSdlLibrary(const char* soname, std::string& problem);

}  // namespace kova
