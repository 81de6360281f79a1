/*
 * Builds one AutopilotView, a snapshot of the scene for a single decision tick. LookAround sweeps
 * the Sight first, then hands it with the same view to a chain of LookAt functions, which write
 * their findings into the view's fields. What they cannot find keeps its default, so the has
 * flags, empty optionals and -1 prices tell a reader what was not seen. Some steps lean on earlier
 * ones: money is sorted by the base, so the base is looked at before the ground. The geometry at
 * the end, on rectangles in x and z, serves these steps and the goals that read the view.
 */
#include "app/autopilot/AutopilotView.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "ads/AdProvider.h"
#include "app/autopilot/AutopilotBoss.h"
#include "app/autopilot/AutopilotSight.h"
#include "characters/Equipments.h"
#include "characters/Health.h"
#include "chests/ActionFieldChest.h"
#include "chests/ChestSpawner.h"
#include "chests/ContainerRewardWindow.h"
#include "chests/RewardedWheel.h"
#include "core/EnemysHolder.h"
#include "core/GateDoors.h"
#include "core/PlayerData.h"
#include "fields/ActionFieldHostage.h"
#include "fields/ActionFieldNewZone.h"
#include "fields/ActionFieldOpenMine.h"
#include "fields/ActionFieldStock.h"
#include "fields/ActionFieldTurret.h"
#include "fields/ActionFieldWindow.h"
#include "fields/MineLogic.h"
#include "fields/PaymentField.h"
#include "level/Layers.h"
#include "loot/ActionAmmoTrigger.h"
#include "loot/AmmoUnloading.h"
#include "loot/Inventory.h"
#include "loot/LootItem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/Player.h"
#include "player/ShootAreaTrigger.h"
#include "tutorial/TutorialArrow.h"
#include "tutorial/TutorialUI.h"
#include "ui/windows/WindowBase.h"
#include "ui/windows/Windows.h"
#include "weapons/TurretAmmoStorage.h"

