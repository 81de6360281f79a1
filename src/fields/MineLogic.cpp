#include "fields/MineLogic.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "core/AllServices.h"
#include "core/PlayerData.h"
#include "core/PlayerProvider.h"
#include "loot/AbsorbPoint.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/hud/PlayerHUD.h"

using Scripts::Infrastructure::AllServices;
using Scripts::Infrastructure::PlayerProvider;

void MineLogic::OnStart() {
    auto& services = AllServices::Instance();
    if (auto* provider = services.Find<PlayerProvider>()) {
        _playerData = provider->Data();
    }
    _playerHud = services.Find<Scripts::UI::PlayerHUD>();
}

void MineLogic::OnDestroy() {
    // Gems still in the air go with the mine, as those lying in the stock do.
    for (auto& gem : _flying) {
        if (gem) {
            scene().Destroy(*gem);
        }
    }
    _flying.clear();
    _gems.clear();
}

bool MineLogic::IsMaxLevel() const {
    return _levelMine == Maxlevel();
}

float MineLogic::MiningDelay() const {
    if (_levelMine < 0 || _levelMine >= static_cast<int>(_miningDelay.size())) {
        return 0.0f;
    }
    return _miningDelay[static_cast<std::size_t>(_levelMine)];
}

float MineLogic::SpeedMining() const {
    const float delay = MiningDelay();
    // A level without a delay produces nothing: no rate to show, and no division by zero.
    return delay > 0.0f ? 60.0f / delay : 0.0f;
}

int MineLogic::Capacity() const {
    if (_levelMine < 0 || _levelMine >= Maxlevel()) {
        return 0;
    }
    return _maxCapacity[static_cast<std::size_t>(_levelMine)];
}

bool MineLogic::IsMining() const {
    return _miningRoutine && scene().routines().IsRunning(_miningRoutine);
}

bool MineLogic::IsGathering() const {
    return _movingToMoneyRoutine && scene().routines().IsRunning(_movingToMoneyRoutine);
}

void MineLogic::ActivateMine() {
    // One production at a time: a second one would make a gem too many, past the stock's end.
    if (IsMining()) {
        return;
    }
    _miningRoutine = {};
    if (_quantityGemsInStock >= Capacity() || MiningDelay() <= 0.0f) {
        StopMining();
        return;
    }
    _glowMine->SetActive(true);
    // The routine waits before anything else, so the handle is stored before it can end.
    _miningRoutine = StartRoutine(MininigRoutine());
}

void MineLogic::StopMining() {
    _glowMine->SetActive(false);
    _miningRoutine = {};
}

void MineLogic::MineUpgrade() {
    _levelMine += 1;
    if (!IsMining()) {
        ActivateMine();
    }
}

platform::Routine MineLogic::MininigRoutine() {
    for (;;) {
        // The level is read anew for every gem, so an upgrade applies from the next one on.
        co_await platform::WaitForSeconds{MiningDelay()};
        const auto place = static_cast<std::size_t>(_quantityGemsInStock);
        const platform::GameObject* spot =
            place < _gemsPosition.size() ? _gemsPosition[place].get() : nullptr;
        if (spot == nullptr) {
            break;  // no place left to put a gem on
        }
        platform::GameObject& gem =
            scene().Clone(_gem, spot->transform().position(), platform::QuatIdentity, &transform());
        _gems.emplace_back(&gem);
        _quantityGemsInStock += 1;
        _gemsProduced += 1;
        if (_quantityGemsInStock >= Capacity() || MiningDelay() <= 0.0f) {
            break;
        }
    }
    StopMining();
}

void MineLogic::PlaceAbsorbPoint() {
    const platform::RectTransform* icon = nullptr;
    if (_playerHud && _playerHud->CrystalImage) {
        icon = &_playerHud->CrystalImage->rectTransform();
    }
    Scripts::Loot::PlaceAbsorbPoint(scene(), _absorbPoint, platform::Camera::Main(scene()), icon,
                                    AbsorbPointDistance,
                                    transform().position() + platform::VecUp * 3.0f);
}

void MineLogic::GatherGems() {
    if (IsGathering()) {
        return;
    }
    _movingToMoneyRoutine = {};
    PlaceAbsorbPoint();
    // An empty stock starts no gathering, so nothing is left to block the next one.
    if (!_gems.empty()) {
        _movingToMoneyRoutine = StartRoutine(MovingToMoneyCounter(&_absorbPoint->transform()));
    }
    _quantityGemsInStock = 0;
    if (!IsMining()) {
        ActivateMine();
    }
}

platform::Routine MineLogic::MovingToMoneyCounter(
    platform::Handle<platform::Transform> counterPoint) {
    // Only the gems lying here now; the last made leaves first.
    std::vector<platform::Handle<platform::GameObject>> pile = _gems;
    while (!pile.empty()) {
        platform::Handle<platform::GameObject> gem = pile.back();
        pile.pop_back();
        std::erase(_gems, gem);
        if (gem) {
            _flying.push_back(gem);
            StartRoutine(Moving(gem, counterPoint, _absorbDuration));
        }
        co_await platform::WaitForSeconds{GatherPause};
    }
    _movingToMoneyRoutine = {};
}

platform::Routine MineLogic::Moving(platform::Handle<platform::GameObject> gem,
                                    platform::Handle<platform::Transform> target, float duration) {
    const platform::Vec3 start = gem->transform().position();
    gem->transform().SetParent(nullptr);
    float progress = 0.0f;
    const float span = std::max(duration, 1e-4f);
    while (progress < 1.0f) {
        co_await platform::WaitForNextFrame{};
        if (!gem) {
            co_return;
        }
        progress += scene().time().DeltaTime() / span;
        if (target) {
            const float t = std::clamp(progress, 0.0f, 1.0f);
            gem->transform().SetPosition(start + (target->position() - start) * t);
        }
    }
    std::erase(_flying, gem);
    if (auto* sound = Scripts::Audio::SoundManager::Instance()) {
        sound->TakeGems();
    }
    _gemsDelivered += 1;
    if (_playerData) {
        _playerData->Ledger.gemsMined += 1;
        _playerData->ChangeGems(1);
    }
    scene().Destroy(*gem);
}
