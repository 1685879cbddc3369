#pragma once
// Reading JSON text into a value in one pass, in time linear in the text: the scene loader, the
// preferences and the ad settings read their files through this. nlohmann's parser with a
// callback (what they used before) searches the parent for discarded values at the end of
// every object, so a list of 100,000 objects took seconds and a 16 MB scene many minutes.
// Here the value is built by our own SAX handler, which also keeps the limits every reader
// needs: how deep values nest (everything after reading walks them recursively), how many keys
// one object may have, and every key written twice (JSON readers keep the last silently).
#include <cstddef>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/fault.h"

namespace platform::jsonread {

struct Limits {
  size_t maxDepth = 64;                                ///< lists and objects inside one another
  size_t maxKeys = std::numeric_limits<size_t>::max();  ///< keys in one object
  size_t maxValues = std::numeric_limits<size_t>::max();  ///< values in the whole text
  bool comments = false;                               ///< allow // and /* */ comments
};

/// A key written twice: where its object is ("objects[0].components", "" at the top) and the key.
struct Duplicate {
  std::string where;
  std::string key;
  /// "where.key" (or "key" at the top).
  std::string path() const { return where.empty() ? key : where + "." + key; }
};

struct Outcome {
  enum class Kind { ok, syntax, tooDeep, tooManyKeys, tooManyValues };
  Kind kind = Kind::ok;
  std::string message;  ///< syntax: the parser's words, without its "[json.exception...] " prefix
  std::string where;    ///< tooDeep: the value that nests too deep; tooManyKeys: the object
  std::vector<Duplicate> duplicates;  ///< the first kMaxDuplicates keys written twice
  size_t duplicateCount = 0;          ///< all of them
  bool ok() const { return kind == Kind::ok; }
};

/// Duplicates listed one by one; past this they are only counted.
inline constexpr size_t kMaxDuplicates = 100;

namespace detail {

template <class Json>
class Builder {
 public:
  using number_integer_t = typename Json::number_integer_t;
  using number_unsigned_t = typename Json::number_unsigned_t;
  using number_float_t = typename Json::number_float_t;
  using string_t = typename Json::string_t;
  using binary_t = typename Json::binary_t;

  Builder(Json& root, const Limits& limits, Outcome& outcome) : root_(root), limits_(limits), outcome_(outcome) {}

  bool null() { return add(nullptr) != nullptr; }
  bool boolean(bool v) { return add(v) != nullptr; }
  bool number_integer(number_integer_t v) { return add(v) != nullptr; }
  bool number_unsigned(number_unsigned_t v) { return add(v) != nullptr; }
  bool number_float(number_float_t v, const string_t&) { return add(v) != nullptr; }
  bool string(string_t& v) { return add(std::move(v)) != nullptr; }
  bool binary(binary_t& v) { return add(Json::binary(std::move(v))) != nullptr; }
  bool start_object(std::size_t) { return open(Json::object(), false); }
  bool start_array(std::size_t) { return open(Json::array(), true); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }

  bool key(string_t& k) {
    Frame& f = frames_.back();
    auto& object = f.value->template get_ref<typename Json::object_t&>();
    if (seen(f, object, k)) {
      if (outcome_.duplicateCount++ < kMaxDuplicates) outcome_.duplicates.push_back({where(frames_.size() - 1), excerpt(k)});
      // The last value is the one kept, as JSON readers do.
      slot_ = &object[k];
      *slot_ = nullptr;
    } else {
      if (f.keys >= limits_.maxKeys) {
        outcome_.kind = Outcome::Kind::tooManyKeys;
        outcome_.where = where(frames_.size() - 1);
        return false;
      }
      ++f.keys;
      slot_ = &insertNew(object, k);
    }
    f.key = k;
    return true;
  }

  template <class Exception>
  bool parse_error(std::size_t, const std::string&, const Exception& e) {
    if (outcome_.kind == Outcome::Kind::ok) {
      outcome_.kind = Outcome::Kind::syntax;
      std::string m = e.what();
      if (m.rfind("[json.exception", 0) == 0 && m.find("] ") != std::string::npos) m = m.substr(m.find("] ") + 2);
      // The parser quotes the whole token it last read: a comment or string may be megabytes.
      outcome_.message = excerpt(m, 300);
    }
    return false;
  }

