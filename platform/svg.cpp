#include "platform/svg.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/fault.h"

namespace platform {
// Named, not anonymous: the arm64 build compiles several files as one, whose helpers would meet.
namespace svgtext {

bool space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ','; }

// One number from s at i (skipping blanks and commas before it); false at the end or on text.
bool number(std::string_view s, size_t& i, double& out) {
  while (i < s.size() && space(s[i])) ++i;
  if (i >= s.size()) return false;
  // strtod wants a terminated string; numbers are short, so copy at most a few dozen bytes.
  char buf[64];
  const size_t n = std::min(s.size() - i, sizeof buf - 1);
  std::memcpy(buf, s.data() + i, n);
  buf[n] = '\0';
  char* end = nullptr;
  // Only decimal numbers: strtod would also take "inf", "nan" and hex floats.
  const char c = buf[0];
  if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+')) return false;
  out = std::strtod(buf, &end);
  if (end == buf) return false;
  i += static_cast<size_t>(end - buf);
  if (!std::isfinite(out)) out = 1e300;  // an overflowing number is simply huge
  return true;
}

// A length with a unit: the unit's largest meaning in px (an inch is 96 px; a percentage is of
// a side of at most kMaxSvgSide), since only an upper bound is wanted.
double length(std::string_view s, size_t& i) {
  double v = 0;
  if (!number(s, i, v)) return 0;
  v = std::fabs(v);
  if (i < s.size() && s[i] == '%') return v * kMaxSvgSide / 100;
  if (i < s.size() && std::isalpha(static_cast<unsigned char>(s[i]))) {
    while (i < s.size() && std::isalpha(static_cast<unsigned char>(s[i]))) ++i;
    return v * 96;
  }
  return v;
}

struct Attr {
  std::string_view name, value;
};

struct Element {
  std::string_view name;
  std::vector<Attr> attrs;
  std::vector<std::pair<std::string, std::string>> style;  ///< from style="a: b; c: d"
  const std::string_view* find(std::string_view n) const {
    for (auto& a : attrs)
      if (a.name == n) return &a.value;
    return nullptr;
  }
  // A presentation value: the style's when it has one (nanosvg reads both; either may win).
  std::vector<std::string_view> values(std::string_view n) const {
    std::vector<std::string_view> out;
    if (auto* v = find(n)) out.push_back(*v);
    for (auto& [k, v] : style)
      if (k == n) out.emplace_back(v);
    return out;
  }
};

void parseStyle(std::string_view s, Element& e) {
  size_t i = 0;
  while (i < s.size()) {
    const size_t colon = s.find(':', i);
    if (colon == std::string_view::npos) break;
    size_t semi = s.find(';', colon);
    if (semi == std::string_view::npos) semi = s.size();
    auto trim = [](std::string_view t) {
      while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
      while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.remove_suffix(1);
      return std::string(t);
    };
    e.style.emplace_back(trim(s.substr(i, colon - i)), trim(s.substr(colon + 1, semi - colon - 1)));
    i = semi + 1;
  }
}

// A transform: x' = a x + c y + e, y' = b x + d y + f, as SVG writes matrix(a b c d e f).
struct SvgMatrix {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  SvgMatrix then(const SvgMatrix& m) const {  // this applied after m (m is the inner one)
    return {a * m.a + c * m.b, b * m.a + d * m.b, a * m.c + c * m.d, b * m.c + d * m.d, a * m.e + c * m.f + e, b * m.e + d * m.f + f};
  }
  double stretch() const {  // the largest factor it lengthens anything by
    const double t = a * a + b * b + c * c + d * d, det = a * d - b * c;
    return std::sqrt(std::max(0.0, (t + std::sqrt(std::max(0.0, t * t - 4 * det * det))) / 2));
  }
  double average() const {  // nanosvg's scale of stroke widths and dash lengths
    return (std::sqrt(a * a + c * c) + std::sqrt(b * b + d * d)) / 2;
  }
  double y(double x, double yy) const { return b * x + d * yy + f; }
};


// What nanosvg would make of a transform's text that it reads wrongly: it fills a function's
// numbers only as far as the text gives them and uses the rest unset, so "translate" without
// numbers, or "rotate(30 5)", moves the picture by whatever the stack held (a crash, once, in
// the rasteriser). Scanned as nanosvg scans it: a function name matched by its start, its
// numbers between the next '(' and ')', any sign, point or digit starting one.
std::string transformProblem(std::string_view s) {
  struct Need {
    const char* name;
    int fewest;       ///< numbers it needs
    int alsoTwoBad;   ///< 1: two numbers are as wrong as none (rotate's centre needs both)
  };
  static const Need needs[] = {{"matrix", 0, 0}, {"translate", 1, 0}, {"scale", 1, 0}, {"rotate", 1, 1}, {"skewX", 1, 0}, {"skewY", 1, 0}};
  size_t i = 0;
  while (i < s.size()) {
    const Need* need = nullptr;
    for (const Need& n : needs)
      if (s.compare(i, std::strlen(n.name), n.name) == 0) need = &n;
    if (!need) {
      ++i;
      continue;
    }
    const size_t open = s.find('(', i);
    const size_t close = open == std::string_view::npos ? std::string_view::npos : s.find(')', open);
    int count = 0;
    if (close != std::string_view::npos)
      for (size_t k = open; k < close;) {
        const char c = s[k];
        if (c == '-' || c == '+' || c == '.' || std::isdigit(static_cast<unsigned char>(c))) {
          ++count;
          if (c == '-' || c == '+') ++k;
          while (k < close && (std::isdigit(static_cast<unsigned char>(s[k])) || s[k] == '.')) ++k;
          if (k < close && (s[k] == 'e' || s[k] == 'E') && k + 1 < close &&
              (std::isdigit(static_cast<unsigned char>(s[k + 1])) || s[k + 1] == '-' || s[k + 1] == '+')) {
            k += 2;
            while (k < close && std::isdigit(static_cast<unsigned char>(s[k]))) ++k;
          }
        } else {
          ++k;
        }
      }
    if (count < need->fewest || (need->alsoTwoBad && count == 2))
      return "the transform \"" + excerpt(std::string(s.substr(i, close == std::string_view::npos ? 40 : close + 1 - i))) +
             "\" lacks numbers it needs";
    i = close == std::string_view::npos ? i + 1 : close + 1;
  }
  return "";
}

SvgMatrix parseTransform(std::string_view s) {
  SvgMatrix total;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && !std::isalpha(static_cast<unsigned char>(s[i]))) ++i;
    const size_t nameStart = i;
    while (i < s.size() && std::isalpha(static_cast<unsigned char>(s[i]))) ++i;
    const std::string_view name = s.substr(nameStart, i - nameStart);
    const size_t open = s.find('(', i), close = s.find(')', i);
    if (name.empty() || open == std::string_view::npos || close == std::string_view::npos || close < open) break;
    std::vector<double> v;
    size_t k = open + 1;
    double x = 0;
    while (k < close && v.size() < 6 && number(s.substr(0, close), k, x)) v.push_back(x);
    i = close + 1;
    SvgMatrix m;
    const auto at = [&](size_t n, double def) { return n < v.size() ? v[n] : def; };
    if (name == "matrix") {
      m = {at(0, 1), at(1, 0), at(2, 0), at(3, 1), at(4, 0), at(5, 0)};
    } else if (name == "translate") {
      m = {1, 0, 0, 1, at(0, 0), at(1, 0)};
    } else if (name == "scale") {
      m = {at(0, 1), 0, 0, at(1, at(0, 1)), 0, 0};
    } else if (name == "rotate") {
      const double r = at(0, 0) * 3.14159265358979 / 180, cx = at(1, 0), cy = at(2, 0);
      const SvgMatrix turn{std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
      m = SvgMatrix{1, 0, 0, 1, cx, cy}.then(turn).then(SvgMatrix{1, 0, 0, 1, -cx, -cy});
    } else if (name == "skewX") {
      m = {1, 0, std::tan(at(0, 0) * 3.14159265358979 / 180), 1, 0, 0};
    } else if (name == "skewY") {
      m = {1, std::tan(at(0, 0) * 3.14159265358979 / 180), 0, 1, 0, 0};
    }
    for (double* p : {&m.a, &m.b, &m.c, &m.d, &m.e, &m.f})
      if (!std::isfinite(*p)) *p = 1e300;
    total = total.then(m);
  }
  return total;
}

