// Any bytes as the preferences file. The store loads it (or sets it aside), saves a change, and
// the saved file loads back with that change and is not set aside: nothing it kept breaks the
// file, and a file set aside keeps its bytes.
#include <fstream>
#include <sstream>
#include <string>

#include "fuzz_common.h"
#include "platform/prefs.h"

namespace {
std::string readAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto dir = fuzzing::freshFolder("prefs");
  const auto file = dir / "prefs.json";
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::ofstream(file, std::ios::binary) << bytes;
  {
    platform::Prefs p(file);
    auto aside = file;
    aside += ".corrupt-1";
    if (std::filesystem::exists(aside) && readAll(aside) != bytes) __builtin_trap();  // set aside, byte for byte
    p.setInt("fuzzCounter", p.getInt("fuzzCounter") + 1);
    p.flush();
    if (p.dirty()) __builtin_trap();
  }
  // What was saved loads back as it was saved: nothing more is set aside, the change is there.
  const auto names = [&] {
    size_t n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) n += e.path().filename() != "" ? 1 : 0;
    return n;
  };
  const size_t before = names();
  platform::Prefs reread(file);
  if (names() != before || reread.getInt("fuzzCounter") < 1) __builtin_trap();
  return 0;
}
