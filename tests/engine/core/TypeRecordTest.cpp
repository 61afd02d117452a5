// A component's type record, known from its attachment, and the methods of
// a type looked up once by message id.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/TypeRegistry.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>

namespace dm {
namespace {

// Only the first test below may register this type. That test needs a stretch in which no record
// for it exists, so using the class elsewhere in the same run would spoil it.
class LateRegistered : public Behaviour {
public:
    static void Describe(Reflect<LateRegistered>& r) { r.Method("Ping", &LateRegistered::Ping); }
    void Ping() { ++pings; }
    int pings = 0;
};

TEST(CoreTypeRecord, AComponentAttachedBeforeItsTypeIsRegisteredFindsItsRecordOnceItIs) {
    test::TestEngine t;
    GameObject* go = GameObject::Create("early");
    auto* c = go->AddComponent<LateRegistered>();
    ASSERT_EQ(TypeRegistry::Find(typeid(LateRegistered)), nullptr) << "registered by another test first";
    EXPECT_EQ(c->typeInfo(), nullptr);
    // Ping exists on the class, but a message finds its method through the type record, so without
    // one nothing receives it and the call returns false.
    EXPECT_FALSE(go->SendMessage("Ping"));

    const TypeInfo& info = TypeRegistry::RegisterComponent<LateRegistered>("CoreTypeRecordLateRegistered");
    // The component is the one attached before registration, so a missing record must not be
    // remembered as final when the component is attached.
    EXPECT_EQ(c->typeInfo(), &info);
    EXPECT_TRUE(go->SendMessage("Ping"));
    EXPECT_EQ(c->pings, 1);
    // A component attached afterwards has it from the start.
    EXPECT_EQ(GameObject::Create("late")->AddComponent<LateRegistered>()->typeInfo(), &info);
}

TEST(CoreTypeRecord, MessageIdsNameTheSameMessageForTheWholeRun) {
    const int a = TypeRegistry::MessageId("CoreTypeRecordAlpha");
    const int b = TypeRegistry::MessageId("CoreTypeRecordBeta");
    EXPECT_NE(a, b);
    EXPECT_EQ(TypeRegistry::MessageId("CoreTypeRecordAlpha"), a);
    EXPECT_EQ(TypeRegistry::MessageName(a), "CoreTypeRecordAlpha");
    // An id that was never handed out, negative or far too large, gives an empty name.
    EXPECT_EQ(TypeRegistry::MessageName(-1), "");
    EXPECT_EQ(TypeRegistry::MessageName(1 << 30), "");
}

TEST(CoreTypeRecord, AMethodLookedUpByIdFollowsMethodsDeclaredAfterTheFirstLookUp) {
    TypeInfo info;
    info.name = "Record";
    const int id = TypeRegistry::MessageId("CoreTypeRecordCall");
    const int unknown = TypeRegistry::MessageId("CoreTypeRecordNeverDeclared");
    // This miss must not be remembered either: the method is added below straight to the vector,
    // with no call that tells the record about it.
    EXPECT_EQ(info.FindMethod(id), nullptr);
    info.methods.push_back({"CoreTypeRecordCall", nullptr});
    ASSERT_NE(info.FindMethod(id), nullptr);
    EXPECT_EQ(info.FindMethod(id), info.FindMethod(std::string("CoreTypeRecordCall")));
    // A derived type's method of the same name, declared later, replaces the base's.
    info.methods.push_back({"Other", nullptr});
    info.methods.push_back({"CoreTypeRecordCall", nullptr});
    // The address is taken afresh because push_back may move the elements. With the entries Call,
    // Other, Call the look-up must give index 2, not 0.
    EXPECT_EQ(info.FindMethod(id), &info.methods.back());
    EXPECT_EQ(info.FindMethod(unknown), nullptr);
    EXPECT_EQ(info.FindMethod(-1), nullptr);
}

}  // namespace
}  // namespace dm