// A dash pattern's length: the sum of its first eight entries (nanosvg reads no more), 0 for
// none (a pattern summing to nothing draws solid). Here a unit counts at its least (a px; a
// percentage as a hundredth), since a shorter pattern is the one that makes more dashes.
double dashPeriod(std::string_view s) {
  size_t i = 0;
  double sum = 0;
  int n = 0;
  for (double v = 0; n < 8 && i < s.size();) {
    const size_t before = i;
    if (!number(s, i, v)) break;
    v = std::fabs(v);
    if (i < s.size() && s[i] == '%') {
      v /= 100;
      ++i;
    }
    while (i < s.size() && std::isalpha(static_cast<unsigned char>(s[i]))) ++i;
    if (i == before) break;
    sum += v;
    ++n;
  }
  return sum > 1e-6 ? sum : 0;
}

// The outline's pieces: how many straight segments and curves, and how long they are at most
// (curves and arcs by their control polygons), in the element's own units.
struct Box {
  double x0, y0, x1, y1;  ///< the bounds of a piece's points (curves: of their control points)
  double edges;           ///< edges it makes crossing those rows (a curve may turn back)
};
struct Outline {
  double lines = 0, curves = 0, lineLength = 0, curveLength = 0;
  std::vector<double> curveSizes;  ///< each curve's control-polygon length, for its flattening
  std::vector<Box> boxes;          ///< where each piece lies, for the rows it crosses
  void box(std::initializer_list<double> xs, std::initializer_list<double> ys, double edges) {
    boxes.push_back({std::min(xs), std::min(ys), std::max(xs), std::max(ys), edges});
  }
};

