#include "platform/prefs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <iostream>
#include <limits>
#include <mutex>
#include <optional>
#include <set>
#include <system_error>
#include <thread>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/fault.h"
#include "platform/json_read.h"

namespace platform {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

constexpr int kVersion = 1;
// A settings file is a few kilobytes; anything this big is not ours and is not worth reading.
constexpr off_t kMaxFileBytes = 16 * 1024 * 1024;

std::string errnoText(int err) { return std::error_code(err, std::generic_category()).message(); }

// Escaped and quoted, so odd keys (newlines, quotes, empty) are readable in a message.
std::string jsonQuoted(const std::string& s) {
  return json(s).dump(-1, ' ', false, json::error_handler_t::replace);
}

// A value as the file holds it: compact, and a stray byte in one string written as U+FFFD rather
// than costing the player every other setting.
std::string compact(const json& v) { return v.dump(-1, ' ', false, json::error_handler_t::replace); }

// Entries the store cannot read are named one by one up to this many, then counted.
constexpr size_t kMaxEntryMessages = 20;

// A bad entry may hold a huge value; the message needs only its start (and must not walk the
// whole of a value nested thousands deep to get it).
std::string shown(const json& v) { return excerptJson(v); }

// The store's own values nest three deep; anything kept as written (an unknown key, an entry of
// another shape) may nest this deep, and a file nesting deeper is set aside: everything after
// reading copies and writes values recursively.
constexpr size_t kMaxDepth = 64;

struct FileText {
  bool exists = false;
  std::string bytes;
  std::string error;  // non-empty: the file exists but could not be read
};

FileText readFile(const fs::path& path) {
  FileText out;
  // The type is checked before opening: opening a named pipe blocks until someone writes to it.
  struct stat before {};
  if (::stat(path.c_str(), &before) != 0) {
    struct stat link {};
    if (errno == ENOENT && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
      // A link to nothing: set aside (the link itself) like any other file that is not a file.
      out.exists = true;
      out.error = "is not a regular file (a link to nothing)";
      return out;
    }
    if (errno == ENOENT || errno == ENOTDIR) return out;
    out.exists = true;
    out.error = "cannot be read: " + errnoText(errno);
    return out;
  }
  if (!S_ISREG(before.st_mode)) {
    out.exists = true;
    out.error = "is not a regular file";
    return out;
  }
  // O_NONBLOCK: should the file be swapped for a pipe between the check and the open, the open
  // still returns at once, and the fstat below refuses it.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    // ENOTDIR: some folder on the way is a plain file, so there is no settings file either.
    if (errno == ENOENT || errno == ENOTDIR) return out;
    out.exists = true;
    out.error = "cannot be read: " + errnoText(errno);
    return out;
  }
  out.exists = true;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    out.error = "cannot be read: " + errnoText(errno);
  } else if (!S_ISREG(st.st_mode)) {
    out.error = "is not a regular file";
  } else if (st.st_size > kMaxFileBytes) {
    out.error = "is too large (" + std::to_string(st.st_size) + " bytes)";
  } else {
    char buf[8192];
    for (;;) {
      ssize_t n = ::read(fd, buf, sizeof buf);
      if (n > 0) {
        out.bytes.append(buf, static_cast<size_t>(n));
      } else if (n == 0) {
        break;
      } else if (errno != EINTR) {
        out.error = "cannot be read: " + errnoText(errno);
        break;
      }
    }
  }
  ::close(fd);
  return out;
}

bool writeAll(int fd, const std::string& data) {
  const char* p = data.data();
  size_t left = data.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// Without this the rename itself may not survive a power cut.
std::string fsyncFolder(const fs::path& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    int err = errno;
    return "cannot open folder " + dir.string() + " to sync it: " + errnoText(err);
  }
  std::string problem;
  // Some filesystems cannot sync a folder at all (EINVAL); the rename is then as safe as it gets.
  if (::fsync(fd) != 0 && errno != EINVAL) {
    int err = errno;
    problem = "cannot sync folder " + dir.string() + ": " + errnoText(err);
  }
  ::close(fd);
  return problem;
}

