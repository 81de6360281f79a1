/*
 * Runs the UI's state and pointer handling: it keeps the screen size and safe area, lists the
 * canvases, joysticks and cameras that register themselves, and turns pointer events into clicks
 * and joystick drags. ProcessInput feeds each event to Press, Release or Move, which find their
 * target with Raycast and remember it in pressed_, pressedOver_ and dragging_ until the pointer
 * lets go. Scripts take the same route: ClickElement finds an element, tests it with CheckClick
 * and only queues a press and a release in Input, so nothing is clicked until ProcessInput runs.
 * Canvases sets the order that hit testing relies on.
 */
#include "platform/ui/Ui.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiWalk.h"

namespace platform {

using ui_walk::Cross;
using ui_walk::Inherited;
using ui_walk::QuadArea;
using ui_walk::WalkCanvas;

namespace {

// The quad is a parallelogram (an affine image of a rectangle), so it is convex.
bool QuadContains(const std::array<Vec2, 4>& c, const Vec2& p) {
    // A flattened quad gives a side of 0 for points along its line, which would count as inside
    // below, so it is ruled out first.
    if (std::abs(QuadArea(c)) < 1e-6f) {
        return false;
    }
    // The point is inside when it lies on the same side of all four edges. Both signs are tracked
    // because a mirrored quad winds the other way. For the square (0, 0) to (10, 10), the point
    // (5, 5) gives four sides of one sign, while (15, 5) gives mixed signs and is outside. A point
    // on an edge has a side of 0, which sets neither flag, so it counts as inside.
    bool anyPositive = false;
    bool anyNegative = false;
    for (std::size_t i = 0; i < c.size(); ++i) {
        const float side = Cross(c[(i + 1) % c.size()] - c[i], p - c[i]);
        anyPositive = anyPositive || side > 0.0f;
        anyNegative = anyNegative || side < 0.0f;
    }
    return !(anyPositive && anyNegative);
}

// One enabled component that catches is enough. A button or joystick catches even on an object
// with no graphic, and a button that is not interactable still catches, so it shields what lies
// beneath it.
bool CatchesPointer(const GameObject& object) {
    for (const auto& component : object.components()) {
        const Component* c = component.get();
        if (!c->enabled()) {
            continue;
        }
        if (const auto* graphic = dynamic_cast<const Graphic*>(c)) {
            if (graphic->raycastTarget()) {
                return true;
            }
        } else if (dynamic_cast<const Button*>(c) != nullptr ||
                   dynamic_cast<const Joystick*>(c) != nullptr) {
            return true;
        }
    }
    return false;
}

std::string Quoted(const GameObject& object) {
    return "'" + object.name() + "'";
}

// The nearest active button at or above an object, up to its root canvas.
Button* ButtonFor(const GameObject& object) {
    // The root canvas's own object is searched before the climb stops, so a button placed on the
    // canvas itself is found. Disabled buttons are passed over in favour of one further up.
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        for (Button* button : t->gameObject().GetComponents<Button>()) {
            if (button->isActiveAndEnabled()) {
                return button;
            }
        }
        const Canvas* canvas = t->gameObject().GetComponent<Canvas>();
        if (canvas != nullptr && canvas->IsRootCanvas()) {
            break;
        }
    }
    return nullptr;
}

}  // namespace

Ui::Ui(Scene& scene) : scene_(scene) {}

// Defined here, where the types behind the handles are complete; the header only declares them.
Ui::~Ui() = default;

// ---------------------------------------------------------------------------------------------
// screen

void Ui::SetScreenSize(int width, int height) {
    // A bad size is logged and the previous screen stays in force.
    if (width <= 0 || height <= 0) {
        scene_.log().Error("Ui: the screen size must be above 0 both ways, not " +
                           std::to_string(width) + " x " + std::to_string(height));
        return;
    }
    screen_.size = Vec2{static_cast<float>(width), static_cast<float>(height)};
    const Rect whole{0.0f, 0.0f, screen_.size.x, screen_.size.y};
    // Clipping starts from the area as it was set, not from the last clipped result, so shrinking
    // the screen loses nothing. An area 1180 wide at x 100 becomes 700 wide on an 800-pixel screen
    // and is 1180 again at 1280.
    screen_.safeArea = safeArea_ ? safeArea_->Intersect(whole) : whole;
}

