// Templates and copies of live objects: a fresh awake tree built inside the
// call, references inside it pointing into the copy, references outside it
// left as they are.
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace dm {
namespace {

using nlohmann::json;

// Instantiates a template loaded from fixture content, and trees built by hand, then checks each
// result through its references, active states and logged callbacks. AssetsTemplate sets up the
// engine, registers the component types and loads the crate; AssetsTemplateCopy builds a live tree
// on top of that. TplProbe components append their callbacks to g_events, which outlives a single
// test, so it must be emptied after any step that may wake probes and before the step being
// measured. Tests that compare the whole list rely on this for both content and order.
std::vector<std::string> g_events;

// Logs nothing, so tags never show up in g_events. The mark tells apart two tags that sit on the
// same object.
class TplTag : public Behaviour {
public:
    std::string mark;
    static void Describe(Reflect<TplTag>& r) { r.Field("mark", &TplTag::mark); }
};

// Holds one field for each way a reference can be stored: to an object, a component, a transform,
// a list of components and a shared asset. The two bools are left out of Describe; Awake works
// them out on each instance.
class TplProbe : public Behaviour {
public:
    std::string label;
    int count = 0;
    Ref<GameObject> lid;
    Ref<GameObject> lidById;
    Ref<TplTag> secondTag;
    Ref<Transform> lidTransform;
    Ref<GameObject> outside;
    std::vector<Ref<TplTag>> tags;
    std::shared_ptr<TextAsset> text;
    // Taken during Awake because a check after Instantiate returns could not tell whether lid was
    // filled before or after the callback ran.
    bool lidSetInAwake = false;
    bool activeChildTagFoundInAwake = false;

    void Awake() override {
        lidSetInAwake = static_cast<bool>(lid);
        // The whole tree is active before the first Awake runs.
        activeChildTagFoundInAwake = GetComponentInChildren<TplTag>() != nullptr;
        // The label has to be in place before Awake runs, or the entry carries no name and the
        // exact list comparisons fail.
        g_events.push_back("Awake " + label);
    }
    void OnEnable() override { g_events.push_back("OnEnable " + label); }
    void Start() override { g_events.push_back("Start " + label); }

    static void Describe(Reflect<TplProbe>& r) {
        r.Field("label", &TplProbe::label)
            .Field("count", &TplProbe::count)
            .Field("lid", &TplProbe::lid)
            .Field("lidById", &TplProbe::lidById)
            .Field("secondTag", &TplProbe::secondTag)
            .Field("lidTransform", &TplProbe::lidTransform)
            .Field("outside", &TplProbe::outside)
            .Field("tags", &TplProbe::tags)
            .Field("text", &TplProbe::text);
    }
};

// Matches the whole string and ignores order and repeats, so it suits checks where other events
// may be in the list. It does not show that something happened only once.
bool Happened(const std::string& e) { return std::find(g_events.begin(), g_events.end(), e) != g_events.end(); }

// Finds the expected target afresh in each copy, by a path relative to go. Gives null when the
// path leads nowhere; go itself must not be null.
GameObject* Child(GameObject* go, const std::string& path) {
    Transform* t = go->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

class AssetsTemplate : public ::testing::Test {
protected:
    void SetUp() override {
        // Both names are registered before the crate is loaded, so they are known by the time its
        // components are built.
        TypeRegistry::RegisterComponent<TplTag>("TplTag");
        TypeRegistry::RegisterComponent<TplProbe>("TplProbe");
        g_events.clear();
        crate = Resources::Load<Template>("Prefabs/Crate");
        // A fatal failure here keeps the test body from running, so tests can use crate without
        // checking it.
        ASSERT_NE(crate, nullptr);
    }

    // Declared before crate so that it is destroyed after it: the template is released while the
    // engine still exists.
    test::TestEngine t{test::TestEngineOptions{.contentDir = test::FixturePath("content")}};
    std::shared_ptr<Template> crate;
};

TEST_F(AssetsTemplate, InstantiateBuildsAnAwakeTreeInsideTheCall) {
    LogCapture log;
    GameObject* go = Instantiate(crate);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->name(), "Crate(Clone)");
    EXPECT_EQ(go->tag(), "Cargo");
    EXPECT_TRUE(go->activeInHierarchy());
    EXPECT_EQ(go->transform()->parent(), nullptr);
    EXPECT_EQ(go->transform()->localPosition(), glm::vec3(1, 2, 0));
    EXPECT_EQ(go->transform()->localScale(), glm::vec3(0.5f, 0.5f, 1));
    // Fatal on a wrong count, since the two GetChild calls below need both children.
    ASSERT_EQ(go->transform()->childCount(), 2);
    EXPECT_EQ(go->transform()->GetChild(0)->name(), "Lid");
    EXPECT_EQ(go->transform()->GetChild(1)->name(), "Spare");

    auto* probe = go->GetComponent<TplProbe>();
    ASSERT_NE(probe, nullptr);
    // Woken inside the call, with its references already in place; not started.
    EXPECT_EQ(g_events, (std::vector<std::string>{"Awake crate", "OnEnable crate"}));
    EXPECT_TRUE(probe->lidSetInAwake);
    EXPECT_TRUE(probe->activeChildTagFoundInAwake);
    // The inactive child sleeps until it is activated.
    GameObject* spare = Child(go, "Spare");
    EXPECT_FALSE(spare->activeSelf());
    EXPECT_FALSE(spare->GetComponent<TplProbe>()->awoken());

    // Start needs a frame to run, unlike Awake and OnEnable, which the exact list above has
    // already shown to come from Instantiate alone.
    t.Frame();
    EXPECT_TRUE(Happened("Start crate"));
    // No frame passes between this call and the next check, so the child has to wake inside
    // SetActive.
    spare->SetActive(true);
    EXPECT_TRUE(Happened("Awake spare"));
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(AssetsTemplate, InstantiateUnderAParentKeepsTheLocalValues) {
    GameObject* shelf = GameObject::Create("Shelf");
    // The shelf is moved and scaled so that local and world values differ and cannot be mistaken
    // for each other.
    shelf->transform()->SetLocalPosition({10, 0, 0});
    shelf->transform()->SetLocalScale({2, 2, 2});
    GameObject* go = Instantiate(crate, shelf->transform());
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->transform()->parent(), shelf->transform());
    EXPECT_EQ(go->transform()->localPosition(), glm::vec3(1, 2, 0));
    // World position is the shelf's position plus its scale times the local one: 10 + 2 * 1 = 12
    // and 0 + 2 * 2 = 4.
    EXPECT_EQ(go->transform()->position(), glm::vec3(12, 4, 0));
    // References by path start at the template's root, not the scene's.
    EXPECT_EQ(go->GetComponent<TplProbe>()->lid.Get(), Child(go, "Lid"));

    // Under an inactive parent the copy waits for the parent to wake.
    GameObject* closed = GameObject::Create("Closed");
    closed->SetActive(false);
    // Drops the events of the crate placed on the shelf, which would otherwise break both list
    // checks below.
    g_events.clear();
    GameObject* asleep = Instantiate(crate, closed->transform());
    ASSERT_NE(asleep, nullptr);
    // The copy's own flag stays on; only the parent holds it back. That is why activating the
    // parent alone is enough to wake it.
    EXPECT_TRUE(asleep->activeSelf());
    EXPECT_FALSE(asleep->activeInHierarchy());
    EXPECT_TRUE(g_events.empty());
    closed->SetActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"Awake crate", "OnEnable crate"}));
}

