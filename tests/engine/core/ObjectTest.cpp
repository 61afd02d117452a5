// Objects, transforms, handles and look-ups.
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace dm {
namespace {

::testing::AssertionResult Near(const glm::vec3& actual, const glm::vec3& expected, float eps = 1e-4f) {
    // Compares axis by axis with an absolute tolerance and reports both vectors on failure. Angles
    // are not wrapped, so 359.9999 does not match 0.
    for (int i = 0; i < 3; ++i)
        if (std::abs(actual[i] - expected[i]) > eps)
            return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z
                                                 << ") is not (" << expected.x << ", " << expected.y << ", "
                                                 << expected.z << ")";
    return ::testing::AssertionSuccess();
}

// q and -q are the same rotation.
::testing::AssertionResult SameRotation(const glm::quat& a, const glm::quat& b) {
    // The dot product of two unit quaternions is the cosine of half the angle between them, and
    // the absolute value makes q and -q agree. The limit of 1e-5 lets through about half a degree.
    const float d = std::abs(glm::dot(glm::normalize(a), glm::normalize(b)));
    if (d > 1.0f - 1e-5f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations differ (|dot| = " << d << ")";
}

// Makes `child` a child of `parent` without touching its local pose.
GameObject* Child(GameObject* parent, const std::string& name) {
    GameObject* go = GameObject::Create(name);
    // With `false` the local pose is kept, so a new object starts at its parent's origin, with its
    // parent's rotation and scale.
    go->transform()->SetParent(parent->transform(), false);
    return go;
}

// These three have no behaviour of their own: look-ups and Refs need just their types. SubMarker
// derives from Marker to test matching through a base, and Other is unrelated to both.
class Marker : public Behaviour {};
class SubMarker : public Marker {};
class Other : public Behaviour {};

// ---------------------------------------------------------------- transforms

TEST(CoreTransform, WorldPoseComposesThroughTheParentChain) {
    test::TestEngine t;
    GameObject* g = GameObject::Create("g");
    g->transform()->SetLocalPosition({10, 0, 0});
    g->transform()->SetLocalEulerAngles({0, 0, 90});
    g->transform()->SetLocalScale(glm::vec3(2));
    GameObject* p = Child(g, "p");
    p->transform()->SetLocalPosition({1, 0, 0});
    p->transform()->SetLocalEulerAngles({0, 0, 90});
    p->transform()->SetLocalScale(glm::vec3(3));
    GameObject* c = Child(p, "c");
    c->transform()->SetLocalPosition({1, 1, 0});
    Transform* ct = c->transform();

    // Local (1, 0, 0) is scaled by 2, turned 90 degrees into (0, 2, 0) and moved by g's (10, 0,
    // 0).
    EXPECT_TRUE(Near(p->transform()->position(), {10, 2, 0}));
    // Through p, (1, 1, 0) becomes (3, 3, 0), then (-3, 3, 0), then (-2, 3, 0). Through g that
    // becomes (-4, 6, 0), then (-6, -4, 0), then (4, -4, 0). Scale, then rotation, then position
    // at each level; another order gives another point.
    EXPECT_TRUE(Near(ct->position(), {4, -4, 0}));
    EXPECT_TRUE(Near(ct->eulerAngles(), {0, 0, 180}));
    EXPECT_TRUE(Near(ct->localEulerAngles(), {0, 0, 0}));
    EXPECT_TRUE(Near(ct->lossyScale(), glm::vec3(6)));
    EXPECT_TRUE(Near(ct->right(), {-1, 0, 0}));
    EXPECT_TRUE(Near(ct->InverseTransformPoint(ct->TransformPoint({0.5f, -2, 3})), {0.5f, -2, 3}));
    // A direction is only rotated: the length stays 1 although the scale here is 6.
    EXPECT_TRUE(Near(ct->TransformDirection({0, 1, 0}), {0, -1, 0}));

    // World setters write the local values that give that world pose.
    ct->SetPosition({10, 8, 0});
    // The way back down: (10, 8, 0) less g's position is (0, 8, 0), turned back (8, 0, 0), halved
    // (4, 0, 0). In p, that less (1, 0, 0) is (3, 0, 0), turned back (0, -3, 0), and a third of it
    // is (0, -1, 0).
    EXPECT_TRUE(Near(ct->localPosition(), {0, -1, 0}));
    EXPECT_TRUE(Near(ct->position(), {10, 8, 0}));
    ct->SetEulerAngles({0, 0, 45});
    // The parents add up to 180 degrees, so the local angle is 45 - 180 = -135, read back as 225.
    EXPECT_TRUE(Near(ct->localEulerAngles(), {0, 0, 225}));
    EXPECT_TRUE(Near(ct->eulerAngles(), {0, 0, 45}));

    // `true` moves along the world axes, so neither the 45 degree turn nor the parents' scale of 6
    // affects the step.
    ct->Translate({1, 0, 0}, true);
    EXPECT_TRUE(Near(ct->position(), {11, 8, 0}));
}

// Position and angles are applied as world values, the scale as a local one.
struct ParentPose {
    const char* name;
    glm::vec3 position, euler, scale;
};

TEST(CoreTransform, SetParentKeepsTheWorldPoseOrTheLocalOneAsAsked) {
    const ParentPose parents[] = {
        {"identity", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
        {"rotated and scaled", {3, -2, 1}, {0, 0, 90}, {2, 2, 2}},
        {"tilted and shrunk", {-1, 4, 2}, {30, 45, 10}, {0.5f, 0.5f, 0.5f}},
        {"stretched unevenly", {5, 5, 0}, {0, 0, 30}, {2, 3, 4}},
    };
    for (const ParentPose& pp : parents) {
        SCOPED_TRACE(pp.name);
        for (bool keep : {true, false}) {
            SCOPED_TRACE(keep ? "keeping the world pose" : "keeping the local pose");
            test::TestEngine t;
            GameObject* grand = GameObject::Create("grand");
            // The grandparent is turned and scaled unevenly, so the conversion has to go through
            // more than one level and treat the axes differently.
            grand->transform()->SetLocalEulerAngles({0, 90, 0});
            grand->transform()->SetLocalScale({1, 2, 1});
            GameObject* parent = Child(grand, "parent");
            parent->transform()->SetPosition(pp.position);
            parent->transform()->SetEulerAngles(pp.euler);
            parent->transform()->SetLocalScale(pp.scale);

            GameObject* obj = GameObject::Create("obj");
            Transform* ot = obj->transform();
            ot->SetLocalPosition({1, 2, 3});
            ot->SetLocalEulerAngles({10, 20, 30});
            ot->SetLocalScale({1.5f, 1.5f, 1.5f});
            // Both poses are saved before the move, since SetParent changes one of them while
            // keeping the other.
            const glm::vec3 wp = ot->position(), ws = ot->lossyScale();
            const glm::quat wr = ot->rotation();
            const glm::vec3 lp = ot->localPosition(), ls = ot->localScale();
            const glm::quat lr = ot->localRotation();

            ot->SetParent(parent->transform(), keep);
            // Stops the test if the move was refused; the pose checks below would otherwise pass
            // or fail for the wrong reason.
            ASSERT_EQ(ot->parent(), parent->transform());
            if (keep) {
                EXPECT_TRUE(Near(ot->position(), wp));
                EXPECT_TRUE(SameRotation(ot->rotation(), wr));
                EXPECT_TRUE(Near(ot->lossyScale(), ws));
            } else {
                EXPECT_TRUE(Near(ot->localPosition(), lp));
                EXPECT_TRUE(SameRotation(ot->localRotation(), lr));
                EXPECT_TRUE(Near(ot->localScale(), ls));
            }

            // And back to the root: keeping the world pose undoes the move.
            const glm::vec3 wp2 = ot->position(), ws2 = ot->lossyScale();
            const glm::quat wr2 = ot->rotation();
            // Done in both modes, so the object is also brought back from poses it took on by
            // keeping its local values.
            ot->SetParent(nullptr, true);
            EXPECT_EQ(parent->transform()->childCount(), 0);
            EXPECT_TRUE(Near(ot->position(), wp2));
            EXPECT_TRUE(SameRotation(ot->rotation(), wr2));
            EXPECT_TRUE(Near(ot->lossyScale(), ws2));
        }
    }
}

struct EulerCase {
    glm::vec3 in, out;
};

// Angles are stored as a rotation and worked out again when read, so different inputs can come
// back as one result: -30 gives 330, 370 gives 10 and 720 gives 0.
TEST(CoreTransform, EulerAnglesAreDegreesComingBackInZeroTo360) {
    test::TestEngine t;
    const EulerCase cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{-30, -90, 370}, {330, 270, 10}},
        {{0, 360, 720}, {0, 0, 0}},
        {{80, 200, 350}, {80, 200, 350}},
        {{100, 0, 0}, {80, 180, 180}},  // x past 90 comes back as the same rotation
    };
    Transform* tr = GameObject::Create()->transform();
    for (const EulerCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.x << ", " << c.in.y << ", " << c.in.z);
        tr->SetLocalEulerAngles(c.in);
        // The tolerance is wider than the default because the angles pass through a float
        // quaternion and back, which costs some precision.
        EXPECT_TRUE(Near(tr->localEulerAngles(), c.out, 2e-3f));
        // Checks the table itself: the expected angles must name the same rotation as the input.
        EXPECT_TRUE(SameRotation(Transform::EulerToQuat(c.out), Transform::EulerToQuat(c.in)));
    }

    // Straight up or down (x = +-90) the angles are not unique: they still
    // name the same rotation and stay in range.
    for (glm::vec3 in : {glm::vec3(90, 30, 20), glm::vec3(-90, 30, 20), glm::vec3(270, 300, 100)}) {
        SCOPED_TRACE(testing::Message() << in.x << ", " << in.y << ", " << in.z);
        // Goes through the static conversions directly, with no Transform in between.
        const glm::vec3 out = Transform::QuatToEuler(Transform::EulerToQuat(in));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(out[i], 0.0f);
            // The range is half open: a result of exactly 360 must come back as 0.
            EXPECT_LT(out[i], 360.0f);
        }
        EXPECT_TRUE(SameRotation(Transform::EulerToQuat(out), Transform::EulerToQuat(in)));
    }
}

