// SDL2 front end (window, renderer, audio).
