/*
 * Presses the weapon keys in an engine whose debug keys are on and reads which gun index results:
 * Q gives 0, E gives 1 and Z gives 2, while X hides the model but leaves the index alone.
 */
#include <gtest/gtest.h>

#include "characters/Equipments.h"
#include "player/EquipWeaponTest.h"
#include "support/FigureScene.h"

namespace {
platform::EngineSettings WithDebugKeys() {
    platform::EngineSettings settings;
    settings.debugKeys = true;
    return settings;
}
}  // namespace

class WeaponDebugKeys : public testing_support::FigureTest {
protected:
    // The engine is replaced in the constructor because gtest runs SetUp afterwards, so whatever
    // SetUp builds lives in the engine with debug keys.
    WeaponDebugKeys() { engine_ = std::make_unique<platform::Engine>(WithDebugKeys()); }
};

TEST_F(WeaponDebugKeys, QZEXPickTheModelsWhenDebugKeysAreOn) {
    // The figure comes with its debug keys wired.
    ASSERT_NE(figure.equipTest, nullptr);
    ASSERT_EQ(figure.equipTest->_equipments.get(), figure.equipments);
    Step();
    const auto press = [&](platform::Key key) {
        engine().input().SetKey(key, true);
        Step();
        engine().input().SetKey(key, false);
    };
    press(platform::Key::Z);
    EXPECT_EQ(figure.equipments->Current(), 2);
    press(platform::Key::E);
    EXPECT_EQ(figure.equipments->Current(), 1);
    press(platform::Key::Q);
    EXPECT_EQ(figure.equipments->Current(), 0);
    press(platform::Key::X);
    EXPECT_FALSE(scene().Find("Pistol")->activeSelf());
    EXPECT_EQ(figure.equipments->Current(), 0);
}