// Each case picks angles for which the other order gives a different answer. With x before z the
// first would end at +y, with y before x the second would end at +x, and with y before z the third
// would end at -z.
TEST(CoreTransform, EulerAnglesApplyZThenXThenY) {
    // z first turns +x into +y, then x turns +y into +z.
    EXPECT_TRUE(Near(Transform::EulerToQuat({90, 0, 90}) * glm::vec3(1, 0, 0), {0, 0, 1}));
    // x first turns +z into -y, which y leaves alone.
    EXPECT_TRUE(Near(Transform::EulerToQuat({90, 90, 0}) * glm::vec3(0, 0, 1), {0, -1, 0}));
    // z first turns +x into +y, which y leaves alone.
    EXPECT_TRUE(Near(Transform::EulerToQuat({0, 90, 90}) * glm::vec3(1, 0, 0), {0, 1, 0}));
}

TEST(CoreTransform, ChildrenKeepTheirOrderAndCanBeFoundByPath) {
    test::TestEngine t;
    GameObject* root = GameObject::Create("root");
    GameObject* a = Child(root, "a");
    GameObject* b = Child(root, "b");
    GameObject* c = Child(root, "c");
    // Two objects are named x at different depths, so path look-up and deep search can be told
    // apart.
    GameObject* deepX = Child(Child(a, "inner"), "x");
    GameObject* shallowX = Child(b, "x");
    Transform* rt = root->transform();

    // Joins the children's names in list order, so an order can be checked as one short string.
    auto names = [&] {
        std::string s;
        for (Transform* k : rt->children()) s += k->name();
        return s;
    };
    EXPECT_EQ(names(), "abc");
    EXPECT_EQ(rt->GetChild(1), b->transform());
    // An index outside the list gives null on either side, so -1 does not count from the end.
    EXPECT_EQ(rt->GetChild(3), nullptr);
    EXPECT_EQ(rt->GetChild(-1), nullptr);
    EXPECT_EQ(c->transform()->GetSiblingIndex(), 2);

    c->transform()->SetAsFirstSibling();
    EXPECT_EQ(names(), "cab");
    c->transform()->SetSiblingIndex(99);  // clamped to the end
    EXPECT_EQ(names(), "abc");
    // The index is the place after the move: with a taken out, "bc" remains, and putting a at 1
    // gives "bac".
    a->transform()->SetSiblingIndex(1);
    EXPECT_EQ(names(), "bac");
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
    b->transform()->SetAsLastSibling();
    EXPECT_EQ(names(), "acb");

    EXPECT_EQ(rt->Find("a/inner/x"), deepX->transform());
    EXPECT_EQ(rt->Find("b/x"), shallowX->transform());
    EXPECT_EQ(rt->Find("inner"), nullptr);  // a path starts at the direct children
    EXPECT_EQ(rt->Find("a/missing"), nullptr);
    EXPECT_EQ(rt->Find(""), rt);
    // Depth first: the x under a (the first child) is found before the one under b.
    EXPECT_EQ(rt->FindDeep("x"), deepX->transform());
    EXPECT_EQ(rt->FindDeep("inner")->parent(), a->transform());
    EXPECT_EQ(rt->FindDeep("nowhere"), nullptr);
    // IsChildOf looks through the whole parent chain, not just the direct parent.
    EXPECT_TRUE(deepX->transform()->IsChildOf(rt));
    EXPECT_FALSE(rt->IsChildOf(deepX->transform()));
    EXPECT_EQ(deepX->transform()->root(), rt);

    // Moving a child takes it out of its old parent's list.
    shallowX->transform()->SetParent(a->transform(), true);
    EXPECT_EQ(b->transform()->childCount(), 0);
    // The moved child goes to the end of the new list, after "inner".
    EXPECT_EQ(a->transform()->GetChild(1), shallowX->transform());
}

