// Reading scenario scripts: one command per line, every bad line reported with its number.
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/runner/scenario.h"
#include "platform/file_read.h"
#include "platform/fault.h"

namespace featherlight {
namespace {

// Turns script text into steps, one line at a time. loadScript() reads the file within a size
// limit and hands it to parseScript(), which gives each line that is neither blank nor a # comment
// to parseLine(); that splits it into tokens, picks the command and leaves pointer targets to
// parseTarget() and conditions to parseConditionTokens(). Tokens remember where they end in the
// line, so free text can be cut from the original with its blanks intact. The line parsers return
// false with a message, which parseScript() records before going on with the next line.
struct Token {
  std::string text;
  bool quoted = false;
  size_t end = 0;  ///< offset just past the token in the parsed text
};

std::string trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t");
  // A string of blanks has no first character to keep; without this exit the substr below would
  // start at npos and throw.
  if (a == std::string::npos) return {};
  const size_t b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

// Blank-separated words; "double quotes" keep blanks (names like "Main Camera"), with \" and \\.
bool tokenize(const std::string& s, std::vector<Token>& out, std::string& error) {
  size_t i = 0;
  while (true) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    // Trailing blanks end here without adding an empty token; an empty token can only come from a
    // written "".
    if (i >= s.size()) return true;
    Token t;
    if (s[i] == '"') {
      // Remembered because quoting changes the meaning later: a quoted word is never a number, a
      // command, `not` or a condition word.
      t.quoted = true;
      ++i;
      bool closed = false;
      while (i < s.size()) {
        // A backslash before any other character is kept as it is, so "a\b" stays three characters
        // long. The length check keeps a backslash at the very end from reading past the string.
        if (s[i] == '\\' && i + 1 < s.size() && (s[i + 1] == '"' || s[i + 1] == '\\')) {
          t.text += s[i + 1];
          i += 2;
        } else if (s[i] == '"') {
          ++i;
          closed = true;
          break;
        } else {
          t.text += s[i++];
        }
      }
      if (!closed) {
        error = "unclosed quote";
        return false;
      }
      // Refuses "a"b, which would otherwise become two words without a blank between them.
      if (i < s.size() && s[i] != ' ' && s[i] != '\t') {
        error = "a closing quote must end its word";
        return false;
      }
    } else {
      while (i < s.size() && s[i] != ' ' && s[i] != '\t') t.text += s[i++];
    }
    // For a quoted token this is past the closing quote, so text cut from here does not begin with
    // a stray quote.
    t.end = i;
    out.push_back(std::move(t));
  }
}

bool toNumber(const Token& t, double& out) {
  if (t.quoted || t.text.empty()) return false;
  // strtod sets errno on a range error but never clears it, so an older value would make a good
  // number look bad.
  errno = 0;
  char* end = nullptr;
  const double v = std::strtod(t.text.c_str(), &end);
  // Every number in a script ends up in a float somewhere; beyond its range is not a number here.
  if (errno != 0 || end != t.text.c_str() + t.text.size() || !std::isfinite(v) || std::fabs(v) > FLT_MAX) return false;
  out = v;
  return true;
}

// Base 10 and nothing left over: "010" is 10, while "0x10", "1.5" and "1e3" are refused. The
// result may be far larger than an int, so callers check the range before they narrow it.
bool toInt(const Token& t, long long& out) {
  if (t.quoted || t.text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  const long long v = std::strtoll(t.text.c_str(), &end, 10);
  if (errno != 0 || end != t.text.c_str() + t.text.size()) return false;
  out = v;
  return true;
}

// Free text after token k: verbatim, or unquoted when it is one quoted word (so blanks at its
// ends, or an empty text, can be written).
std::string restAfter(const std::string& s, const std::vector<Token>& toks, size_t k) {
  const size_t from = k == 0 ? 0 : toks[k - 1].end;
  // Quotes are taken off only when the quoted word is all that is left. In `text A "Hi " there`
  // two tokens remain, so the text is `"Hi " there` with its quotes.
  if (toks.size() == k + 1 && toks[k].quoted) return toks[k].text;
  return trim(s.substr(std::min(from, s.size())));
}

// Ties a condition's word to its kind and to the shape of its arguments. Parsing follows the
// shape, so a new condition with a known shape needs only a table row here, besides its
// evaluation.
struct ConditionSpec {
  const char* word;
  Condition::Kind kind;
  enum Shape { none, path, name, pathRest, rest, point2, point3, number, whole, wholeRest } shape;
};

// The words with an optional tolerance at the end (shapes point2, point3 and number) are listed
// again as numericTail in parseLine(); a new row of these shapes belongs there too, or `until` may
// take its tolerance for a timeout.
constexpr ConditionSpec kConditions[] = {
    {"exists", Condition::Kind::exists, ConditionSpec::path},
    {"active", Condition::Kind::active, ConditionSpec::path},
    {"inactive", Condition::Kind::inactive, ConditionSpec::path},
    {"scene", Condition::Kind::scene, ConditionSpec::name},
    {"pref", Condition::Kind::pref, ConditionSpec::pathRest},
    {"state", Condition::Kind::state, ConditionSpec::pathRest},
    {"playing", Condition::Kind::playing, ConditionSpec::path},
    {"near", Condition::Kind::near, ConditionSpec::point2},
    {"local", Condition::Kind::local, ConditionSpec::point3},
    {"alpha", Condition::Kind::alpha, ConditionSpec::number},
    {"value", Condition::Kind::value, ConditionSpec::number},
    {"text", Condition::Kind::text, ConditionSpec::pathRest},
    {"sprite", Condition::Kind::sprite, ConditionSpec::pathRest},
    {"enabled", Condition::Kind::enabled, ConditionSpec::pathRest},
    {"log", Condition::Kind::log, ConditionSpec::rest},
    {"fault", Condition::Kind::fault, ConditionSpec::rest},
    {"nofaults", Condition::Kind::nofaults, ConditionSpec::none},
    {"quit", Condition::Kind::quit, ConditionSpec::none},
    {"url", Condition::Kind::url, ConditionSpec::rest},
    {"scale", Condition::Kind::scale, ConditionSpec::point2},
    {"rotation", Condition::Kind::rotation, ConditionSpec::number},
    {"fill", Condition::Kind::fill, ConditionSpec::number},
    {"count", Condition::Kind::count, ConditionSpec::whole},
    {"faults", Condition::Kind::faults, ConditionSpec::whole},
    {"logs", Condition::Kind::logs, ConditionSpec::wholeRest},
};

// Built from the table so that error messages list new conditions by themselves; `not` is added by
// hand because it is a prefix without a row.
std::string conditionWords() {
  std::string s;
  for (auto& c : kConditions) s += (s.empty() ? "" : ", ") + std::string(c.word);
  return s + ", not";
}

bool parseConditionTokens(const std::string& s, const std::vector<Token>& toks, size_t k, bool inUntil,
                          Condition& c, std::string& error) {
  // k is where the condition starts: 0 for a bare condition, 1 after `expect`, 2 after `until
  // SECONDS`. s must be the very text toks was made from, since free text is cut from it by token
  // offsets.
  if (k >= toks.size()) {
    error = "missing condition (one of: " + conditionWords() + ")";
    return false;
  }
  // A loop, not a recursion: a line of a hundred thousand nots must not use up the stack.
  for (; !toks[k].quoted && toks[k].text == "not"; ++k) {
    // Each `not` toggles, so `not not active A` means `active A`. This builds on the value already
    // in c, which is why callers pass a fresh Condition.
    c.negate = !c.negate;
    // Tested before ++k so that the loop's own test never reads past the last token.
    if (k + 1 >= toks.size()) {
      error = "missing condition (one of: " + conditionWords() + ")";
      return false;
    }
  }
  const ConditionSpec* grammar = nullptr;
  for (auto& cs : kConditions)
    if (!toks[k].quoted && toks[k].text == cs.word) grammar = &cs;
  if (!grammar) {
    error = "unknown condition \"" + platform::excerpt(toks[k].text) + "\" (one of: " + conditionWords() + ")";
    return false;
  }
  c.kind = grammar->kind;
  // Cannot wrap below zero, because k is known to be a valid index here. `expect near A 1 2` has
  // five tokens and k = 1, so n = 3.
  const size_t n = toks.size() - k - 1;  // arguments after the condition's word
  const std::string word = grammar->word;
  // These two helpers return false so that a case can set the message and leave in one statement.
  const auto tooMany = [&](const std::string& form) {
    error = "too many arguments; expected \"" + form + "\"";
    if (inUntil) error += " (a timeout goes first or last: until SECONDS " + word + " ... or until " + word + " ... SECONDS)";
    return false;
  };
  const auto needs = [&](const std::string& form) {
    error = "expected \"" + form + "\"";
    return false;
  };
  const auto pathAt = [&](size_t i) -> bool {
    c.path = toks[i].text;
    if (c.path.empty()) error = "empty object path";
    return !c.path.empty();
  };
  // Reads tokens without checking that they exist; each case compares n with what it needs before
  // calling this, pathAt or epsAt.
  const auto numbers = [&](size_t from, size_t count, float* dst) -> bool {
    for (size_t i = 0; i < count; ++i) {
      double v;
      if (!toNumber(toks[from + i], v)) {
        error = "\"" + platform::excerpt(toks[from + i].text) + "\" is not a number";
        return false;
      }
      dst[i] = static_cast<float>(v);
    }
    return true;
  };
  // Zero is allowed and asks for an exact match; a negative tolerance could never be met.
  const auto epsAt = [&](size_t i) -> bool {
    double v;
    if (!toNumber(toks[i], v) || v < 0) {
      error = "tolerance \"" + platform::excerpt(toks[i].text) + "\" is not a number of 0 or more";
      return false;
    }
    c.eps = static_cast<float>(v);
    return true;
  };
  switch (grammar->shape) {
    case ConditionSpec::none:
      if (n != 0) return tooMany(word);
      return true;
    case ConditionSpec::path:
      if (n == 0) return needs(word + " PATH");
      if (n > 1) return tooMany(word + " PATH");
      return pathAt(k + 1);
    case ConditionSpec::name:
      if (n == 0) return needs(word + " NAME");
      if (n > 1) return tooMany(word + " NAME");
      c.path = toks[k + 1].text;
      return true;
    case ConditionSpec::pathRest: {
      const char* form = c.kind == Condition::Kind::pref      ? "pref KEY VALUE"
                         : c.kind == Condition::Kind::state   ? "state PATH STATE"
                         : c.kind == Condition::Kind::text    ? "text PATH TEXT"
                         : c.kind == Condition::Kind::sprite  ? "sprite PATH SPRITE"
                                                              : "enabled PATH TYPE";
      if (n == 0) return needs(form);
      if (!pathAt(k + 1)) return false;
      // The text starts after the path and runs to the end of the line: `expect text A Play now`
      // looks for "Play now" without quotes.
      c.text = n >= 2 ? restAfter(s, toks, k + 2) : std::string();
      // A label or a sprite may be empty; a state, a component type or a pref value may not.
      const bool mayBeEmpty = c.kind == Condition::Kind::text || c.kind == Condition::Kind::sprite ||
                              c.kind == Condition::Kind::pref;
      if (n < 2 && !mayBeEmpty) return needs(form);
      return true;
    }
    case ConditionSpec::rest:
      // Works even before n is checked: without arguments the cut starts at the end of the
      // condition's word and gives an empty text.
      c.text = restAfter(s, toks, k + 1);
      if (n == 0 || c.text.empty()) return needs(word + " TEXT");
      return true;
    case ConditionSpec::wholeRest: {
      // logs N TEXT: exactly N log lines contain TEXT.
      long long v;
      if (n < 2) return needs(word + " N TEXT");
      if (!toInt(toks[k + 1], v) || v < 0 || v > INT32_MAX) {
        error = "count \"" + toks[k + 1].text + "\" is not a whole number of 0 or more";
        return false;
      }
      c.count = static_cast<int>(v);
      // The text may be written as "", which every line contains, so `logs 3 ""` holds when the
      // log has exactly three lines.
      c.text = restAfter(s, toks, k + 2);
      return true;
    }
    case ConditionSpec::point2:
      if (n < 3) return needs(word + " PATH X Y [EPS]");
      if (n > 4) return tooMany(word + " PATH X Y [EPS]");
      if (!pathAt(k + 1)) return false;
      {
        float v[2];
        if (!numbers(k + 2, 2, v)) return false;
        c.xyz = {v[0], v[1], 0};
      }
      // The word is at k, the path at k + 1, X and Y at k + 2 and k + 3, so a fourth argument is
      // the tolerance. Without it the default of Condition stays.
      return n == 4 ? epsAt(k + 4) : true;
    case ConditionSpec::point3:
      // local PATH X Y [EPS], or local PATH X Y Z EPS to check the depth too.
      if (n < 3) return needs("local PATH X Y [EPS]");
      if (n > 5) return tooMany("local PATH X Y [EPS] or local PATH X Y Z EPS");
      if (!pathAt(k + 1)) return false;
      {
        float v[3] = {0, 0, 0};
        if (!numbers(k + 2, n == 5 ? 3 : 2, v)) return false;
        c.xyz = {v[0], v[1], v[2]};
        // The number of arguments decides what the third number means: in `local A 1 2 0.1` it is
        // the tolerance, in `local A 1 2 3 0.1` it is Z. Z therefore cannot be given without a
        // tolerance.
        c.checkZ = n == 5;
      }
      // The tolerance is the last argument in both long forms, so k + n finds it at k + 4 or k +
      // 5.
      return n == 3 ? true : epsAt(k + n);
    case ConditionSpec::number: {
      const std::string form = word + (c.kind == Condition::Kind::rotation ? " PATH DEGREES [EPS]" : " PATH VALUE [EPS]");
      if (n < 2) return needs(form);
      if (n > 3) return tooMany(form);
      if (!pathAt(k + 1)) return false;
      if (!numbers(k + 2, 1, &c.xyz.x)) return false;
      return n == 3 ? epsAt(k + 3) : true;
    }
    case ConditionSpec::whole: {
      // count PATH N, or faults N.
      const bool onObject = c.kind == Condition::Kind::count;
      const std::string form = word + (onObject ? " PATH N" : " N");
      // Both the number of arguments and the distance from the word to the number: `count A 3` has
      // it at k + 2, `faults 3` at k + 1.
      const size_t want = onObject ? 2 : 1;
      if (n < want) return needs(form);
      if (n > want) return tooMany(form);
      if (onObject && !pathAt(k + 1)) return false;
      const Token& tok = toks[k + want];
      long long v;
      if (!toInt(tok, v) || v < 0 || v > INT32_MAX) {
        error = "count \"" + platform::excerpt(tok.text) + "\" is not a whole number of 0 or more";
        return false;
      }
      c.count = static_cast<int>(v);
      return true;
    }
  }
  return true;
}

// press, move and click: PATH or X Y. drag: PATH [FRAMES] or X Y [FRAMES]; two plain numbers
// are a point, so an object named by a number is dragged to with quotes: drag "3" 10.
bool parseTarget(const std::vector<Token>& toks, bool withFrames, Step& st, std::string& error) {
  const size_t n = toks.size() - 1;
  const std::string form = toks[0].text + (withFrames ? " PATH [FRAMES] or " + toks[0].text + " X Y [FRAMES]"
                                                      : " PATH or " + toks[0].text + " X Y");
  double x, y;
  // Both words must be numbers to make a point. `drag A 30` fails on the first, so A becomes the
  // path and 30 is left over as the frame count. x and y are set only when this is true.
  const bool point = n >= 2 && toNumber(toks[1], x) && toNumber(toks[2], y);
  size_t used;
  if (point) {
    st.target.isPoint = true;
    st.target.point = {static_cast<float>(x), static_cast<float>(y), 0};
    used = 2;
  } else if (n >= 1) {
    if (toks[1].text.empty()) {
      error = "empty object path";
      return false;
    }
    st.target.path = toks[1].text;
    used = 1;
  } else {
    error = "expected \"" + form + "\"";
    return false;
  }
  // Exactly one word beyond the target is the frame count; with more than one, control falls
  // through to the "too many arguments" error below.
  if (withFrames && n == used + 1) {
    long long f;
    if (!toInt(toks[used + 1], f) || f < 1 || f > 100000) {
      error = "frame count \"" + platform::excerpt(toks[used + 1].text) + "\" is not a whole number from 1 to 100000";
      return false;
    }
    st.count = static_cast<int>(f);
    return true;
  }
  if (withFrames) st.count = kDefaultDragFrames;
  if (n != used) {
    // Two words that are not a point are most likely a name with a blank in it, as in `press Main
    // Camera`, so that case gets a message of its own.
    error = n == 2 && !point && !withFrames ? "\"" + toks[1].text + " " + toks[2].text +
                                                  "\" is neither one object path nor two numbers"
                                            : "too many arguments; expected \"" + form + "\"";
    return false;
  }
  return true;
}

bool parseLine(const std::string& s, Step& st, std::string& error) {
  std::vector<Token> toks;
  if (!tokenize(s, toks, error)) return false;
  // There is at least one token, because parseScript() skips blank lines before calling this; a
  // new caller must do the same.
  const std::string& cmd = toks[0].text;
  const size_t n = toks.size() - 1;
  const auto exactly = [&](size_t want, const std::string& form) {
    if (n == want) return true;
    error = (n < want ? "expected \"" : "too many arguments; expected \"") + form + "\"";
    return false;
  };
  if (toks[0].quoted) {
    error = "a line starts with a command word, not a quoted name";
    return false;
  }
  if (cmd == "scene") {
    st.op = Step::Op::scene;
    if (!exactly(1, "scene NAME")) return false;
    st.name = toks[1].text;
    if (st.name.empty()) error = "empty scene name";
    return !st.name.empty();
  }
  if (cmd == "frames") {
    st.op = Step::Op::frames;
    if (!exactly(1, "frames N")) return false;
    long long v;
    // The upper bound keeps the value inside an int for the cast below. Zero is accepted.
    if (!toInt(toks[1], v) || v < 0 || v > 100000000) {
      error = "frame count \"" + platform::excerpt(toks[1].text) + "\" is not a whole number of 0 or more";
      return false;
    }
    st.count = static_cast<int>(v);
    return true;
  }
  if (cmd == "wait") {
    st.op = Step::Op::wait;
    if (!exactly(1, "wait SECONDS")) return false;
    // The number goes straight into the step even when it turns out negative; that does no harm
    // because parseScript() drops a step whose line fails.
    if (!toNumber(toks[1], st.seconds) || st.seconds < 0) {
      error = "\"" + platform::excerpt(toks[1].text) + "\" is not a number of seconds (0 or more)";
      return false;
    }
    return true;
  }
  if (cmd == "press" || cmd == "move" || cmd == "click") {
    st.op = cmd == "press" ? Step::Op::press : cmd == "move" ? Step::Op::move : Step::Op::click;
    return parseTarget(toks, false, st, error);
  }
  if (cmd == "drag") {
    st.op = Step::Op::drag;
    return parseTarget(toks, true, st, error);
  }
  if (cmd == "release" || cmd == "back") {
    st.op = cmd == "release" ? Step::Op::release : Step::Op::back;
    return exactly(0, cmd);
  }
  if (cmd == "setpref") {
    st.op = Step::Op::setpref;
    const std::string form = "setpref KEY int|float|string VALUE";
    // `setpref KEY string` with nothing after it is complete and stores an empty text; int and
    // float need a value. In this branch n is below 3, so exactly() fails and only supplies the
    // "expected" message.
    if (n < 2 || (n < 3 && toks[2].text != "string")) return exactly(3, form);
    st.name = toks[1].text;
    const std::string& type = toks[2].text;
    if (type == "string") {
      st.prefType = Step::PrefType::text;
      st.prefValue = n >= 3 ? restAfter(s, toks, 3) : std::string();
      return true;
    }
    if (!exactly(3, form)) return false;
    // The value is kept as written. The numbers parsed below only check it and are thrown away.
    st.prefValue = toks[3].text;
    if (type == "int") {
      st.prefType = Step::PrefType::integer;
      long long v;
      if (!toInt(toks[3], v) || v < INT32_MIN || v > INT32_MAX) {
        error = "\"" + platform::excerpt(st.prefValue) + "\" is not a whole number in int range";
        return false;
      }
      return true;
    }
    if (type == "float") {
      st.prefType = Step::PrefType::number;
      double v;
      if (!toNumber(toks[3], v)) {
        error = "\"" + platform::excerpt(st.prefValue) + "\" is not a number in float range";
        return false;
      }
      return true;
    }
    error = "unknown preference type \"" + type + "\" (int, float or string)";
    return false;
  }
  if (cmd == "expect") {
    st.op = Step::Op::expect;
    return parseConditionTokens(s, toks, 1, false, st.cond, error);
  }
  if (cmd == "until") {
    st.op = Step::Op::until;
    st.seconds = kDefaultUntilTimeout;
    // Sets a message only for a number that is zero or less, so callers first make sure that the
    // token is a number.
    const auto timeoutFrom = [&](const Token& tok, double& t) {
      if (!toNumber(tok, t)) return false;
      if (t <= 0) error = "timeout \"" + platform::excerpt(tok.text) + "\" must be more than 0 seconds";
      return t > 0;
    };
    double t;
    // The timeout may come first (until 3 scene X) or last (until scene X 3).
    if (n >= 1 && toNumber(toks[1], t)) {
      if (!timeoutFrom(toks[1], t)) return false;
      st.seconds = t;
      return parseConditionTokens(s, toks, 2, true, st.cond, error);
    }
    // Quoting the last word keeps it part of the condition: `until text A "5"` waits for the label
    // 5 with the default timeout.
    if (n >= 2 && !toks.back().quoted && toNumber(toks.back(), t)) {
      // A trailing number is the timeout, unless the condition itself ends in an optional
      // number (near, local, alpha, value, scale, rotation, fill) and takes it.
      std::string word;
      for (size_t i = 1; i < toks.size(); ++i)
        if (toks[i].quoted || toks[i].text != "not") { word = toks[i].text; break; }
      const bool numericTail = word == "near" || word == "local" || word == "alpha" || word == "value" ||
                               word == "scale" || word == "rotation" || word == "fill";
      // Each attempt fills its own Condition, since a failed parse may already have toggled negate
      // or set the path.
      Condition full;
      std::string fullError;
      // The tolerance wins over the timeout when both fit: in `until alpha A 0.5 3` the 3 is a
      // tolerance and the timeout stays 10 s. In `until alpha A 0.5 0.1 3` this parse has one
      // argument too many, so the shorter one below takes 0.1 as tolerance and 3 as timeout.
      if (numericTail && parseConditionTokens(s, toks, 1, true, full, fullError)) {
        st.cond = full;
        return true;
      }
      std::vector<Token> head(toks.begin(), toks.end() - 1);
      // The text is cut along with the token, or free text would still contain the timeout: `until
      // log Level 2 5` has to look for "Level 2" for 5 s, not for "Level 2 5".
      const std::string headText = s.substr(0, toks[toks.size() - 2].end);
      Condition shorter;
      std::string shortError;
      if (parseConditionTokens(headText, head, 1, true, shorter, shortError)) {
        if (!timeoutFrom(toks.back(), t)) return false;
        st.cond = shorter;
        st.seconds = t;
        return true;
      }
    }
    // Reached when the condition needs its last word. `until state A 3` has no state once the 3 is
    // taken away, so 3 is the state and the timeout stays at its default. Errors of the attempts
    // above are dropped, and the message describes the whole line.
    return parseConditionTokens(s, toks, 1, true, st.cond, error);
  }
  error = "unknown command \"" + cmd +
          "\" (scene, frames, wait, press, move, drag, release, click, back, setpref, until, expect)";
  return false;
}

}  // namespace

std::string ParseError::describe(const std::string& file) const {
  // A line may be a megabyte long; the message shows its start.
  std::string s = file + (line > 0 ? ":" + std::to_string(line) : "") + ": " + platform::excerpt(message, 300);
  if (!source.empty()) s += ": " + platform::excerpt(source, kEchoBytes);
  return s;
}

bool parseScript(const std::string& text, const std::string& name, Script& out, std::vector<ParseError>& errors) {
  out.name = name;
  out.steps.clear();
  // Errors are added to whatever the caller already has, so success is judged by growth and not by
  // an empty list.
  const size_t before = errors.size();
  std::istringstream in(text);
  std::string raw;
  int line = 0;
  size_t bad = 0;
  while (std::getline(in, raw)) {
    ++line;
    // getline removes only the newline; a file with Windows line endings would otherwise leave a
    // carriage return at the end of the last word.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    const std::string s = trim(raw);
    // A # starts a comment only at the beginning of a line; further on it is ordinary text, so
    // labels may contain it. Skipped lines have already been counted, which keeps the reported
    // numbers right.
    if (s.empty() || s[0] == '#') continue;
    Step st;
    st.line = line;
    st.source = s;
    std::string error;
    // A bad line does not stop the parsing, so one run reports many mistakes. Past the limit lines
    // are only counted, while good ones are still added to the steps.
    if (parseLine(s, st, error)) out.steps.push_back(std::move(st));
    else if (++bad <= kMaxScriptErrors) errors.push_back({line, platform::excerpt(s, kEchoBytes + 1), error});
  }
  // A file of a million bad lines is told in its first few and a count, not in a million lines.
  if (bad > kMaxScriptErrors)
    errors.push_back({0, "", "and " + std::to_string(bad - kMaxScriptErrors) + " more lines that do not parse (the first " +
                                 std::to_string(kMaxScriptErrors) + " are above)"});
  return errors.size() == before;
}

bool loadScript(const std::filesystem::path& file, Script& out, std::vector<ParseError>& errors) {
  // Checked before opening (a named pipe would block the open until someone writes to it) and
  // before reading (a script is kilobytes; a huge file is not one).
  const platform::FileRead read = platform::readFileLimited(file, kMaxScriptBytes, "a script");
  // The name is set on this path too, so that messages can point to the file although no line was
  // parsed; steps already in out are left as they were.
  if (!read.ok()) {
    errors.push_back({0, "", "cannot read the script file: " + (read.status == platform::FileRead::Status::missing ? std::string("it does not exist") : read.problem)});
    out.name = file.string();
    return false;
  }
  return parseScript(read.bytes, file.string(), out, errors);
}

bool parseCondition(const std::string& text, Condition& out, std::string& error) {
  std::vector<Token> toks;
  if (!tokenize(text, toks, error)) return false;
  // Resets what the caller passed in, so a reused Condition does not carry over an old `not` or
  // tolerance. An unclosed quote returns before this and leaves out untouched.
  out = Condition{};
  return parseConditionTokens(text, toks, 0, false, out, error);
}

}  // namespace featherlight
