// Rasterise SVGs through SDL2_image (nanosvg) exactly as the game does.
// usage: svg2png in.svg out.png [width height]
#include <SDL.h>
#include <SDL_image.h>
#include <cstdio>
#include <cstdlib>
int main(int argc, char** argv) {
    if (argc < 3) { std::fprintf(stderr, "usage: %s in.svg out.png [w h]\n", argv[0]); return 2; }
    SDL_RWops* rw = SDL_RWFromFile(argv[1], "rb");
    if (!rw) { std::fprintf(stderr, "%s: %s\n", argv[1], SDL_GetError()); return 1; }
    // A size counts only when both numbers are given; a lone width is ignored. Zero for both makes
    // SDL_image use the SVG's own size.
    int w = argc > 4 ? std::atoi(argv[3]) : 0, h = argc > 4 ? std::atoi(argv[4]) : 0;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    // This loader leaves the stream open, so it is closed here, before the result check, to
    // release it on failure too.
    SDL_RWclose(rw);
    if (!s) { std::fprintf(stderr, "%s: %s\n", argv[1], IMG_GetError()); return 1; }
    if (IMG_SavePNG(s, argv[2]) != 0) { std::fprintf(stderr, "%s: %s\n", argv[2], IMG_GetError()); return 1; }
    std::printf("%s %dx%d\n", argv[1], s->w, s->h);
    SDL_FreeSurface(s);
    return 0;
}