namespace app {

namespace {

using platform::Vec2;
using platform::Vec3;

constexpr float GateStepIn = 1.5f;    // units from the safe area's edge to stand clear of the gate
constexpr float FloorTop = 0.1f;      // units: a box whose top is this low is walked over
constexpr float FigureHeight = 1.8f;  // units: a box whose bottom is this high is walked under

// The ground rectangle a box volume covers.
bool AreaOf(const platform::Component& volume, AutopilotView::Area& area) {
    // Takes the box on the volume's own object, not its children's. Without one it returns false
    // and leaves area untouched, so a caller must test the result before using it.
    const auto* box = volume.gameObject().GetComponent<platform::BoxCollider>();
    if (box == nullptr) {
        return false;
    }
    const Vec3 center = box->worldCenter();
    const Vec3 half = box->size() * volume.transform().lossyScale() * 0.5f;
    // A mirrored scale makes half negative: size 4 at scale -0.5 gives -1. The absolute value
    // keeps min below max, which Contains, Crosses and the clamp in LookAtBase depend on. World z
    // goes into the y of the Vec2.
    area.min = {center.x - std::abs(half.x), center.z - std::abs(half.z)};
    area.max = {center.x + std::abs(half.x), center.z + std::abs(half.z)};
    return true;
}

// The number a price label shows, or -1.
int Price(const platform::Text* label) {
    // The empty text has to be caught here: strtol would give 0 with end already at the
    // terminator, and the label would read as a price of 0.
    if (label == nullptr || label->text().empty()) {
        return -1;
    }
    char* end = nullptr;
    const long value = std::strtol(label->text().c_str(), &end, 10);
    // The whole text must be the number: "250" gives 250, while "max" and "250 coins" stop strtol
    // before the terminator and give -1, as does a negative number.
    return *end == '\0' && value >= 0 ? static_cast<int>(value) : -1;
}

void LookAtFigure(const Sight& sight, AutopilotView& view) {
    // First skips inactive objects, so a hidden player counts as no figure and the view keeps its
    // defaults, hasFigure false among them.
    auto* player = sight.First<Scripts::Characters::Player>();
    if (player == nullptr) {
        return;
    }
    view.hasFigure = true;
    view.figure = Flat(player->transform().position());
    if (const auto* health = player->HealthComponent()) {
        view.health = health->Current;
        view.healthTotal = health->Total;
    }
    if (const auto* hands = player->GetComponent<Scripts::Characters::Equipments>()) {
        for (const platform::GameObject* model :
             {hands->_pistol.get(), hands->_shotgun.get(), hands->_rifle.get()}) {
            // One shown model is enough. The hierarchy is asked because a model can be switched on
            // under a parent that is off.
            view.armed = view.armed || (model != nullptr && model->activeInHierarchy());
        }
    }
    if (const auto* wallet = player->GetComponent<PlayerData>()) {
        view.coins = wallet->Coins();
        view.gems = wallet->Gems();
        view.gun = wallet->CurrentWeapon();
    }
    if (const auto* stack = player->GetComponent<Scripts::Loot::Inventory>()) {
        view.stack = stack->Count();
        view.stackCapacity = stack->MaxCount;
        // The item type is read only when something is on the back; an empty stack leaves carrying
        // at Nothing. Whatever is not Ammo is reported as Money.
        if (view.stack > 0) {
            view.carrying = stack->CurrentItemType == Scripts::Loot::LootType::Ammo
                                ? AutopilotView::Carrying::Ammo
                                : AutopilotView::Carrying::Money;
        }
    }
}

void LookAtBase(const Sight& sight, AutopilotView& view) {
    AutopilotView::Area safe;
    AutopilotView::Area unsafe;
    bool hasSafe = false;
    bool hasUnsafe = false;
    // The first area of each kind with a box wins. One without a box leaves its flag false, so a
    // later area of the same kind can still fill in.
    for (const auto* area : sight.All<Scripts::Infrastructure::ShootAreaTrigger>()) {
        if (area->_isSafe && !hasSafe) {
            hasSafe = AreaOf(*area, safe);
        } else if (!area->_isSafe && !hasUnsafe) {
            hasUnsafe = AreaOf(*area, unsafe);
        }
    }
    // Both areas are needed to place the gate. With either missing hasBase stays false, InBase and
    // Sheltered answer false everywhere, and the ammunition point below is not reported either.
    if (!hasSafe || !hasUnsafe) {
        return;
    }
    // The gate is where the way out crosses from the safe area into the unsafe one.
    view.hasBase = true;
    view.base = safe;
    view.gateOut = unsafe.Center();
    // Clamping the outer point to the safe rectangle gives the nearest point of its edge, and
    // gateIn steps from there towards the centre. With a safe area of x -5..5, z -4..4 and gateOut
    // at (0, 0, 8), the edge point is (0, 0, 4) and gateIn is (0, 0, 2.5).
    const Vec3 edge{std::clamp(view.gateOut.x, safe.min.x, safe.max.x), 0.0f,
                    std::clamp(view.gateOut.z, safe.min.y, safe.max.y)};
    view.gateIn = edge + platform::Normalized(safe.Center() - edge) * GateStepIn;

    if (const auto* point = sight.First<Scripts::Loot::ActionAmmoTrigger>()) {
        view.hasAmmoPoint = true;
        view.ammoPoint = Flat(point->transform().position());
    }
}

// What stands on the ground and blocks the way: walls, fences, barriers, turrets; not the
// floor, not what moves (loot, monsters) and not what is overhead.
void LookAtSolids(const Sight& sight, AutopilotView& view) {
    const auto* player = sight.First<Scripts::Characters::Player>();
    if (player == nullptr || !sight.scene().HasSystem<platform::Physics>()) {
        return;
    }
    const auto* physics = &sight.scene().System<platform::Physics>();
    // The gate's doors slide open for the figure as it comes up to them.
    std::vector<const platform::Transform*> doors;
    // The panels are kept out of the solids by their own transforms; counted as walls, they would
    // close the gate to anything that plans a way round the solids.
    for (const auto* gate : sight.All<Scripts::Infrastructure::GateDoors>()) {
        for (const auto& panel : gate->Panels) {
            doors.push_back(panel.transform.get());
        }
    }
    const int figureLayer = player->gameObject().layer();
    for (const auto* box : sight.All<platform::BoxCollider>()) {
        // A box counts only if it is an enabled non-trigger, its layer collides with the figure's
        // and no rigidbody carries it; a body is taken as the sign of something that moves.
        AutopilotView::Area area;
        // The cheap tests first; the body is looked for up the hierarchy.
        if (box->isTrigger() || !box->enabled() ||
            !physics->LayersCollide(figureLayer, box->gameObject().layer()) ||
            std::find(doors.begin(), doors.end(), &box->transform()) != doors.end() ||
            box->attachedRigidbody() != nullptr || !AreaOf(*box, area)) {
            continue;
        }
        const float halfHeight = std::abs(box->size().y * box->transform().lossyScale().y) * 0.5f;
        const float bottom = box->worldCenter().y - halfHeight;
        const float top = box->worldCenter().y + halfHeight;
        // Both limits are strict: a wall from 0 to 3 is kept, a slab whose top is exactly 0.1 is
        // floor, and a beam starting at 1.8 is passed under.
        if (top > FloorTop && bottom < FigureHeight) {
            view.solids.push_back(area);
        }
    }
    // Lengths of one wall make one block: joined where they share a side's whole extent.
    const auto along = [](float a0, float a1, float b0, float b1) {
        return std::abs(a0 - b0) < 0.01f && std::abs(a1 - b1) < 0.01f;
    };
    // Two blocks join when their extents match on one axis and they touch or overlap on the other,
    // within 0.01. Their union is then itself a rectangle, so joining claims no free ground: x
    // 0..2 and x 2..5, both with z 0..1, become x 0..5, z 0..1. Two walls meeting in a corner stay
    // apart.
    const auto joins = [&](const AutopilotView::Area& a, const AutopilotView::Area& b) {
        return (along(a.min.y, a.max.y, b.min.y, b.max.y) && a.min.x <= b.max.x + 0.01f &&
                b.min.x <= a.max.x + 0.01f) ||
               (along(a.min.x, a.max.x, b.min.x, b.max.x) && a.min.y <= b.max.y + 0.01f &&
                b.min.y <= a.max.y + 0.01f);
    };
    std::vector<AutopilotView::Area>& solids = view.solids;
    // Passes repeat until one joins nothing, because a block that grows late may now match one
    // before it. Take A at x 0..2, z 0..1, then B and C at x 2..4 with z 0..0.5 and 0.5..1. A
    // matches neither, B takes in C, and only the next pass joins A with the result. Each join
    // removes a block, so the loop ends.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < solids.size(); ++i) {
            for (std::size_t j = i + 1; j < solids.size();) {
                if (!joins(solids[i], solids[j])) {
                    ++j;
                    continue;
                }
                solids[i].min = glm::min(solids[i].min, solids[j].min);
                solids[i].max = glm::max(solids[i].max, solids[j].max);
                // Erasing moves the following blocks down by one, so j must not advance past this
                // place.
                solids.erase(solids.begin() + static_cast<std::ptrdiff_t>(j));
                j = i + 1;  // what it grew into may join those passed over
                merged = true;
            }
        }
    }
}

