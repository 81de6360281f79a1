#pragma once

#include <string>

#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"
#include "player/Player.h"
#include "support/LevelScene.h"
#include "ui/windows/AbilitiesUpgradesBehavior.h"
#include "ui/windows/GunPanel.h"
#include "ui/windows/GunsManager.h"
#include "ui/windows/Windows.h"

// The real level with its windows, and clicks that go through the UI's hit-testing as a finger's
// do.
class ShopScene : public testing_support::LevelSceneTest {
protected:
    void SetUp() override {
        LevelSceneTest::SetUp();
        Find();
    }
    void Find() {
        player = scene().FindObjectOfType<Scripts::Characters::Player>();
        data = player->GetComponent<PlayerData>();
        windows = scene().FindObjectOfType<Windows>();
        guns = windows->_gunShop.get();
        abilities = windows->_abilitiesShop.get();
    }

    float TimeScale() { return engine().time().TimeScale(); }

    // Opens a window through the service and lets its animation finish.
    void OpenFully(WindowId id) {
        windows->Open(id);
        StepSeconds(WindowBase::AnimationDuration + 0.1f);
    }

    // Presses and releases the pointer on the element's centre; false when no interactable
    // button of that name takes the press there.
    bool Click(const std::string& name) {
        const bool clickable = engine().ui().ClickElement(name).clickable;
        Step();
        return clickable;
    }

    GunPanel& Gun(int position) { return *guns->_guns[static_cast<std::size_t>(position)]; }

    Windows* windows = nullptr;
    GunsManager* guns = nullptr;
    AbilitiesUpgradesBehavior* abilities = nullptr;
};