fs::path folderOf(const fs::path& file) {
  fs::path dir = file.parent_path();
  return dir.empty() ? fs::path(".") : dir;
}

using Decoded = std::optional<std::variant<int, float, std::string>>;

// Returns the value, or nothing with a description of what is wrong with the entry.
Decoded decodeEntry(const json& entry, std::string& problem) {
  if (!entry.is_object() || entry.size() != 1) {
    problem = "expected an object with one of \"int\", \"float\", \"string\", found " + shown(entry);
    return std::nullopt;
  }
  const std::string& type = entry.begin().key();
  const json& v = entry.begin().value();
  if (type == "int") {
    if (v.is_number_unsigned() && v.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX))
      return static_cast<int>(v.get<std::uint64_t>());
    if (v.is_number_integer() && !v.is_number_unsigned() && v.get<std::int64_t>() >= INT_MIN &&
        v.get<std::int64_t>() <= INT_MAX)
      return static_cast<int>(v.get<std::int64_t>());
    problem = "\"int\" needs an integer in int range, found " + shown(v);
  } else if (type == "float") {
    if (v.is_number_integer()) return v.is_number_unsigned()
                                          ? static_cast<float>(v.get<std::uint64_t>())
                                          : static_cast<float>(v.get<std::int64_t>());
    if (v.is_number_float() && std::isfinite(v.get<double>()) && std::fabs(v.get<double>()) <= FLT_MAX)
      return static_cast<float>(v.get<double>());
    if (v == "inf") return std::numeric_limits<float>::infinity();
    if (v == "-inf") return -std::numeric_limits<float>::infinity();
    if (v == "nan") return std::numeric_limits<float>::quiet_NaN();
    problem = "\"float\" needs a number in float range (or \"inf\", \"-inf\", \"nan\"), found " + shown(v);
  } else if (type == "string") {
    if (v.is_string()) return v.get<std::string>();
    problem = "\"string\" needs a string, found " + shown(v);
  } else {
    problem = "unknown type " + jsonQuoted(type);
  }
  return std::nullopt;
}

json encodeFloat(float f) {
  if (std::isnan(f)) return "nan";
  if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
  // float -> double is exact, and nlohmann prints the shortest text that reads back to that double.
  return static_cast<double>(f);
}


// Copies the file's bytes to "<file>.corrupt-<N>" (lowest free N, created exclusively, synced).
// Returns the copy's path, or "" with problem set.
fs::path copyAside(const fs::path& file, const std::string& bytes, std::string& problem) {
  for (unsigned n = 1;; ++n) {
    fs::path aside = file;
    aside += ".corrupt-" + std::to_string(n);
    int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EEXIST) continue;  // taken: an earlier copy is never replaced
    if (fd < 0) {
      int err = errno;
      problem = "cannot create " + aside.string() + ": " + errnoText(err);
      return {};
    }
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    int err = errno;
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
      problem = "cannot write " + aside.string() + ": " + errnoText(err);
      ::unlink(aside.c_str());
      return {};
    }
    fsyncFolder(folderOf(file));
    return aside;
  }
}

// Parses the file's text in one linear pass; keys written twice are listed ("values.x") in
// duplicates. A problem that sets the file aside is returned; "" when it parsed.
std::string parseFile(const std::string& text, json& doc, std::vector<std::string>& duplicates, size_t& duplicateCount) {
  jsonread::Limits limits;
  limits.maxDepth = kMaxDepth;
  const jsonread::Outcome got = jsonread::parse(text, doc, limits);
  switch (got.kind) {
    case jsonread::Outcome::Kind::tooDeep: return "has values nested more than " + std::to_string(kMaxDepth) + " deep";
    case jsonread::Outcome::Kind::tooManyKeys:
    case jsonread::Outcome::Kind::tooManyValues:
    case jsonread::Outcome::Kind::syntax: return "is not valid JSON (" + got.message + ")";
    case jsonread::Outcome::Kind::ok: break;
  }
  for (auto& d : got.duplicates) duplicates.push_back(excerpt(d.path(), 120));
  duplicateCount = got.duplicateCount;
  return "";
}

}  // namespace

Prefs::Prefs(fs::path file) : file_(std::move(file)) { load(); }

