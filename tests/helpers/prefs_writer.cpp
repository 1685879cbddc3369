// prefs_writer FILE: rewrites FILE forever with values that all derive from one counter, so a
// test can kill it at a random instant and check that what is left belongs to a single write.
// It continues from the counter already in FILE, so the counter must never go backwards.
// Exits 2 on bad usage, 3 if FILE did not load cleanly; otherwise only a signal stops it.
#include <cstdio>
#include <string>

#include "platform/prefs.h"

// Shared with tests/test_prefs.cpp, which rebuilds the expected string from "a".
static std::string stringFor(int i) {
  std::string piece = "\"é\\" + std::to_string(i) + "\n";
  std::string s;
  for (int k = 0; k <= i % 97; ++k) s += piece;
  return s;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: prefs_writer FILE\n");
    return 2;
  }
  platform::Prefs prefs(argv[1]);
  if (!prefs.messages().empty()) return 3;
  for (int i = prefs.getInt("a") + 1;; ++i) {
    prefs.setInt("a", i);
    prefs.setFloat("b", static_cast<float>(i) / 7.0f);
    prefs.setString("s", stringFor(i));
    prefs.flush();
    if (prefs.dirty()) return 4;
  }
}
