/*
 * Checks that the engine's lists of spot lights and lines hold exactly the components that are
 * switched on, in creation order. The same tests run for both types, with Listed picking the
 * matching list. Switching a component, its object or its parent on or off shows in the list at
 * once, whereas the tests step a frame after creating or destroying before they read it. The lists
 * hold plain pointers, so an entry that outlived its component would dangle.
 */
#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

#include "platform/effects/Effects.h"
#include "platform/effects/LineRenderer.h"
#include "platform/effects/SpotLight.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "support/EngineFixture.h"

using platform::GameObject;
using platform::LineRenderer;
using platform::SpotLight;
using testing_support::EngineTest;

namespace {

template <class T>
class EffectsRegistry : public EngineTest {
protected:
    // What the renderer reads for T.
    std::vector<T*> Listed() {
        // The branch has to be chosen at compile time: the two lists have different element types,
        // and the one not taken would fail to convert to the return type.
        if constexpr (std::is_same_v<T, SpotLight>) {
            return engine().effects().SpotLights();
        } else {
            return engine().effects().Lines();
        }
    }
};

using Kinds = ::testing::Types<SpotLight, LineRenderer>;
TYPED_TEST_SUITE(EffectsRegistry, Kinds);

}  // namespace

TYPED_TEST(EffectsRegistry, ListsWhatIsSwitchedOnInCreationOrder) {
    using T = TypeParam;
    // The base class depends on the template parameter, so its members are found only through
    // this.
    platform::Scene& scene = this->scene();
    T& a = scene.CreateObject("a").template AddComponent<T>();
    T& b = scene.CreateObject("b").template AddComponent<T>();
    GameObject& parent = scene.CreateObject("parent");
    GameObject& child = scene.CreateObject("c");
    child.transform().SetParent(&parent.transform());
    T& c = child.AddComponent<T>();
    GameObject& dormant = scene.CreateObject("dormant");
    dormant.SetActive(false);
    T& d = dormant.AddComponent<T>();
    this->Step();
    EXPECT_EQ(this->Listed(), (std::vector<T*>{&a, &b, &c})) << "an inactive object's is not";

    // No frame is stepped between a switch and the check after it, so the list has to be right
    // immediately.
    a.SetEnabled(false);
    EXPECT_EQ(this->Listed(), (std::vector<T*>{&b, &c})) << "disabled";
    a.SetEnabled(true);
    // Being enabled again must not move it to the end, behind b and c.
    EXPECT_EQ(this->Listed(), (std::vector<T*>{&a, &b, &c})) << "enabled again, back in its place";

    parent.SetActive(false);
    EXPECT_EQ(this->Listed(), (std::vector<T*>{&a, &b})) << "its parent switched inactive";
    dormant.SetActive(true);
    EXPECT_EQ(this->Listed(), (std::vector<T*>{&a, &b, &d})) << "its object switched active";
    parent.SetActive(true);
    EXPECT_EQ(this->Listed(), (std::vector<T*>{&a, &b, &c, &d}));

    // A disabled one on an object switched off and on stays out.
    c.SetEnabled(false);
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(this->Listed(), (std::vector<T*>{&a, &b, &d}));
    // Its parent is active again by now, so clearing its own switch is enough to bring c back.
    c.SetEnabled(true);

    // Two ways of removal: b goes with its whole object, while d is removed as a component and its
    // object stays.
    scene.Destroy(b.gameObject());
    scene.Destroy(d);
    this->Step();
    EXPECT_EQ(this->Listed(), (std::vector<T*>{&a, &c})) << "destroyed, object and component";
    scene.Destroy(parent);
    this->Step();
    EXPECT_EQ(this->Listed(), (std::vector<T*>{&a})) << "destroyed with its parent";
}

TYPED_TEST(EffectsRegistry, AReloadLeavesNothingBehind) {
    using T = TypeParam;
    platform::Scene& scene = this->scene();
    scene.Register("level", [](platform::Scene& s) {
        s.CreateObject("built").AddComponent<T>();
        GameObject& off = s.CreateObject("off");
        // Added while the object is still active and switched off afterwards, so it has to leave
        // the list again.
        off.AddComponent<T>();
        off.SetActive(false);
    });
    scene.Load("level");
    this->Step();
    ASSERT_EQ(this->Listed().size(), 1u);
    scene.Reload();
    this->Step();
    // An entry left over from the first load would make this 2.
    ASSERT_EQ(this->Listed().size(), 1u);
    EXPECT_EQ(this->Listed()[0]->gameObject().name(), "built");
}