int Prefs::getInt(const std::string& key) const {
  auto it = values_.find(key);
  const int* v = it == values_.end() ? nullptr : std::get_if<int>(&it->second);
  return v ? *v : 0;
}

float Prefs::getFloat(const std::string& key) const {
  auto it = values_.find(key);
  const float* v = it == values_.end() ? nullptr : std::get_if<float>(&it->second);
  return v ? *v : 0.0f;
}

std::string Prefs::getString(const std::string& key) const {
  auto it = values_.find(key);
  const std::string* v = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
  return v ? *v : std::string();
}

void Prefs::setInt(const std::string& key, int value) { store(key, value); }
void Prefs::setFloat(const std::string& key, float value) { store(key, value); }
void Prefs::setString(const std::string& key, std::string value) { store(key, std::move(value)); }

bool Prefs::hasKey(const std::string& key) const { return values_.count(key) != 0; }

// Games tend to set the same value every frame; that must not cost a disk write every frame.
void Prefs::store(const std::string& key, Value value) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second.index() == value.index()) {
    const float* oldF = std::get_if<float>(&it->second);
    const float* newF = std::get_if<float>(&value);
    bool same = oldF ? std::bit_cast<std::uint32_t>(*oldF) == std::bit_cast<std::uint32_t>(*newF)
                     : it->second == value;
    if (same) return;
  }
  values_[key] = std::move(value);
  kept_.erase(key);
  ++changes_;
}

void Prefs::report(std::string message) {
  std::cerr << "prefs: " << message << '\n';
  messages_.push_back(std::move(message));
}

void Prefs::load() {
  FileText text = readFile(file_);
  if (!text.exists) return;
  if (!text.error.empty()) return moveAside(text.error);
  if (text.bytes.empty()) return moveAside("is empty");

  json doc;
  std::vector<std::string> duplicates;
  size_t duplicateCount = 0;
  if (std::string problem = parseFile(text.bytes, doc, duplicates, duplicateCount); !problem.empty()) return moveAside(problem);
  if (!doc.is_object()) return moveAside("is not a JSON object");
  auto version = doc.find("version");
  if (version == doc.end()) return moveAside("has no \"version\"");
  if (!version->is_number_integer() || *version != kVersion)
    return moveAside("has unsupported version " + shown(*version) + " (expected " +
                     std::to_string(kVersion) + ")");
  auto values = doc.find("values");
  if (values == doc.end() || !values->is_object())
    return moveAside("has no \"values\" object");

  size_t unread = 0;
  for (const auto& [key, entry] : values->items()) {
    std::string problem;
    auto value = decodeEntry(entry, problem);
    if (value) {
      values_.emplace(key, std::move(*value));
    } else {
      // Not ours to read, but not ours to lose either: it is written back as it was.
      kept_[key] = compact(entry);
      // A file of a million such entries would otherwise print a million lines.
      if (++unread <= kMaxEntryMessages)
        report(file_.string() + ": entry " + excerpt(jsonQuoted(key)) + " not read (kept as it is): " + problem);
    }
  }
  if (unread > kMaxEntryMessages)
    report(file_.string() + ": " + std::to_string(unread - kMaxEntryMessages) + " more entries not read (kept as they are)");
  for (const auto& [key, value] : doc.items())
    if (key != "version" && key != "values") extra_[key] = compact(value);

  if (!duplicates.empty()) {
    // Only one of the two values can be read (the last, as JSON readers do); the next write
    // would drop the other, so the file as it was is kept beside it first.
    std::string head = file_.string() + " has the key " + jsonQuoted(duplicates.front()) + " written twice" +
                       (duplicateCount > 1 ? " (and " + std::to_string(duplicateCount - 1) + " more)" : "") +
                       "; the last value is used";
    std::string problem;
    const fs::path aside = copyAside(file_, text.bytes, problem);
    if (aside.empty()) {
      blocked_ = head + "; " + problem + "; settings will not be saved, so the file is not lost";
      report(blocked_);
    } else {
      report(head + "; the file as it was is kept in " + aside.string());
    }
  }
}