double dist(double x0, double y0, double x1, double y1) { return std::hypot(x1 - x0, y1 - y0); }

void pathOutline(std::string_view d, Outline& o) {
  double x = 0, y = 0, sx = 0, sy = 0, cx = 0, cy = 0;  // current point, subpath start, last control
  char cmd = 0, prev = 0;
  size_t i = 0;
  const auto curve = [&](double len) {
    o.curves += 1;
    o.curveLength += len;
    o.curveSizes.push_back(len);
  };
  while (i < d.size()) {
    while (i < d.size() && space(d[i])) ++i;
    if (i >= d.size()) break;
    if (std::isalpha(static_cast<unsigned char>(d[i]))) {
      cmd = d[i++];
      if (cmd == 'z' || cmd == 'Z') {
        o.lines += 1;
        o.lineLength += dist(x, y, sx, sy);
        o.box({x, sx}, {y, sy}, 1);
        x = sx;
        y = sy;
        prev = cmd;
        continue;
      }
    } else if (cmd == 0) {
      ++i;  // a number before any command: nanosvg skips it too
      continue;
    }
    const bool rel = std::islower(static_cast<unsigned char>(cmd));
    const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(cmd)));
    const int want = up == 'M' || up == 'L' || up == 'T' ? 2 : up == 'H' || up == 'V' ? 1 : up == 'S' || up == 'Q' ? 4
                     : up == 'C' ? 6 : up == 'A' ? 7 : 0;
    if (want == 0) {
      ++i;
      continue;
    }
    double v[7];
    size_t k = i;
    int got = 0;
    while (got < want && number(d, k, v[got])) ++got;
    if (got < want) {
      // Not a full set of numbers: skip what there is (nanosvg stops drawing this command).
      i = std::max(k, i + 1);
      continue;
    }
    i = k;
    const double ox = rel ? x : 0, oy = rel ? y : 0;
    switch (up) {
      case 'M':
        x = sx = ox + v[0];
        y = sy = oy + v[1];
        cmd = rel ? 'l' : 'L';  // further pairs are lines
        break;
      case 'L': case 'T': {
        const double nx = ox + v[0], ny = oy + v[1];
        if (up == 'T') {
          curve(dist(x, y, nx, ny) * 2 + dist(x, y, cx, cy));
          o.box({x, nx, 2 * x - cx}, {y, ny, 2 * y - cy}, 2);
        } else {
          o.lines += 1;
          o.lineLength += dist(x, y, nx, ny);
          o.box({x, nx}, {y, ny}, 1);
        }
        x = nx;
        y = ny;
        break;
      }
      case 'H': { const double nx = (rel ? x : 0) + v[0]; o.lines += 1; o.lineLength += std::fabs(nx - x); o.box({x, nx}, {y}, 1); x = nx; break; }
      case 'V': { const double ny = (rel ? y : 0) + v[0]; o.lines += 1; o.lineLength += std::fabs(ny - y); o.box({x}, {y, ny}, 1); y = ny; break; }
      case 'C': {
        const double x1 = ox + v[0], y1 = oy + v[1], x2 = ox + v[2], y2 = oy + v[3], nx = ox + v[4], ny = oy + v[5];
        curve(dist(x, y, x1, y1) + dist(x1, y1, x2, y2) + dist(x2, y2, nx, ny));
        o.box({x, x1, x2, nx}, {y, y1, y2, ny}, 2);
        cx = x2; cy = y2; x = nx; y = ny;
        break;
      }
      case 'S': case 'Q': {
        const double x2 = ox + v[0], y2 = oy + v[1], nx = ox + v[2], ny = oy + v[3];
        // S reflects the last control point: as far from the current point as it was.
        const double reflected = up == 'S' && (prev == 'C' || prev == 'c' || prev == 'S' || prev == 's') ? dist(x, y, cx, cy) : 0;
        curve(reflected * 2 + dist(x, y, x2, y2) + dist(x2, y2, nx, ny));
        o.box({x, x2, nx, 2 * x - cx}, {y, y2, ny, 2 * y - cy}, 2);
        cx = x2; cy = y2; x = nx; y = ny;
        break;
      }
      case 'A': {
        const double nx = ox + v[5], ny = oy + v[6];
        const double chord = dist(x, y, nx, ny), r = std::max(std::fabs(v[0]), std::fabs(v[1]));
        // Up to four cubic pieces, each a quarter turn of radii grown to reach the end at most.
        const double len = 3.15 * (std::max(r, chord / 2) * 2) + chord;
        for (int q = 0; q < 4; ++q) curve(len / 4);
        const double reach = std::max(r, chord / 2) * 2;
        o.box({x - reach, x + reach, nx}, {y - reach, y + reach, ny}, 2);
        x = nx;
        y = ny;
        break;
      }
      default: break;
    }
    prev = cmd;
    if (up != 'C' && up != 'S' && up != 'Q' && up != 'T') { cx = x; cy = y; }
  }
}