TEST(CoreTransform, ParentingUnderItselfOrADescendantIsRefused) {
    test::TestEngine t;
    GameObject* root = GameObject::Create("root");
    GameObject* mid = Child(root, "mid");
    GameObject* leaf = Child(mid, "leaf");

    LogCapture log;
    // Either request would close a loop in the parent chain, and a walk up to the root would never
    // end.
    root->transform()->SetParent(leaf->transform());
    mid->transform()->SetParent(mid->transform());
    EXPECT_EQ(log.ErrorCount(), 2);
    // A refused move must leave both sides untouched: the parent links and the child lists are
    // checked separately.
    EXPECT_EQ(root->transform()->parent(), nullptr);
    EXPECT_EQ(mid->transform()->parent(), root->transform());
    EXPECT_EQ(leaf->transform()->root(), root->transform());
    EXPECT_EQ(root->transform()->childCount(), 1);
    EXPECT_EQ(mid->transform()->childCount(), 1);
}

// ---------------------------------------------------------------- objects

TEST(CoreObject, TagsAndLayers) {
    test::TestEngine t;
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* hidden = GameObject::Create("hidden");
    EXPECT_EQ(a->tag(), "Untagged");
    EXPECT_EQ(a->layer(), 0);
    a->SetTag("Player");
    b->SetTag("Player");
    hidden->SetTag("Player");
    hidden->SetActive(false);
    a->SetLayer(5);
    EXPECT_TRUE(a->CompareTag("Player"));
    EXPECT_TRUE(a->transform()->CompareTag("Player"));
    // Tags are compared with regard to case.
    EXPECT_FALSE(a->CompareTag("player"));
    EXPECT_EQ(a->layer(), 5);

    EXPECT_EQ(GameObject::FindWithTag("Player"), a);
    // Results come in order of creation and leave out the inactive object.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player"), (std::vector<GameObject*>{a, b}));
    EXPECT_EQ(GameObject::FindWithTag("Enemy"), nullptr);
}

