#pragma once
// What the game asks of the device: vibration, a web address, quitting, the application log.
// Headless runs only record the requests; the front end also acts on them. The log may be
// written from any thread (the ad service's callbacks log where they arrive); the rest is the
// main thread's.
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

class Device {
 public:
  void vibrate() { ++vibrations; if (onVibrate) onVibrate(); }
  void openUrl(const std::string& url) { openedUrls.push_back(url); if (onOpenUrl) onOpenUrl(url); }
  void quit() { quitRequested = true; }
  /// Appends a line to the application log; safe from any thread.
  void log(const std::string& line);
  /// The log so far, oldest first (a copy: other threads may be writing).
  std::vector<std::string> logLines() const;

  int vibrations = 0;
  std::vector<std::string> openedUrls;
  bool quitRequested = false;
  bool echoLog = false;  ///< also print log lines to stdout
  std::function<void()> onVibrate;
  std::function<void(const std::string&)> onOpenUrl;

 private:
  mutable std::mutex logMutex_;
  std::vector<std::string> logLines_;
};

}  // namespace platform