double attrLength(const Element& e, std::string_view name) {
  const std::string_view* v = e.find(name);
  if (!v) return 0;
  size_t i = 0;
  return length(*v, i);
}

double attrNumber(const Element& e, std::string_view name) {
  const std::string_view* v = e.find(name);
  size_t i = 0;
  double x = 0;
  return v && number(*v, i, x) ? x : 0;
}

void pointsOutline(std::string_view pts, bool closed, Outline& o) {
  size_t i = 0;
  double x0 = 0, y0 = 0, px = 0, py = 0, x = 0, y = 0;
  bool first = true;
  while (number(pts, i, x) && number(pts, i, y)) {
    if (first) { x0 = x; y0 = y; first = false; }
    else { o.lines += 1; o.lineLength += dist(px, py, x, y); o.box({px, x}, {py, y}, 1); }
    px = x;
    py = y;
  }
  if (closed && !first) { o.lines += 1; o.lineLength += dist(px, py, x0, y0); o.box({px, x0}, {py, y0}, 1); }
}

bool outlineOf(const Element& e, Outline& o) {
  const std::string_view n = e.name;
  if (n == "path") {
    if (auto* d = e.find("d")) pathOutline(*d, o);
  } else if (n == "rect") {
    const double w = attrLength(e, "width"), h = attrLength(e, "height"), x = attrNumber(e, "x"), y = attrNumber(e, "y");
    o.lines += 4;
    o.lineLength += 2 * (w + h);
    o.box({x, x + w}, {y, y + h}, 2);
    const double r = std::max(attrLength(e, "rx"), attrLength(e, "ry"));
    if (r > 0)
      for (int q = 0; q < 4; ++q) { o.curves += 1; o.curveLength += 2 * r; o.curveSizes.push_back(2 * r); }
  } else if (n == "circle" || n == "ellipse") {
    const double r = n == "circle" ? attrLength(e, "r") : std::max(attrLength(e, "rx"), attrLength(e, "ry"));
    for (int q = 0; q < 4; ++q) { o.curves += 1; o.curveLength += 2 * r; o.curveSizes.push_back(2 * r); }
    const double x = attrNumber(e, "cx"), y = attrNumber(e, "cy");
    o.box({x - r, x + r}, {y - r, y + r}, 2);
  } else if (n == "line") {
    o.lines += 1;
    o.lineLength += std::hypot(attrLength(e, "x2") + attrLength(e, "x1"), attrLength(e, "y2") + attrLength(e, "y1"));
    o.box({attrNumber(e, "x1"), attrNumber(e, "x2")}, {attrNumber(e, "y1"), attrNumber(e, "y2")}, 1);
  } else if (n == "polyline" || n == "polygon") {
    if (auto* p = e.find("points")) pointsOutline(*p, n == "polygon", o);
  } else {
    return false;
  }
  return true;
}

