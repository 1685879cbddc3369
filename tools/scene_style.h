#pragma once
// The scene style: the one layout every scene and template file is kept in (rules in
// docs/scene-format.md, "The scene style"). scene_format applies it; CTest checks it.
#include <iosfwd>
#include <string>
#include <vector>

namespace scenestyle {

struct Formatted {
  bool ok = false;
  std::string text;   ///< the file in the scene style (when ok)
  int line = 0;       ///< where the file could not be read (when not ok), 1-based
  int column = 0;
  std::string error;  ///< why not (when not ok)
};

/// Lays out a JSON-with-comments text in the scene style, keeping every comment, key order and
/// the exact spelling of every number and string. Refuses what the scene loader cannot parse.
Formatted format(const std::string& text);

/// The first 1-based line of `original` that differs from `formatted` (0 when equal).
int firstDifferentLine(const std::string& original, const std::string& formatted);

/// The command line: `scene_format [--check] FILE...`. Returns the exit status: 0 all in style,
/// 1 (--check) some file is not, 2 a file could not be read or parsed, or a bad command line.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace scenestyle
