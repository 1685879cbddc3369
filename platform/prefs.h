#pragma once
// The player's saved settings: a typed key-value store in one JSON file in the user's data folder.
// A key holds one int, float or string; a missing key (or one of another type) reads 0, 0.0f or "".
// Nothing touches the disk until flush(); the engine flushes at the end of every frame that
// changed something. A flush writes "<file>.tmp", fsyncs it, renames it over the file and fsyncs
// the folder, so a crash at any instant leaves the old or the new values, never a broken file.
//
// File format (UTF-8 JSON; entries are written sorted by key):
//   {"version": 1,
//    "values": {"bgsound": {"int": 1}, "WinValue": {"float": 0.3}, "sceneName": {"string": "level0"}}}
// - "int" is a JSON integer in int range; "float" a JSON number (written as the exact double of the
//   float, so it reads back bit for bit) or one of the strings "inf", "-inf", "nan".
// - Invalid UTF-8 in a key or string is written as U+FFFD.
// - Only a regular file is opened (its type is checked first: a named pipe would block), of at
//   most 16 MB, with values nested at most 64 deep.
// - A file that is not JSON (or breaks those limits), or lacks version 1 and a "values" object,
//   is renamed to "<file>.corrupt-<N>" (lowest free N, never overwritten) and the store starts
//   empty. Should the rename fail, the store starts empty and never writes, so the file is not lost.
// - Nothing it does not understand is dropped: an entry of another shape is not readable (it
//   reads as missing, with a message) but is written back as it was until a set* replaces it,
//   and top-level keys other than "version" and "values" are written back as they were.
// - A key written twice in one object: the last value is used (as JSON readers do), and the
//   file as it was is first copied to "<file>.corrupt-<N>", since the next write keeps one value.
// Problems go to messages() and to stderr ("prefs: ..."); none of them throws. Main thread only.
#include <filesystem>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace platform {

/// A persistent typed key-value store backed by one file. Not copyable: one owner per file.
class Prefs {
 public:
  /// Opens the store for file (any path; folders are created on the first flush) and loads it.
  explicit Prefs(std::filesystem::path file);
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;
  Prefs(Prefs&&) = default;
  Prefs& operator=(Prefs&&) = default;

  /// The int stored under key, or 0 when missing or not an int.
  int getInt(const std::string& key) const;
  /// The float stored under key, or 0.0f when missing or not a float.
  float getFloat(const std::string& key) const;
  /// The string stored under key, or "" when missing or not a string.
  std::string getString(const std::string& key) const;
  /// Stores an int under key, replacing whatever the key held.
  void setInt(const std::string& key, int value);
  /// Stores a float under key (compared bit for bit), replacing whatever the key held.
  void setFloat(const std::string& key, float value);
  /// Stores a string under key, replacing whatever the key held.
  void setString(const std::string& key, std::string value);
  /// True when key holds a value of any type.
  bool hasKey(const std::string& key) const;

  /// True when a value changed since the last successful flush (setting an equal value is no change).
  bool dirty() const { return dirty_; }
  /// Writes the file durably if dirty; on failure reports, keeps the values and stays dirty.
  void flush();

  /// The file this store reads and writes.
  const std::filesystem::path& file() const { return file_; }
  /// Warnings so far (broken file, skipped entry, failed write), oldest first, each naming the file.
  const std::vector<std::string>& messages() const { return messages_; }

 private:
  using Value = std::variant<int, float, std::string>;
  void load();
  void moveAside(const std::string& problem);
  void store(const std::string& key, Value value);
  void report(std::string message);

  std::filesystem::path file_;
  std::map<std::string, Value> values_;
  std::map<std::string, std::string> kept_;   // entries of "values" not read, as JSON text
  std::map<std::string, std::string> extra_;  // top-level keys other than version and values
  std::string blocked_;  // non-empty: the file could not be kept, so it is never written over
  bool dirty_ = false;
  std::string lastWriteError_;  // a failing disk fails every frame; say so once, not per frame
  std::vector<std::string> messages_;
};

}  // namespace platform
