// The JSON form of scene files and templates: parse errors that say where,
// and bad values at the object level reported with the file and object name
// while the rest of the object still loads.
#include "engine/assets/Json.h"
#include "engine/assets/SceneFile.h"
#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dm {
namespace {

using nlohmann::json;

// Turns JSON documents into live objects and checks the result, the wake-up calls and the
// messages. BuildScene runs the stages in a fixed order: check the document, build all roots,
// resolve references, then wake each tree. References may point to a later root, so they can only
// be settled after building, and waking comes last so that components see them filled in. The
// parser test works on Json alone and creates no objects.
class SfPart : public Behaviour {
public:
    std::string mark;
    int awakes = 0;
    int enables = 0;
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
    static void Describe(Reflect<SfPart>& r) { r.Field("mark", &SfPart::mark); }
};

// Holds one reference to a component and one to an object, so both ways of naming a target are
// covered.
class SfLink : public Behaviour {
public:
    Ref<SfPart> part;
    Ref<GameObject> byNumber;
    static void Describe(Reflect<SfLink>& r) { r.Field("part", &SfLink::part).Field("byNumber", &SfLink::byNumber); }
};

class AssetsSceneFile : public ::testing::Test {
protected:
    void SetUp() override {
        TypeRegistry::RegisterComponent<SfPart>("SfPart");
        TypeRegistry::RegisterComponent<SfLink>("SfLink");
    }
    // Builds the roots of a document the way a scene load does.
    std::vector<GameObject*> BuildScene(const json& doc) {
        // The same context goes through building and resolving; it carries the file name for
        // messages and what ResolveRefs needs afterwards.
        LoadContext ctx;
        ctx.file = "test.scene.json";
        std::string error;
        if (!SceneFile::CheckDocument(doc, ctx.file, error)) {
            // ADD_FAILURE marks the test as failed but does not leave the function, so the empty
            // result is returned explicitly and the callers' size checks stop them.
            ADD_FAILURE() << error;
            return {};
        }
        auto roots = SceneFile::BuildRoots(doc, ctx);
        ctx.ResolveRefs();
        // Awake and OnEnable run from here, which the counters in SfPart record.
        for (GameObject* go : roots) t->WakeTree(go);
        return roots;
    }

    test::TestEngine t{test::TestEngineOptions{.contentDir = test::FixturePath("content")}};
};

// Lines and columns count from 1. In the first text the stray brace is the 14th character; the
// text cut off after 13 characters also reports 14, one past its end. With "\r\n" line ends the
// carriage return is a column of its own, the 11th in the third case.
TEST_F(AssetsSceneFile, ParseErrorsNameTheFileLineAndColumn) {
    struct Case {
        const char* text;
        const char* where;
    };
    const std::vector<Case> cases = {
        {"{\"objects\": [}", "src.json:1:14:"},
        {"{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}", "src.json:3:18:"},
        {"{\r\n  \"a\": tru\r\n}", "src.json:2:11:"},
        {"{\"objects\": [", "src.json:1:14:"},
        {"", "src.json:1:1:"},
        // A number past a double's range is refused (not thrown out of the
        // parser); the error has no position, so it names the file alone.
        {"{\"x\": -3e382}", "src.json: number overflow parsing '-3e382'"},
        {"{\"objects\": [{\"name\": \"A\", \"layer\": 1e400}]}", "src.json: number overflow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(Json::Parse(c.text, "src.json", error).has_value());
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(error.rfind(c.where, 0), 0u) << error;
    }
    std::string error;
    // A file that cannot be read gives an empty result and an error text, like a parse failure,
    // but without a position.
    EXPECT_FALSE(Json::ParseFile(test::FixturePath("content/Scenes/Nope.scene.json"), error).has_value());
    EXPECT_NE(error.find("Nope.scene.json: cannot be read"), std::string::npos);
}

TEST_F(AssetsSceneFile, BadObjectValuesAreReportedAndTheObjectStillLoads) {
    struct Case {
        json patch;
        const char* message;
    };
    // Braces follow the JSON library's rule: a list made only of pairs that begin with a string
    // becomes an object, others become arrays. So the first "components" case is an object where a
    // list is due, and the next ones use json::array to get a real list.
    const std::vector<Case> cases = {
        {{{"layer", 40}}, "layer must be an integer from 0 to 31"},
        {{{"layer", "UI"}}, "layer must be an integer"},
        {{{"active", "yes"}}, "active must be a bool"},
        {{{"transform", "up"}}, "'transform' must be an object"},
        {{{"transform", {{"position", {1}}}}}, "position must be 2 or 3 numbers"},
        {{{"transform", {{"rotation", {1, "a"}}}}}, "rotation must be 2 or 3 numbers"},
        {{{"transform", {{"scale", {1, 2, 3, 4}}}}}, "scale must be 2 or 3 numbers"},
        {{{"transform", {{"quaternion", {1, 0, 0}}}}}, "quaternion must be 4 numbers"},
        {{{"components", {{"type", "SfPart"}}}}, "components must be a list"},
        {{{"components", json::array({json{{"mark", "x"}}})}}, "a component without a \"type\" was skipped"},
        {{{"components", json::array({json{{"type", "SfPart"}, {"enabled", "no"}}})}}, "SfPart.enabled must be a bool"},
        {{{"children", 3}}, "children must be a list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.patch.dump());
        json box = {{"name", "Box"}, {"tag", "Cargo"}, {"transform", {{"position", {1, 2}}}}};
        // The flag merges nested objects instead of replacing them: a patch with only "rotation"
        // keeps the position [1, 2], while the patch "up" replaces the whole transform.
        box.update(c.patch, true);
        LogCapture log;
        // The second root shows that a fault in one object does not stop its neighbours from
        // loading.
        auto roots = BuildScene(json{{"objects", json::array({box, json{{"name", "Next"}}})}});
        ASSERT_EQ(roots.size(), 2u);
        EXPECT_EQ(roots[0]->name(), "Box");
        EXPECT_EQ(roots[0]->tag(), "Cargo");
        // One bad value has to give one error, with no follow-up errors from later stages.
        EXPECT_EQ(log.ErrorCount(), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "test.scene.json: object 'Box': "));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message));
    }
    // An entry that is not an object is skipped; the others load.
    LogCapture log;
    auto roots = BuildScene(json::parse(R"({"objects": [7, {"name": "After"}]})"));
    // The entry 7 leaves no null placeholder, so later objects move up in the result.
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0]->name(), "After");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "test.scene.json: an object entry that is not a JSON object"));
}

