/*
 * Answers a music button press: picture and stored value both follow the caller's flag as it stood
 * before the press, so the flip comes last.
 */
#include "Scripts/SoundSwitch.h"
#include "Scripts/PrefKeys.h"

#include "Scripts/Pressed.h"
#include "platform/ui.h"

void pressSoundSwitch(platform::Engine& engine, bool& isSound, const platform::Sprite& SoundOn,
                      const platform::Sprite& SoundOff) {
  pressedElement(engine).require<platform::Image>().sprite = isSound ? SoundOn : SoundOff;
  engine.prefs().setInt(prefkeys::bgsound, isSound ? 0 : 1);
  isSound = !isSound;
}