void LookAtFields(const Sight& sight, AutopilotView& view) {
    for (const auto* field : sight.All<ActionFieldTurret>()) {
        if (!field->IsCompleted()) {
            view.fields.push_back({field->gameObject().name(), Flat(field->transform().position()),
                                   Price(field->_costValue.get())});
        }
    }
    for (const auto* field : sight.All<PaymentField>()) {
        AutopilotView::Area pad;
        // A payment field without a box has no known ground and is left out of the pads.
        if (!field->IsCompleted() && AreaOf(*field, pad)) {
            view.pads.push_back(pad);
        }
    }
    // Only built turrets are active; ammunition is unloaded on their pads.
    for (const auto* storage : sight.All<Scripts::Weapons::TurretAmmoStorage>()) {
        const auto* pad =
            storage->gameObject().GetComponentInChildren<Scripts::Loot::AmmoUnloading>();
        // A turret with no unloading pad is of no use to a delivery and is skipped.
        if (pad == nullptr) {
            continue;
        }
        AutopilotView::Turret seen;
        seen.name = storage->gameObject().name();
        seen.pad = Flat(pad->transform().position());
        // Without a storage both numbers stay 0. The delivery goal asks for ammunition below
        // capacity, so such a turret is not taken for one with room.
        if (storage->Storage) {
            seen.ammunition = storage->Storage->Count();
            seen.capacity = storage->Storage->MaxCount;
        }
        seen.outOfAmmoSign = storage->Inform && storage->Inform->activeInHierarchy();
        view.turrets.push_back(seen);
    }
}

