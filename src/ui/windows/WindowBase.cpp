/*
 * Drives a window through Hidden, Opening, Open and Closing with one scale animation at a time.
 * Open and Close kill whatever animation runs on the transform before starting their own, and the
 * completion callback sets the phase that ends it. Freezing the world waits for the opening to
 * finish, while unfreezing happens within the call to Close.
 */
#include "ui/windows/WindowBase.h"

#include "core/AllServices.h"
#include "core/PlayerData.h"
#include "core/PlayerProvider.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"

namespace {

constexpr const char* WindowEase = "InOutCubic";

}  // namespace

WindowBase::WindowBase() {
    DefineOperation("Close", [this](const platform::OperationCall&) { Close(); });
}

WindowBase& WindowBase::Open() {
    gameObject().SetActive(true);
    // Filled before OnOpen, which may read it: the gun shop's price refresh does nothing without
    // data.
    if (!Data) {
        Data = ProvidedPlayerData();
    }
    auto& tweens = System<platform::Tweens>();
    tweens.Kill(transform());
    transform().SetLocalScale(platform::Vec3{0.0f});
    _phase = Phase::Opening;
    // Undoes the lock set by Close, which stays on after the window has shrunk away.
    SetInteractable(true);
    tweens.Scale(transform(), 1.0f, AnimationDuration)
        .SetEase(WindowEase)
        .SetUnscaled()
        .OnComplete([this] {
            _phase = Phase::Open;
            scene().time().SetTimeScale(0.0f, CallSite("Open"));
        });
    OnOpen();
    return *this;
}

void WindowBase::Close() {
    CloseRequested.Raise(*this);
    auto& tweens = System<platform::Tweens>();
    tweens.Kill(transform());
    if (_phase == Phase::Hidden) {
        // Already shrunk away (its own control closed it): nothing to animate.
        scene().time().SetTimeScale(1.0f, CallSite("Close"));
        OnClose();
        return;
    }
    _phase = Phase::Closing;
    // A click that lands while the window shrinks buys nothing.
    SetInteractable(false);
    tweens.Scale(transform(), 0.0f, AnimationDuration)
        .SetEase(WindowEase)
        .SetUnscaled()
        .OnComplete([this] {
            _phase = Phase::Hidden;
            gameObject().SetActive(false);
            // Reached only if the animation runs to its end; reopening during the shrink kills it
            // and OnClose is not called.
            OnClose();
        });
    scene().time().SetTimeScale(1.0f, CallSite("Close"));
}

void WindowBase::WatchCoins(std::function<void()> redraw) {
    // A derived window may subscribe before its first Open, so Data is fetched here too.
    if (!Data) {
        Data = ProvidedPlayerData();
    }
    if (Data) {
        _coinsChanged = Data->CoinsChanged.Subscribe(std::move(redraw));
    }
}

void WindowBase::SetInteractable(bool interactable) {
    _canvasGroup->SetInteractable(interactable);
}

const char* PhaseName(WindowBase::Phase phase) {
    switch (phase) {
        case WindowBase::Phase::Hidden:
            return "hidden";
        case WindowBase::Phase::Opening:
            return "opening";
        case WindowBase::Phase::Open:
            return "open";
        case WindowBase::Phase::Closing:
            return "closing";
    }
    // Reached only by a value outside the enum, such as one made by a cast.
    return "hidden";
}

PlayerData* ProvidedPlayerData() {
    auto* provider = Scripts::Infrastructure::AllServices::Instance()
                         .Single<Scripts::Infrastructure::PlayerProvider>();
    return provider != nullptr ? provider->Data() : nullptr;
}