TEST_F(AssetsTemplate, ReferencesInsideATemplateResolveToEachCopy) {
    GameObject* a = Instantiate(crate);
    GameObject* b = Instantiate(crate);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Both copies exist before either is checked, so a reference that resolved to the wrong copy's
    // lid would fail for one of them.
    for (GameObject* go : {a, b}) {
        auto* p = go->GetComponent<TplProbe>();
        GameObject* lid = Child(go, "Lid");
        EXPECT_EQ(p->lid.Get(), lid);                         // by path
        EXPECT_EQ(p->lidById.Get(), lid);                     // by id
        EXPECT_EQ(p->lidTransform.Get(), lid->transform());   // a transform
        ASSERT_TRUE(p->secondTag);                             // {"path", "index": 1}
        EXPECT_EQ(p->secondTag->gameObject(), lid);
        // The object alone would not show which of its tags was picked; the mark shows that index
        // 1 gave the second.
        EXPECT_EQ(p->secondTag->mark, "second");
    }
    // The copies are independent of each other.
    a->GetComponent<TplProbe>()->label = "changed";
    EXPECT_EQ(b->GetComponent<TplProbe>()->label, "crate");
}

// Original:  Orig (probe) -> A (probe, disabled), B (two tags), C (inactive)
// and an object Outside that is not part of the copied tree.
class AssetsTemplateCopy : public AssetsTemplate {
protected:
    void SetUp() override {
        AssetsTemplate::SetUp();
        outside = GameObject::Create("Outside");
        outsideTag = outside->AddComponent<TplTag>();
        orig = GameObject::Create("Orig");
        orig->SetTag("Cargo");
        orig->SetLayer(4);
        a = GameObject::Create("A");
        b = GameObject::Create("B");
        c = GameObject::Create("C");
        for (GameObject* k : {a, b, c}) k->transform()->SetParent(orig->transform(), false);
        c->SetActive(false);
        orig->transform()->SetLocalPosition({3, 4, 5});
        orig->transform()->SetLocalEulerAngles({10, 20, 30});
        orig->transform()->SetLocalScale({1, 2, 3});
        b->AddComponent<TplTag>()->mark = "b0";
        b->AddComponent<TplTag>()->mark = "b1";
        auto* ap = a->AddComponent<TplProbe>();
        ap->label = "a";
        ap->SetEnabled(false);
        probe = orig->AddComponent<TplProbe>();
        probe->label = "orig";
        probe->count = 5;
        // The field names come from the crate and do not describe the values here: lidById, for
        // one, points outside the tree.
        probe->lid = a;
        probe->lidById = outside;
        // The second of two tags of the same type, so a copy that matched components by type alone
        // would land on the wrong one.
        probe->secondTag = b->GetComponents<TplTag>()[1];
        probe->lidTransform = c->transform();
        probe->outside = outside;
        // One element inside the tree and one outside, so each entry of the list has to be decided
        // on its own.
        probe->tags = {b->GetComponents<TplTag>()[0], outsideTag};
        // Building the tree may log callbacks of its own, with labels not yet set when
        // AddComponent runs. Tests start from an empty list.
        g_events.clear();
    }