void LookAtGround(const Sight& sight, AutopilotView& view) {
    for (const auto* item : sight.All<Scripts::Loot::LootItem>()) {
        // Nothing is picked up in the base: a banknote that lies there stays there.
        const Vec3 at = Flat(item->transform().position());
        // InBase reads what LookAtBase filled in. When no base was found it answers false, and
        // banknotes count wherever they lie.
        if (item->Type == Scripts::Loot::LootType::Money && !item->IsPicked && !item->IsFlying() &&
            !view.InBase(at)) {
            view.money.push_back(at);
        }
    }
    // This list does not come from the sight, which would have dropped dead and inactive objects,
    // so each entry is tested here for both. The boss is kept out of the monsters.
    for (const auto& enemy : Scripts::Infrastructure::EnemysHolder::EnemyList()) {
        if (const platform::GameObject* monster = enemy.get();
            monster != nullptr && monster->activeInHierarchy() && !IsBoss(sight, *monster)) {
            const Vec3 at = Flat(monster->transform().position());
            view.monsters.push_back(at);
            const auto* body = monster->GetComponent<platform::CapsuleCollider>();
            // The body is taken as a square round the capsule: radius 0.4 at scale 1.5 gives 0.6,
            // a square 1.2 wide. Without a capsule half a unit stands in.
            const float radius =
                body != nullptr ? body->radius() * monster->transform().lossyScale().x : 0.5f;
            // Pushed once for every entry in monsters, so that the same index means the same
            // monster in both lists.
            view.monsterBodies.push_back(
                {{at.x - radius, at.z - radius}, {at.x + radius, at.z + radius}});
        }
    }
}

void LookAtMineAndZones(const Sight& sight, AutopilotView& view) {
    for (const auto* open : sight.All<ActionFieldOpenMine>()) {
        if (!open->IsOpen()) {
            // With several unopened fields the last one found stays. The zone number 0 marks the
            // mine.
            view.mine = AutopilotView::Opener{Flat(open->transform().position()),
                                              Price(open->_costValue.get()), 0};
        }
    }
    const auto* mine = sight.First<MineLogic>();
    // Open means that the mine exists and the loop above found no field still selling it, so this
    // line has to follow that loop.
    view.mineOpen = mine != nullptr && !view.mine;
    if (const auto* stock = sight.First<ActionFieldStock>(); stock != nullptr) {
        view.hasStock = true;
        view.stock = Flat(stock->transform().position());
        // Without a box the stock is given a square of 2 by 2 units round its position, so
        // stockPad is usable whenever hasStock is set.
        if (!AreaOf(*stock, view.stockPad)) {
            view.stockPad = {{view.stock.x - 1.0f, view.stock.z - 1.0f},
                             {view.stock.x + 1.0f, view.stock.z + 1.0f}};
        }
    }
    // The gems piled by the mine, as they stand on its stock places.
    if (mine != nullptr && view.mineOpen) {
        view.stockGems = mine->GemsInStock();
        view.mineGlowing = mine->_glowMine && mine->_glowMine->activeInHierarchy();
    }
    for (const auto* field : sight.All<ActionFieldNewZone>()) {
        if (!field->IsCompleted()) {
            // The field stands for the zone after its own: a _currentZone of 1 is reported as 2.
            view.zoneFields.push_back({Flat(field->transform().position()),
                                       Price(field->_costValue.get()), field->_currentZone + 1});
        }
        AutopilotView::Area wall;
        // Asked for completed fields too: a barrier blocks for as long as it is shown, whether or
        // not its field has been paid. It may be built of several boxes, each reported by itself.
        if (const platform::GameObject* barrier = field->_nextZoneBarrier.get();
            barrier != nullptr && barrier->activeInHierarchy()) {
            for (const auto* box : barrier->GetComponentsInChildren<platform::BoxCollider>()) {
                if (AreaOf(*box, wall)) {
                    view.barriers.push_back(wall);
                }
            }
        }
    }
    for (const auto* hostage : sight.All<ActionFieldHostage>()) {
        if (!hostage->IsReleased()) {
            view.hostages.push_back(Flat(hostage->transform().position()));
        }
    }
}

