#pragma once
// What the game asks of the device: vibration, a web address, quitting, the application log.
// Headless runs only record the requests; the front end also acts on them.
#include <functional>
#include <string>
#include <vector>

namespace platform {

class Device {
 public:
  void vibrate() { ++vibrations; if (onVibrate) onVibrate(); }
  void openUrl(const std::string& url) { openedUrls.push_back(url); if (onOpenUrl) onOpenUrl(url); }
  void quit() { quitRequested = true; }
  void log(const std::string& line);

  int vibrations = 0;
  std::vector<std::string> openedUrls;
  bool quitRequested = false;
  std::vector<std::string> logLines;
  bool echoLog = false;  ///< also print log lines to stdout
  std::function<void()> onVibrate;
  std::function<void(const std::string&)> onOpenUrl;
};

}  // namespace platform
