#include "app/frontend/input_map.h"

namespace featherlight {

EventResult mapEvent(const SDL_Event& e, platform::Input& input, PointerMapping& st, platform::Vec2 win,
                     platform::Vec2 drawable) {
  const float sx = win.x > 0 ? drawable.x / win.x : 1, sy = win.y > 0 ? drawable.y / win.y : 1;
  switch (e.type) {
    case SDL_QUIT:
      return EventResult::quit;
    case SDL_APP_WILLENTERBACKGROUND:
      return EventResult::background;
    case SDL_APP_DIDENTERFOREGROUND:
      return EventResult::foreground;
    case SDL_KEYDOWN:
      // Android's back button arrives as the AC Back scancode (its key code may be unset).
      if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK ||
                            e.key.keysym.scancode == SDL_SCANCODE_AC_BACK)) {
        input.backKey();
        return EventResult::back;
      }
      return EventResult::none;
    // Touch screens also send mouse events made from the touches; the finger events are the real
    // ones, so the made-up mouse is ignored.
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || st.fingerDown) break;
      st.mouseDown = true;
      input.pointerDown({static_cast<float>(e.button.x) * sx, static_cast<float>(e.button.y) * sy});
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || st.fingerDown) break;
      input.pointerMove({static_cast<float>(e.motion.x) * sx, static_cast<float>(e.motion.y) * sy});
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !st.mouseDown) break;
      st.mouseDown = false;
      input.pointerUp({static_cast<float>(e.button.x) * sx, static_cast<float>(e.button.y) * sy});
      break;
    case SDL_FINGERDOWN:
      if (st.fingerDown || st.mouseDown) break;  // a second finger is not a second pointer
      st.fingerDown = true;
      st.finger = e.tfinger.fingerId;
      input.pointerDown({e.tfinger.x * drawable.x, e.tfinger.y * drawable.y});
      break;
    case SDL_FINGERMOTION:
      if (st.fingerDown && e.tfinger.fingerId == st.finger)
        input.pointerMove({e.tfinger.x * drawable.x, e.tfinger.y * drawable.y});
      break;
    case SDL_FINGERUP:
      if (st.fingerDown && e.tfinger.fingerId == st.finger) {
        st.fingerDown = false;
        input.pointerUp({e.tfinger.x * drawable.x, e.tfinger.y * drawable.y});
      }
      break;
    default:
      break;
  }
  return EventResult::none;
}

}  // namespace featherlight
