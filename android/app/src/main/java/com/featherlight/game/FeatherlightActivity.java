package com.featherlight.game;

import org.libsdl.app.SDLActivity;

/**
 * The game's one activity: SDL's own, which loads the native libraries below in this order and
 * then calls SDL_main in libmain.so (app/android/android_main.cpp). Window, touch, the back
 * button, sound, vibration and opening web pages all go through SDL.
 */
public class FeatherlightActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        return new String[] {
            "c++_shared",
            "SDL2",
            "SDL2_image",
            "SDL2_mixer",
            "SDL2_ttf",
            "main",
        };
    }
}
