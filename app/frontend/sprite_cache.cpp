#include "app/frontend/sprite_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <future>
#include <sstream>

#include "app/frontend/frame_times.h"
#include "platform/file_read.h"
#include "platform/svg.h"

namespace featherlight {

namespace {
constexpr float kStepBase = 1.25f;
constexpr int kMinStep = -24, kMaxStep = 14;

std::string roots(const platform::Assets& a) {
  std::string s;
  for (auto& r : a.roots()) s += (s.empty() ? "" : ", ") + r.string();
  return s;
}
}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, platform::Assets& assets, PictureStore store)
    : renderer_(renderer), assets_(assets), store_(std::move(store)) {}

SpriteCache::~SpriteCache() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& t : threads_) t.join();
  for (auto& j : done_)
    if (j.result) SDL_FreeSurface(j.result);
  for (auto& u : uploading_) {
    SDL_DestroyTexture(u.texture);
    SDL_FreeSurface(u.job.result);
  }
  for (SDL_Texture* t : spare_) SDL_DestroyTexture(t);
  for (auto& [name, e] : entries_)
    for (auto& [step, t] : e.steps) SDL_DestroyTexture(t.texture);
}

int SpriteCache::stepFor(float scale) {
  if (!(scale > 0)) return kMinStep;
  const int s = static_cast<int>(std::ceil(std::log(scale) / std::log(kStepBase) - 1e-3));
  return std::clamp(s, kMinStep, kMaxStep);
}

float SpriteCache::stepScale(int step) { return std::pow(kStepBase, static_cast<float>(step)); }

SpriteCache::Entry& SpriteCache::entry(const std::string& name) {
  Entry& e = entries_[name];
  if (e.loaded) return e;
  e.loaded = true;
  const auto file = assets_.spriteFile(name);
  if (file.empty()) {
    std::fprintf(stderr, "featherlight: sprite \"%s\": no file sprites/%s.svg or .png in %s; it is not drawn\n",
                 name.c_str(), name.c_str(), roots(assets_).c_str());
    e.failed = true;
    return e;
  }
  e.svg = file.extension() == ".svg";
  std::string bytes, problem;
  e.file = file.string();
  if (e.svg) {
    // Read whole within its limit; what drawing it would cost is checked on the worker that
    // draws it (rasterise), before nanosvg sees it.
    const platform::FileRead read = platform::readFileLimited(file, platform::kMaxSvgBytes, "an SVG sprite");
    if (!read.ok()) problem = read.problem;
    else if (const auto size = platform::parseSvgSize(read.bytes, &problem)) {
      e.naturalSize = *size;
      bytes = read.bytes;
    }
  } else {
    const platform::FileRead read = platform::readFileLimited(file, platform::kMaxPngBytes, "a PNG sprite");
    if (!read.ok()) {
      problem = read.problem;
    } else if (read.bytes.size() < 24 || read.bytes.compare(1, 3, "PNG") != 0) {
      problem = "not a PNG file";
    } else {
      // The decoder allocates what the header says before it reads a pixel.
      const auto be = [&](size_t o) {
        const auto* u = reinterpret_cast<const unsigned char*>(read.bytes.data() + o);
        return (uint32_t(u[0]) << 24) | (uint32_t(u[1]) << 16) | (uint32_t(u[2]) << 8) | u[3];
      };
      if (be(16) < 1 || be(20) < 1 || be(16) > platform::kMaxRasterSide || be(20) > platform::kMaxRasterSide)
        problem = "a PNG of " + std::to_string(be(16)) + " x " + std::to_string(be(20)) + " px; a PNG sprite is at most " +
                  std::to_string(platform::kMaxRasterSide) + " px a side";
      else
        bytes = read.bytes;
    }
  }
  if (!problem.empty()) {
    std::fprintf(stderr, "featherlight: sprite \"%s\": %s: %s; it is not drawn\n", name.c_str(), file.string().c_str(),
                 problem.c_str());
    e.failed = true;
    return e;
  }
  e.data = std::make_shared<const std::string>(std::move(bytes));
  return e;
}

void SpriteCache::want(const std::string& name, int step) {
  Entry& e = entry(name);
  if (e.failed) return;
  if (!e.svg) step = 0;  // bitmaps have one size
  if (!e.steps.count(step)) wanted_.insert({name, step});
}

