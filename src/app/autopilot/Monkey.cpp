/*
 * Runs one random act at a time by setting the pointer, the keys and the joystick of the input.
 * Apply is the step before each frame: it lets go of one-frame presses, then, once the act's time
 * is up, has End release what is still held and Begin draw the next act and its length. Continue
 * then does the per-frame work of a drag or a calm spell, the latter by passing the frame to the
 * autopilot. The draws made here share one generator, so adding, dropping or reordering one
 * changes all later moves of a given seed.
 */
#include "app/autopilot/Monkey.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/autopilot/AutopilotBoss.h"
#include "app/script/UiLocator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"
#include "ui/windows/Windows.h"

namespace app {

namespace {

using platform::Key;
using platform::Vec2;

// Keys a player may press. Left out: F11 and F12 (full screen, screenshot files) and Enter and Y,
// which answer the window's quit question; Escape only while a game window is open.
constexpr std::array<Key, 14> MonkeyKeys = {
    Key::Escape, Key::M, Key::F3, Key::Space, Key::Q,      Key::Z,         Key::E,
    Key::X,      Key::A, Key::N,  Key::Tab,   Key::Digit1, Key::Backspace, Key::Left};
constexpr std::array<Key, 8> WalkKeys = {Key::W,    Key::A,     Key::S,  Key::D,
                                         Key::Left, Key::Right, Key::Up, Key::Down};

// How often each act is picked, in the order of Monkey::Act after Idle.
constexpr std::array<double, 7> ActWeights = {34.0, 10.0, 26.0, 8.0, 10.0, 3.0, 9.0};

}  // namespace

Monkey::Monkey(platform::Scene& scene, platform::Input& input, platform::Ui& ui, std::uint64_t seed)
    : scene_(scene),
      input_(input),
      ui_(ui),
      random_(seed * 0x9E3779B97F4A7C15ull + 0x6D6F6E6B6579ull),
      autopilot_(scene, input, UiLocator(ui), seed) {}

const char* Monkey::Doing() const {
    switch (act_) {
        case Act::Idle:
            return "idle";
        case Act::Drag:
            return "drag";
        case Act::Tap:
            return "tap";
        case Act::TapButton:
            return "tap a button";
        case Act::Key:
            return "key";
        case Act::HoldKeys:
            return "hold keys";
        case Act::FocusLoss:
            return "focus lost";
        case Act::Calm:
            return "calm";
    }
    return "";
}

// Takes one number from the generator per call. The fraction lies in [0, 1), yet rounding in the
// sum can still give `to` itself, so callers that turn the result into an index clamp it to the
// last element.
double Monkey::Uniform(double from, double to) {
    // The top 53 bits as a fraction: the same numbers on every standard library.
    const double unit = static_cast<double>(random_() >> 11) * 0x1.0p-53;
    return from + (to - from) * unit;
}

// The braces evaluate from left to right, so x is drawn before y on any compiler, which the same
// moves for the same seed depend on.
Vec2 Monkey::AnyPoint() {
    const Vec2 size = ui_.ScreenSize();
    return {static_cast<float>(Uniform(0.0, size.x - 1.0)),
            static_cast<float>(Uniform(0.0, size.y - 1.0))};
}

// Collects the click point of each button that passes CheckClick and picks one with equal chance.
// With none it returns before drawing a number.
std::optional<Vec2> Monkey::AnyButton() {
    std::vector<Vec2> points;
    for (const platform::Button* button : scene_.FindObjectsOfType<platform::Button>()) {
        const platform::ClickCheck check = ui_.CheckClick(button->rectTransform());
        if (check.clickable) {
            points.push_back(check.point);
        }
    }
    if (points.empty()) {
        return std::nullopt;
    }
    const auto pick = static_cast<std::size_t>(Uniform(0.0, static_cast<double>(points.size())));
    return points[std::min(pick, points.size() - 1)];
}

// The releases come first, so a tap or key set by the previous call has been down for one frame
// before this call can press anything again. until_ starts at 0, so the first call already begins
// an act.
void Monkey::Apply(double now) {
    if (releaseTap_) {
        input_.SetPointer(input_.PointerPosition(), false);
        releaseTap_ = false;
    }
    for (const Key key : pressed_) {
        input_.SetKey(key, false);
    }
    pressed_.clear();

    if (now >= until_) {
        End();
        Begin(now);
    }
    Continue(now);
}

// Releases by what is recorded as held, so it does nothing to the input after an act that holds
// nothing. It has to run before Begin, which overwrites act_ and finger_.
void Monkey::End() {
    if (pointerDown_) {
        input_.PointerUp(finger_);
        pointerDown_ = false;
    }
    for (const Key key : held_) {
        input_.SetKey(key, false);
    }
    held_.clear();
    if (act_ == Act::Calm) {
        input_.ForceJoystick(std::nullopt);  // the stick is the pointer's again
        // The spell ends by the clock, possibly while the autopilot is in the middle of a press.
        if (input_.PointerHeld()) {
            input_.SetPointer(input_.PointerPosition(), false);
        }
    }
    act_ = Act::Idle;
}

void Monkey::Begin(double now) {
    // The end screen is a person's way to start again: taken soon whenever it shows.
    if (const platform::RectTransform* restart = ui_.FindElement(RestartButton);
        restart != nullptr && Chance(0.3)) {
        if (const platform::ClickCheck check = ui_.CheckClick(*restart); check.clickable) {
            act_ = Act::TapButton;
            ++counts_[static_cast<std::size_t>(act_)];
            input_.SetPointer(check.point, true);
            releaseTap_ = true;
            until_ = now + Uniform(0.05, 0.5);
            return;
        }
    }
    // A quarter of the draws that get here become a pause of up to one second, which is not added
    // to counts_.
    if (Chance(0.25)) {
        act_ = Act::Idle;
        until_ = now + Uniform(0.0, 1.0);
        return;
    }
    double total = 0.0;
    for (const double weight : ActWeights) {
        total += weight;
    }
    // Walks the weights, taking each off the pick until it falls inside one. The weights add up to
    // 100; a pick of 50 leaves 16 after 34 and 6 after 10, which is below 26, so chosen is 2 and
    // the act is TapButton. The bound on chosen keeps a pick rounded up to the total on the last
    // act.
    double pick = Uniform(0.0, total);
    std::size_t chosen = 0;
    while (chosen + 1 < ActWeights.size() && pick >= ActWeights[chosen]) {
        pick -= ActWeights[chosen];
        ++chosen;
    }
    act_ = static_cast<Act>(chosen + 1);
    ++counts_[static_cast<std::size_t>(act_)];
    switch (act_) {
        case Act::Drag:
            finger_ = AnyPoint();
            input_.PointerDown(finger_);
            pointerDown_ = true;
            turnAt_ = now;
            until_ = now + Uniform(0.1, 4.0);
            break;
        case Act::Tap:
            input_.SetPointer(AnyPoint(), true);
            releaseTap_ = true;
            until_ = now + Uniform(0.02, 0.6);
            break;
        case Act::TapButton:
            // With no button to press, the act still counts and waits out its time.
            if (const std::optional<Vec2> point = AnyButton()) {
                input_.SetPointer(*point, true);
                releaseTap_ = true;
            }
            until_ = now + Uniform(0.02, 0.8);
            break;
        case Act::Key: {
            const auto index = static_cast<std::size_t>(Uniform(0.0, MonkeyKeys.size()));
            const Key key = MonkeyKeys[std::min(index, MonkeyKeys.size() - 1)];
            // Escape closes the game's window on top; with none, the window would ask whether to
            // quit and stand still until answered.
            const auto* windows = scene_.FindObjectOfType<Windows>();
            if (key != Key::Escape || (windows != nullptr && windows->Top() != nullptr)) {
                input_.SetKey(key, true);
                pressed_.push_back(key);
            }
            until_ = now + Uniform(0.02, 0.5);
            break;
        }
        case Act::HoldKeys: {
            const int keys = Chance(0.3) ? 2 : 1;
            // Both draws may give the same key; held_ then lists it twice and End releases it
            // twice.
            for (int k = 0; k < keys; ++k) {
                const auto index = static_cast<std::size_t>(Uniform(0.0, WalkKeys.size()));
                const Key key = WalkKeys[std::min(index, WalkKeys.size() - 1)];
                input_.SetKey(key, true);
                held_.push_back(key);
            }
            until_ = now + Uniform(0.2, 3.0);
            break;
        }
        // Only the end time is set, and FocusLost() stays true until Apply sees that time pass.
        // Apply must therefore go on being called while the frontend steps nothing.
        case Act::FocusLoss:
            // A window or a tab put behind lets go of everything held.
            until_ = now + Uniform(0.2, 5.0);
            break;
        case Act::Calm:
            until_ = now + Uniform(3.0, 40.0);
            break;
        case Act::Idle:
            break;
    }
}

void Monkey::Continue(double now) {
    switch (act_) {
        case Act::Drag: {
            // Begin sets turnAt_ to the start time, so the first heading is drawn in the same call
            // that puts the finger down.
            if (now >= turnAt_) {
                const double angle = Uniform(0.0, 2.0 * 3.14159265358979);
                const double reach = Uniform(0.0, 160.0);
                heading_ = {static_cast<float>(std::cos(angle) * reach),
                            static_cast<float>(std::sin(angle) * reach)};
                turnAt_ = now + Uniform(0.1, 1.2);
            }
            // The thumb slides towards where it heads, a little each frame.
            const Vec2 size = ui_.ScreenSize();
            // Each frame covers 8% of the heading, which then shrinks by 8%, so the steps add up
            // to the heading itself: a reach of 160 pixels starts with 12.8, then about 11.8, and
            // approaches 160 unless a turn or the screen edge comes first. The pace is per frame,
            // not per second.
            Vec2 next = finger_ + heading_ * 0.08f;
            next = glm::clamp(next, Vec2{0.0f}, size - Vec2{1.0f});
            heading_ *= 0.92f;
            finger_ = next;
            input_.PointerMove(finger_);
            break;
        }
        case Act::Calm:
            autopilot_.Apply(now);
            break;
        default:
            break;
    }
}

}  // namespace app
