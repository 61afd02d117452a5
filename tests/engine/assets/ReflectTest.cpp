// Reflection: every field kind read from data, defaults kept for what the
// data leaves out, inherited descriptions, methods called by name, and bad
// values reported and skipped.
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace dm {
namespace {

using nlohmann::json;

// Loads components from JSON and checks both the C++ fields that result and the log. Each Describe
// function ties string keys to members; the fixture registers the types by name, and Build turns
// one JSON object into a template and instantiates it, so the "type" key picks the class and the
// other keys fill its fields. Expected values come from the data or, where a value is absent or
// bad, from a ReflKinds constructed directly. The last test goes through the same descriptions to
// call methods from a name and a string argument.
enum class Mood { Calm, Happy, Grumpy };

// Two of these sit on one object in the first test, and mark tells which of them an indexed
// reference picked.
class ReflPart : public Behaviour {
public:
    std::string mark;
    static void Describe(Reflect<ReflPart>& r) { r.Field("mark", &ReflPart::mark); }
};

// A plain record with its own description, used as a field and in lists.
struct Wheel {
    // This default and the label below are what a record shows when its JSON leaves the key out,
    // also for each element of a list.
    float radius = 1.0f;
    std::string label = "front";
    Ref<GameObject> hub;
    static void Describe(Reflect<Wheel>& r) {
        r.Field("radius", &Wheel::radius).Field("label", &Wheel::label).Field("hub", &Wheel::hub);
    }
};

// The initialisers are the defaults the tests compare against. Many are not zero, so a field that
// was cleared instead of left alone is noticed.
class ReflKinds : public Behaviour {
public:
    bool flag = false;
    int count = 7;
    // Holds 0 to 255, so 200 loads, while 300 must be refused and not wrap to 44.
    std::uint8_t level = 5;
    // Needs the unsigned range: the tests load 4000000000, which is above the 2147483647 a 32-bit
    // int can hold.
    unsigned int budget = 10;
    float speed = 1.5f;
    std::string label = "none";
    Mood mood = Mood::Calm;
    glm::vec2 v2{1, 2};
    glm::vec3 v3{1, 2, 3};
    glm::vec4 v4{1, 2, 3, 4};
    Color tint{0.1f, 0.2f, 0.3f, 0.4f};
    Ref<GameObject> target;
    Ref<ReflPart> part;
    Ref<Transform> anchor;
    std::shared_ptr<TextAsset> text;
    std::shared_ptr<Template> prefab;
    std::vector<int> numbers{1, 2};
    std::vector<std::string> words;
    std::vector<Ref<GameObject>> targets;
    std::vector<std::shared_ptr<TextAsset>> texts;
    Wheel wheel;
    std::vector<Wheel> wheels;
    // Key and member name differ on purpose of the lookup: data is matched against the string
    // given to Field, not against the C++ name.
    float titleDelay_ = 0.25f;  // key "_TitleDelay"

    // A key must be listed here to be settable from data; one that is not, such as "undeclared" in
    // a later test, only produces a warning.
    static void Describe(Reflect<ReflKinds>& r) {
        r.Field("flag", &ReflKinds::flag)
            .Field("count", &ReflKinds::count)
            .Field("level", &ReflKinds::level)
            .Field("budget", &ReflKinds::budget)
            .Field("speed", &ReflKinds::speed)
            .Field("label", &ReflKinds::label)
            .Field("mood", &ReflKinds::mood)
            .Field("v2", &ReflKinds::v2)
            .Field("v3", &ReflKinds::v3)
            .Field("v4", &ReflKinds::v4)
            .Field("tint", &ReflKinds::tint)
            .Field("target", &ReflKinds::target)
            .Field("part", &ReflKinds::part)
            .Field("anchor", &ReflKinds::anchor)
            .Field("text", &ReflKinds::text)
            .Field("prefab", &ReflKinds::prefab)
            .Field("numbers", &ReflKinds::numbers)
            .Field("words", &ReflKinds::words)
            .Field("targets", &ReflKinds::targets)
            .Field("texts", &ReflKinds::texts)
            .Field("wheel", &ReflKinds::wheel)
            .Field("wheels", &ReflKinds::wheels)
            .Field("_TitleDelay", &ReflKinds::titleDelay_);
    }
};

// Offers one method without an argument and one taking a string, both reachable by name through
// its description.
class ReflBase : public Behaviour {
public:
    int baseValue = 1;
    int pings = 0;
    std::string said;
    void Ping() { ++pings; }
    void Say(std::string s) { said = std::move(s); }
    static void Describe(Reflect<ReflBase>& r) {
        r.Field("baseValue", &ReflBase::baseValue).Method("Ping", &ReflBase::Ping).Method("Say", &ReflBase::Say);
    }
};

// Adds methods taking an int, a float and a bool, so the text argument of a message has to be
// converted for each.
class ReflDerived : public ReflBase {
public:
    float extra = 0.5f;
    int number = 0;
    float amount = 0.0f;
    bool toggled = false;
    // Counted apart from the inherited pings, so a test can tell which of the two functions
    // registered as "Ping" has run.
    int derivedPings = 0;
    void DerivedPing() { ++derivedPings; }
    void SetNumber(int n) { number = n; }
    void SetAmount(float a) { amount = a; }
    void Toggle(bool on) { toggled = on; }
    static void Describe(Reflect<ReflDerived>& r) {
        // Brings baseValue, Ping and Say into this description. C++ inheritance alone does not add
        // them, because Describe is a static function that ReflDerived hides with its own.
        r.Base<ReflBase>();
        r.Field("extra", &ReflDerived::extra)
            .Method("Ping", &ReflDerived::DerivedPing)  // replaces the base's
            .Method("SetNumber", &ReflDerived::SetNumber)
            .Method("SetAmount", &ReflDerived::SetAmount)
            .Method("Toggle", &ReflDerived::Toggle);
    }
};

// A behaviour of a type that declares nothing callable.
class ReflMute : public Behaviour {
public:
    static void Describe(Reflect<ReflMute>&) {}
};

// GoogleTest makes a new fixture for each test, so each one gets its own engine, constructed
// before SetUp registers the types.
class AssetsReflect : public ::testing::Test {
protected:
    // Runs before each test, so the same names are registered repeatedly in one process. The
    // strings are the ones the "type" key uses.
    void SetUp() override {
        TypeRegistry::RegisterComponent<ReflPart>("ReflPart");
        TypeRegistry::RegisterComponent<ReflKinds>("ReflKinds");
        TypeRegistry::RegisterComponent<ReflBase>("ReflBase");
        TypeRegistry::RegisterComponent<ReflDerived>("ReflDerived");
        TypeRegistry::RegisterComponent<ReflMute>("ReflMute");
    }

    // Builds one object from its JSON form, as a template named "inline".
    GameObject* Build(const json& object) {
        // The explicit json::array keeps the single object inside a list, as the "objects" key
        // needs. The file name matters too: the tests look for it in error messages.
        auto t = Template::FromJson(json{{"objects", json::array({object})}}, "inline.template.json");
        // A template that could not be made gives null, which the tests assert on before they use
        // the object.
        return t ? Instantiate(t) : nullptr;
    }
    // An object "Car" holding one ReflKinds with these field values.
    ReflKinds* BuildKinds(json fields) {
        // fields is a by-value copy, so adding the type leaves the caller's JSON untouched. An
        // empty object becomes a component with nothing but its type.
        fields["type"] = "ReflKinds";
        GameObject* go = Build(json{{"name", "Car"}, {"components", json::array({fields})}});
        return go ? go->GetComponent<ReflKinds>() : nullptr;
    }

    // Paths such as "Texts/Hello" and "Prefabs/Crate" in the data are found under this content
    // folder.
    test::TestEngine t{test::TestEngineOptions{.contentDir = test::FixturePath("content")}};
};

TEST_F(AssetsReflect, ReadsEveryFieldKind) {
    // Has to exist before Build runs, or the counts at the end would miss messages logged during
    // loading.
    LogCapture log;
    // The reference fields name children that stand further down in the text, so the data also
    // covers references to objects not yet read at that point.
    const json car = json::parse(R"({
      "name": "Car",
      "components": [{
        "type": "ReflKinds",
        "flag": true, "count": -42, "level": 200, "budget": 4000000000, "speed": 2.25, "label": "vroom", "mood": 2,
        "v2": [3, 4], "v3": [5, 6, 7], "v4": [8, 9, 10, 11], "tint": [0.5, 0.25, 1],
        "target": "Car/Wheel",
        "part": {"path": "Car/Body", "index": 1},
        "anchor": "#body",
        "text": "Texts/Hello",
        "prefab": "Prefabs/Crate",
        "numbers": [4, 5, 6],
        "words": ["a", "b"],
        "targets": ["#body", "Car", null],
        "texts": ["Texts/Hello", "Texts/Other"],
        "wheel": {"radius": 3.5, "hub": "Car/Wheel"},
        "wheels": [{"label": "rear"}, {"radius": 0.5, "hub": "#body"}],
        "_TitleDelay": 4
      }],
      "children": [
        {"name": "Body", "id": "body", "components": [{"type": "ReflPart", "mark": "a"}, {"type": "ReflPart", "mark": "b"}]},
        {"name": "Wheel"}
      ]
    })");
    GameObject* go = Build(car);
    ASSERT_NE(go, nullptr);
    auto* k = go->GetComponent<ReflKinds>();
    ASSERT_NE(k, nullptr);
    // The children are looked up through the transform, independently of the reflected fields, to
    // give the reference checks something to compare with.
    GameObject* body = go->transform()->Find("Body")->gameObject();
    GameObject* wheel = go->transform()->Find("Wheel")->gameObject();

    EXPECT_TRUE(k->flag);
    EXPECT_EQ(k->count, -42);
    EXPECT_EQ(k->level, 200);
    // Above the signed 32-bit limit but below 4294967295, so reading it through an int would fail
    // here.
    EXPECT_EQ(k->budget, 4000000000u);
    EXPECT_FLOAT_EQ(k->speed, 2.25f);
    EXPECT_EQ(k->label, "vroom");
    // Enums are read as their number: Calm is 0, Happy 1 and Grumpy 2.
    EXPECT_EQ(k->mood, Mood::Grumpy);
    EXPECT_EQ(k->v2, glm::vec2(3, 4));
    EXPECT_EQ(k->v3, glm::vec3(5, 6, 7));
    EXPECT_EQ(k->v4, glm::vec4(8, 9, 10, 11));
    EXPECT_EQ(k->tint, Color(0.5f, 0.25f, 1.0f, 1.0f));  // alpha left out reads as 1
    EXPECT_EQ(k->target.Get(), wheel);
    ASSERT_NE(k->part.Get(), nullptr);
    // The index counts from zero among the ReflPart components of the object: 0 is the one marked
    // "a", 1 the one marked "b".
    EXPECT_EQ(k->part->mark, "b");
    // The id names an object, yet the field is a Ref<Transform>, so the reference ends at that
    // object's transform.
    EXPECT_EQ(k->anchor.Get(), body->transform());
    ASSERT_NE(k->text, nullptr);
    EXPECT_EQ(k->text->text(), "hello\n");
    EXPECT_EQ(k->text->path(), "Texts/Hello");
    ASSERT_NE(k->prefab, nullptr);
    EXPECT_EQ(k->prefab->root()["name"], "Crate");
    EXPECT_EQ(k->numbers, (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(k->words, (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(k->targets.size(), 3u);
    EXPECT_EQ(k->targets[0].Get(), body);
    EXPECT_EQ(k->targets[1].Get(), go);
    // A null entry keeps its place in the list as an empty reference, which is why the size is 3
    // and not 2.
    EXPECT_EQ(k->targets[2].Get(), nullptr);
    ASSERT_EQ(k->texts.size(), 2u);
    EXPECT_EQ(k->texts[0], k->text);  // one cached asset
    EXPECT_EQ(k->texts[1]->text(), "other");
    EXPECT_FLOAT_EQ(k->wheel.radius, 3.5f);
    EXPECT_EQ(k->wheel.label, "front");  // left out of the record
    EXPECT_EQ(k->wheel.hub.Get(), wheel);
    ASSERT_EQ(k->wheels.size(), 2u);
    EXPECT_EQ(k->wheels[0].label, "rear");
    // Each list element starts from Wheel's own defaults: the first gives only a label, so its
    // radius stays 1.
    EXPECT_FLOAT_EQ(k->wheels[0].radius, 1.0f);
    EXPECT_EQ(k->wheels[1].hub.Get(), body);
    EXPECT_FLOAT_EQ(k->titleDelay_, 4.0f);
    EXPECT_EQ(log.ErrorCount(), 0);
    // Unknown keys and unresolved references are logged as warnings, so zero also shows that each
    // key and reference in the data was matched.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(AssetsReflect, FieldsLeftOutKeepTheirDefaults) {
    ReflKinds* k = BuildKinds(json::object());
    ASSERT_NE(k, nullptr);
    // Never went through loading, so it carries the plain initialisers. Comparing with it keeps
    // the test valid when a default is changed.
    const ReflKinds d;
    EXPECT_EQ(k->flag, d.flag);
    EXPECT_EQ(k->count, d.count);
    EXPECT_EQ(k->level, d.level);
    EXPECT_EQ(k->speed, d.speed);
    EXPECT_EQ(k->label, d.label);
    EXPECT_EQ(k->mood, d.mood);
    EXPECT_EQ(k->v2, d.v2);
    EXPECT_EQ(k->v3, d.v3);
    EXPECT_EQ(k->v4, d.v4);
    EXPECT_EQ(k->tint, d.tint);
    EXPECT_FALSE(k->target);
    EXPECT_EQ(k->text, nullptr);
    EXPECT_EQ(k->numbers, d.numbers);
    EXPECT_EQ(k->wheel.label, d.wheel.label);
    EXPECT_EQ(k->titleDelay_, d.titleDelay_);
    EXPECT_TRUE(k->enabled());
}

// A value of the wrong kind is logged with the file, the object and the
// field, and skipped: the field keeps its default and the rest still loads.
TEST_F(AssetsReflect, WrongKindsAreReportedAndSkipped) {
    // The lambdas below capture this by reference, so it has to outlive the case list.
    const ReflKinds d;
    struct Case {
        const char* key;
        json value;
        // Looks only at the field named by key; the loop checks separately that another field
        // still loads.
        std::function<bool(const ReflKinds&)> keptDefault;
    };
    // The numbers probe range as well as kind. 4294967296 is 2 to the 32nd and would truncate to
    // 0, and 300.0 is whole but still too big for level. For mood, 0 is also the default Calm, so
    // there only the error count reveals a silent truncation. One bad element rejects the whole
    // "numbers" list, which stays {1, 2} and does not become {1}.
    const std::vector<Case> cases = {
        {"flag", "yes", [&](const ReflKinds& k) { return k.flag == d.flag; }},
        {"count", "3", [&](const ReflKinds& k) { return k.count == d.count; }},
        {"count", 2.5, [&](const ReflKinds& k) { return k.count == d.count; }},
        {"count", 4294967296LL, [&](const ReflKinds& k) { return k.count == d.count; }},
        {"level", 300, [&](const ReflKinds& k) { return k.level == d.level; }},
        {"level", 300.0, [&](const ReflKinds& k) { return k.level == d.level; }},
        {"budget", -1, [&](const ReflKinds& k) { return k.budget == d.budget; }},
        {"budget", -1.0, [&](const ReflKinds& k) { return k.budget == d.budget; }},
        {"count", 18446744073709551615ULL, [&](const ReflKinds& k) { return k.count == d.count; }},
        {"speed", "fast", [&](const ReflKinds& k) { return k.speed == d.speed; }},
        {"label", 5, [&](const ReflKinds& k) { return k.label == d.label; }},
        {"mood", "Happy", [&](const ReflKinds& k) { return k.mood == d.mood; }},
        {"mood", 4294967296LL, [&](const ReflKinds& k) { return k.mood == d.mood; }},
        {"v2", json::array({1}), [&](const ReflKinds& k) { return k.v2 == d.v2; }},
        {"v3", json::array({1, 2, "x"}), [&](const ReflKinds& k) { return k.v3 == d.v3; }},
        {"tint", json::array({1, 2}), [&](const ReflKinds& k) { return k.tint == d.tint; }},
        {"target", 5, [&](const ReflKinds& k) { return !k.target; }},
        {"text", 5, [&](const ReflKinds& k) { return k.text == nullptr; }},
        {"numbers", json::array({1, "x"}), [&](const ReflKinds& k) { return k.numbers == d.numbers; }},
        {"wheel", "round", [&](const ReflKinds& k) { return k.wheel.radius == d.wheel.radius; }},
    };
    for (const Case& c : cases) {
        // Several cases share a key, so a failure message needs the value as well to identify the
        // case.
        SCOPED_TRACE(std::string(c.key) + " = " + c.value.dump());
        // Made anew for each case, so the count of exactly one error below is not mixed with
        // earlier cases.
        LogCapture log;
        // The second key is valid and 9 differs from its default of 0.25, so it shows whether
        // loading went on past the bad value.
        ReflKinds* k = BuildKinds(json{{c.key, c.value}, {"_TitleDelay", 9}});
        ASSERT_NE(k, nullptr);
        EXPECT_TRUE(c.keptDefault(*k));
        EXPECT_FLOAT_EQ(k->titleDelay_, 9.0f);  // the rest of the component loads
        ASSERT_EQ(log.ErrorCount(), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "inline.template.json"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "'Car'"));
        // The field is named with its type in front, for example "ReflKinds.count".
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("ReflKinds.") + c.key));
    }
}

// Inside a record the bad member alone is skipped, with a warning, and its neighbours load; a
// value that is not a record at all is an error, as in the test above.
TEST_F(AssetsReflect, BadValuesInsideRecordsAndMissingTargetsAreWarnings) {
    LogCapture log;
    ReflKinds* k = BuildKinds(json{{"wheel", {{"radius", "big"}, {"label", "rear"}}},
                                   {"target", "Car/Nowhere"},
                                   {"text", "Texts/Missing"},
                                   {"prefab", "../Prefabs/Crate"},
                                   {"undeclared", 1},
                                   {"count", 3}});
    ASSERT_NE(k, nullptr);
    EXPECT_FLOAT_EQ(k->wheel.radius, 1.0f);
    EXPECT_EQ(k->wheel.label, "rear");
    EXPECT_FALSE(k->target);
    EXPECT_EQ(k->text, nullptr);
    // A path that leaves the folder is logged as an error, while a well-formed path with nothing
    // behind it is only a warning. The field ends up null in both cases.
    EXPECT_EQ(k->prefab, nullptr);
    EXPECT_EQ(k->count, 3);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "field 'radius' skipped"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no object 'Car/Nowhere'"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no asset 'Texts/Missing'"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "refused the path '../Prefabs/Crate'"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "has no field 'undeclared'"));
}

