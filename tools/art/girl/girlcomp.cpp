// Review tool for the girl's part sprites: composites each girl variant from
// girl_layout.json exactly as a scene would place the parts, so misaligned
// parts or broken SVGs show up in a picture instead of in the game.
//
//   girlcomp LAYOUT SPRITEDIR OUTDIR          composites for every girl
//   girlcomp --render IN.svg OUT.png          one SVG through nanosvg
#include <SDL.h>
#include <SDL_image.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using json = nlohmann::json;
using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// One placed sprite. x and y give the sprite's centre in world units from the feet origin, with y
// pointing up. Only the sign of scaleX matters to composite: a negative value mirrors the sprite,
// and its magnitude does not change the drawn size.
struct Part {
    std::string object;
    std::string sprite;  // may contain {i}
    double x = 0, y = 0, scaleX = 1;
    int order = 0;
    bool active = true;
    // The size check runs only when w is above zero. An entry that sets w must therefore set h
    // too, or the default -1 is compared and reported as a mismatch.
    double w = -1, h = -1;  // world units, optional
};

struct Layout {
    int pixelsPerUnit = 100;
    int girls = 3;
    std::vector<Part> parts;
};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

Layout loadLayout(const std::string& path) {
    json j;
    // Parse errors are rethrown with the file path added, while the runtime_error from readFile
    // already names the path and passes straight through.
    try {
        j = json::parse(readFile(path));
    } catch (const json::parse_error& e) {
        throw std::runtime_error(path + ": not valid JSON: " + e.what());
    }
    Layout l;
    try {
        // at() makes a key mandatory and throws when it is missing. value() falls back to the
        // default only when the key is absent, so a wrong type still ends in the handler below.
        l.pixelsPerUnit = j.at("pixelsPerUnit").get<int>();
        l.girls = j.value("girls", 3);
        for (const auto& p : j.at("parts")) {
            Part part;
            part.object = p.at("object").get<std::string>();
            part.sprite = p.at("sprite").get<std::string>();
            part.x = p.at("x").get<double>();
            part.y = p.at("y").get<double>();
            part.scaleX = p.value("scaleX", 1.0);
            part.order = p.at("order").get<int>();
            part.active = p.value("active", true);
            part.w = p.value("w", -1.0);
            part.h = p.value("h", -1.0);
            l.parts.push_back(part);
        }
    } catch (const json::exception& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
    // composite draws in this sequence, so higher orders cover lower ones. The stable sort keeps
    // parts of equal order in their file sequence, which makes the overlap predictable.
    std::stable_sort(l.parts.begin(), l.parts.end(),
                     [](const Part& a, const Part& b) { return a.order < b.order; });
    return l;
}

std::string spriteName(const std::string& pattern, int girl) {
    // Only the first {i} is replaced: "hair{i}" for girl 2 becomes "hair2". A pattern without it
    // comes back unchanged, meaning all girls share that file.
    std::string s = pattern;
    auto pos = s.find("{i}");
    if (pos != std::string::npos) s.replace(pos, 3, std::to_string(girl));
    return s;
}

// The header attributes that must agree between the girls' copies of a part.
std::string svgHeader(const std::string& path) {
    std::string text = readFile(path);
    std::smatch m;
    static const std::regex svgTag("<svg[^>]*>");
    if (!std::regex_search(text, m, svgTag)) throw std::runtime_error(path + ": no <svg> element");
    std::string tag = m.str();
    std::string out;
    for (const char* attr : {"width", "height", "viewBox"}) {
        std::smatch a;
        // The leading whitespace stops "width" from matching inside a longer name such as
        // stroke-width. Only double-quoted values match.
        std::regex re(std::string("\\s") + attr + "=\"([^\"]*)\"");
        if (!std::regex_search(tag, a, re))
            throw std::runtime_error(path + ": <svg> lacks the " + attr + " attribute");
        // Values are kept as raw text, so "100" and "100px" count as different when checkCanvases
        // compares headers.
        out += std::string(attr) + "=" + a[1].str() + " ";
    }
    return out;
}

SurfacePtr loadSvg(const std::string& path) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) throw std::runtime_error("cannot open sprite " + path);
    // The 1 tells SDL_image to close rw itself, even when loading fails, so it must not be closed
    // again here.
    SDL_Surface* raw = IMG_LoadTyped_RW(rw, 1, "SVG");
    if (!raw) throw std::runtime_error("cannot rasterise " + path + ": " + IMG_GetError());
    // Four bytes per pixel is what lets mirrored copy pixels as whole Uint32 values.
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!conv) throw std::runtime_error("cannot convert " + path + ": " + SDL_GetError());
    return SurfacePtr(conv, SDL_FreeSurface);
}

SurfacePtr mirrored(SDL_Surface* s) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < s->h; ++y) {
        // Rows are stepped by pitch in bytes rather than by width, because SDL may pad them. In a
        // row 4 pixels wide, dst[0] takes src[3].
        auto* src = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < s->w; ++x) dst[x] = src[s->w - 1 - x];
    }
    return SurfacePtr(out, SDL_FreeSurface);
}

// main fills this by position, as in {true, 0, 0}, so reordering the fields changes what those
// calls mean.
struct Options {
    bool blink = false;
    double pupilDx = 0, pupilDy = 0;  // world units, y up
};

