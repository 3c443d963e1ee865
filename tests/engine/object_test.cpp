// Object trees, weak references, finding and cloning templates.
#include <gtest/gtest.h>

#include "engine/engine.h"

namespace {

using engine::Engine;

// A component with a plain value and a reference to another object, which are the two things a
// clone has to treat differently: the value is copied, the reference may have to move.
struct Tag : engine::Cloneable<Tag> {
    int value = 0;
    engine::Weak<engine::GameObject> target;
    // Without the remap, the copy's target would go on pointing into the original tree.
    void OnCloned(const engine::CloneMap& map) override { map.Remap(target); }
};

class ObjectTest : public testing::Test {
protected:
    void SetUp() override {
        // Builds Canvas > Popup > Title and Button, with the only Tag on Button. Title is created
        // before Button, and the sibling test depends on that order.
        engine.Scenes().Register("S", [](engine::Scene& s) {
            auto& canvas = s.CreateObject("Canvas");
            auto& popup = canvas.CreateChild("Popup");
            popup.CreateChild("Title");
            popup.CreateChild("Button").AddComponent<Tag>().value = 7;
        });
        engine.Scenes().LoadScene("S");
        // One frame runs after loading, so the tests look at a scene that has been through a step.
        engine.Frame(Engine::kStepSeconds);
    }
    Engine engine;
};

TEST_F(ObjectTest, FindsByPathByNameAndByComponent) {
    auto* scene = engine.Scenes().ActiveScene();
    ASSERT_NE(scene->Find("Canvas/Popup/Button"), nullptr);
    EXPECT_EQ(scene->Find("Canvas/Popup/Missing"), nullptr);
    EXPECT_EQ(scene->FindDeep("Title")->Path(), "Canvas/Popup/Title");
    auto* canvas = engine.Find("Canvas");
    EXPECT_EQ(canvas->GetComponentInChildren<Tag>()->value, 7);
    // The search upwards begins with the object itself: the Tag found here sits on Button, not on
    // a parent.
    EXPECT_EQ(scene->Find("Canvas/Popup/Button")->GetComponentInParent<Tag>()->value, 7);

    // Only Popup is switched off, yet Title and Button below it count as inactive too.
    engine.Find("Popup")->SetActive(false);
    EXPECT_EQ(engine.Find("Title"), nullptr);                          // inactive objects are not found
    EXPECT_EQ(canvas->GetComponentInChildren<Tag>(), nullptr);         // nor their components
    EXPECT_NE(canvas->GetComponentInChildren<Tag>(true), nullptr);     // unless asked for
    EXPECT_TRUE(engine.FindObjectsOfType<Tag>().empty());
    EXPECT_EQ(engine.FindObjectsOfType<Tag>(true).size(), 1u);
}

// A lookup by a type that is not final gives the same answer the first time and every time after,
// also where the asked-for part sits away from the component's start (a second base) and on
// objects that hold other types.
TEST_F(ObjectTest, LookupsByABaseTypeFindTheRightPartEveryTime) {
    // Not a Component, so it can be reached only by casting across from the component that also
    // derives from it.
    struct Hooks {
        virtual ~Hooks() = default;
        int id = 0;
    };
    struct Counter : engine::Component {
        // Makes the first base larger, so that the Hooks part lies well away from the start of a
        // Hooked object. A lookup that reused the component's own address would return a wrong
        // pointer.
        long padding[3] = {};
    };
    struct Hooked : Counter, Hooks {};
    struct Plain : engine::Component {};
    auto& holder = engine.Scenes().ActiveScene()->CreateObject("Holder");
    // Added first, so that the lookup has to pass over a component that does not match.
    holder.AddComponent<Plain>();
    auto& hooked = holder.AddComponent<Hooked>();
    hooked.id = 42;
    // The first round meets the types for the first time; the later ones must give the same
    // answers if anything was remembered. The search below Popup in between covers an object whose
    // components do not match.
    for (int round = 0; round < 3; ++round) {
        Hooks* hooks = holder.GetComponent<Hooks>();
        ASSERT_EQ(hooks, static_cast<Hooks*>(&hooked)) << round;
        EXPECT_EQ(hooks->id, 42);
        EXPECT_EQ(holder.GetComponent<Counter>(), static_cast<Counter*>(&hooked));
        EXPECT_EQ(engine.Find("Popup")->GetComponentInChildren<Hooks>(true), nullptr);
        EXPECT_EQ(engine.FindObjectsOfType<Hooks>().size(), 1u);
    }
}

TEST_F(ObjectTest, WeakReferencesReadEmptyOnceTheObjectIsRemovedAtTheEndOfTheFrame) {
    auto* popup = engine.Find("Popup");
    engine::Weak<engine::GameObject> weakPopup(popup);
    // Refers to a component on a child, so it also shows that destroying Popup takes its whole
    // subtree along.
    engine::Weak<Tag> weakTag(popup->Find("Button")->GetComponent<Tag>());
    engine.Destroy(*popup);
    EXPECT_TRUE(weakPopup);  // still there until the frame ends
    engine.Frame(Engine::kStepSeconds);
    EXPECT_FALSE(weakPopup);
    EXPECT_EQ(weakTag.Get(), nullptr);
}

TEST_F(ObjectTest, CloningCopiesTheTreeAndPointsInnerReferencesAtTheCopy) {
    auto* popup = engine.Find("Popup");
    auto* tag = popup->Find("Button")->GetComponent<Tag>();
    // Points at a sibling inside the tree to be cloned, so the copy has a counterpart to be
    // pointed at.
    tag->target = popup->Find("Title");
    auto& copy = engine.Instantiate(*popup, engine.Find("Canvas"));
    auto* copiedTag = copy.Find("Button")->GetComponent<Tag>();
    ASSERT_NE(copiedTag, nullptr);
    EXPECT_EQ(copiedTag->value, 7);
    EXPECT_EQ(copiedTag->target.Get(), copy.Find("Title"));
    EXPECT_NE(copiedTag->target.Get(), popup->Find("Title"));
    // The original and the copy, which was placed under Canvas by the second argument.
    EXPECT_EQ(engine.Find("Canvas")->ChildCount(), 2u);
}

TEST_F(ObjectTest, SiblingOrderAndReparenting) {
    auto* popup = engine.Find("Popup");
    popup->Find("Button")->SetAsFirstSibling();
    EXPECT_EQ(popup->Child(0)->name(), "Button");
    auto* title = popup->Find("Title");
    title->SetParent(engine.Find("Canvas"));
    EXPECT_EQ(title->Parent()->name(), "Canvas");
    // Joins at the end of its new parent's children, after Popup at index 0.
    EXPECT_EQ(title->SiblingIndex(), 1);
    popup->SetParent(popup->Find("Button"));  // refused: a cycle
    // The refused call leaves the old parent in place.
    EXPECT_EQ(popup->Parent()->name(), "Canvas");
}

}  // namespace