TEST(CoreObject, DeactivatingAParentHidesChildrenButKeepsTheirOwnFlag) {
    test::TestEngine t;
    GameObject* p = GameObject::Create("p");
    GameObject* c = Child(p, "c");
    GameObject* g = Child(c, "g");
    EXPECT_TRUE(g->activeInHierarchy());

    // Clears p's own flag alone. Whether an object is active in the hierarchy depends on its own
    // flag and those of its ancestors, so c and g become hidden with their flags still on.
    p->SetActive(false);
    EXPECT_FALSE(p->activeSelf());
    EXPECT_TRUE(c->activeSelf());
    EXPECT_FALSE(c->activeInHierarchy());
    EXPECT_FALSE(g->activeInHierarchy());

    // Changed while the parent is off. It has no visible effect yet, but c must stay hidden when p
    // returns, and g with it.
    c->SetActive(false);
    p->SetActive(true);
    EXPECT_TRUE(p->activeInHierarchy());
    EXPECT_FALSE(c->activeInHierarchy());
    EXPECT_FALSE(g->activeInHierarchy());
    EXPECT_TRUE(g->activeSelf());

    c->SetActive(true);
    EXPECT_TRUE(g->activeInHierarchy());

    // Moving under an inactive parent hides; moving out shows again.
    GameObject* off = GameObject::Create("off");
    off->SetActive(false);
    g->transform()->SetParent(off->transform());
    EXPECT_TRUE(g->activeSelf());
    EXPECT_FALSE(g->activeInHierarchy());
    g->transform()->SetParent(nullptr);
    EXPECT_TRUE(g->activeInHierarchy());
}

// ---------------------------------------------------------------- handles

