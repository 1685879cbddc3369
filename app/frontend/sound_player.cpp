#include "app/frontend/sound_player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/frontend/render_common.h"
#include "platform/assets.h"
#include "platform/audio.h"

namespace featherlight {

namespace {
constexpr int kChannels = 32;
}  // namespace

SoundPlayer::SoundPlayer(bool silent, bool verbose) : verbose_(verbose) {
  if (silent) return;
  std::string why;
  {
    // The sound libraries print their own probing errors (ALSA, PulseAudio, XDG_RUNTIME_DIR)
    // straight to stderr; they mean nothing to a player unless asked for with --verbose.
    QuietStderr quiet(!verbose_);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      why = SDL_GetError();
    } else if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      why = Mix_GetError();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
      open_ = true;
    }
  }
  if (!open_) {
    if (verbose_) std::fprintf(stderr, "featherlight: no sound device (%s); the game runs silent\n", why.c_str());
    else std::fprintf(stderr, "featherlight: no sound device; the game runs silent\n");
    return;
  }
  Mix_AllocateChannels(kChannels);
  channelOwner_.assign(kChannels, 0);
}

SoundPlayer::~SoundPlayer() {
  stopAll();
  for (auto& [name, c] : chunks_)
    if (c) Mix_FreeChunk(c);
  if (open_) {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void SoundPlayer::stopAll() {
  if (open_) Mix_HaltChannel(-1);
  for (auto& [k, v] : voices_) v.sounding = false;
}

void SoundPlayer::pause(bool paused) {
  if (!open_) return;
  if (paused)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
}

Mix_Chunk* SoundPlayer::chunk(platform::Engine& engine, const std::string& name) {
  if (auto it = chunks_.find(name); it != chunks_.end()) return it->second;
  Mix_Chunk* c = nullptr;
  const auto file = engine.assets().soundFile(name);
  std::string problem;
  if (file.empty())
    std::fprintf(stderr, "featherlight: sound \"%s\": no file sounds/%s.wav; it is not played\n", name.c_str(),
                 name.c_str());
  // Our own reader first (platform/wav.h): the mixer converts whatever it is given to its own
  // rate, and a 1 Hz file asks it for 44,100 times the file's size.
  else if (!platform::wavLength(file, &problem))
    std::fprintf(stderr, "featherlight: sound \"%s\": %s: %s; it is not played\n", name.c_str(), file.c_str(), problem.c_str());
  else if (!(c = Mix_LoadWAV(file.c_str())))
    std::fprintf(stderr, "featherlight: sound \"%s\": cannot read %s: %s\n", name.c_str(), file.c_str(),
                 Mix_GetError());
  chunks_[name] = c;
  return c;
}

void SoundPlayer::halt(Voice& v) {
  // Only our own channel: a finished one may have been handed to another sound since.
  if (open_ && v.channel >= 0 && channelOwner_[static_cast<size_t>(v.channel)] == v.key) {
    Mix_HaltChannel(v.channel);
    channelOwner_[static_cast<size_t>(v.channel)] = 0;
  }
  v.channel = -1;
  v.sounding = false;
}

void SoundPlayer::start(platform::Engine& engine, const platform::SoundSource& s, Voice& v) {
  halt(v);
  if (s.clip.empty()) return;
  v.startedReal = engine.realTime();
  if (!open_) {
    v.sounding = true;
    return;
  }
  Mix_Chunk* c = chunk(engine, s.clip.name);
  if (!c) return;
  const int ch = Mix_PlayChannel(-1, c, s.loop ? -1 : 0);
  if (ch < 0) return;  // every channel busy: this one sound is skipped
  Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(s.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  channelOwner_[static_cast<size_t>(ch)] = componentKey(s);
  v.channel = ch;
  v.sounding = true;
}

void SoundPlayer::sync(platform::Engine& engine) {
  const long long round = ++round_;
  const double now = engine.realTime();
  engine.forEachObject([&](platform::GameObject& o) {
    for (auto& c : o.components()) {
      auto* s = dynamic_cast<const platform::SoundSource*>(c.get());
      if (!s) continue;
      const uint64_t key = componentKey(*s);
      auto [it, fresh] = voices_.try_emplace(key);
      Voice& v = it->second;
      const bool active = !s->removed() && s->enabled() && o.activeInHierarchy() && !o.destroyRequested();
      if (fresh) {
        v.key = key;
        v.path = o.path();
        v.playCount = s->playCount();
        if (active && s->playCount() > 0 && s->isPlaying()) start(engine, *s, v);
      } else if (s->playCount() != v.playCount) {
        // Every play, including the engine's play-on-awake when the object turns on.
        v.playCount = s->playCount();
        if (active) start(engine, *s, v);
      }
      if (v.sounding) {
        const bool ended =
            open_ ? (v.channel < 0 || channelOwner_[static_cast<size_t>(v.channel)] != key || !Mix_Playing(v.channel))
                  : (!s->loop && now - v.startedReal >= s->clip.length);
        if (ended) {
          if (open_ && v.channel >= 0 && channelOwner_[static_cast<size_t>(v.channel)] == key)
            channelOwner_[static_cast<size_t>(v.channel)] = 0;
          v.sounding = false;
          v.channel = -1;
        }
      }
      // The engine stopped it early: its clock says not playing while the clip still had time.
      const bool stoppedByGame =
          !s->isPlaying() && (s->loop || now - v.startedReal < s->clip.length - 0.05);
      if (v.sounding && (!active || stoppedByGame)) halt(v);
      if (v.sounding && open_ && v.channel >= 0)
        Mix_Volume(v.channel, static_cast<int>(std::lround(std::clamp(s->volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
      v.wasActive = active;
      v.seen = round;
    }
  });
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (it->second.seen == round) {
      ++it;
      continue;
    }
    halt(it->second);  // its object is gone
    it = voices_.erase(it);
  }
}

std::vector<std::string> SoundPlayer::sounding() const {
  std::vector<std::string> v;
  for (auto& [k, voice] : voices_)
    if (voice.sounding) v.push_back(voice.path);
  return v;
}

}  // namespace featherlight