void SpriteCache::rasterise(Job& job) const {
  if (job.svg) {
    // Bounded before nanosvg sees it (platform/svg.h): a picture that would take unbounded work
    // or memory is refused, not drawn.
    if (std::string why = platform::svgWorkProblem(*job.data, job.natural); !why.empty()) {
      job.error = job.file + ": " + why;
      return;
    }
    job.result = store_.load(*job.data, job.width, &job.opaque);
    if (job.result) {
      job.fromDisk = true;
      return;
    }
  }
  SDL_RWops* rw = SDL_RWFromConstMem(job.data->data(), static_cast<int>(job.data->size()));
  // Both sides given: the surface is never larger than that, whatever size the picture
  // library reads from the file.
  job.result = job.svg ? IMG_LoadSizedSVG_RW(rw, job.width, job.height) : IMG_Load_RW(rw, 0);
  SDL_RWclose(rw);
  if (!job.result) {
    job.error = IMG_GetError();
    return;
  }
  if (job.result->format->format != SDL_PIXELFORMAT_RGBA32) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(job.result, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba) {
      SDL_FreeSurface(job.result);
      job.result = rgba;
    }
  }
  job.opaque = fullyOpaque(job.result);
  if (job.svg) store_.save(*job.data, job.width, job.result, job.opaque);
}

void SpriteCache::installDone(bool all, double ms) {
  // Finished worker jobs first, so one done meanwhile is not started again. In the window a
  // frame spends only so long uploading them (a coming scene's pictures arrive over frames of
  // the old scene rather than in one long one, a large one in bands of rows): a time rather than
  // a size, since an upload costs a software rasteriser far more than a GPU.
  std::deque<Job> done;
  {
    std::lock_guard lock(mutex_);
    done.swap(done_);
  }
  for (Job& j : done) {
    if (!j.result) install(j);
    else uploading_.push_back({std::move(j)});
  }
  constexpr size_t kBand = 128u << 10;
  const Uint64 start = FrameTimes::now();
  for (int bands = 0; !uploading_.empty() && (all || bands == 0 || FrameTimes::msSince(start) < ms); ++bands) {
    Upload& u = uploading_.front();
    SDL_Surface* s = u.job.result;
    // The texture is made as its upload begins: making one costs about as much as filling it,
    // so it takes a band's place in the frame.
    if (!u.texture) u.texture = takeIdle(s->w, s->h, s->format->format);
    if (!u.texture) {
      u.texture = SDL_CreateTexture(renderer_, s->format->format, SDL_TEXTUREACCESS_STATIC, s->w, s->h);
      if (!u.texture) {  // a format the renderer takes only converted: in one piece
        Upload whole = std::move(u);
        uploading_.pop_front();
        install(whole.job);
        continue;
      }
      if (!all) continue;
    }
    const size_t left = static_cast<size_t>(s->h - u.row);
    uploadRows(u, static_cast<int>(all ? left : std::clamp<size_t>(kBand / static_cast<size_t>(std::max(s->pitch, 1)), 1, left)));
    if (u.row < s->h) continue;
    Upload whole = std::move(u);
    uploading_.pop_front();
    install(whole.job, whole.texture);
  }
}

void SpriteCache::uploadRows(Upload& u, int rows) {
  const SDL_Surface* s = u.job.result;
  const SDL_Rect band{0, u.row, s->w, rows};
  SDL_UpdateTexture(u.texture, &band, static_cast<const Uint8*>(s->pixels) + static_cast<size_t>(s->pitch) * static_cast<size_t>(u.row),
                    s->pitch);
  u.row += rows;
}

SDL_Texture* SpriteCache::takeIdle(int w, int h, Uint32 format) {
  // Backgrounds: every scene has one of the same size, and a new texture that large is memory
  // touched for the first time, which is a long frame on a software rasteriser. The spare made
  // at the start, else one of a scene left behind (not drawn since the current one showed), is
  // filled anew instead; its own picture is made again when a scene wants it, as any other.
  const auto fits = [&](SDL_Texture* t) {
    Uint32 f = 0;
    int tw = 0, th = 0;
    return SDL_QueryTexture(t, &f, nullptr, &tw, &th) == 0 && tw == w && th == h && f == format;
  };
  for (auto it = spare_.begin(); it != spare_.end(); ++it)
    if (fits(*it)) {
      SDL_Texture* tex = *it;
      spare_.erase(it);
      ++reused_;
      return tex;
    }
  constexpr size_t kLarge = 1u << 20;
  for (auto& [name, e] : entries_)
    for (auto it = e.steps.begin(); it != e.steps.end(); ++it) {
      Texture& t = it->second;
      if (t.bytes < kLarge || t.lastUsed >= sceneShownFrame_ || !opaque_.count(t.texture) || !fits(t.texture)) continue;
      SDL_Texture* tex = t.texture;
      opaque_.erase(tex);
      bytes_ -= t.bytes;
      e.steps.erase(it);
      ++reused_;
      return tex;
    }
  return nullptr;
}