// The XML, tag by tag: comments, declarations and processing instructions skipped; text is
// handed on only inside <style> (whose rules may set dash patterns for everything). The scan
// stops when `open` returns false.
template <class Open, class Close, class Text>
void scanTags(std::string_view s, Open&& open, Close&& close, Text&& text) {
  size_t i = 0;
  while (i < s.size()) {
    const size_t lt = s.find('<', i);
    if (lt == std::string_view::npos) { text(s.substr(i)); return; }
    if (lt > i) text(s.substr(i, lt - i));
    i = lt;
    const auto skipTo = [&](const char* end) {
      const size_t e = s.find(end, i);
      i = e == std::string_view::npos ? s.size() : e + std::strlen(end);
    };
    if (s.compare(i, 4, "<!--") == 0) { skipTo("-->"); continue; }
    if (s.compare(i, 9, "<![CDATA[") == 0) {
      const size_t e = s.find("]]>", i);
      text(s.substr(i + 9, (e == std::string_view::npos ? s.size() : e) - i - 9));
      i = e == std::string_view::npos ? s.size() : e + 3;
      continue;
    }
    if (s.compare(i, 2, "<?") == 0) { skipTo("?>"); continue; }
    if (s.compare(i, 2, "<!") == 0) { skipTo(">"); continue; }
    if (s.compare(i, 2, "</") == 0) { skipTo(">"); close(); continue; }
    ++i;
    Element e;
    const size_t nameStart = i;
    while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i])) && s[i] != '>' && s[i] != '/') ++i;
    e.name = s.substr(nameStart, i - nameStart);
    if (const size_t colon = e.name.rfind(':'); colon != std::string_view::npos) e.name.remove_prefix(colon + 1);
    bool selfClosing = false;
    while (i < s.size()) {
      while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
      if (i >= s.size()) break;
      if (s[i] == '>') { ++i; break; }
      if (s[i] == '/') { selfClosing = true; ++i; continue; }
      const size_t an = i;
      while (i < s.size() && s[i] != '=' && s[i] != '>' && !std::isspace(static_cast<unsigned char>(s[i]))) ++i;
      Attr a{s.substr(an, i - an), {}};
      while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
      if (i < s.size() && s[i] == '=') {
        ++i;
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
        if (i < s.size() && (s[i] == '"' || s[i] == '\'')) {
          const char q = s[i++];
          const size_t end = s.find(q, i);
          a.value = s.substr(i, (end == std::string_view::npos ? s.size() : end) - i);
          i = end == std::string_view::npos ? s.size() : end + 1;
        }
      }
      if (a.name.empty()) { ++i; continue; }
      if (a.name == "style") parseStyle(a.value, e);
      e.attrs.push_back(a);
      selfClosing = false;
    }
    if (!open(e, selfClosing)) return;
  }
}

// The root's user units in px at the picture's own size: its viewBox scaled to its size.
SvgMatrix rootTransform(const Element& root, Vec2 size) {
  const std::string_view* vb = root.find("viewBox");
  if (!vb) return {};
  size_t i = 0;
  double v[4] = {};
  for (double& x : v)
    if (!number(*vb, i, x)) return {};
  if (!(v[2] > 0) || !(v[3] > 0)) return {};
  const double s = std::max(size.x / v[2], size.y / v[3]);
  return {s, 0, 0, s, -v[0] * s, -v[1] * s};
}

}  // namespace svgtext

using namespace svgtext;