void LookAtShops(const Sight& sight, AutopilotView& view) {
    for (const auto* field : sight.All<ActionFieldWindow>()) {
        if (field->_windowId == WindowId::GunShop) {
            view.hasGunShop = true;
            view.gunShop = Flat(field->transform().position());
        } else if (field->_windowId == WindowId::AbilityShop) {
            view.hasAbilityShop = true;
            view.abilityShop = Flat(field->transform().position());
        }
    }
    const auto* windows = sight.First<Windows>();
    const WindowBase* top = windows != nullptr ? windows->Top() : nullptr;
    // The cast of a null top gives null, so having no window passes on to the lines below. For the
    // reward window windowShown stays false, which keeps goals from taking it for a shop.
    if (dynamic_cast<const ContainerRewardWindow*>(top) != nullptr) {
        return;  // LookAtChests
    }
    // Set in every phase of a window on top, while the name and buttons wait for Phase::Open. A
    // reader can thus meet windowShown true with openWindow empty.
    view.windowShown = top != nullptr;
    if (top == nullptr || top->phase() != WindowBase::Phase::Open) {
        return;
    }
    view.openWindow = top->gameObject().name();
    // Its Buy and Upgrade buttons, each with the price its label shows ("max" shows none).
    for (const auto* button : top->gameObject().GetComponentsInChildren<platform::Button>()) {
        const std::string& name = button->gameObject().name();
        const auto endsWith = [&](const std::string& tail) {
            // The length is tested first: for a shorter name the subtraction would wrap round and
            // compare would throw std::out_of_range. A name that is nothing but the tail does not
            // count.
            return name.size() > tail.size() &&
                   name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
        };
        if (endsWith(" Reward") && button->gameObject().activeInHierarchy()) {
            view.rewardButtons.push_back(name);
            continue;
        }
        if (!endsWith(" Buy") && !endsWith(" Upgrade")) {
            continue;
        }
        // The label is found by name in the scene, not under the button: "Shotgun Buy" has its
        // price in "Shotgun Buy Price". With no such object, or no text on it, the price is -1.
        const auto* price = sight.scene().Find(name + " Price");
        view.buttons.push_back(
            {name, price != nullptr ? Price(price->GetComponent<platform::Text>()) : -1,
             button->interactable()});
    }
}

void LookAtChests(const Sight& sight, AutopilotView& view) {
    const auto* spawner = sight.First<ChestSpawner>();
    const platform::GameObject* chest = spawner != nullptr ? spawner->Chest() : nullptr;
    const auto* field = chest != nullptr ? chest->GetComponent<ActionFieldChest>() : nullptr;
    // Once its window has been opened the chest is no longer a place to walk to, so at stays empty
    // though the chest may still stand there.
    if (field != nullptr && !field->IsWindowOpened()) {
        view.chest.at = Flat(chest->transform().position());
    }
    // A window that is inactive is not found at all, and a hidden one is treated the same; both
    // leave the window flags false.
    const auto* window = sight.First<ContainerRewardWindow>();
    if (window == nullptr || window->phase() == WindowBase::Phase::Hidden) {
        return;
    }
    view.chest.windowShown = true;
    view.chest.windowOpen = window->phase() == WindowBase::Phase::Open;
    // The buttons are asked only in the open phase, so a button already answering during the
    // opening or closing is not offered. Spinning is reported in those phases as well.
    view.chest.claimOffered = view.chest.windowOpen && window->_claimButton->IsInteractable();
    const RewardedWheel& wheel = *window->_rewardedWheel;
    view.chest.spinOffered = view.chest.windowOpen && wheel._spinButton->IsInteractable();
    view.chest.spinning = wheel.IsSpinning();
}

void LookAtAdvertisement(const Sight& sight, AutopilotView& view) {
    const auto* provider = sight.First<AdProvider>();
    if (provider == nullptr || !provider->_overlay) {
        return;
    }
    view.adShown = provider->_overlay->activeInHierarchy();
    // Tied to adShown, so a close control is not offered without its advertisement on screen.
    view.adCloseOffered =
        view.adShown && provider->_closeButton && provider->_closeButton->activeInHierarchy();
}

