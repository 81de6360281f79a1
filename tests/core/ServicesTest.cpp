/*
 * Checks the process-wide service registry and the input services kept in it. Services are stored
 * under the type named at registration, so lookups depend on that type and not on the object's
 * real class. The scene tests add a CompositionRoot, which registers the services and picks the
 * input implementation, then check the result after destruction, replacement and repeated loads.
 * Two tests build the input classes directly to compare joystick, keyboard and blocking.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/AllServices.h"
#include "core/BasePoints.h"
#include "core/Coroutines.h"
#include "core/InputService.h"
#include "core/MobileInput.h"
#include "core/ProcessContext.h"
#include "core/StandaloneInput.h"
#include "level/CompositionRoot.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "support/EngineFixture.h"

using namespace Scripts::Infrastructure;
using platform::Vec2;

namespace {
// Must stay unregistered everywhere, since the tests rely on its key being absent.
class NeverRegistered : public IService {};
class Counter : public IService {
public:
    explicit Counter(int v) : value(v) {}
    int value;
};
// Owned by its game object rather than by the registry, so it can disappear while its entry is
// still there.
class SceneService : public platform::Component, public IService {};
}  // namespace

TEST(AllServices, LookupOfATypeNeverRegisteredRaisesKeyNotFound) {
    // Gives the test an empty registry, whatever ran earlier in the same process.
    ProcessContext context;
    EXPECT_THROW((void)AllServices::Instance().Single<NeverRegistered>(), KeyNotFoundError);
    EXPECT_EQ(AllServices::Instance().Find<NeverRegistered>(), nullptr) << "Find reads null";
}

TEST(AllServices, RegisteringAgainReplacesAndNullStaysNull) {
    ProcessContext context;
    AllServices& services = AllServices::Instance();
    // Registration returns the registry itself, so calls can be chained. The second call under the
    // same type takes the place of the first.
    AllServices& chained = services.RegisterSingle<Counter>(std::make_shared<Counter>(1))
                               .RegisterSingle<Counter>(std::make_shared<Counter>(2));
    EXPECT_EQ(&chained, &services);
    EXPECT_EQ(services.Single<Counter>()->value, 2);
    EXPECT_EQ(services.Find<Counter>(), services.Single<Counter>());
    // A null entry is not the same as a missing one: the key exists, so Single returns null here
    // where it throws for a type never registered.
    services.RegisterSingle<Counter>(std::shared_ptr<Counter>());
    EXPECT_EQ(services.Single<Counter>(), nullptr);
    EXPECT_EQ(services.Find<Counter>(), nullptr);
}

class ServicesInScene : public testing_support::EngineTest {};

TEST_F(ServicesInScene, RegisteredSceneComponentReadsNullOnceDestroyed) {
    platform::GameObject& hud = scene().CreateObject("hud");
    SceneService& service = hud.AddComponent<SceneService>();
    AllServices::Instance().RegisterSingle<SceneService>(&service);
    EXPECT_EQ(AllServices::Instance().Single<SceneService>(), &service);
    EXPECT_EQ(AllServices::Instance().Find<SceneService>(), &service);
    // The step lets the destruction finish. The entry itself stays, which is why Single then reads
    // null instead of throwing.
    scene().Destroy(hud);
    Step();
    EXPECT_EQ(AllServices::Instance().Single<SceneService>(), nullptr);
    EXPECT_EQ(AllServices::Instance().Find<SceneService>(), nullptr);
}

TEST_F(ServicesInScene, InputServiceIsStoredUnderItsInterfaceOnly) {
    // Adding the component is enough to register the services; no frame has to pass.
    scene().CreateObject("root").AddComponent<CompositionRoot>();
    EXPECT_NE(AllServices::Instance().Single<InputService>(), nullptr);
    EXPECT_THROW((void)AllServices::Instance().Single<MobileInput>(), KeyNotFoundError);
    EXPECT_THROW((void)AllServices::Instance().Single<StandaloneInput>(), KeyNotFoundError);
}

TEST_F(ServicesInScene, KeyboardPicksTheKeyboardAwareService) {
    // The choice is made when the root is added, so the keyboard has to be set first. The second
    // root below replaces the earlier service under the same key.
    engine().input().SetHasKeyboard(true);
    scene().CreateObject("root").AddComponent<CompositionRoot>();
    EXPECT_NE(dynamic_cast<StandaloneInput*>(AllServices::Instance().Single<InputService>()),
              nullptr);
    engine().input().SetHasKeyboard(false);
    scene().CreateObject("root").AddComponent<CompositionRoot>();
    EXPECT_NE(dynamic_cast<MobileInput*>(AllServices::Instance().Single<InputService>()), nullptr);
}

TEST_F(ServicesInScene, JoystickTakesPrecedenceOverKeysOnlyWhenPushed) {
    platform::Input& input = engine().input();
    StandaloneInput standalone{MobileInput(input), input};
    input.SetKey(platform::Key::W, true);
    input.SetJoystick({0.0f, 0.0f});
    EXPECT_EQ(standalone.Axis(), Vec2(0.0f, 1.0f)) << "joystick at rest: the keyboard drives";
    // Squared length 4e-10 counts as pushed; 2.5e-11 is at rest.
    input.SetJoystick({2e-5f, 0.0f});
    // A pushed joystick replaces the keys completely, though W is still held, and its value is
    // passed on without being scaled up.
    EXPECT_EQ(standalone.Axis(), Vec2(2e-5f, 0.0f));
    input.SetJoystick({5e-6f, 0.0f});
    EXPECT_EQ(standalone.Axis(), Vec2(0.0f, 1.0f));
}

TEST_F(ServicesInScene, BlockedAxisIsExactlyZeroOnBothImplementations) {
    platform::Input& input = engine().input();
    input.SetKey(platform::Key::D, true);
    input.SetJoystick({0.3f, -0.7f});
    MobileInput mobile(input);
    StandaloneInput standalone{MobileInput(input), input};
    EXPECT_EQ(mobile.Axis(), Vec2(0.3f, -0.7f));
    mobile.SetIsBlocked(true);
    // Each object has its own block, so both must be set.
    standalone.SetIsBlocked(true);
    EXPECT_EQ(mobile.Axis(), Vec2(0.0f, 0.0f));
    EXPECT_EQ(standalone.Axis(), Vec2(0.0f, 0.0f));
    // With the joystick at rest the held D key would drive the axis, so this catches a block that
    // covers the joystick alone.
    input.SetJoystick({0.0f, 0.0f});
    EXPECT_EQ(standalone.Axis(), Vec2(0.0f, 0.0f)) << "the keyboard is blocked as well";
}

TEST_F(ServicesInScene, TwoRestartsLeaveOneRunnerAndOneEntryPerService) {
    scene().Register("level", [](platform::Scene& s) {
        s.CreateObject("composition root").AddComponent<CompositionRoot>();
        // An endless routine that only a new load can stop. The lambda captures nothing, so the
        // coroutine may safely outlive the temporary lambda object.
        Coroutines::StartRoutine([]() -> platform::Routine {
            for (;;) {
                co_await platform::WaitForNextFrame{};
            }
        }());
    });
    scene().Load("level");
    const std::size_t entries = AllServices::Instance().Count();
    // Marks the current input service, so that finding the block gone after the loads proves the
    // object was replaced.
    AllServices::Instance().Single<InputService>()->SetIsBlocked(true);
    scene().Load("level");
    scene().Load("level");
    EXPECT_EQ(scene().FindAll(Coroutines::ObjectName).size(), 1u);
    EXPECT_EQ(AllServices::Instance().Count(), entries);
    EXPECT_FALSE(AllServices::Instance().Single<InputService>()->IsBlocked())
        << "a new input service per load";
    // Three loads started three endless routines, so any that survived its level would raise this
    // count.
    EXPECT_EQ(engine().routines().Count(), 1u) << "the old level's routine stopped";
}
