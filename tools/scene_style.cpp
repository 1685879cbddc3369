// The scene style (see scene_style.h). A small parser of its own keeps what a JSON library
// drops: comments, and the exact text of every number and string. The library still has the
// last word: a file it refuses is refused here, and the result must read back as equal JSON.
#include "tools/scene_style.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <sstream>

namespace scenestyle {
namespace {

// Measured over indentation, key, value and comma together. Comments after the value are not
// counted, and a scalar stays on its line however long it is.
constexpr int kWidth = 100;       // columns a one-line value may fill
constexpr size_t kShortList = 4;  // number lists up to this length (vectors, colours) never break

// Thrown by both Lexer and Parser and caught in format, which copies it into the result. Line and
// column count from 1, and the column counts bytes.
struct ParseError {
  int line, column;
  std::string message;
};

struct Comment {
  std::string text;
  bool line = false;  ///< a // comment: nothing may follow it on its line
};

// Declared ahead because the two types contain each other: a Member owns its Value through a
// pointer, and a Value holds a vector of Members.
struct Value;
struct Member {
  std::string key;  ///< the key as written, quotes included; empty in arrays
  std::vector<Comment> lead;
  bool blankBefore = false;  ///< a blank line before its comments
  std::unique_ptr<Value> value;
  std::vector<Comment> trail;  ///< comments after it on its own line
};
// Scalars use only text; objects and arrays use members and the tail fields. Scalar text is never
// converted, so 1.50 or an escaped character is printed exactly as it was read.
struct Value {
  enum Kind { scalar, object, array } kind = scalar;
  std::string text;  ///< a scalar as written
  std::vector<Member> members;
  std::vector<Comment> tail;  ///< comments before the closing bracket
  bool blankBeforeTail = false;
};

// The newlines count drives all comment placement: 0 means the token shares a line with the
// previous one, 2 or more means a blank line stood between them. Breaks inside a block comment
// belong to that comment and are not counted.
struct Token {
  enum Kind { punct, string, number, literal, comment, end } kind;
  std::string text;
  int line, column;
  int newlines;  ///< line breaks between the previous token and this one
};

class Lexer {
 public:
  // Only a reference to the text is kept, so the text must outlive the lexer; the tokens hold
  // their own copies. A UTF-8 byte order mark is skipped, and since it joins no token it is absent
  // from the output.
  explicit Lexer(const std::string& s) : s_(s) {
    if (s_.rfind("\xEF\xBB\xBF", 0) == 0) pos_ = 3;
  }

  // The list always closes with an end token, which lets the parser look at the current token
  // without a bounds check.
  std::vector<Token> all() {
    std::vector<Token> out;
    for (;;) {
      out.push_back(next());
      if (out.back().kind == Token::end) return out;
    }
  }

 private:
  [[noreturn]] void fail(const std::string& m) const { throw ParseError{line_, column(), m}; }
  int column() const { return static_cast<int>(pos_ - lineStart_) + 1; }
  // Moving one byte at a time through here keeps line_ and lineStart_ right. Jumping pos_ over a
  // line break would shift every later error position.
  void advance() {
    if (s_[pos_] == '\n') {
      ++line_;
      lineStart_ = pos_ + 1;
    }
    ++pos_;
  }

