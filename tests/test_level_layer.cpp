// The level layer's load checks: a scene whose controller lists a stage it does not fill, a stage
// the class does not have, or a drag tool no row knows, does not load, and the error names the
// object and the field. The real scenes passing these checks is the scene tests' business.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_fixture.h"
#include "platform/scene_loader.h"

namespace {

class LevelLayer : public GameTest {
 protected:
  /// Builds a scene of a care controller (with `controller` as its level3 values) and `more`
  /// objects; returns every error, or nothing when it loads.
  std::vector<std::string> load(const std::string& controller, const std::string& more = "") {
    const std::string text = R"({"objects": [
      {"name": "GameManager", "components": {"level3": {)" + controller + R"(}}})" +
                             (more.empty() ? "" : ", " + more) + "]}";
    std::vector<std::unique_ptr<platform::GameObject>> roots;
    std::vector<std::string> errors;
    platform::buildSceneText(engine(), text, "probe.json", roots, errors);
    return errors;
  }
  static bool mentions(const std::vector<std::string>& errors, const std::string& a, const std::string& b = "") {
    for (auto& e : errors)
      if (e.find(a) != std::string::npos && e.find(b) != std::string::npos) return true;
    return false;
  }
};

TEST_F(LevelLayer, AScenesGapsAreLoadErrorsNamingTheStageTheFieldAndTheTool) {
  struct Case {
    const char* what;
    std::string controller, more;
    std::string error, detail;  ///< two parts of one expected message
  } cases[] = {
      {"a listed stage's field left empty", R"("stages": ["bath"])", "", R"(stage "bath" needs towel)",
       "empty reference"},
      {"a stage the class does not have", R"("stages": ["bahts"])", "", R"(no stage "bahts")", "there are: bath"},
      {"a misspelt tool", R"("stages": [])", R"({"name": "sopa", "components": {"level3DragTool": {}}})",
       R"(object "sopa" carries level3DragTool)", "no tool row knows"},
      {"a row's target object missing", R"("stages": [])",
       R"({"name": "teddy", "components": {"level3DragTool": {}}})", R"(tool "teddy" works on "teddyP")",
       "no object of that name"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const std::vector<std::string> errors = load(k.controller, k.more);
    ASSERT_FALSE(errors.empty());
    std::string all;
    for (auto& e : errors) all += e + "\n";
    EXPECT_TRUE(mentions(errors, k.error, k.detail)) << all;
    EXPECT_TRUE(mentions(errors, "probe.json")) << all;
  }
  // A field of a stage the scene does not list is the scene's to leave empty.
  EXPECT_FALSE(mentions(load(R"("stages": [])"), "towel"));
}

}  // namespace
