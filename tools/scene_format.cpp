// scene_format: keeps scene and template files in the scene style (docs/scene-format.md).
//   scene_format FILE...          rewrites each file in place
//   scene_format --check FILE...  changes nothing; names each file not in the style, exits 1
// A file that cannot be parsed is named with its line and never rewritten (exit 2).
#include <iostream>

#include "tools/scene_style.h"

int main(int argc, char** argv) {
  return scenestyle::run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