void SpriteCache::sceneShown() { sceneShownFrame_ = frame_; }

void SpriteCache::keepSpareForBackgrounds() {
  // The largest opaque picture drawn is taken for the background; the next scene's will be as
  // large, and the first change has no scene left behind to take a texture from.
  SDL_Texture* largest = nullptr;
  size_t most = 0;
  for (auto& [name, e] : entries_)
    for (auto& [step, t] : e.steps)
      if (t.lastUsed == frame_ && t.bytes > most && opaque_.count(t.texture)) {
        largest = t.texture;
        most = t.bytes;
      }
  Uint32 f = 0;
  int w = 0, h = 0;
  if (!largest || SDL_QueryTexture(largest, &f, nullptr, &w, &h) != 0) return;
  if (SDL_Texture* t = SDL_CreateTexture(renderer_, f, SDL_TEXTUREACCESS_STATIC, w, h)) spare_.push_back(t);
}

void SpriteCache::install(Job& job, SDL_Texture* made) {
  Entry& e = entries_[job.name];
  inFlight_.erase({job.name, job.step});
  if (!job.result) {
    if (!e.failed)
      std::fprintf(stderr, "featherlight: sprite \"%s\" cannot be drawn: %s\n", job.name.c_str(), job.error.c_str());
    e.failed = true;
    return;
  }
  SDL_Texture* tex = made ? made : SDL_CreateTextureFromSurface(renderer_, job.result);
  const size_t bytes = static_cast<size_t>(job.result->w) * static_cast<size_t>(job.result->h) * 4;
  SDL_FreeSurface(job.result);
  job.result = nullptr;
  if (!tex) {
    std::fprintf(stderr, "featherlight: sprite \"%s\": no texture: %s\n", job.name.c_str(), SDL_GetError());
    return;  // maybe out of texture memory for this size only; try again next time
  }
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  auto& slot = e.steps[job.step];
  if (slot.texture) {
    opaque_.erase(slot.texture);
    SDL_DestroyTexture(slot.texture);
    bytes_ -= slot.bytes;
  }
  slot = {tex, bytes, frame_};
  if (job.opaque) opaque_.insert(tex);
  bytes_ += bytes;
  ++rasterised_;
  if (job.fromDisk) ++fromDisk_;
}

bool SpriteCache::makeJob(const std::string& name, int step, Job& job) {
  Entry& e = entries_[name];
  if (e.failed || e.steps.count(step) || inFlight_.count({name, step})) return false;
  int width = 0, height = 0;
  if (e.svg) {
    // Both sides within kMaxRasterSide: a tall picture is cut by its height, not only its width.
    const platform::RasterSize r = platform::rasterSize(e.naturalSize, static_cast<float>(e.naturalSize.x) * stepScale(step));
    width = r.width;
    height = r.height;
  }
  job.name = name;
  job.step = step;
  job.data = e.data;
  job.svg = e.svg;
  job.width = width;
  job.height = height;
  job.natural = e.naturalSize;
  job.file = e.file;
  return true;
}

void SpriteCache::queue(Job job) {
  inFlight_.insert({job.name, job.step});
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(job));
    // Several workers: a scene's pictures are many and nanosvg is single-threaded.
    const size_t lanes = std::max(2u, std::min(8u, std::thread::hardware_concurrency() / 4));
    if (threads_.size() < lanes && threads_.size() < queue_.size())
      threads_.emplace_back([this] { worker(); });
  }
  wake_.notify_one();
}

void SpriteCache::prefetch(const std::string& name, int step) {
  Entry& e = entry(name);
  if (e.failed) return;
  if (!e.svg) step = 0;
  Job job;
  if (makeJob(name, step, job)) queue(std::move(job));
}

bool SpriteCache::prefetching() {
  std::lock_guard lock(mutex_);
  return !queue_.empty() || busy_ > 0 || !done_.empty() || !uploading_.empty();
}

void SpriteCache::finishPrefetch() {
  std::unique_lock lock(mutex_);
  finished_.wait(lock, [&] { return queue_.empty() && busy_ == 0; });
}