TEST_F(AssetsSceneFile, ObjectsComponentsAndReferencesAcrossRoots) {
    LogCapture log;
    // Holder comes first but refers to things under Shelf, the second root.
    auto roots = BuildScene(json::parse(R"({"objects": [
      {"name": "Holder", "components": [
        {"type": "SfLink", "part": {"path": "Shelf/Slot", "index": 1}, "byNumber": "#7"}]},
      {"name": "Shelf", "layer": 5, "transform": {"quaternion": [0, 0, 0, 1], "position": [1, 2]},
       "children": [
        {"name": "Slot", "id": 7, "components": [
          {"type": "SfPart", "mark": "first"},
          {"type": "SfPart", "mark": "second", "enabled": false}]}]}
    ]})"));
    ASSERT_EQ(roots.size(), 2u);
    GameObject* slot = roots[1]->transform()->Find("Slot")->gameObject();
    auto* link = roots[0]->GetComponent<SfLink>();
    ASSERT_NE(link, nullptr);
    ASSERT_TRUE(link->part);
    // The index counts disabled components too; the second SfPart is found although the file
    // switches it off.
    EXPECT_EQ(link->part->mark, "second");
    // "#7" finds an id that the file writes as a number, not as a string.
    EXPECT_EQ(link->byNumber.Get(), slot);
    EXPECT_EQ(roots[1]->layer(), 5);
    // Two numbers are enough for a position; the missing z reads as 0.
    EXPECT_EQ(roots[1]->transform()->localPosition(), glm::vec3(1, 2, 0));
    // With w first, [0, 0, 0, 1] means w = 0 and z = 1, a half turn about z. Read with w last it
    // would be no rotation, and the angle would be 0.
    EXPECT_NEAR(roots[1]->transform()->localEulerAngles().z, 180.0f, 1e-3f);  // w, x, y, z

    // A behaviour disabled in the file wakes, but is not enabled.
    auto parts = slot->GetComponents<SfPart>();
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_TRUE(parts[0]->enabled());
    EXPECT_EQ(parts[0]->enables, 1);
    EXPECT_FALSE(parts[1]->enabled());
    EXPECT_EQ(parts[1]->awakes, 1);
    EXPECT_EQ(parts[1]->enables, 0);
    // Checked before the second scene is built, because the same capture goes on recording.
    EXPECT_EQ(log.ErrorCount(), 0);

    // A reference to a component index the object does not have, or to an
    // object that is not there, reads as empty.
    auto more = BuildScene(json::parse(R"({"objects": [
      {"name": "H", "components": [{"type": "SfLink", "part": {"path": "H", "index": 3}, "byNumber": "#99"}]}]})"));
    ASSERT_EQ(more.size(), 1u);
    // H has a single component, so index 3 finds nothing and the reference stays empty.
    EXPECT_FALSE(more[0]->GetComponent<SfLink>()->part);
    EXPECT_FALSE(more[0]->GetComponent<SfLink>()->byNumber);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no object '#99'"));
}

}  // namespace
}  // namespace dm