std::optional<Vec2> parseSvgSize(std::string_view text, std::string* problem) {
  const auto fail = [&](const std::string& why) -> std::optional<Vec2> {
    if (problem) *problem = why;
    return std::nullopt;
  };
  std::optional<Vec2> size;
  std::string why = "no <svg> element";
  scanTags(
      text,
      [&](const Element& e, bool) {
        // The root element is all this reads.
        if (e.name != "svg") {
          why = "the first element is <" + excerpt(std::string(e.name)) + ">, not <svg>";
          return false;
        }
        float wh[2] = {};
        const char* names[2] = {"width", "height"};
        for (int k = 0; k < 2; ++k) {
          const std::string_view* v = e.find(names[k]);
          if (!v) {
            why = std::string("the <svg> element has no ") + names[k];
            return false;
          }
          std::string t(*v);
          while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.pop_back();
          if (t.size() > 2 && t.compare(t.size() - 2, 2, "px") == 0) t.resize(t.size() - 2);
          size_t i = 0;
          double x = 0;
          const bool plain = number(t, i, x) && i == t.size() && std::isfinite(x);
          if (!plain || !(x >= 1) || !(x <= kMaxSvgSide)) {
            std::ostringstream m;
            m << "the <svg> element's " << names[k] << " \"" << excerpt(std::string(*v)) << "\" is not a number of px from 1 to "
              << kMaxSvgSide;
            why = m.str();
            return false;
          }
          wh[k] = static_cast<float>(x);
        }
        size = Vec2{wh[0], wh[1]};
        return false;
      },
      [] {}, [](std::string_view) {});
  if (!size) return fail(why);
  return size;
}

SvgWork estimateSvgWork(std::string_view text, Vec2 size) {
  SvgWork w;
  // The largest raster of this picture, over its own size.
  const double raster = std::min<double>(std::pow(1.25, 14), kMaxRasterSide / std::max<double>(1, std::max(size.x, size.y)));
  struct Level {
    SvgMatrix m;
    double dash = 0;  ///< the dash period in force (0: solid)
    bool style = false;
  };
  std::vector<Level> stack{{}};
  SvgMatrix rootT;
  double root = 1;
  bool first = true;
  double styleDash = 0;  // the finest pattern set by a <style> rule: taken to reach every outline
  std::vector<std::pair<Outline, Level>> outlines;
  std::vector<int> gradientStops;  // per gradient, in order: nanosvg adds a stop to the latest
  const auto finest = [&](double period, double scalePx) {
    const double px = period * scalePx;
    if (w.finestDashPx == 0 || px < w.finestDashPx) w.finestDashPx = px;
  };
  scanTags(
      text,
      [&](const Element& e, bool selfClosing) {
        if (first) {
          rootT = rootTransform(e, size);
          root = rootT.stretch();
          first = false;
        }
        Level l = stack.back();
        l.style = e.name == "style";
        for (std::string_view t : e.values("transform")) l.m = l.m.then(parseTransform(t));
        if (w.malformed.empty())
          for (const char* attr : {"transform", "gradientTransform"})
            for (std::string_view t : e.values(attr))
              if (std::string why = transformProblem(t); !why.empty() && w.malformed.empty()) w.malformed = why;
        for (std::string_view d : e.values("stroke-dasharray")) {
          if (d == "inherit") continue;
          l.dash = d == "none" ? 0 : dashPeriod(d);
          if (l.dash > 0) finest(l.dash, l.m.average() * root);
        }
        if (e.name == "linearGradient" || e.name == "radialGradient") gradientStops.push_back(0);
        else if (e.name == "stop" && !gradientStops.empty()) ++gradientStops.back();
        Outline o;
        if (outlineOf(e, o)) outlines.emplace_back(std::move(o), l);
        if (!selfClosing) stack.push_back(l);
        return true;
      },
      [&] {
        if (stack.size() > 1) stack.pop_back();
      },
      [&](std::string_view t) {
        if (!stack.back().style) return;
        for (size_t at = t.find("stroke-dasharray"); at != std::string_view::npos; at = t.find("stroke-dasharray", at + 1)) {
          size_t colon = t.find(':', at), end = t.find_first_of(";}", at);
          if (colon == std::string_view::npos || (end != std::string_view::npos && colon > end)) continue;
          const double p = dashPeriod(t.substr(colon + 1, (end == std::string_view::npos ? t.size() : end) - colon - 1));
          if (p > 0 && (styleDash == 0 || p < styleDash)) styleDash = p;
        }
      });
  if (styleDash > 0) finest(styleDash, root);
  // nanosvg fills a gradient's colours between its stops; of one stop it fills none and draws
  // with whatever memory held.
  if (w.malformed.empty() && std::count(gradientStops.begin(), gradientStops.end(), 1) > 0)
    w.malformed = "a gradient with a single stop (give it two of the same colour)";
  // The rows of the largest raster each edge crosses: nanosvg keeps the edges crossing a row
  // in a list it sorts by bubbling, five times a row, so a row crossed by A edges costs about
  // A squared. Counted per row with a difference array.
  const int rows = std::clamp(static_cast<int>(std::ceil(size.y * raster)), 1, kMaxRasterSide);
  std::vector<double> crossing(static_cast<size_t>(rows) + 1, 0);
  const SvgMatrix toRaster = SvgMatrix{raster, 0, 0, raster, 0, 0}.then(rootT);
  for (auto& [o, l] : outlines) {
    const SvgMatrix m = toRaster.then(l.m);
    for (const Box& b : o.boxes) {
      const double ys[4] = {m.y(b.x0, b.y0), m.y(b.x1, b.y0), m.y(b.x0, b.y1), m.y(b.x1, b.y1)};
      const double lo = *std::min_element(ys, ys + 4), hi = *std::max_element(ys, ys + 4);
      if (!(hi >= 0) || !(lo < rows)) continue;  // wholly off the picture (or not a number)
      const auto first = static_cast<size_t>(std::max(0.0, std::floor(lo)));
      const auto last = static_cast<size_t>(std::min<double>(rows - 1, std::floor(hi)));
      // Filled and stroked alike: the fill's edge and the stroke's two sides.
      crossing[first] += 3 * b.edges;
      crossing[last + 1] -= 3 * b.edges;
    }
  }
  double active = 0;
  for (int r = 0; r < rows; ++r) {
    active += crossing[static_cast<size_t>(r)];
    w.sorting += 5 * active * active;
  }
  for (auto& [o, l] : outlines) {
    const double px = l.m.stretch() * root * raster;  // px per unit of this outline, at most
    w.points += o.lines;
    for (double len : o.curveSizes) w.points += std::min(2048.0, 2 + std::sqrt(std::max(0.0, len * px) * 2));
    for (double period : {l.dash, styleDash}) {
      if (period <= 0) continue;
      // Dashes per outline: its length over the pattern's, as both scale with the transform
      // (the outline by its largest stretch at most, the pattern by nanosvg's average scale).
      const double avg = std::max(l.m.average(), 1e-300);
      w.dashes += (o.lineLength + o.curveLength) * l.m.stretch() / avg / period * 2;
    }
  }
  return w;
}