// The caption a player reads and the mark bobbing on the ground.
void LookAtTutorial(const Sight& sight, AutopilotView& view) {
    if (const auto* ui = sight.First<Scripts::Tutorial::TutorialUI>()) {
        // A label whose canvas is hidden still holds its text. Only a shown canvas fills the
        // caption, so goals that compare it do not follow an old step.
        if (ui->_canvas && ui->_canvas->activeInHierarchy() && ui->_label) {
            view.caption = ui->_label->text();
        }
    }
    if (const auto* arrow = sight.First<Scripts::Tutorial::TutorialArrow>()) {
        // The mark stays empty while its arrow is hidden, and the tutorial goals then have nowhere
        // to walk.
        if (arrow->_onGroundArrow && arrow->_onGroundArrow->activeInHierarchy()) {
            view.tutorialMark = Flat(arrow->_onGroundArrow->transform().position());
        }
    }
}

}  // namespace

bool AutopilotView::Sheltered(const Vec3& at) const {
    // hasBase is needed because an unset base is a point at the origin, which the margin would
    // turn into a shelter. With the base ending at x = 5, x = 6.4 is sheltered and 6.6 is not.
    return hasBase && base.Contains(at, ShelterMargin);
}

bool AutopilotView::Area::Contains(const Vec3& at, float margin) const {
    // The edges count as inside, unlike in Crosses.
    return at.x >= min.x - margin && at.x <= max.x + margin && at.z >= min.y - margin &&
           at.z <= max.y + margin;
}

bool AutopilotView::Area::Crosses(const Vec3& a, const Vec3& b) const {
    // The part of the segment inside the rectangle, as fractions of the way from a to b. Each axis
    // narrows it; from (-2, 1) to (6, 1) over x 0..4, z 0..2, the x axis leaves 0.25 to 0.75.
    float enter = 0.0f;
    float leave = 1.0f;
    const std::array<float, 2> from{a.x, a.z};
    const std::array<float, 2> delta{b.x - a.x, b.z - a.z};
    const std::array<float, 2> low{min.x, min.y};
    const std::array<float, 2> high{max.x, max.y};
    for (int axis = 0; axis < 2; ++axis) {
        // A segment that hardly moves on this axis cannot be divided by its delta. It is either
        // outside or on the edge, which ends the test, or between the edges throughout, which
        // narrows nothing.
        if (std::abs(delta[axis]) < 1e-6f) {
            if (from[axis] <= low[axis] || from[axis] >= high[axis]) {
                return false;
            }
            continue;
        }
        float t0 = (low[axis] - from[axis]) / delta[axis];
        float t1 = (high[axis] - from[axis]) / delta[axis];
        // Going towards smaller coordinates meets the high edge first.
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        // A touched corner leaves a span of no length: from (-1, 1) to (1, -1) past the corner (0,
        // 0), both enter and leave come to 0.5, and that is no crossing.
        if (leave - enter <= 1e-5f) {
            return false;
        }
    }
    return true;
}

Vec3 AutopilotView::Area::Center() const {
    return {(min.x + max.x) * 0.5f, 0.0f, (min.y + max.y) * 0.5f};
}

float GroundDistance(const Vec3& a, const Vec3& b) {
    // Heights are left out, so points need not be flattened first.
    return std::hypot(a.x - b.x, a.z - b.z);
}

AutopilotView LookAround(const platform::Scene& scene, double now) {
    // A new sight learns the type answers afresh at every call; callers that look on each tick can
    // pass their own to keep them.
    Sight sight;
    return LookAround(scene, now, sight);
}

AutopilotView LookAround(const platform::Scene& scene, double now, Sight& sight) {
    AutopilotView view;
    // Must come before any LookAt call: it gives the sight its scene and starts a new look,
    // without which finds from the previous tick would be returned again.
    sight.Sweep(scene);
    view.now = now;
    LookAtFigure(sight, view);
    LookAtBase(sight, view);
    LookAtSolids(sight, view);
    LookAtFields(sight, view);
    LookAtGround(sight, view);
    LookAtMineAndZones(sight, view);
    LookAtShops(sight, view);
    LookAtChests(sight, view);
    LookAtAdvertisement(sight, view);
    LookAtTutorial(sight, view);
    LookAtBoss(sight, view);
    return view;
}

}  // namespace app