    GameObject* outside = nullptr;
    TplTag* outsideTag = nullptr;
    GameObject *orig = nullptr, *a = nullptr, *b = nullptr, *c = nullptr;
    TplProbe* probe = nullptr;
};

TEST_F(AssetsTemplateCopy, CopyingRemapsReferencesInsideAndKeepsThoseOutside) {
    LogCapture log;
    GameObject* copy = Instantiate(orig);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, orig);
    EXPECT_EQ(copy->name(), "Orig(Clone)");
    EXPECT_EQ(copy->tag(), "Cargo");
    EXPECT_EQ(copy->layer(), 4);
    const Transform* ct = copy->transform();
    EXPECT_EQ(ct->localPosition(), orig->transform()->localPosition());
    EXPECT_EQ(ct->localRotation(), orig->transform()->localRotation());
    EXPECT_EQ(ct->localScale(), orig->transform()->localScale());
    ASSERT_EQ(ct->childCount(), 3);
    GameObject* ca = Child(copy, "A");
    GameObject* cb = Child(copy, "B");
    GameObject* cc = Child(copy, "C");
    // The checks below dereference all three, so a missing child ends the test here.
    ASSERT_TRUE(ca && cb && cc);

    auto* cp = copy->GetComponent<TplProbe>();
    ASSERT_NE(cp, nullptr);
    EXPECT_EQ(cp->label, "orig");
    EXPECT_EQ(cp->count, 5);
    EXPECT_EQ(cp->lid.Get(), ca);
    EXPECT_EQ(cp->lidById.Get(), outside);
    ASSERT_TRUE(cp->secondTag);
    EXPECT_EQ(cp->secondTag.Get(), cb->GetComponents<TplTag>()[1]);
    EXPECT_EQ(cp->lidTransform.Get(), cc->transform());
    EXPECT_EQ(cp->outside.Get(), outside);
    ASSERT_EQ(cp->tags.size(), 2u);
    EXPECT_EQ(cp->tags[0].Get(), cb->GetComponents<TplTag>()[0]);
    EXPECT_EQ(cp->tags[1].Get(), outsideTag);

    // States are copied: a disabled behaviour, an inactive child.
    EXPECT_FALSE(ca->GetComponent<TplProbe>()->enabled());
    EXPECT_FALSE(cc->activeSelf());
    // The copy woke inside the call; the disabled one woke but was not enabled.
    EXPECT_EQ(g_events, (std::vector<std::string>{"Awake orig", "OnEnable orig", "Awake a"}));

    // The original is untouched.
    EXPECT_EQ(probe->lid.Get(), a);
    EXPECT_EQ(orig->name(), "Orig");
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(AssetsTemplateCopy, AnInactiveOriginalGivesAnInactiveCopy) {
    orig->SetActive(false);
    // Removes anything logged while the original was switched off, so the empty list below speaks
    // for the copy alone.
    g_events.clear();
    GameObject* copy = Instantiate(orig);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_FALSE(copy->activeInHierarchy());
    EXPECT_TRUE(g_events.empty());
    // Read while the copy is still asleep, which shows that remapping does not wait for Awake.
    EXPECT_EQ(copy->GetComponent<TplProbe>()->lid.Get(), Child(copy, "A"));
    copy->SetActive(true);
    EXPECT_TRUE(Happened("Awake orig"));
}