std::string svgWorkProblem(std::string_view text, Vec2 size) {
  const SvgWork w = estimateSvgWork(text, size);
  std::ostringstream m;
  if (!w.malformed.empty()) {
    m << w.malformed;
  } else if (w.finestDashPx > 0 && w.finestDashPx < 1) {
    m << "a stroke-dasharray pattern is " << w.finestDashPx << " px long at the picture's own size; patterns finer than a pixel are not drawn";
  } else if (w.dashes > kMaxSvgDashes) {
    m << "its dash patterns would cut its outlines into about " << std::llround(std::min(w.dashes, 1e18)) << " dashes (at most "
      << static_cast<long long>(kMaxSvgDashes) << ")";
  } else if (w.sorting > kMaxSvgSorting) {
    m << "its outlines cross the rows of a " << kMaxRasterSide << " px picture too many at once (about " << std::llround(std::min(w.sorting, 1e18))
      << " edge steps; at most " << static_cast<long long>(kMaxSvgSorting) << ")";
  } else if (w.points > kMaxSvgPoints) {
    m << "its outlines would flatten into about " << std::llround(std::min(w.points, 1e18)) << " points at " << kMaxRasterSide
      << " px (at most " << static_cast<long long>(kMaxSvgPoints) << ")";
  }
  return m.str();
}

RasterSize rasterSize(Vec2 size, float width) {
  const double aspect = size.x > 0 && size.y > 0 ? static_cast<double>(size.y) / size.x : 1;
  double w = std::min<double>(width, kMaxRasterSide);
  if (w * aspect > kMaxRasterSide) w = kMaxRasterSide / aspect;
  RasterSize r;
  r.width = std::max(1, static_cast<int>(std::lround(w)));
  // The height SDL_image gives that width, so that passing both changes no picture it made.
  const float scale = static_cast<float>(r.width) / size.x;
  r.height = std::clamp(static_cast<int>(std::ceil(size.y * scale)), 1, kMaxRasterSide);
  return r;
}

}  // namespace platform