void SpriteCache::realize(double spentMs) {
  installDone(!background, uploadMsPerFrame - spentMs);
  std::vector<Job> now;
  std::vector<std::pair<std::string, int>> waitFor;
  for (auto& [name, step] : wanted_) {
    Entry& e = entries_[name];
    if (e.failed || e.steps.count(step)) continue;
    // On its way: the old step stands in. With none, this frame needs it: a job not begun is
    // made here with the others, one begun is waited for alone (not the whole queue of a
    // coming scene behind it).
    if (inFlight_.count({name, step})) {
      if (!e.steps.empty()) continue;
      if (Job j; takeQueued(name, step, j)) now.push_back(std::move(j));
      else waitFor.emplace_back(name, step);
      continue;
    }
    Job job;
    if (!makeJob(name, step, job)) continue;
    if (background && !e.steps.empty()) queue(std::move(job));
    else now.push_back(std::move(job));
  }
  wanted_.clear();
  waitedFor_ += static_cast<int>(now.size());
  if (now.size() == 1) {
    rasterise(now[0]);
  } else if (now.size() > 1) {
    // A new scene needs dozens of pictures at once; nanosvg is single-threaded, so spread them.
    const size_t lanes = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::future<void>> running;
    for (size_t lane = 0; lane < lanes && lane < now.size(); ++lane)
      running.push_back(std::async(std::launch::async, [this, &now, lane, lanes] {
        for (size_t i = lane; i < now.size(); i += lanes) rasterise(now[i]);
      }));
    for (auto& f : running) f.get();
  }
  for (auto& j : now) install(j);
  for (auto& [name, step] : waitFor) awaitOne(name, step);
}

bool SpriteCache::takeQueued(const std::string& name, int step, Job& out) {
  std::lock_guard lock(mutex_);
  auto it = std::find_if(queue_.begin(), queue_.end(), [&](const Job& j) { return j.name == name && j.step == step; });
  if (it == queue_.end()) return false;
  out = std::move(*it);
  queue_.erase(it);
  return true;
}

void SpriteCache::awaitOne(const std::string& name, int step) {
  ++waitedFor_;
  const auto same = [&](const Job& j) { return j.name == name && j.step == step; };
  // Part way up to its texture: the rest of it now.
  if (auto it = std::find_if(uploading_.begin(), uploading_.end(), [&](const Upload& u) { return same(u.job); });
      it != uploading_.end()) {
    Upload u = std::move(*it);
    uploading_.erase(it);
    if (u.texture) uploadRows(u, u.job.result->h - u.row);
    install(u.job, u.texture);
    return;
  }
  Job job;
  {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [&] { return std::any_of(done_.begin(), done_.end(), same); });
    auto it = std::find_if(done_.begin(), done_.end(), same);
    job = std::move(*it);
    done_.erase(it);
  }
  install(job);
}

void SpriteCache::worker() {
  // The scene on screen goes on drawing while these make the next one's pictures: the drawing
  // (and a software rasteriser's own threads) come first.
  SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      job = std::move(queue_.front());
      queue_.pop_front();
      ++busy_;
    }
    rasterise(job);
    {
      std::lock_guard lock(mutex_);
      done_.push_back(std::move(job));
      --busy_;
    }
    finished_.notify_all();
  }
}

SDL_Texture* SpriteCache::get(const std::string& name, int step) {
  auto it = entries_.find(name);
  if (it == entries_.end() || it->second.failed || it->second.steps.empty()) return nullptr;
  Entry& e = it->second;
  if (!e.svg) step = 0;
  auto best = e.steps.lower_bound(step);  // the same step or the next sharper one
  if (best == e.steps.end()) best = std::prev(best);
  best->second.lastUsed = frame_;
  return best->second.texture;
}

void SpriteCache::endFrame() {
  ++frame_;
  if (bytes_ <= budgetBytes) return;
  std::vector<std::pair<long long, std::pair<Entry*, int>>> old;
  for (auto& [name, e] : entries_)
    for (auto& [step, t] : e.steps)
      if (t.lastUsed < frame_ - 2) old.push_back({t.lastUsed, {&e, step}});
  std::sort(old.begin(), old.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (auto& [used, where] : old) {
    if (bytes_ <= budgetBytes * 3 / 4) break;
    auto& t = where.first->steps[where.second];
    opaque_.erase(t.texture);
    SDL_DestroyTexture(t.texture);
    bytes_ -= t.bytes;
    where.first->steps.erase(where.second);
  }
}

}  // namespace featherlight