TEST_F(AssetsTemplateCopy, CopiesShareTheOriginalsAssets) {
    auto loaded = Resources::Load<TextAsset>("Texts/Hello");
    // With no path to load it by, this asset can reach the copy only if the pointer itself is
    // carried over.
    auto made = std::make_shared<TextAsset>("made in code");  // has no resource path
    probe->text = made;
    a->GetComponent<TplProbe>()->text = loaded;
    GameObject* copy = Instantiate(orig);
    ASSERT_NE(copy, nullptr);
    // Comparing shared pointers tests identity, so a second asset with the same text would fail.
    EXPECT_EQ(copy->GetComponent<TplProbe>()->text, made);
    EXPECT_EQ(Child(copy, "A")->GetComponent<TplProbe>()->text, loaded);
}

TEST_F(AssetsTemplateCopy, ACopyOfACopyAndOfAChild) {
    GameObject* first = Instantiate(orig);
    ASSERT_NE(first, nullptr);
    GameObject* second = Instantiate(first);
    ASSERT_NE(second, nullptr);
    // The source is now itself a copy; its references must move on to the second tree rather than
    // stay in the first or lead back to orig.
    EXPECT_EQ(second->GetComponent<TplProbe>()->lid.Get(), Child(second, "A"));
    EXPECT_EQ(second->GetComponent<TplProbe>()->outside.Get(), outside);

    // A child copied alone: its siblings are now outside the copied tree.
    b->AddComponent<TplProbe>()->lid = c;
    // The copy is placed beside c under the same parent, yet c was not part of what was copied, so
    // the reference must still point at that same object.
    GameObject* bCopy = Instantiate(b, orig->transform());
    ASSERT_NE(bCopy, nullptr);
    EXPECT_EQ(bCopy->transform()->parent(), orig->transform());
    EXPECT_EQ(bCopy->GetComponent<TplProbe>()->lid.Get(), c);
}

TEST_F(AssetsTemplate, BadTemplatesAndMissingOriginalsAreRefused) {
    LogCapture log;
    EXPECT_EQ(Resources::Load<Template>("Prefabs/Broken"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Broken.template.json:4:17:"));

    log.Clear();
    // The typed nulls choose the overload, one for templates and one for live objects. Each logs
    // one error, which gives the count of 2 once the log has been cleared.
    EXPECT_EQ(Instantiate(std::shared_ptr<Template>()), nullptr);
    EXPECT_EQ(Instantiate(static_cast<const GameObject*>(nullptr)), nullptr);
    EXPECT_EQ(log.ErrorCount(), 2);

    struct Case {
        const char* what;
        json doc;
    };
    // Every document is valid JSON, so a refusal has to come from its shape and not from parsing.
    const std::vector<Case> cases = {
        {"two roots", json::parse(R"({"objects": [{"name": "A"}, {"name": "B"}]})")},
        {"no roots", json::parse(R"({"objects": []})")},
        {"no list", json::parse(R"({"name": "A"})")},
        {"root not an object", json::parse(R"({"objects": [3]})")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one file name, so without this an error left by an earlier case would
        // satisfy the check for a later one.
        log.Clear();
        EXPECT_EQ(Template::FromJson(c.doc, "odd.template.json"), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "odd.template.json"));
    }
}

}  // namespace
}  // namespace dm