TEST_F(AssetsReflect, BaseFieldsAndMethodsAreInherited) {
    const TypeInfo* info = TypeRegistry::Find("ReflDerived");
    ASSERT_NE(info, nullptr);
    // Compares addresses: lookup by name and by C++ type must lead to one shared description, not
    // to equal copies.
    EXPECT_EQ(info, TypeRegistry::Find(typeid(ReflDerived)));
    EXPECT_NE(info->FindField("baseValue"), nullptr);
    EXPECT_NE(info->FindField("extra"), nullptr);
    EXPECT_NE(info->FindMethod("Say"), nullptr);
    // Registering again gives the description already made.
    EXPECT_EQ(&TypeRegistry::RegisterComponent<ReflDerived>("ReflDerived"), info);

    GameObject* go = Build(json{{"name", "D"},
                                {"components", json::array({{{"type", "ReflDerived"}, {"baseValue", 5}, {"extra", 2}}})}});
    ASSERT_NE(go, nullptr);
    auto* d = go->GetComponent<ReflDerived>();
    ASSERT_NE(d, nullptr);
    // A component created from data points to that same description.
    EXPECT_EQ(d->typeInfo(), info);
    EXPECT_EQ(d->baseValue, 5);
    // The JSON holds the integer 2, which a float field accepts.
    EXPECT_FLOAT_EQ(d->extra, 2.0f);
}