  Token next() {
    int newlines = 0;
    while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\r' || s_[pos_] == '\n')) {
      if (s_[pos_] == '\n') ++newlines;
      advance();
    }
    // The position is taken after the whitespace and before the token is read, so it marks the
    // token's first byte. The kind starts as end and is returned that way when no text remains.
    Token t{Token::end, "", line_, column(), newlines};
    if (pos_ >= s_.size()) return t;
    const size_t begin = pos_;
    const char c = s_[pos_];
    if (std::string("{}[]:,").find(c) != std::string::npos) {
      t.kind = Token::punct;
      advance();
    } else if (c == '"') {
      t.kind = Token::string;
      advance();
      for (;;) {
        if (pos_ >= s_.size() || s_[pos_] == '\n') fail("a string is not closed");
        const unsigned char ch = static_cast<unsigned char>(s_[pos_]);
        if (ch < 0x20) fail("a control character inside a string (write it as an escape)");
        if (ch == '"') break;
        // Escapes are checked but not decoded. Each branch leaves pos_ on the last byte of the
        // escape, and the shared advance below steps past it; this is why an escaped quote does
        // not end the string.
        if (ch == '\\') {
          advance();
          if (pos_ >= s_.size()) fail("a string is not closed");
          const char e = s_[pos_];
          if (e == 'u') {
            for (int k = 0; k < 4; ++k) {
              advance();
              if (pos_ >= s_.size() || !std::isxdigit(static_cast<unsigned char>(s_[pos_])))
                fail("\\u needs four hexadecimal digits");
            }
          } else if (std::string("\"\\/bfnrt").find(e) == std::string::npos) {
            fail(std::string("an unknown escape \\") + e + " in a string");
          }
        }
        advance();
      }
      advance();
    } else if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) {
      t.kind = Token::number;
      // Consumes a run of digits and returns its length, so the calls inside the conditions below
      // also move the position.
      const auto digits = [&] {
        const size_t from = pos_;
        while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) advance();
        return pos_ - from;
      };
      if (s_[pos_] == '-') advance();
      // A leading zero stands alone, as JSON demands: 012 becomes the tokens 0 and 12, and the
      // parser then refuses the second one.
      if (pos_ < s_.size() && s_[pos_] == '0') advance();
      else if (digits() == 0) fail("a number needs digits");
      if (pos_ < s_.size() && s_[pos_] == '.') {
        advance();
        if (digits() == 0) fail("a number needs digits after its point");
      }
      if (pos_ < s_.size() && (s_[pos_] == 'e' || s_[pos_] == 'E')) {
        advance();
        if (pos_ < s_.size() && (s_[pos_] == '+' || s_[pos_] == '-')) advance();
        if (digits() == 0) fail("a number needs digits in its exponent");
      }
    } else if (c == '/' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '/') {
      // The line break is left unread, so the next token has newlines of at least 1 and cannot be
      // taken as sharing this line. Trailing blanks and the carriage return of a CRLF ending are
      // trimmed, and the early return keeps the shared assignment at the end from putting them
      // back.
      t.kind = Token::comment;
      while (pos_ < s_.size() && s_[pos_] != '\n') advance();
      t.text = s_.substr(begin, pos_ - begin);
      while (!t.text.empty() && (t.text.back() == ' ' || t.text.back() == '\t' || t.text.back() == '\r')) t.text.pop_back();
      return t;
    } else if (c == '/' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '*') {
      t.kind = Token::comment;
      const size_t close = s_.find("*/", pos_ + 2);
      if (close == std::string::npos) fail("a /* comment is not closed");
      while (pos_ < close + 2) advance();
    } else if (std::isalpha(static_cast<unsigned char>(c))) {
      t.kind = Token::literal;
      while (pos_ < s_.size() && std::isalnum(static_cast<unsigned char>(s_[pos_]))) advance();
      const std::string w = s_.substr(begin, pos_ - begin);
      if (w != "true" && w != "false" && w != "null") {
        // Steps back so that the reported column is the start of the word, not its end. A word
        // holds no line break, so line_ is still right.
        pos_ = begin;
        fail("unexpected \"" + w + "\" (values are strings, numbers, true, false, null, objects, lists)");
      }
    } else {
      fail(std::string("unexpected '") + c + "'");
    }
    t.text = s_.substr(begin, pos_ - begin);
    return t;
  }

  const std::string& s_;
  size_t pos_ = 0, lineStart_ = 0;
  int line_ = 1;
};

class Parser {
 public:
  explicit Parser(std::vector<Token> t) : t_(std::move(t)) {}

  // The file: comments, one value, comments.
  Member file() {
    // The top-level value is treated as a member without a key, so the printer needs no special
    // case for it. Blank lines at the start of the file are dropped; only one between the last
    // head comment and the value is remembered.
    Member m;
    m.lead = comments();
    m.blankBefore = false;
    m.value = std::make_unique<Value>();
    if (!m.lead.empty() && peek().newlines >= 2) fileBlank = true;
    *m.value = value();
    m.trail = sameLine();
    endComments = comments();
    if (peek().kind != Token::end) fail(peek(), "more after the end of the top-level value");
    return m;
  }
  bool fileBlank = false;  ///< a blank line between the head comments and the value
  std::vector<Comment> endComments;

