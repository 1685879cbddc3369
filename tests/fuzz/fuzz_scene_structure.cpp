// Scene files built from the fuzzer's bytes out of the format's own pieces: templates with
// parameters, instances with overrides, generators inside generators with odd counts, starts
// and steps, placeholders with offsets up to the integer limits, and the game's real templates
// and classes. Reaches the loader's deeper paths far sooner than raw bytes do.
#include <fuzzer/FuzzedDataProvider.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "fuzz_common.h"

namespace {

using ojson = nlohmann::ordered_json;

// Turns the fuzzer's bytes into one scene document by recursive descent: scene() calls entry(),
// which makes a plain object, a template instance or a generator, and these call entry() again for
// what they hold. The depth passed down ends the recursion at 5. Every choice draws from the same
// provider, so adding or reordering a draw changes what an existing input produces. Once the bytes
// run out, ranges give their minimum and booleans false, so the rest of the document comes out
// small.
class SceneMaker {
 public:
  explicit SceneMaker(FuzzedDataProvider& in) : in_(in) {}

  ojson scene() {
    ojson doc = ojson::object();
    const int templates = in_.ConsumeIntegralInRange(0, 3);
    if (templates > 0) {
      ojson t = ojson::object();
      for (int k = 0; k < templates; ++k) {
        ojson params = ojson::object();
        if (in_.ConsumeBool()) params["p"] = value();
        if (in_.ConsumeBool()) params["q"] = nullptr;
        // Starting at depth 2 leaves a template fewer levels than a scene entry. Its children may
        // be instances too, so a template can name itself or one defined after it.
        t["T" + std::to_string(k)] = {{"params", params}, {"object", object(2)}};
      }
      doc["templates"] = t;
    }
    ojson objects = ojson::array();
    const int n = in_.ConsumeIntegralInRange(1, 4);
    for (int k = 0; k < n; ++k) objects.push_back(entry(0));
    doc["objects"] = objects;
    return doc;
  }

