// The entry of libmain.so, the library SDL's Java activity loads on Android and calls into.
#include <SDL.h>
#include <SDL_main.h>

#include "app/android/android_device.h"

extern "C" int SDL_main(int, char*[]) { return featherlight::android::runOnPhone(); }