// The broken file is kept for whoever wants to look at it; the game goes on with defaults.
void Prefs::moveAside(const std::string& problem) {
  std::string head = file_.string() + " " + problem;
  // Unless it is set aside, the next write would replace the file; keep it instead.
  const auto cannot = [&](const std::string& why) {
    blocked_ = head + "; " + why + "; starting with default values, which will not be saved, so the file is not lost";
    report(blocked_);
  };
  for (unsigned n = 1;; ++n) {
    fs::path aside = file_;
    aside += ".corrupt-" + std::to_string(n);
    struct stat st {};
    if (::lstat(aside.c_str(), &st) == 0) continue;  // taken: an earlier copy is never replaced
    if (int err = errno; err != ENOENT) return cannot("cannot check " + aside.string() + ": " + errnoText(err));
    if (::rename(file_.c_str(), aside.c_str()) != 0) {
      int err = errno;
      return cannot("cannot move it to " + aside.string() + ": " + errnoText(err));
    }
    fsyncFolder(folderOf(file_));
    return report(head + "; moved to " + aside.string() + "; starting with default values");
  }
}

namespace {

struct Written {
  std::string failure;        ///< empty: the new file is in place
  std::string folderProblem;  ///< the folder would not sync (the file is in place all the same)
};

// The durable write itself: touches nothing but its arguments, so the writer thread may run it.
Written writeFile(const fs::path& file, const std::string& text) {
  Written w;
  const fs::path dir = folderOf(file);
  fs::path tmp = file;
  tmp += ".tmp";
  // errno is read first: building the message allocates, and that may clobber it.
  auto fail = [&w](const char* what, const fs::path& path) {
    int err = errno;
    w.failure = std::string(what) + " " + path.string() + ": " + errnoText(err);
  };
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    w.failure = "cannot create folder " + dir.string() + ": " + ec.message();
    return w;
  }
  // One fixed temporary name: a write killed halfway leaves one stale file, reused next time.
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    fail("cannot create", tmp);
    return w;
  }
  if (!writeAll(fd, text)) fail("cannot write", tmp);
  else if (::fsync(fd) != 0) fail("cannot sync", tmp);
  if (::close(fd) != 0 && w.failure.empty()) fail("cannot close", tmp);
  if (w.failure.empty() && ::rename(tmp.c_str(), file.c_str()) != 0) fail("cannot rename into place", tmp);
  if (!w.failure.empty()) {
    ::unlink(tmp.c_str());
    return w;
  }
  w.folderProblem = fsyncFolder(dir);
  return w;
}

}  // namespace

// The writer thread: it takes the newest text handed to it (an older one not yet begun is
// simply replaced) and leaves the outcome for the main thread, which reports it.
struct Prefs::Writer {
  std::mutex mutex;
  std::condition_variable wake;
  std::optional<std::pair<uint64_t, std::string>> todo;  ///< the change count it stands for, the text
  std::optional<std::pair<uint64_t, Written>> done;
  bool busy = false, quit = false;
  std::thread thread;

  explicit Writer(fs::path file) : thread([this, file = std::move(file)] { run(file); }) {}
  ~Writer() {
    {
      std::lock_guard lock(mutex);
      quit = true;
    }
    wake.notify_all();
    thread.join();  // a text handed over is written first: the last values are not lost
  }
  void run(const fs::path& file) {
    std::unique_lock lock(mutex);
    for (;;) {
      wake.wait(lock, [&] { return quit || todo; });
      if (!todo) return;
      auto [count, text] = std::move(*todo);
      todo.reset();
      busy = true;
      lock.unlock();
      Written w = writeFile(file, text);
      lock.lock();
      busy = false;
      done.emplace(count, std::move(w));
      wake.notify_all();
    }
  }
};

Prefs::Prefs(Prefs&&) noexcept = default;
Prefs& Prefs::operator=(Prefs&&) noexcept = default;
Prefs::~Prefs() = default;

void Prefs::writeInBackground() {
  if (!writer_) writer_ = std::make_unique<Writer>(file_);
}

void Prefs::settle() {
  if (!writer_) return;
  {
    std::unique_lock lock(writer_->mutex);
    writer_->wake.wait(lock, [&] { return !writer_->todo && !writer_->busy; });
  }
  collect();
}

