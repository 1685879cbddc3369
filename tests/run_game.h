#pragma once
// Runs the game's executable from a shell command line with its output kept, so that a failed
// run shows how it ended and what it said last instead of only its command.
#include <sys/wait.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>

struct GameRun {
  bool ok = false;
  std::string report;  ///< the command, how it ended and the last lines it wrote
};

inline GameRun runGame(const std::string& cmd, const std::filesystem::path& log) {
  const int status = std::system((cmd + " >'" + log.string() + "' 2>&1").c_str());
  GameRun run;
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  std::deque<std::string> last;
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);) {
    last.push_back(line);
    if (last.size() > 40) last.pop_front();
  }
  run.report = cmd + "\nended " +
               (WIFEXITED(status) ? "with exit status " + std::to_string(WEXITSTATUS(status))
                                  : WIFSIGNALED(status) ? "by signal " + std::to_string(WTERMSIG(status)) : "oddly") +
               "; its last output:\n";
  for (auto& l : last) run.report += "  " + l + "\n";
  std::filesystem::remove(log);
  return run;
}