 private:
  [[noreturn]] static void fail(const Token& t, const std::string& m) { throw ParseError{t.line, t.column, m}; }
  const Token& peek() const { return t_[i_]; }
  bool is(const char* p) const { return peek().kind == Token::punct && peek().text == p; }
  // Takes every comment up to the next other token, whatever line it is on. Use sameLine where the
  // line matters.
  std::vector<Comment> comments() {
    std::vector<Comment> out;
    while (peek().kind == Token::comment) {
      out.push_back({peek().text, peek().text.rfind("//", 0) == 0});
      ++i_;
    }
    return out;
  }
  // Stops at the first comment that begins on a new line, leaving it for the caller to attach to
  // what follows.
  std::vector<Comment> sameLine() {
    std::vector<Comment> out;
    while (peek().kind == Token::comment && peek().newlines == 0) {
      out.push_back({peek().text, peek().text.rfind("//", 0) == 0});
      ++i_;
    }
    return out;
  }
  static void append(std::vector<Comment>& to, std::vector<Comment> more) {
    to.insert(to.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
  }

  // Consumes exactly one value, nested content included, and leaves the position on the token
  // after it.
  Value value() {
    const Token& t = peek();
    Value v;
    if (t.kind == Token::string || t.kind == Token::number || t.kind == Token::literal) {
      v.text = t.text;
      ++i_;
      return v;
    }
    if (t.kind == Token::punct && (t.text == "{" || t.text == "[")) return container();
    if (t.kind == Token::end) fail(t, "the file ends where a value was expected");
    fail(t, "expected a value, found '" + t.text + "'");
  }

  Value container() {
    Value v;
    const bool object = peek().text == "{";
    v.kind = object ? Value::object : Value::array;
    const char* close = object ? "}" : "]";
    ++i_;
    std::vector<Comment> carried;  // own-line comments waiting for the member they stand before
    bool carriedBlank = false;
    // Only a blank line before the first waiting comment is recorded; blank lines between comments
    // of one run are dropped. Since a comment must follow, a blank line between two uncommented
    // members disappears too.
    const auto take = [&] {
      if (peek().kind == Token::comment && peek().newlines >= 2 && carried.empty()) carriedBlank = true;
      append(carried, comments());
    };
    take();
    if (is(close)) {
      ++i_;
      v.tail = std::move(carried);
      v.blankBeforeTail = carriedBlank && !v.tail.empty();
      return v;
    }
    for (;;) {
      Member m;
      m.lead = std::move(carried);
      m.blankBefore = carriedBlank && !m.lead.empty();
      // A moved-from vector has no guaranteed content, so it is cleared before it collects
      // comments for the next member.
      carried.clear();
      carriedBlank = false;
      if (object) {
        if (peek().kind != Token::string) fail(peek(), "expected a key in quotes, found '" + peek().text + "'");
        m.key = peek().text;
        ++i_;
        append(m.lead, comments());  // a comment between key and value moves before the key
        if (!is(":")) fail(peek(), "expected ':' after the key " + m.key);
        ++i_;
        append(m.lead, comments());
      }
      m.value = std::make_unique<Value>(value());
      // Comments are sorted in three steps: those on the value's line go to this member, those on
      // later lines before the comma wait for the next member, and the rest are sorted after the
      // comma.
      m.trail = sameLine();
      take();
      const bool more = is(",");
      if (more) {
        ++i_;
        if (carried.empty()) append(m.trail, sameLine());
        take();
      }
      v.members.push_back(std::move(m));
      // The closing bracket is tested before the missing comma, since the last member rightly has
      // none. A comma followed by the bracket is refused, as JSON has no trailing commas.
      if (is(close)) {
        if (more) fail(peek(), std::string("a comma before '") + close + "'");
        ++i_;
        v.tail = std::move(carried);
        v.blankBeforeTail = carriedBlank && !v.tail.empty();
        return v;
      }
      if (!more) fail(peek(), std::string("expected ',' or '") + close + "', found '" + peek().text + "'");
    }
  }

  std::vector<Token> t_;
  // Moves only past a token that has been matched as something other than end, so it never runs
  // off the list.
  size_t i_ = 0;
};

size_t width(const std::string& s) {
  size_t n = 0;
  // UTF-8 continuation bytes have the top bits 10 and are not counted: é takes two bytes but
  // counts as one.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;  // code points, not bytes
  return n;
}

// Looks through the whole subtree, because one comment at any depth forces every container around
// it to be broken over lines.
bool hasComments(const Value& v) {
  if (!v.tail.empty()) return true;
  for (const Member& m : v.members)
    if (!m.lead.empty() || !m.trail.empty() || hasComments(*m.value)) return true;
  return false;
}

// Gives the one-line form, or nothing if the value holds a comment. That check covers all depths,
// so the nested calls below always return a string.
std::optional<std::string> flat(const Value& v) {
  if (v.kind == Value::scalar) return v.text;
  if (hasComments(v)) return std::nullopt;
  std::string s = v.kind == Value::object ? "{" : "[";
  for (size_t i = 0; i < v.members.size(); ++i) {
    if (i) s += ", ";
    // Keys keep their quotes, so even the key "" is two characters long and is not mistaken for an
    // array element.
    if (!v.members[i].key.empty()) s += v.members[i].key + ": ";
    s += *flat(*v.members[i].value);
  }
  return s + (v.kind == Value::object ? "}" : "]");
}

bool shortNumbers(const Value& v) {
  if (v.kind != Value::array || v.members.empty() || v.members.size() > kShortList || hasComments(v)) return false;
  for (const Member& m : v.members) {
    // The first character is enough to tell a number, since strings start with a quote and
    // literals with a letter. Nested containers get '?' and fail the test.
    const char c = m.value->kind == Value::scalar ? m.value->text[0] : '?';
    if (!(c == '-' || std::isdigit(static_cast<unsigned char>(c)))) return false;
  }
  return true;
}

class Printer {
 public:
  std::string out;