TEST_F(AssetsReflect, MethodsAreCalledByName) {
    GameObject* go = GameObject::Create("Messenger");
    // Both components are ReflBase objects, so a message can reach both; ReflMute adds a behaviour
    // that has to be passed over.
    auto* base = go->AddComponent<ReflBase>();
    auto* derived = go->AddComponent<ReflDerived>();
    go->AddComponent<ReflMute>();

    // Every behaviour of the object that declares the method gets the call;
    // a derived type's method of the same name replaces the base's.
    EXPECT_TRUE(go->SendMessage("Ping"));
    EXPECT_EQ(base->pings, 1);
    // The inherited counter stays at 0 because the derived entry takes the place of the base's and
    // does not run in addition to it.
    EXPECT_EQ(derived->pings, 0);
    EXPECT_EQ(derived->derivedPings, 1);

    EXPECT_TRUE(go->SendMessage("Say", "hello"));
    EXPECT_EQ(base->said, "hello");
    // ReflDerived declares no Say itself; the call arrives through the entry its description took
    // from the base.
    EXPECT_EQ(derived->said, "hello");
    EXPECT_TRUE(go->SendMessage("Say"));  // no argument: an empty string
    EXPECT_EQ(base->said, "");

    EXPECT_TRUE(go->SendMessage("SetNumber", "12"));
    // The argument travels as text and is converted to the parameter type of the method, here "12"
    // to the int 12.
    EXPECT_EQ(derived->number, 12);
    EXPECT_TRUE(go->SendMessage("SetAmount", "2.5"));
    EXPECT_FLOAT_EQ(derived->amount, 2.5f);
    EXPECT_TRUE(go->SendMessage("Toggle", "true"));
    EXPECT_TRUE(derived->toggled);

    // From a component, to the whole object.
    derived->SendMessage("Ping");
    // One call from the first message and one from this: a message sent from one component also
    // reaches its siblings.
    EXPECT_EQ(base->pings, 2);

    // The result tells whether a method was found, so a name no component declares gives false.
    EXPECT_FALSE(go->SendMessage("NoSuchMethod"));
}

}  // namespace
}  // namespace dm
