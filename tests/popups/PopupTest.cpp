/*
 * Covers three separate things: the numbers that pop up when an actor's health changes, the store
 * link made from a package id, and the helper that strips colliders from an object. A hit or heal
 * goes in through Health and comes out as a popup, a child of the actor made by the factory that
 * AddPopups returns, so the tests look for popups among the actor's children. The link is plain
 * text and needs no engine, while the other tests build a scene first and step it where time
 * matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "characters/Health.h"
#include "level/DeleteColliders.h"
#include "level/Popups.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "popups/PopupDamageFactory.h"
#include "popups/PopupText.h"
#include "support/EngineFixture.h"
#include "ui/endscreen/OpenGooglePlay.h"
#include "ui/endscreen/StoreLink.h"

using Scripts::UI::PopupDamageFactory;

namespace {

class Popups : public testing_support::EngineTest {
protected:
    void SetUp() override {
        platform::Scene::ConstructionScope scope(scene());
        actor = &scene().CreateObject("Actor");
        health = &actor->AddComponent<Scripts::Characters::Health>();
        health->Total = 100;
        // Half health leaves room both ways: 50 - 15 = 35 and 35 + 12 = 47, so the cases stay
        // clear of 0 and of the total.
        health->Current = 50;
        factory = &level::AddPopups(*actor, *health);
    }
    // Takes each direct child for a popup, which holds as long as nothing else is hung on the
    // actor. The tests read the newest one from the back.
    [[nodiscard]] std::vector<platform::GameObject*> Shown() const {
        std::vector<platform::GameObject*> popups;
        for (int i = 0; i < actor->transform().childCount(); ++i) {
            popups.push_back(&actor->transform().GetChild(i)->gameObject());
        }
        return popups;
    }
    // The popup must carry a PopupText whose Label is set, as both are followed without a check.
    [[nodiscard]] static const platform::Text& TextOf(platform::GameObject& popup) {
        return *popup.GetComponent<Scripts::UI::PopupText>()->Label;
    }

    platform::GameObject* actor = nullptr;
    Scripts::Characters::Health* health = nullptr;
    PopupDamageFactory* factory = nullptr;
};

}  // namespace

TEST_F(Popups, HitsAndHealsReadAsSignedNumbersInTheirColours) {
    struct Case {
        const char* name;
        bool damage;
        int amount;
        const char* text;
        bool healColour;
    };
    // The sign follows the call and the colour the amount: a heal of 0 still pops up with a plus,
    // but in the damage colour.
    const Case cases[] = {
        {"a hit of 15", true, 15, "-15", false},
        {"a heal of 12", false, 12, "+12", true},
        {"a heal of 0", false, 0, "+0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No step runs between the cases, so earlier popups are still there and only the growth by
        // one can be checked.
        const std::size_t before = Shown().size();
        if (c.damage) {
            health->TakeDamage(c.amount);
        } else {
            health->Heal(c.amount);
        }
        const auto popups = Shown();
        ASSERT_EQ(popups.size(), before + 1);
        const platform::Text& text = TextOf(*popups.back());
        EXPECT_EQ(text.text(), c.text);
        EXPECT_EQ(text.color(), c.healColour ? factory->HealColor : factory->DamageColor);
    }
}

TEST_F(Popups, APopupBouncesInRisesFadesAndGoes) {
    Step();
    health->TakeDamage(5);
    platform::GameObject& popup = *Shown().front();
    // The popup is destroyed during the test, when a plain reference would dangle; the handle
    // turns false instead.
    const platform::Handle<platform::GameObject> handle(popup);
    auto* group = popup.GetComponentInChildren<platform::CanvasGroup>();
    // Raised 1 at once (give or take its scatter of 0.1), and grown from nothing.
    EXPECT_NEAR(popup.transform().position().y, 1.0f, 0.1f);
    EXPECT_EQ(popup.transform().localScale(), platform::Vec3{0.0f});
    StepSeconds(1.0f);
    EXPECT_NEAR(popup.transform().localScale().x, 1.0f, 0.01f) << "full size after about 1 s";
    EXPECT_NEAR(group->alpha(), 1.0f, 0.01f);
    EXPECT_LT(popup.transform().position().y, 2.0f);
    // This makes 1.5 s since the hit, when both the rise and the fade have ended.
    StepSeconds(0.5f);
    // The scatter of 0.1 at the start is gone: the rise ends at a height of 2 wherever it began.
    EXPECT_NEAR(popup.transform().position().y, 2.0f, 1e-3f);
    EXPECT_NEAR(group->alpha(), 0.0f, 1e-3f);
    StepSeconds(0.2f);
    EXPECT_FALSE(handle) << "removed after its lifetime";
    // No tween may outlive the popup it was moving.
    EXPECT_EQ(engine().tweens().Count(), 0u);
}

TEST_F(Popups, AFactoryOffShowsNothing) {
    factory->SetEnabled(false);
    health->TakeDamage(5);
    health->Heal(5);
    EXPECT_TRUE(Shown().empty());
}

TEST(StoreLink, OnlyAPackageIdentifierGoesIntoTheLink) {
    struct Case {
        const char* id;
        bool valid;
    };
    // Going by these cases, an id has at least two parts divided by dots, none of them empty or
    // starting with a digit. Characters such as &, a space or a line break rule it out, so it
    // cannot add anything of its own to the link.
    const Case cases[] = {
        {"games.redoubt.defence", true},
        {"com.example_2.game", true},
        {"game", false},
        {"com..game", false},
        {"com.game.", false},
        {"1com.game", false},
        {"com.2game", false},
        {"com.game&x=1", false},
        {"com.game; rm -rf ~", false},
        {"com.game\n", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Scripts::UI::IsPackageId(c.id), c.valid);
        EXPECT_EQ(Scripts::UI::StoreLink(c.id),
                  c.valid ? std::string("market://details?id=") + c.id : "");
    }
    // The built-in id has to pass the same rule, or the link checked below would come out empty.
    EXPECT_TRUE(Scripts::UI::IsPackageId(Scripts::UI::PackageId())) << "the compiled-in id";
    EXPECT_EQ(Scripts::UI::OpenGooglePlay::Link(),
              "market://details?id=" + std::string(Scripts::UI::PackageId()));
}

class LevelBuilding : public testing_support::EngineTest {};

TEST_F(LevelBuilding, DeleteCollidersStripsEveryColliderOfTheObjectAndItsChildren) {
    platform::GameObject* root = nullptr;
    platform::GameObject* hidden = nullptr;
    level::DeleteColliders* helper = nullptr;
    {
        // The scope closes before the helper is called, so the pointers are declared outside it.
        platform::Scene::ConstructionScope scope(scene());
        root = &scene().CreateObject("Rock");
        root->AddComponent<platform::BoxCollider>();
        platform::GameObject& child = scene().CreateObject("Part", &root->transform());
        child.AddComponent<platform::SphereCollider>();
        child.AddComponent<platform::CapsuleCollider>();
        hidden = &scene().CreateObject("Hidden", &child.transform());
        hidden->AddComponent<platform::SphereCollider>().SetTrigger(true);
        // Two levels down and switched off, this object shows that the search goes through the
        // whole tree and does not skip inactive parts.
        hidden->SetActive(false);
        helper = &root->AddComponent<level::DeleteColliders>();
        scene().CreateObject("Elsewhere").AddComponent<platform::BoxCollider>();
    }
    // One box on the root, a sphere and a capsule on the part, and the hidden trigger make 4.
    EXPECT_EQ(helper->DeleteAllCollidersInChildrens(), 4);
    EXPECT_EQ(helper->m_colliders.size(), 4u);
    // The colliders are looked for only after a step, so their removal may take until then.
    Step();
    EXPECT_TRUE(root->GetComponentsInChildren<platform::Collider>(true).empty());
    EXPECT_EQ(scene().FindObjectsOfType<platform::Collider>(true).size(), 1u) << "others stay";
}