TEST(CoreRef, ObjectRefStaysValidUntilTheEndOfTheFrame) {
    test::TestEngine t;
    GameObject* p = GameObject::Create("p");
    GameObject* c = Child(p, "c");
    Ref<GameObject> rp(p), rc(c);
    Ref<Transform> rt(c->transform());
    Ref<Marker> rm(c->AddComponent<Marker>());

    // Destroys the child too, so the Refs to c, its Transform and its Marker are expected to empty
    // with p's.
    Destroy(p);
    // Still there for the rest of this frame.
    EXPECT_TRUE(rp);
    EXPECT_TRUE(p->IsDestroying());
    EXPECT_EQ(GameObject::Find("c"), c);
    EXPECT_TRUE(rm);

    t.Frame();
    // Refs notice by themselves that the target has gone, whether it is an object or a component,
    // named directly or reached through its parent.
    EXPECT_FALSE(rp);
    EXPECT_FALSE(rc);
    EXPECT_FALSE(rt);
    EXPECT_FALSE(rm);
    EXPECT_EQ(rp.Get(), nullptr);
    EXPECT_TRUE(rp == nullptr);
    EXPECT_EQ(GameObject::Find("c"), nullptr);
    EXPECT_EQ(t->ObjectCount(), 0);
}

TEST(CoreRef, ComponentRefEmptiesAtOnce) {
    test::TestEngine t;
    GameObject* go = GameObject::Create("go");
    Ref<Marker> r(go->AddComponent<Marker>());
    Destroy(r.Get());
    // No frame has been run: a component is removed within the Destroy call, so its Ref is empty
    // straight away.
    EXPECT_FALSE(r);
    EXPECT_EQ(go->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(go->components().size(), 1u);  // the Transform
}

TEST(CoreRef, Comparisons) {
    test::TestEngine t;
    GameObject* go = GameObject::Create("go");
    SubMarker* s = go->AddComponent<SubMarker>();
    Other* o = go->AddComponent<Other>();
    Ref<SubMarker> rs(s);
    // Refs of different types compare by target, so this one and `rs` are equal in both
    // directions.
    Ref<Marker> rm = rs;  // to a base
    Ref<Behaviour> ro(o);
    Ref<Marker> empty1;
    Ref<Other> empty2(nullptr);

    EXPECT_TRUE(rm == rs);
    EXPECT_TRUE(rs == rm);
    EXPECT_TRUE(rm == s);
    EXPECT_FALSE(rm == ro);
    EXPECT_TRUE(rm != ro);
    EXPECT_TRUE(empty1 == empty2);
    EXPECT_TRUE(empty1 == nullptr);
    EXPECT_FALSE(rm == nullptr);
    EXPECT_EQ(RefCast<SubMarker>(rm).Get(), s);
    // A cast to a type the target does not have gives an empty Ref.
    EXPECT_FALSE(RefCast<Other>(rm));

    Ref<Other> ro2(o);
    Destroy(o);
    // A destroyed target reads as empty, so it equals any empty Ref.
    EXPECT_TRUE(ro == empty1);
    EXPECT_TRUE(ro2 == nullptr);
    // Both pointed at the component just destroyed and now read as empty, so they are still equal.
    EXPECT_TRUE(ro == ro2);
    // Reset lets go of the target without destroying it, so the other Ref to it still holds.
    rs.Reset();
    EXPECT_FALSE(rs);
    EXPECT_TRUE(rm);
}

// ---------------------------------------------------------------- look-ups

TEST(CoreLookup, ComponentsOnOneObject) {
    test::TestEngine t;
    GameObject* go = GameObject::Create("go");
    // The order of adding matters: single look-ups return the first match, so the plain Marker
    // must come before the SubMarker.
    Marker* m = go->AddComponent<Marker>();
    Other* o = go->AddComponent<Other>();
    SubMarker* s = go->AddComponent<SubMarker>();

    EXPECT_EQ(go->GetComponent<Marker>(), m);  // the first one, derived types included
    EXPECT_EQ(go->GetComponent<SubMarker>(), s);
    EXPECT_EQ(go->GetComponent<Transform>(), go->transform());
    EXPECT_EQ(o->GetComponent<Marker>(), m);
    EXPECT_EQ(go->GetComponents<Marker>(), (std::vector<Marker*>{m, s}));
    // The Transform is not a Behaviour, so three of the four components match.
    EXPECT_EQ(go->GetComponents<Behaviour>().size(), 3u);

    Destroy(m);
    // With the first match gone, the derived component answers for its base type.
    EXPECT_EQ(go->GetComponent<Marker>(), s);
}

TEST(CoreLookup, ChildrenAndParents) {
    test::TestEngine t;
    // root (Marker)
    //   a (inactive): Marker
    //     a1: Marker
    //   b: Other, Marker
    //     b1: SubMarker
    GameObject* root = GameObject::Create("root");
    Marker* mRoot = root->AddComponent<Marker>();
    GameObject* a = Child(root, "a");
    Marker* mA = a->AddComponent<Marker>();
    Marker* mA1 = Child(a, "a1")->AddComponent<Marker>();
    GameObject* b = Child(root, "b");
    Other* oB = b->AddComponent<Other>();
    Marker* mB = b->AddComponent<Marker>();
    GameObject* b1 = Child(b, "b1");
    SubMarker* sB1 = b1->AddComponent<SubMarker>();
    // Switches off a's own flag; a1 becomes inactive through its parent and drops out of the
    // default searches too.
    a->SetActive(false);

    EXPECT_EQ(root->GetComponentInChildren<Marker>(), mRoot);  // the object itself first
    EXPECT_EQ(root->GetComponentInChildren<Other>(), oB);
    EXPECT_EQ(root->GetComponentInChildren<SubMarker>(), sB1);
    // The starting object gets no exception: it is skipped as well when it is inactive, unless
    // `true` asks for inactive ones.
    EXPECT_EQ(a->GetComponentInChildren<Marker>(), nullptr);  // inactive
    EXPECT_EQ(a->GetComponentInChildren<Marker>(true), mA);
    // Goes depth first, a parent before its children and siblings in order. In the next check the
    // inactive branch therefore falls between root and b.
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(), (std::vector<Marker*>{mRoot, mB, sB1}));
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true), (std::vector<Marker*>{mRoot, mA, mA1, mB, sB1}));

    EXPECT_EQ(b1->GetComponentInParent<Marker>(), sB1);  // the object itself first
    // b1 has no Other, so the search climbs to b.
    EXPECT_EQ(b1->GetComponentInParent<Other>(), oB);
    EXPECT_EQ(sB1->GetComponentInParent<Other>(), oB);
    EXPECT_EQ(b1->GetComponentInParent<Transform>(), b1->transform());
    EXPECT_EQ(root->GetComponentInParent<Other>(), nullptr);
}

