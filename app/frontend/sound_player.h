#pragma once
// Plays the engine's sound sources with SDL2_mixer. A source's clip starts whenever its play
// count changes and stops when the engine stops it or its object dies or goes inactive; a source
// that plays on awake sounds exactly while its object is active (the background music). Without
// an audio device the game runs silent: nothing here is ever required.
#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio.h"
#include "app/frontend/sdl_session.h"
#include "platform/engine.h"

namespace featherlight {


class SoundPlayer {
 public:
  /// Opens the audio device; on failure (or `silent`) the player only keeps its bookkeeping.
  explicit SoundPlayer(bool silent = false, bool verbose = false);
  /// Starts asking for the device on a thread of its own and returns at once: a machine with
  /// no sound device takes a tenth of a second to say so, which the window's start need not
  /// wait for. Until the answer is in, sync() leaves every source alone, so what plays on awake
  /// starts when the device opens. While the thread asks, the sound libraries' chatter is kept
  /// off stderr (unless verbose) for the whole process: start it where nothing of ours prints,
  /// and settle() before anything may.
  struct InBackground {};
  SoundPlayer(InBackground, bool silent, bool verbose);
  ~SoundPlayer();
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  /// Waits for the device's answer when it is still being asked for.
  void settle();
  bool audible() {
    settle();
    return open_;
  }
  /// Brings the channels in line with the engine's sound sources. Call after every frame.
  void sync(platform::Engine& engine);
  /// Stops everything (before the engine goes away).
  void stopAll();
  /// Pauses or resumes every channel (the app going to the background and back).
  void pause(bool paused);

  /// Sources that are sounding now, by object path (for tests and the autoplay's log).
  std::vector<std::string> sounding() const;

 private:
  struct Voice {
    uint64_t key = 0;
    unsigned playCount = 0;
    bool wasActive = false;
    bool sounding = false;   ///< we started it and have not stopped it
    int channel = -1;
    double startedReal = 0;  ///< engine's unscaled time at start
    std::string path;
    long long seen = 0;
  };
  void start(platform::Engine& engine, const platform::SoundSource& s, Voice& v);
  void halt(Voice& v);
  Mix_Chunk* chunk(platform::Engine& engine, const std::string& name);
  void openDevice();
  /// True once the device's answer is in (joining the asking thread if it is done).
  bool answered();

  std::thread asking_;
  std::atomic<bool> asked_{false};  ///< the asking thread has finished
  bool open_ = false;
  bool verbose_ = false;
  std::map<uint64_t, Voice> voices_;          ///< by source slot and generation
  std::map<std::string, Mix_Chunk*> chunks_;  ///< by clip name; nullptr: unreadable
  std::vector<uint64_t> channelOwner_;        ///< which voice a mixer channel was last given to
  long long round_ = 0;
};

}  // namespace featherlight
