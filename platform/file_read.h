#pragma once
// Reading a whole file the game takes as input (a scene, a script, a sprite, a sound, the ad
// settings), with the two checks every such read makes before it reads a byte: the file is a
// regular file (a named pipe would block the open, a device never ends), and it is no larger
// than that kind of file may be. The limits themselves live with the readers that set them.
#include <cstdint>
#include <filesystem>
#include <string>

namespace platform {

struct FileRead {
  enum class Status { ok, missing, notRegular, tooLarge, unreadable };
  Status status = Status::missing;
  std::string bytes;    ///< the whole file when ok
  std::uint64_t size = 0;  ///< its size in bytes (ok, tooLarge)
  /// What is wrong, said after the file's name: "not a regular file (a named pipe)",
  /// "has 20000000 bytes; a scene file may have at most 16777216", "cannot be read: ...".
  std::string problem;
  bool ok() const { return status == Status::ok; }
};

/// What kind of thing stands at path when it is not a regular file ("a folder", "a named pipe",
/// "a link to nothing", ...); empty for a regular file or nothing at all.
std::string notRegularKind(const std::filesystem::path& path);

/// Checks path as readFileLimited does, without reading it: ok with its size, or why not.
FileRead checkFile(const std::filesystem::path& path, std::uint64_t maxBytes, const char* kind);

/// Reads the whole of path when it is a regular file of at most maxBytes bytes; `kind` names
/// the kind of file in the message ("a scene file"). A file that grows past the limit while it
/// is read is refused as well.
FileRead readFileLimited(const std::filesystem::path& path, std::uint64_t maxBytes, const char* kind);

}  // namespace platform