void Prefs::collect() {
  if (!writer_) return;
  std::optional<std::pair<uint64_t, Written>> done;
  {
    std::lock_guard lock(writer_->mutex);
    done.swap(writer_->done);
  }
  if (!done) return;
  // The newest text handed over is done: a failure is tried again by the next flush.
  if (done->first == handed_) handed_ = 0;
  settleWrite(done->second.failure, done->second.folderProblem, done->first);
}

void Prefs::settleWrite(const std::string& failure, const std::string& folderProblem, uint64_t count) {
  if (!failure.empty()) {
    std::string message = file_.string() + ": settings not saved, will retry: " + failure;
    if (message != lastWriteError_) report(message);
    lastWriteError_ = std::move(message);
    return;
  }
  lastWriteError_.clear();
  written_ = std::max(written_, count);
  // The new file is in place either way; a folder that will not sync is worth a word, not a retry.
  if (!folderProblem.empty()) report(file_.string() + ": " + folderProblem);
}

// The file's text, compact, keys in order: built from the entries' own texts in one pass
// (nothing parsed again), so a flush costs the size of the file and the file stays as small as
// it can be. Sorted as the JSON library sorts an object's keys.
std::string Prefs::documentText() const {
  std::string out = "{";
  bool firstTop = true;
  const auto top = [&](const std::string& key, const std::string& value) {
    out += firstTop ? "" : ",";
    firstTop = false;
    out += jsonQuoted(key) + ":" + value;
  };
  const auto values = [&] {
    std::string v = "{";
    auto kept = kept_.begin();
    auto mine = values_.begin();
    bool first = true;
    const auto put = [&](const std::string& key, const std::string& text) {
      v += first ? "" : ",";
      first = false;
      v += jsonQuoted(key) + ":" + text;
    };
    while (kept != kept_.end() || mine != values_.end()) {
      if (mine == values_.end() || (kept != kept_.end() && kept->first < mine->first)) {
        put(kept->first, kept->second);
        ++kept;
        continue;
      }
      const Value& value = mine->second;
      json entry;
      if (const int* i = std::get_if<int>(&value)) entry = {{"int", *i}};
      else if (const float* f = std::get_if<float>(&value)) entry = {{"float", encodeFloat(*f)}};
      else entry = {{"string", std::get<std::string>(value)}};
      put(mine->first, compact(entry));
      ++mine;
    }
    return v + "}";
  };
  // "values" and "version" take their places among the kept top-level keys.
  bool valuesDone = false, versionDone = false;
  const auto ours = [&](const std::string& before) {
    if (!valuesDone && (before.empty() || std::string("values") < before)) {
      top("values", values());
      valuesDone = true;
    }
    if (!versionDone && (before.empty() || std::string("version") < before)) {
      top("version", std::to_string(kVersion));
      versionDone = true;
    }
  };
  for (const auto& [key, text] : extra_) {
    ours(key);
    top(key, text);
  }
  ours("");
  return out + "}\n";
}

void Prefs::flush() {
  collect();
  if (!dirty()) return;
  if (!blocked_.empty()) {
    if (lastWriteError_ != blocked_) report(file_.string() + ": settings not saved: the file there could not be kept");
    lastWriteError_ = blocked_;
    return;
  }
  if (writer_ && handed_ == changes_) return;  // these values are on their way already

  std::string text = documentText();
  if (text.size() > static_cast<size_t>(kMaxFileBytes)) {
    // Written, it would be refused and set aside at the next start: the file there now is kept.
    std::string message = file_.string() + ": settings not saved: they would take " + std::to_string(text.size()) +
                          " bytes, more than the " + std::to_string(kMaxFileBytes) + " a settings file may have";
    if (message != lastWriteError_) report(message);
    lastWriteError_ = std::move(message);
    return;
  }

  if (writer_) {
    {
      std::lock_guard lock(writer_->mutex);
      writer_->todo.emplace(changes_, std::move(text));
    }
    handed_ = changes_;
    writer_->wake.notify_all();
    return;
  }
  const Written w = writeFile(file_, text);
  settleWrite(w.failure, w.folderProblem, changes_);
}

}  // namespace platform