TEST(CoreLookup, FindingAcrossTheScene) {
    test::TestEngine t;
    GameObject* hud = GameObject::Create("Hud");
    GameObject* score = Child(hud, "Score");
    GameObject* off = GameObject::Create("Off");
    // Created before the active Markers, so a search that forgot to skip inactive objects would
    // return one of these first.
    Child(off, "Hidden")->AddComponent<Marker>();
    off->AddComponent<Marker>();
    off->SetActive(false);
    Marker* onScore = score->AddComponent<Marker>();
    Marker* disabled = GameObject::Create("Disabled")->AddComponent<Marker>();
    disabled->SetEnabled(false);

    EXPECT_EQ(GameObject::Find("Hud"), hud);
    // A bare name matches at any depth, unlike Transform::Find, which starts at the direct
    // children.
    EXPECT_EQ(GameObject::Find("Score"), score);
    EXPECT_EQ(GameObject::Find("Hud/Score"), score);
    EXPECT_EQ(GameObject::Find("Score/Hud"), nullptr);
    EXPECT_EQ(GameObject::Find("Off"), nullptr);  // inactive
    // Hidden's own flag is on, but its parent is off, so it can't be found by path either.
    EXPECT_EQ(GameObject::Find("Off/Hidden"), nullptr);
    EXPECT_EQ(GameObject::Find("Nobody"), nullptr);

    // Active objects only; a disabled component on an active object counts.
    EXPECT_EQ(FindObjectOfType<Marker>(), onScore);
    EXPECT_EQ(FindObjectsOfType<Marker>(), (std::vector<Marker*>{onScore, disabled}));
    // The two on active objects plus those on Off and Hidden.
    EXPECT_EQ(FindObjectsOfType<Marker>(true).size(), 4u);
    EXPECT_EQ(FindObjectOfType<Other>(), nullptr);

    hud->SetActive(false);
    // Score is now inactive through Hud, so the first match is the disabled component, whose
    // object is still active.
    EXPECT_EQ(FindObjectOfType<Marker>(), disabled);
    EXPECT_EQ(GameObject::Find("Score"), nullptr);
}

}  // namespace
}  // namespace dm