// Canvas: origin (feet centre) at (W/2, H-30); 1 world unit = ppu px.
void composite(const Layout& l, const std::string& dir, int girl, const Options& opt,
               const std::string& outPath) {
    const int W = 720, H = 820;
    SurfacePtr canvas(SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32),
                      SDL_FreeSurface);
    SDL_FillRect(canvas.get(), nullptr, SDL_MapRGBA(canvas->format, 246, 240, 255, 255));
    // Ground line and feet-centre marker so the origin is visible in review.
    SDL_Rect ground{0, H - 30, W, 2};
    SDL_FillRect(canvas.get(), &ground, SDL_MapRGBA(canvas->format, 220, 205, 240, 255));
    for (const Part& p : l.parts) {
        bool isBlink = p.object.rfind("eyeBlink", 0) == 0;
        // Blink parts ignore their active flag and appear only in the blink picture; other parts
        // follow the flag.
        if (isBlink ? !opt.blink : !p.active) continue;
        std::string path = dir + "/" + spriteName(p.sprite, girl) + ".svg";
        SurfacePtr s = loadSvg(path);
        if (p.scaleX < 0) s = mirrored(s.get());
        double x = p.x, y = p.y;
        if (p.object.rfind("pupil", 0) == 0) {
            x += opt.pupilDx;
            y += opt.pupilDy;
        }
        // With 100 pixels per unit, a part at (0.5, 2) lands at cx = 360 + 50 = 410 and cy = 790 -
        // 200 = 590. y is subtracted because canvas rows count downwards.
        double cx = W / 2.0 + x * l.pixelsPerUnit;
        double cy = (H - 30) - y * l.pixelsPerUnit;
        // SDL wants the top-left corner, so half the sprite's size is taken off its centre before
        // rounding.
        SDL_Rect dst{static_cast<int>(std::lround(cx - s->w / 2.0)),
                     static_cast<int>(std::lround(cy - s->h / 2.0)), s->w, s->h};
        // Blending lets lower parts show through transparent pixels; a plain copy would overwrite
        // them.
        SDL_SetSurfaceBlendMode(s.get(), SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(s.get(), nullptr, canvas.get(), &dst);
    }
    if (IMG_SavePNG(canvas.get(), outPath.c_str()) != 0)
        throw std::runtime_error("cannot write " + outPath + ": " + IMG_GetError());
}

// Every girl's copy of a part must share one canvas, or swapping girls shifts it.
int checkCanvases(const Layout& l, const std::string& dir) {
    int problems = 0;
    std::map<std::string, bool> seen;
    for (const Part& p : l.parts) {
        // A pattern used by several parts is checked once, against the w and h of the first such
        // part in draw order.
        if (seen[p.sprite]) continue;
        seen[p.sprite] = true;
        std::string first;
        for (int g = 0; g < l.girls; ++g) {
            std::string path = dir + "/" + spriteName(p.sprite, g) + ".svg";
            std::string h = svgHeader(path);
            if (g == 0) {
                first = h;
            } else if (h != first) {
                std::fprintf(stderr, "canvas mismatch for %s: girl 0 has %s, girl %d has %s\n",
                             p.sprite.c_str(), first.c_str(), g, h.c_str());
                ++problems;
            }
            if (p.w > 0) {
                SurfacePtr s = loadSvg(path);
                // World sizes are rounded to whole pixels first, so 1.28 units at 100 pixels per
                // unit must match a 128 pixel file.
                if (std::lround(p.w * l.pixelsPerUnit) != s->w || std::lround(p.h * l.pixelsPerUnit) != s->h) {
                    std::fprintf(stderr, "%s: layout says %gx%g units for %s, file is %dx%d px\n",
                                 path.c_str(), p.w, p.h, p.object.c_str(), s->w, s->h);
                    ++problems;
                }
            }
            // Without {i} every girl resolves to the same file, so one pass is enough.
            if (p.sprite.find("{i}") == std::string::npos) break;
        }
    }
    return problems;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        // This must come before the argument count check, since both forms take exactly three
        // arguments.
        if (argc == 4 && std::string(argv[1]) == "--render") {
            SurfacePtr s = loadSvg(argv[2]);
            if (IMG_SavePNG(s.get(), argv[3]) != 0)
                throw std::runtime_error(std::string("cannot write ") + argv[3]);
            return 0;
        }
        if (argc != 4) {
            std::fprintf(stderr, "usage: girlcomp LAYOUT SPRITEDIR OUTDIR | --render IN.svg OUT.png\n");
            return 2;
        }
        Layout l = loadLayout(argv[1]);
        std::string dir = argv[2], out = argv[3];
        // Mismatches are only counted here, so the pictures are still written and the exit code
        // turns to 1 at the end. A missing or unreadable sprite throws instead and stops the run.
        int problems = checkCanvases(l, dir);
        for (int g = 0; g < l.girls; ++g) {
            std::string base = out + "/girl" + std::to_string(g);
            composite(l, dir, g, {}, base + ".png");
            composite(l, dir, g, {true, 0, 0}, base + "_blink.png");
            // Pupils pushed to the corners of their 0.07 box: they must stay on the iris.
            composite(l, dir, g, {false, 0.07, 0.07}, base + "_look_ur.png");
            // y points up, so the negative pair moves the pupils left and down, by 7 pixels each
            // way at 100 pixels per unit.
            composite(l, dir, g, {false, -0.07, -0.07}, base + "_look_dl.png");
            std::printf("%s.png %s_blink.png\n", base.c_str(), base.c_str());
        }
        if (problems) {
            std::fprintf(stderr, "%d canvas mismatch(es)\n", problems);
            return 1;
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "girlcomp: %s\n", e.what());
        return 1;
    }
}