 private:
  // Half of the six cases give small numbers from -3 to 12; the others give values within 3 of
  // either limit, or any value at all. The offsets point inwards, so the arithmetic here cannot
  // overflow.
  long long integer() {
    switch (in_.ConsumeIntegralInRange(0, 5)) {
      case 0: return std::numeric_limits<long long>::max() - in_.ConsumeIntegralInRange(0, 3);
      case 1: return std::numeric_limits<long long>::min() + in_.ConsumeIntegralInRange(0, 3);
      case 2: return in_.ConsumeIntegral<long long>();
      default: return in_.ConsumeIntegralInRange(-3, 12);
    }
  }
  // 1e300 and -3.5e38 are ordinary doubles but lie outside the range of a float, whose lowest
  // value is about -3.4e38.
  double number() {
    switch (in_.ConsumeIntegralInRange(0, 6)) {
      case 0: return 1e300;
      case 1: return -3.5e38;
      case 2: return in_.ConsumeFloatingPoint<double>();
      default: return in_.ConsumeFloatingPointInRange(-20.0, 20.0);
    }
  }
  // Gives forms such as "{row+7}". The fixed run of twenty nines is above the largest unsigned
  // 64-bit number, 18,446,744,073,709,551,615, so it fits no built-in 64-bit integer.
  std::string placeholder() {
    static const char* const vars[] = {"i", "j", "p", "q", "row", "col", "v", "nope"};
    std::string s = "{" + std::string(vars[in_.ConsumeIntegralInRange(0, 7)]);
    if (in_.ConsumeBool()) {
      s += in_.ConsumeBool() ? "+" : "-";
      s += in_.ConsumeBool() ? std::to_string(in_.ConsumeIntegral<unsigned long long>()) : "99999999999999999999";
    }
    return s + "}";
  }
  // The random piece may hold bytes that are not valid UTF-8, which the final dump has to allow
  // for, and "{{" opens braces that nothing here closes.
  std::string text() {
    std::string s;
    const int parts = in_.ConsumeIntegralInRange(1, 3);
    for (int k = 0; k < parts; ++k) {
      switch (in_.ConsumeIntegralInRange(0, 3)) {
        case 0: s += placeholder(); break;
        case 1: s += in_.ConsumeRandomLengthString(8); break;
        case 2: s += "{{"; break;
        default: s += "n" + std::to_string(k); break;
      }
    }
    return s;
  }
  ojson value() {
    switch (in_.ConsumeIntegralInRange(0, 5)) {
      case 0: return integer();
      case 1: return number();
      case 2: return text();
      case 3: return in_.ConsumeBool();
      case 4: return ojson::array({number(), number()});
      default: return nullptr;
    }
  }
  ojson components() {
    // Each entry must stay valid JSON, since the parse below throws on anything else. Odd values
    // belong inside it, such as a slider whose minimum of 5 is above its maximum of 1.
    static const char* const snippets[] = {
        R"({"SpriteRenderer": {"sprite": "{p}", "sortingOrder": 3}})",
        R"({"RectTransform": {"size": [100, 50], "anchor": "topRight"}, "Image": {"sprite": "btn_play"}})",
        R"({"Button": {"onClick": [{"target": "~", "class": "SoundSwitch", "op": "Toggle"}]}})",
        R"({"Text": {"text": "{i}", "fontSize": 30}})",
        R"({"SoundSource": {"clip": "click", "volume": 2}})",
        R"({"Animation": {"clips": [{"name": "c", "length": 1, "tracks": [{"property": "alpha", "keys": [[0, 1], [1, 0]]}]}],
           "playAutomatically": "c"}, "SpriteRenderer": {}})",
        R"({"Slider": {"minValue": 5, "maxValue": 1, "value": 3, "wholeNumbers": true}})",
        R"({"ParticleEffect": {"style": "sparkle", "count": 100000, "playOnAwake": true}})",
        R"({"Camera": {"orthographicSize": 0}})",
        R"({"BoxArea": {"size": [0, 0]}, "PhysicsBody": {"gravityScale": 1e30}})",
        R"({"levelSelection": {"btns": {"paths": "B{i}", "count": 3, "start": "{i}"}, "group": {"childrenOf": "."}}})",
    };
    ojson c = ojson::object();
    const int n = in_.ConsumeIntegralInRange(0, 3);
    for (int k = 0; k < n; ++k) {
      ojson piece = ojson::parse(snippets[in_.ConsumeIntegralInRange<size_t>(0, std::size(snippets) - 1)]);
      for (auto it = piece.begin(); it != piece.end(); ++it) {
        // Only the first property is swapped, and the ordered JSON type keeps that the first one
        // written: "sprite" for SpriteRenderer. The empty test matters because the Animation piece
        // carries an empty SpriteRenderer, which has no first property to write to.
        if (in_.ConsumeBool() && it.value().is_object() && !it.value().empty()) it.value().begin().value() = value();
        // When two pieces share a key, the later one replaces the earlier.
        c[it.key()] = it.value();
      }
    }
    return c;
  }
  ojson object(int depth) {
    ojson o = ojson::object();
    o["name"] = in_.ConsumeBool() ? ojson(text()) : ojson("o" + std::to_string(depth));
    if (in_.ConsumeBool()) o["position"] = ojson::array({number(), number()});
    // Both arms are wrapped because a conditional needs one common type, and a double and a string
    // have none.
    if (in_.ConsumeBool()) o["scale"] = in_.ConsumeBool() ? ojson(number()) : ojson(text());
    if (in_.ConsumeBool()) o["active"] = in_.ConsumeBool();
    if (in_.ConsumeBool()) o["components"] = components();
    if (depth < 5 && in_.ConsumeBool()) {
      ojson kids = ojson::array();
      const int n = in_.ConsumeIntegralInRange(0, 3);
      for (int k = 0; k < n; ++k) kids.push_back(entry(depth + 1));
      o["children"] = kids;
    }
    return o;
  }
  ojson entry(int depth) {
    // At depth 5 only a plain object can come out, and object() adds no children there, so no
    // chain goes deeper.
    switch (depth < 5 ? in_.ConsumeIntegralInRange(0, 3) : 0) {
      case 1: {
        // The name is drawn whatever scene() defined: with one template in the document, "T1" and
        // "T2" have no definition in it.
        static const char* const prefabs[] = {"T0", "T1", "T2", "Girl", "ExitPanel", "Transition", "Nope"};
        ojson e = {{"prefab", prefabs[in_.ConsumeIntegralInRange(0, 6)]}};
        if (in_.ConsumeBool()) e["name"] = text();
        if (in_.ConsumeBool()) e["with"] = {{in_.ConsumeBool() ? "p" : "look", value()}};
        // The JSON library reads a braced list as an object when each element is a pair starting
        // with a string, so these nested braces become objects, not arrays.
        if (in_.ConsumeBool()) e["overrides"] = {{in_.ConsumeBool() ? "" : "o1", {{"active", false}, {"components", components()}}}};
        if (in_.ConsumeBool()) e["children"] = ojson::array({entry(depth + 1)});
        return e;
      }
      case 2: {
        ojson g = ojson::object();
        // Nested counts multiply: five generators of 40, one inside the other, ask for 40^5 =
        // 102,400,000 objects from a short document.
        g["repeat"] = in_.ConsumeBool() ? ojson(in_.ConsumeIntegralInRange(-1, 40)) : ojson(integer());
        if (in_.ConsumeBool()) g["start"] = integer();
        if (in_.ConsumeBool()) g["as"] = in_.ConsumeBool() ? "j" : "1x";
        // The range takes in -1 and 0, which no real grid has.
        if (in_.ConsumeBool()) g["columns"] = in_.ConsumeIntegralInRange(-1, 4);
        if (in_.ConsumeBool()) g["step"] = ojson::array({number(), number()});
        // The list's length is drawn apart from the repeat count, so it may be shorter or longer,
        // such as 2 values for 40 repeats. Its name, "v", is one that placeholder() can refer to.
        if (in_.ConsumeBool()) {
          ojson list = ojson::array();
          const int n = in_.ConsumeIntegralInRange(0, 6);
          for (int k = 0; k < n; ++k) list.push_back(value());
          g["vars"] = {{"v", list}};
        }
        g["object"] = entry(depth + 1);
        return g;
      }
      default: return object(depth);
    }
  }
  // Held by reference, so the provider must outlive the maker.
  FuzzedDataProvider& in_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  // The replace handler swaps invalid UTF-8 for the replacement character; the library's default
  // would throw on the random strings that text() adds.
  fuzzing::loadAndRun(SceneMaker(in).scene().dump(-1, ' ', false, ojson::error_handler_t::replace));
  return 0;
}