  void comments(const std::vector<Comment>& cs, int indent) {
    for (const Comment& c : cs) out += std::string(static_cast<size_t>(indent), ' ') + c.text + "\n";
  }

  // Each value is tried on one line first and broken only if that fails; its members are then
  // tried again, two columns further in. At indent 4 with the key "pos", the prefix takes 11
  // columns, leaving 89 for the value and its comma.
  void member(const Member& m, int indent, bool last) {
    const std::string pad(static_cast<size_t>(indent), ' ');
    const std::string prefix = pad + (m.key.empty() ? "" : m.key + ": ");
    const std::string comma = last ? "" : ",";
    const Value& v = *m.value;
    const std::optional<std::string> one = flat(v);
    if (one && (v.kind == Value::scalar || width(prefix + *one + comma) <= kWidth || shortNumbers(v))) {
      out += prefix + *one + comma;
    } else {
      out += prefix + (v.kind == Value::object ? "{" : "[") + "\n";
      for (size_t i = 0; i < v.members.size(); ++i) {
        const Member& k = v.members[i];
        // A blank line is kept between members but not directly after the opening bracket.
        if (k.blankBefore && i > 0) out += "\n";
        comments(k.lead, indent + 2);
        member(k, indent + 2, i + 1 == v.members.size());
      }
      if (v.blankBeforeTail && !v.members.empty()) out += "\n";
      comments(v.tail, indent + 2);
      out += pad + (v.kind == Value::object ? "}" : "]") + comma;
    }
    // Written after the comma, because a // comment would otherwise swallow it.
    for (const Comment& c : m.trail) out += " " + c.text;
    out += "\n";
  }
};

std::string readAll(const std::filesystem::path& p, bool& ok) {
  // Binary mode keeps line endings as they are, so run compares the formatted text with the file's
  // exact bytes.
  std::ifstream in(p, std::ios::binary);
  ok = static_cast<bool>(in);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The loader's reading of a text: nlohmann's, with comments allowed.
bool libraryReads(const std::string& text, nlohmann::ordered_json& out, std::string& message, size_t& byte) {
  try {
    out = nlohmann::ordered_json::parse(text, nullptr, true, true);
    return true;
  } catch (const nlohmann::json::parse_error& e) {
    // Cuts the library's bracketed exception tag off the front, leaving only the readable part of
    // the message.
    message = e.what();
    if (message.rfind("[json.exception", 0) == 0 && message.find("] ") != std::string::npos)
      message = message.substr(message.find("] ") + 2);
    byte = e.byte;
    return false;
  }
}

}  // namespace

// The library reads the text first, so for a fault it detects, its message is the one reported. On
// any failure ok stays unset and text is empty.
Formatted format(const std::string& text) {
  Formatted r;
  nlohmann::ordered_json before;
  std::string message;
  size_t byte = 0;
  if (!libraryReads(text, before, message, byte)) {
    // The library counts the byte past the fault; point at the line it sits on.
    const size_t at = std::min(byte == 0 ? 0 : byte - 1, text.size());
    // For the text "{", a line break, two spaces and x, with byte 5 reported, at is 4. One line
    // break lies before it, so the line is 2; that line starts at offset 2, so the column is 3.
    r.line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
    const size_t lineStart = text.rfind('\n', at == 0 ? 0 : at - 1);
    r.column = static_cast<int>(at - (lineStart == std::string::npos || at == 0 ? 0 : lineStart + 1)) + 1;
    r.error = message;
    return r;
  }
  try {
    Parser p(Lexer(text).all());
    const Member root = p.file();
    Printer pr;
    pr.comments(root.lead, 0);
    if (p.fileBlank) pr.out += "\n";
    pr.member(root, 0, true);
    pr.comments(p.endComments, 0);
    r.text = std::move(pr.out);
  } catch (const ParseError& e) {
    r.line = e.line;
    r.column = e.column;
    r.error = e.message;
    return r;
  }
  nlohmann::ordered_json after;
  // Compares parsed values, so layout and comments do not count but a lost or altered value does.
  if (!libraryReads(r.text, after, message, byte) || after != before) {
    r.line = 1;
    r.column = 1;
    r.error = "the formatter would change what the file means (a fault in scene_format; the file is left alone)";
    r.text.clear();
    return r;
  }
  r.ok = true;
  return r;
}

// Returns 0 for equal texts, otherwise a line of the original counted from 1. For "[1," and "2]"
// on two lines against "[1, 2]" the texts part at the line break itself, which is not yet counted,
// so the answer is 1.
int firstDifferentLine(const std::string& original, const std::string& formatted) {
  if (original == formatted) return 0;
  int line = 1;
  size_t i = 0;
  for (; i < original.size() && i < formatted.size() && original[i] == formatted[i]; ++i)
    if (original[i] == '\n') ++line;
  // A difference just past the last line break (a missing final newline) belongs to that line.
  if (i == original.size() && line > 1 && (original.empty() || original.back() == '\n')) --line;
  return line;
}

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const char* usage =
      "usage: scene_format [--check] FILE...\n"
      "  rewrites each scene or template file in the scene style; with --check changes nothing and\n"
      "  names the first line of each file that is not in the style\n";
  bool check = false;
  std::vector<std::string> files;
  // All arguments are read before any file is touched, so a bad option changes nothing and --check
  // may also stand after the file names.
  for (const std::string& a : args) {
    if (a == "--check") check = true;
    else if (a == "--help" || a == "-h") {
      out << usage;
      return 0;
    } else if (!a.empty() && a[0] == '-') {
      err << "scene_format: unknown option " << a << "\n" << usage;
      return 2;
    } else files.push_back(a);
  }
  if (files.empty()) {
    err << "scene_format: no files given\n" << usage;
    return 2;
  }
  // Ends as the worst outcome over all files. Failures set 2 outright, while a style difference
  // goes through max so that it cannot lower an earlier 2 to 1.
  int status = 0;
  for (const std::string& f : files) {
    bool readable = false;
    const std::string text = readAll(f, readable);
    if (!readable || std::filesystem::is_directory(f)) {
      err << f << ": cannot read the file\n";
      status = 2;
      continue;
    }
    const Formatted r = format(text);
    if (!r.ok) {
      err << f << ":" << r.line << ":" << r.column << ": cannot parse: " << r.error << "\n";
      status = 2;
      continue;
    }
    // A file already in the style is not written at all, so its modification time stays as it was.
    if (r.text == text) continue;
    if (check) {
      out << f << ":" << firstDifferentLine(text, r.text) << ": not in the scene style\n";
      status = std::max(status, 1);
      continue;
    }
    // Written beside the file and moved over it, so a failed write never leaves half a scene.
    const std::string tmp = f + ".scene_format.tmp";
    {
      std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
      o << r.text;
      // Flushing pushes the buffered bytes out now, so a failed open or write shows up before the
      // original is replaced. The enclosing block closes the stream ahead of the rename.
      if (!o.flush()) {
        err << f << ": cannot write " << tmp << "\n";
        std::error_code ec;
        std::filesystem::remove(tmp, ec);
        status = 2;
        continue;
      }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, f, ec);
    if (ec) {
      err << f << ": cannot replace the file: " << ec.message() << "\n";
      // Reuses ec and overwrites it, so the message above has to be printed first.
      std::filesystem::remove(tmp, ec);
      status = 2;
      continue;
    }
    out << "formatted " << f << "\n";
  }
  return status;
}

}  // namespace scenestyle