 private:
  static constexpr bool kOrdered = std::is_same_v<Json, nlohmann::ordered_json>;
  struct Frame {
    Json* value = nullptr;
    bool array = false;
    size_t keys = 0;
    std::string key;                 ///< the key being read (objects)
    std::set<std::string> names;     ///< keys so far (ordered objects: their own lookup is linear)
  };

  bool seen(Frame& f, const typename Json::object_t& object, const std::string& k) {
    if constexpr (kOrdered) return !f.names.insert(k).second;
    else return object.find(k) != object.end();
  }
  // A key not there yet goes at the end without the ordered map's linear search for it.
  static Json& insertNew(typename Json::object_t& object, const std::string& k) {
    if constexpr (kOrdered) {
      object.emplace_back(k, nullptr);
      return object.back().second;
    } else {
      return object.emplace(k, nullptr).first->second;
    }
  }

  // The value's place: the root, the next element of a list, or the slot of the key just read.
  template <class V>
  Json* add(V&& v) {
    if (++values_ > limits_.maxValues) {
      outcome_.kind = Outcome::Kind::tooManyValues;
      outcome_.where = where(frames_.size());
      return nullptr;
    }
    if (frames_.empty()) {
      root_ = Json(std::forward<V>(v));
      return &root_;
    }
    Frame& f = frames_.back();
    if (f.array) {
      auto& list = f.value->template get_ref<typename Json::array_t&>();
      list.emplace_back(std::forward<V>(v));
      return &list.back();
    }
    *slot_ = Json(std::forward<V>(v));
    return slot_;
  }

  bool open(Json empty, bool array) {
    Json* at = add(std::move(empty));
    if (!at) return false;
    Frame f;
    f.value = at;
    f.array = array;
    frames_.push_back(std::move(f));
    if (frames_.size() > limits_.maxDepth) {
      outcome_.kind = Outcome::Kind::tooDeep;
      frames_.pop_back();
      outcome_.where = where(frames_.size());
      return false;
    }
    return true;
  }

  bool close() {
    frames_.pop_back();
    return true;
  }

  // The path through the first `levels` open values: "objects[0].components.Lister".
  std::string where(size_t levels) const {
    std::string w;
    for (size_t i = 0; i < levels && w.size() < 400; ++i) {
      const Frame& f = frames_[i];
      if (f.array) w += "[" + std::to_string(f.value->size() - 1) + "]";
      else w += (w.empty() ? "" : ".") + excerpt(f.key);
    }
    return excerpt(w, 200);
  }

  Json& root_;
  const Limits& limits_;
  Outcome& outcome_;
  std::vector<Frame> frames_;
  Json* slot_ = nullptr;
  size_t values_ = 0;
};

}  // namespace detail

/// Parses text into out within the limits. On failure out is null and the outcome says why;
/// duplicates do not fail the parse (out holds the last value of each), the caller decides.
template <class Json>
Outcome parse(std::string_view text, Json& out, const Limits& limits) {
  Outcome outcome;
  out = nullptr;
  detail::Builder<Json> builder(out, limits, outcome);
  bool ok = false;
  try {
    ok = Json::sax_parse(text.begin(), text.end(), &builder, Json::input_format_t::json, true, limits.comments);
  } catch (const nlohmann::json::exception& e) {
    // A number beyond a double, say, when the parser throws rather than reports it.
    if (outcome.kind == Outcome::Kind::ok) {
      outcome.kind = Outcome::Kind::syntax;
      std::string m = e.what();
      if (m.rfind("[json.exception", 0) == 0 && m.find("] ") != std::string::npos) m = m.substr(m.find("] ") + 2);
      outcome.message = excerpt(m, 300);
    }
  }
  if (!ok || !outcome.ok()) {
    if (outcome.kind == Outcome::Kind::ok) {
      outcome.kind = Outcome::Kind::syntax;
      outcome.message = "the text is not JSON";
    }
    out = nullptr;
  }
  return outcome;
}

}  // namespace platform::jsonread
