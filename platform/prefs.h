#pragma once
// The player's saved settings: a typed key-value store in one JSON file in the user's data folder.
// A key holds one int, float or string; a missing key (or one of another type) reads 0, 0.0f or "".
// Nothing touches the disk until flush(); the engine flushes at the end of every frame that
// changed something. A flush writes "<file>.tmp", fsyncs it, renames it over the file and fsyncs
// the folder, so a crash at any instant leaves the old or the new values, never a broken file.
// In the window that write is done by a thread of the store's own (writeInBackground()): its two
// syncs wait milliseconds on the disk, a phone's more, and the frame would wait with them; the
// main thread builds the text and hears how the write went at a later flush.
//
// File format (UTF-8 JSON, written compactly on one line, keys sorted; any JSON layout reads):
//   {"values":{"WinValue":{"float":0.3},"bgsound":{"int":1},"sceneName":{"string":"level0"}},"version":1}
// - "int" is a JSON integer in int range; "float" a JSON number (written as the exact double of the
//   float, so it reads back bit for bit) or one of the strings "inf", "-inf", "nan".
// - Invalid UTF-8 in a key or string is written as U+FFFD.
// - Only a regular file is opened (its type is checked first: a named pipe would block), of at
//   most 16 MB, with values nested at most 64 deep; it is read in time linear in its size.
// - The store never writes a file it would refuse: the text is compact (a file it read, kept
//   keys and all, comes back about as large as it was, an indented one smaller), and a text
//   over 16 MB (numbers written longer, or the game's own strings grown that large) is not
//   written at all: the file on disk stays as it was, the values stay in memory, and the
//   failure is told once.
// - A file that is not JSON (or breaks those limits), or lacks version 1 and a "values" object,
//   is renamed to "<file>.corrupt-<N>" (lowest free N, never overwritten) and the store starts
//   empty. Should the rename fail, the store starts empty and never writes, so the file is not lost.
// - Nothing it does not understand is dropped: an entry of another shape is not readable (it
//   reads as missing, with a message) but is written back as it was until a set* replaces it,
//   and top-level keys other than "version" and "values" are written back as they were.
// - A key written twice in one object: the last value is used (as JSON readers do), and the
//   file as it was is first copied to "<file>.corrupt-<N>", since the next write keeps one value.
// Problems go to messages() and to stderr ("prefs: ..."); none of them throws. Main thread only.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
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
  Prefs(Prefs&&) noexcept;
  Prefs& operator=(Prefs&&) noexcept;
  /// A write handed to the writer thread is finished first.
  ~Prefs();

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

  /// True when a value changed since the last successful write (setting an equal value is no
  /// change); a write still on the writer thread has not succeeded yet.
  bool dirty() const { return changes_ != written_; }
  /// Writes the file durably if dirty; on failure reports, keeps the values and stays dirty.
  /// In the background: hands the text to the writer thread and reports how the write before
  /// went.
  void flush();
  /// From now on flush() writes on a thread of the store's own.
  void writeInBackground();
  /// Waits for the writer thread's write, if one is handed over, and reports how it went.
  void settle();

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
  void collect();  ///< the outcome of a background write that has finished, if any
  std::string documentText() const;
  void settleWrite(const std::string& failure, const std::string& folderProblem, uint64_t changes);
  struct Writer;

  std::filesystem::path file_;
  std::map<std::string, Value> values_;
  std::map<std::string, std::string> kept_;   // entries of "values" not read, as JSON text
  std::map<std::string, std::string> extra_;  // top-level keys other than version and values
  std::string blocked_;  // non-empty: the file could not be kept, so it is never written over
  uint64_t changes_ = 0;  // values changed so far
  uint64_t written_ = 0;  // the changes the file on disk holds
  uint64_t handed_ = 0;   // the changes on their way to the writer thread (0: none)
  std::unique_ptr<Writer> writer_;
  std::string lastWriteError_;  // a failing disk fails every frame; say so once, not per frame
  std::vector<std::string> messages_;
};

}  // namespace platform