void Ui::SetSafeArea(const Rect& pixels) {
    // The negated comparison also rejects NaN, for which every comparison is false.
    if (!(pixels.width >= 0.0f && pixels.height >= 0.0f) || !std::isfinite(pixels.x) ||
        !std::isfinite(pixels.y) || !std::isfinite(pixels.width) || !std::isfinite(pixels.height)) {
        scene_.log().Error("Ui: the safe area needs a finite position and a size of 0 or more");
        return;
    }
    safeArea_ = pixels;
    // Setting the same size again recomputes the clipped area. The casts lose nothing for ordinary
    // sizes, since the floats were made from ints.
    SetScreenSize(static_cast<int>(screen_.size.x), static_cast<int>(screen_.size.y));
}

void Ui::ClearSafeArea() {
    safeArea_.reset();
    SetScreenSize(static_cast<int>(screen_.size.x), static_cast<int>(screen_.size.y));
}

void Ui::SetSpriteSize(const std::string& sprite, const Vec2& pixels) {
    spriteSizes_[sprite] = pixels;
}

std::optional<Vec2> Ui::SpriteSize(std::string_view sprite) const {
    // The map's transparent comparison lets a string_view be looked up without building a string.
    // An unknown sprite gives no value, and callers must cope with that.
    const auto it = spriteSizes_.find(sprite);
    return it != spriteSizes_.end() ? std::optional<Vec2>(it->second) : std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// registry

void Ui::Register(Canvas& canvas) {
    // Registering twice is harmless: a canvas is listed once.
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) {
        canvases_.emplace_back(canvas);
    }
}

void Ui::Unregister(Canvas& canvas) {
    // Handles whose canvas is already gone are swept out along the way.
    std::erase_if(canvases_, [&](const Handle<Canvas>& h) { return !h || h == &canvas; });
}

void Ui::Register(Joystick& joystick) {
    if (std::find(joysticks_.begin(), joysticks_.end(), &joystick) == joysticks_.end()) {
        joysticks_.emplace_back(joystick);
    }
}

void Ui::Unregister(Joystick& joystick) {
    std::erase_if(joysticks_, [&](const Handle<Joystick>& h) { return !h || h == &joystick; });
    // A joystick that leaves in mid-drag must not go on receiving the pointer's moves.
    if (dragging_ == &joystick) {
        dragging_.Reset();
    }
}

void Ui::Register(Camera& camera) {
    if (std::find(cameras_.begin(), cameras_.end(), &camera) != cameras_.end()) {
        return;
    }
    // Inserting by order keeps the list sorted even when a camera comes back after being disabled:
    // order 2 joining 1 and 3 lands between them. The binary search needs a camera's order to stay
    // fixed while it is listed.
    const auto at = std::upper_bound(
        cameras_.begin(), cameras_.end(), camera.order(),
        [](std::uint64_t order, const Camera* other) { return order < other->order(); });
    cameras_.insert(at, &camera);
}

void Ui::Unregister(Camera& camera) {
    std::erase(cameras_, &camera);
}

std::vector<Canvas*> Ui::Canvases() const {
    std::vector<Canvas*> world;
    std::vector<Canvas*> screen;
    for (const Handle<Canvas>& handle : canvases_) {
        Canvas* canvas = handle.get();
        if (canvas == nullptr || !canvas->isActiveAndEnabled() || !canvas->IsRootCanvas()) {
            continue;
        }
        (canvas->IsWorldSpace() ? world : screen).push_back(canvas);
    }
    // The serial breaks ties because std::sort does not keep equal elements in place; without it,
    // canvases of equal sort order could swap between calls.
    const auto inOrder = [](const Canvas* a, const Canvas* b) {
        return a->sortOrder() != b->sortOrder() ? a->sortOrder() < b->sortOrder()
                                                : a->serial() < b->serial();
    };
    std::sort(world.begin(), world.end(), inOrder);
    std::sort(screen.begin(), screen.end(), inOrder);
    // Screen-space canvases follow the world-space ones, so they are drawn over them.
    world.insert(world.end(), screen.begin(), screen.end());
    return world;
}

