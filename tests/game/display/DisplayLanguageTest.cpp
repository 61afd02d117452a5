// Language variants, the contact button and popups that close themselves.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/ui/UIEventListener.h"
#include "game/app/App.h"
#include "game/app/MgrTool.h"
#include "game/display/ContactUsButton.h"
#include "game/display/LanguageSwitch.h"
#include "game/display/PopupDismiss.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dm {
namespace {

// Each test sets the language it runs in.
class DisplayLanguage : public ::testing::Test {
protected:
    // The override is static and would outlive the test. TearDown also runs after a failed ASSERT,
    // so the next test does not inherit a language.
    void TearDown() override { SystemLanguage::ClearOverride(); }
};

// Objects for the switch start inactive, so one that is active later can only have been turned on
// by it.
GameObject* Inactive(const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->SetActive(false);
    return go;
}

TEST_F(DisplayLanguage, SwitchActivatesTheListOfTheLanguageGroupOnly) {
    struct Case {
        const char* locale;
        int list;  // 0 simplified, 1 traditional, 2 other, 3 Japanese, 4 Korean
    };
    // Codes with and without a region are covered. English and French stand for languages without
    // a list of their own, which fall to list 2.
    for (const Case& c : {Case{"zh", 0}, Case{"zh_CN", 0}, Case{"zh_TW", 1}, Case{"ja_JP", 3}, Case{"ko_KR", 4},
                          Case{"en_GB", 2}, Case{"fr_FR", 2}}) {
        // The language is set before the engine and the component exist, so whichever moment the
        // component reads it, it finds this one.
        SystemLanguage::SetOverride(c.locale);
        test::TestEngine t;
        auto* sw = GameObject::Create("Switch")->AddComponent<LanguageSwitch>();
        // The order is the numbering that Case::list uses; the check below compares the index with
        // it.
        std::vector<std::vector<Ref<GameObject>>*> lists = {&sw->chineseSimplifiedObjects, &sw->chineseTraditionalObjects,
                                                            &sw->otherLanguageObjects, &sw->japaneseObjects,
                                                            &sw->koreanObjects};
        // Two objects to a list, so that a switch which handled just the first entry would be
        // caught. They are added after the component but before its first frame, in which it does
        // its work.
        for (std::size_t i = 0; i < lists.size(); ++i)
            for (int k = 0; k < 2; ++k) lists[i]->emplace_back(Inactive("v" + std::to_string(i)));
        t.Frame();
        for (std::size_t i = 0; i < lists.size(); ++i)
            for (const Ref<GameObject>& go : *lists[i])
                EXPECT_EQ(go->activeSelf(), static_cast<int>(i) == c.list) << c.locale << " list " << i;
    }
}

// A contact button under a screen object, with its tap target and its pop target as separate
// objects. Opened views become children of the screen, next to the button, which is where Views
// looks for them.
struct ContactScene {
    test::TestEngine t;
    Ref<GameObject> parent, zh, other, click, pop;
    ContactUsButton* button = nullptr;
    ContactScene() {
        parent = GameObject::Create("Screen");
        GameObject* go = GameObject::Create("Contact");
        go->transform()->SetParent(parent->transform(), false);
        zh = GameObject::Create("zh");
        other = GameObject::Create("other");
        click = GameObject::Create("Click");
        pop = GameObject::Create("Pop");
        button = go->AddComponent<ContactUsButton>();
        button->chineseObject = zh.Get();
        button->otherObject = other.Get();
        button->clickTarget = click.Get();
        button->popTarget = pop.Get();
        // One frame, so that the button has started and picked its language object before a test
        // looks at it or taps.
        t.Frame();
    }
    // The tap goes through the listener on the click target, as one from the UI would, and not
    // straight to a method of the button.
    void Click() { UIEventListener::Get(click.Get())->HandleClick(); }
    // Names of the screen's children without the button itself, in child order; the size of the
    // result is the number of views opened.
    std::vector<std::string> Views() const {
        std::vector<std::string> names;
        for (Transform* c : parent->transform()->children())
            if (c->gameObject()->name() != "Contact") names.push_back(c->gameObject()->name());
        return names;
    }
};

TEST_F(DisplayLanguage, ContactButtonTreatsTraditionalChineseAsOther) {
    struct Case {
        const char* locale;
        bool chinese;
        const char* view;
    };
    // Plain zh and zh-Hans get the Chinese object and view. zh_TW is Chinese too, but gets the
    // English view like ja and en_US.
    for (const Case& c : {Case{"zh", true, "contactus_cn(Clone)"}, Case{"zh-Hans", true, "contactus_cn(Clone)"},
                          Case{"zh_TW", false, "contactus_en(Clone)"}, Case{"ja", false, "contactus_en(Clone)"},
                          Case{"en_US", false, "contactus_en(Clone)"}}) {
        SystemLanguage::SetOverride(c.locale);
        ContactScene s;
        EXPECT_EQ(s.zh->activeSelf(), c.chinese) << c.locale;
        EXPECT_EQ(s.other->activeSelf(), !c.chinese) << c.locale;
        s.Click();
        ASSERT_EQ(s.Views(), std::vector<std::string>{c.view}) << c.locale;
        // The new view is the last child. The ASSERT above has made sure that there is one, so
        // back() has something to return.
        GameObject* view = s.parent->transform()->children().back()->gameObject();
        // The view must sit at the screen's own origin in its own size, with nothing left over
        // from where it was made.
        EXPECT_EQ(view->transform()->localPosition(), glm::vec3(0.0f));
        EXPECT_EQ(view->transform()->localScale(), glm::vec3(1.0f));
    }
}

TEST_F(DisplayLanguage, ContactButtonIgnoresTapsForHalfASecond) {
    SystemLanguage::SetOverride("en");
    ContactScene s;
    s.Click();
    EXPECT_EQ(App::GetMgrTool()->lastPopped(), s.pop.Get());
    // Still within the half second: this tap has to be swallowed, so the count stays at one.
    s.t.Seconds(0.3);
    s.Click();
    EXPECT_EQ(s.Views().size(), 1u);
    EXPECT_FALSE(s.button->clickReady);
    s.t.Seconds(0.3);  // 0.6 s after the first tap
    // The ignored tap at 0.3 s must not start the wait again. If it did, the button would be
    // blocked until 0.8 s and not be ready here.
    EXPECT_TRUE(s.button->clickReady);
    s.Click();
    EXPECT_EQ(s.Views().size(), 2u);
}

// A popup with a close button, as a contact view is built.
struct Popup {
    // References and not raw pointers: they turn false once the object is destroyed, which is how
    // the tests see that a popup has closed.
    Ref<GameObject> view, close;
    // The engine is not used, but asking for it makes sure that one exists before the objects are
    // created.
    explicit Popup(test::TestEngine&) {
        view = GameObject::Create("Popup");
        close = GameObject::Create("Close");
        close->transform()->SetParent(view->transform(), false);
        view->AddComponent<PopupDismiss>()->closeButton = close.Get();
    }
};

TEST_F(DisplayLanguage, PopupClosesOnItsButtonOrOnAPressOnceItTakesPresses) {
    {
        test::TestEngine t;
        Popup p(t);
        // Without input the popup has to stay open by itself.
        t.Frames(3);
        ASSERT_TRUE(p.view);
        UIEventListener::Get(p.close.Get())->HandleClick();
        // The component can still be reached after the click, because the view is only gone once
        // the next frame has run.
        p.view->GetComponent<PopupDismiss>()->Close();  // a second request does no harm
        t.Frame();
        EXPECT_FALSE(p.view);
    }
    {
        // The back key, held as the popup comes up: it stays until a new press.
        test::TestEngine t;
        Input::QueueKey(KeyCode::Escape, true);
        t.Frame();
        Popup p(t);
        // Longer than the 0.3 s in which presses are ignored, so it is the missing new press, and
        // not that wait, that keeps the popup open.
        t.Seconds(0.5);
        EXPECT_TRUE(p.view);
        Input::QueueKey(KeyCode::Escape, false);
        t.Frame();
        Input::QueueKey(KeyCode::Escape, true);
        t.Frame();
        EXPECT_FALSE(p.view);
        Input::QueueKey(KeyCode::Escape, false);
        t.Frame();
    }
    {
        // A press within 0.3 s of the opening (a double tap's second) leaves it; a later one closes it.
        test::TestEngine t;
        Popup p(t);
        // With frames of 1/60 s the press comes about 0.08 s after the opening. The wait further
        // down brings the second press to about 0.33 s, just past the limit.
        t.Frames(5);
        Input::QueueMouseButton(0, true, {10, 10});
        t.Frames(2);
        Input::QueueMouseButton(0, false, {10, 10});
        t.Frame();
        EXPECT_TRUE(p.view);
        t.Seconds(0.2);
        Input::QueueMouseButton(0, true, {10, 10});
        t.Frames(2);
        EXPECT_FALSE(p.view);
        Input::QueueMouseButton(0, false, {10, 10});
        t.Frame();
    }
}

TEST_F(DisplayLanguage, ContactViewTemplatesCloseOnTheirOwnButton) {
    for (const char* locale : {"zh_CN", "en"}) {
        SystemLanguage::SetOverride(locale);
        ContactScene s;
        s.Click();
        // The fresh view needs a frame to start before its button can answer a click.
        s.t.Frame();
        GameObject* view = s.parent->transform()->children().back()->gameObject();
        auto* dismiss = view->GetComponent<PopupDismiss>();
        // ASSERT and not EXPECT, since the next lines go through this pointer and the button's
        // reference.
        ASSERT_NE(dismiss, nullptr) << locale;
        ASSERT_TRUE(dismiss->closeButton) << locale;
        // Taken before the click, as the raw pointer says nothing about whether the view still
        // exists afterwards.
        const Ref<GameObject> ref(view);
        UIEventListener::Get(dismiss->closeButton.Get())->HandleClick();
        s.t.Frame();
        EXPECT_FALSE(ref) << locale;
    }
}

}  // namespace
}  // namespace dm
