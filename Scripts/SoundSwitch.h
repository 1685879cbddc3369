#pragma once
// The menus' music switch. The handlers never read "bgsound": the first press after a scene
// starts always switches music off, whatever was stored.
#include "platform/assets.h"

namespace platform {
class Engine;
}

/// One press of a sound button: the pressed element's picture becomes SoundOn when isSound is
/// set, else SoundOff; "bgsound" is stored as 0 or 1 to match; then isSound flips.
void pressSoundSwitch(platform::Engine& engine, bool& isSound, const platform::Sprite& SoundOn,
                      const platform::Sprite& SoundOff);