std::vector<Canvas*> Ui::ScreenCanvases() const {
    std::vector<Canvas*> all = Canvases();
    // Erasing keeps the remaining canvases in draw order, which Raycast depends on.
    std::erase_if(all, [](const Canvas* c) { return c->IsWorldSpace(); });
    return all;
}

std::vector<Joystick*> Ui::Joysticks() const {
    std::vector<Joystick*> out;
    for (const Handle<Joystick>& handle : joysticks_) {
        if (Joystick* joystick = handle.get();
            joystick != nullptr && joystick->isActiveAndEnabled()) {
            out.push_back(joystick);
        }
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// pointer

UiHit Ui::Raycast(const Vec2& point) const {
    const RectTransform* top = nullptr;
    auto visit = [&](const GameObject& object, const RectTransform& rect, const RectLayout& layout,
                     const Inherited& inherited) {
        if (inherited.blocksRaycasts && CatchesPointer(object) &&
            QuadContains(layout.Corners(), point)) {
            // Elements are visited in draw order, so each match replaces the one below it and the
            // last one left is the topmost.
            top = &rect;
        }
    };
    for (const Canvas* canvas : ScreenCanvases()) {
        WalkCanvas(*canvas, screen_, visit);
    }
    UiHit hit;
    if (top == nullptr) {
        return hit;
    }
    // The walk hands out const references, while a hit gives callers an element they may change.
    hit.element = const_cast<RectTransform*>(top);
    // The nearest taker of presses, at or above the element.
    for (const Transform* t = &top->transform(); t != nullptr; t = t->parent()) {
        const GameObject& object = t->gameObject();
        for (const auto& component : object.components()) {
            if (!component->isActiveAndEnabled()) {
                continue;
            }
            // On one object, the first active button or joystick in component order wins.
            if (auto* button = dynamic_cast<Button*>(component.get())) {
                hit.button = button;
                return hit;
            }
            if (auto* joystick = dynamic_cast<Joystick*>(component.get())) {
                hit.joystick = joystick;
                return hit;
            }
        }
        const Canvas* canvas = object.GetComponent<Canvas>();
        if (canvas != nullptr && canvas->IsRootCanvas()) {
            break;
        }
    }
    return hit;
}

void Ui::Press(const Vec2& point) {
    // A new press forgets any earlier one, even when it hits nothing.
    pressed_.Reset();
    pressedOver_ = false;
    const UiHit hit = Raycast(point);
    if (hit.button != nullptr) {
        // A button that is not interactable still swallows the press: nothing behind it is tried.
        if (hit.button->IsInteractable()) {
            pressed_ = hit.button;
            pressedOver_ = true;
        }
    } else if (hit.joystick != nullptr) {
        hit.joystick->BeginDrag(point);
        dragging_ = hit.joystick;
    }
}

void Ui::Release(const Vec2& point) {
    if (Joystick* joystick = dragging_.get()) {
        joystick->EndDrag();
    }
    dragging_.Reset();
    // The press is cleared before Click runs, so handlers called from it find no button held. The
    // second Raycast is what cancels a click when the pointer was dragged off the button.
    Button* pressed = pressed_.get();
    pressed_.Reset();
    pressedOver_ = false;
    if (pressed != nullptr && Raycast(point).button == pressed && pressed->IsInteractable()) {
        pressed->Click();
    }
}

void Ui::Move(const Vec2& point) {
    if (pressed_) {
        // Sliding off the button keeps it pressed, so sliding back on before the release still
        // allows the click.
        pressedOver_ = Raycast(point).button == pressed_.get();
    }
    if (Joystick* joystick = dragging_.get()) {
        joystick->Drag(point);
    }
}

void Ui::ProcessInput() {
    Input& input = scene_.input();
    // One at a time, in order: each press meets the screen as the events before it left it.
    for (const PointerEvent& event : input.PointerEvents()) {
        switch (event.kind) {
            case PointerEvent::Kind::Down:
                Press(event.position);
                break;
            case PointerEvent::Kind::Up:
                Release(event.position);
                break;
            case PointerEvent::Kind::Move:
                Move(event.position);
                break;
        }
    }
    // What lies under a still pointer may have moved since the last frame.
    if (input.PointerHeld()) {
        // This also keeps pressedOver_ right when the button itself moves, and hands a dragged
        // joystick the current position.
        Move(input.PointerPosition());
    } else if (pressed_ || dragging_) {
        // A release dropped with a frame the game skipped (a paused window) still lets go,
        // though it clicks nothing.
        pressed_.Reset();
        pressedOver_ = false;
        if (Joystick* joystick = dragging_.get()) {
            joystick->EndDrag();
        }
        dragging_.Reset();
    }

    const std::vector<Joystick*> joysticks = Joysticks();
    if (!joysticks.empty()) {
        // With no joystick dragged the value sent is zero, which recentres the input. With several
        // dragged, the last in the list wins. When there are no active joysticks at all, the
        // input's value is left alone.
        Vec2 value{0.0f};
        for (const Joystick* joystick : joysticks) {
            if (joystick->IsDragging()) {
                value = joystick->Value();
            }
        }
        input.SetJoystick(value);
    }
}

// ---------------------------------------------------------------------------------------------
// scripts

RectTransform* Ui::FindElement(std::string_view name) const {
    for (GameObject* object : scene_.FindAll(name)) {
        // An object being destroyed is skipped, so another of the same name can be found instead.
        if (object->IsDestroying()) {
            continue;
        }
        if (RectTransform* rect = object->GetComponent<RectTransform>();
            rect != nullptr && rect->isActiveAndEnabled()) {
            return rect;
        }
    }
    return nullptr;
}

Rect Ui::ScreenRectOf(const RectTransform& element) const {
    return element.ScreenRect();
}

ClickCheck Ui::CheckClick(const RectTransform& element) const {
    ClickCheck check;
    const GameObject& object = element.gameObject();
    const std::string name = Quoted(object);
    const Canvas* root = element.rootCanvas();
    // The checks run in order and the first that fails gives the reason.
    if (!element.isActiveAndEnabled()) {
        check.reason = name + " is not active";
        return check;
    }
    if (root == nullptr) {
        check.reason = name + " is not on a canvas";
        return check;
    }
    if (root->IsWorldSpace()) {
        check.reason = name + " is on a world-space canvas, which takes no clicks";
        return check;
    }
    if (!root->isActiveAndEnabled()) {
        check.reason = name + " is on a hidden canvas";
        return check;
    }
    Button* button = ButtonFor(object);
    if (button == nullptr) {
        check.reason = name + " is not a button";
        return check;
    }
    // The press aims at the centre of the part on screen, not of the whole element. A rectangle
    // from x -50 to 50 is visible from 0 to 50, so the point's x is 25.
    const Rect visible =
        element.ScreenRect().Intersect(Rect{0.0f, 0.0f, screen_.size.x, screen_.size.y});
    if (visible.IsEmpty()) {
        check.reason = name + " is off screen";
        return check;
    }
    check.point = visible.center();
    const UiHit hit = Raycast(check.point);
    // Buttons are compared, not elements, so hitting a label inside the button still counts.
    if (hit.button != button) {
        check.reason = hit.element != nullptr
                           ? name + " is covered by " + Quoted(hit.element->gameObject())
                           : name + " does not catch the pointer";
        return check;
    }
    if (!button->IsInteractable()) {
        check.reason = name + " is not interactable";
        return check;
    }
    check.clickable = true;
    return check;
}

void Ui::PressAt(const Vec2& point) {
    scene_.input().SetPointer(point, true);
}

void Ui::ReleaseAt(const Vec2& point) {
    scene_.input().SetPointer(point, false);
}

ClickCheck Ui::ClickElement(std::string_view name) {
    const RectTransform* element = FindElement(name);
    if (element == nullptr) {
        ClickCheck missing;
        missing.reason = "no active UI element is named '" + std::string(name) + "'";
        return missing;
    }
    ClickCheck check = CheckClick(*element);
    if (check.clickable) {
        // Both events are queued in the same frame; ProcessInput replays them in order, so the
        // release finds the button the press left held.
        PressAt(check.point);
        ReleaseAt(check.point);
    }
    return check;
}

}  // namespace platform
