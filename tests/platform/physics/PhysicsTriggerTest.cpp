/*
 * Runs trigger colliders through a live scene and checks which enter, stay and leave reports come,
 * who hears them and in what order. TriggerLog components write the reports as text lines into the
 * shared journal, Tick advances frames, and Take hands over the lines gathered since the last
 * Take, so each check sees just its own steps. Several tests start from a static trigger zone and
 * a kinematic probe and then change one thing, such as a position, a layer, a switch or the flow
 * of time. Others add handlers of their own that destroy, create or query while the reports run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/core/Math.h"
#include "platform/scene/Template.h"

using physics_test::PhysicsTest;
using physics_test::TriggerLog;
using platform::BoxCollider;
using platform::CharacterController;
using platform::Collider;
using platform::Component;
using platform::GameObject;
using platform::Rigidbody;
using platform::SphereCollider;
using platform::Vec3;
using Lines = std::vector<std::string>;

namespace {

// A static trigger box and a kinematic probe that the test moves by hand.
struct ZoneAndProbe {
    // The scene owns both objects, so these pointers are dead once it has destroyed them.
    GameObject* zone;
    GameObject* probe;
};

// For checks where the number of stays is not the point. It looks for the word with a space on
// either side, as it stands between the two names of a line.
Lines WithoutStays(const Lines& lines) {
    Lines out;
    for (const std::string& line : lines) {
        if (line.find(" stay ") == std::string::npos) {
            out.push_back(line);
        }
    }
    return out;
}

}  // namespace

class PhysicsTriggers : public PhysicsTest {
protected:
    // The box size is the full width, so the zone's faces lie at -1 and 1. The zone has no body;
    // the probe's kinematic one is what lets the pair report. The zone is made first, and so its
    // line comes before the probe's in the tests below.
    ZoneAndProbe MakeZoneAndProbe(const Vec3& probeAt) {
        GameObject& zone = Make("zone", {0.0f, 0.0f, 0.0f});
        zone.AddComponent<BoxCollider>(Vec3(2.0f)).SetTrigger(true);
        zone.AddComponent<TriggerLog>(journal, "zone");
        GameObject& probe = Make("probe", probeAt);
        probe.AddComponent<SphereCollider>(0.25f);
        probe.AddComponent<Rigidbody>().SetKinematic(true);
        probe.AddComponent<TriggerLog>(journal, "probe");
        return {&zone, &probe};
    }
};

TEST_F(PhysicsTriggers, EnterOnFirstStepStayAfterwardsLeaveWhenApart) {
    const ZoneAndProbe s = MakeZoneAndProbe({5.0f, 0.0f, 0.0f});
    Tick();
    EXPECT_TRUE(Take().empty());

    // A plain transform change is enough: the next step picks up the new place without a call to
    // the body.
    s.probe->transform().SetPosition({0.5f, 0.0f, 0.0f});
    Tick();
    EXPECT_EQ(Take(), (Lines{"zone enter probe", "probe enter zone"}));
    Tick(2);
    EXPECT_EQ(Take(),
              (Lines{"zone stay probe", "probe stay zone", "zone stay probe", "probe stay zone"}));
    // One pair counts once, although both sides log it.
    EXPECT_EQ(physics().TriggerContactCount(), 1);

    // Touching faces do not overlap: the sphere's edge exactly on the box's face is outside.
    s.probe->transform().SetPosition({1.25f, 0.0f, 0.0f});
    Tick();
    EXPECT_EQ(Take(), (Lines{"zone leave probe", "probe leave zone"}));
    Tick();
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(physics().TriggerContactCount(), 0);
}

TEST_F(PhysicsTriggers, ReportsFollowTheCreationOrderOfThePairs) {
    GameObject& late = Make("late", {0.0f, 0.0f, 0.0f});
    // Neither this object nor b1 and b2 carry a TriggerLog, so each pair shows up as a single line
    // from the zone.
    late.AddComponent<SphereCollider>(0.3f);
    late.AddComponent<Rigidbody>().SetKinematic(true);
    GameObject& zone = Make("zone", {0.0f, 0.0f, 0.0f});
    zone.AddComponent<SphereCollider>(2.0f).SetTrigger(true);
    zone.AddComponent<TriggerLog>(journal, "zone");
    for (const char* name : {"b1", "b2"}) {
        GameObject& body = Make(name, {0.5f, 0.0f, 0.0f});
        body.AddComponent<SphereCollider>(0.3f);
        body.AddComponent<Rigidbody>().SetKinematic(true);
    }
    Tick();
    // (late, zone) first: "late" was created before the zone; then (zone, b1), (zone, b2).
    EXPECT_EQ(Take(), (Lines{"zone enter late", "zone enter b1", "zone enter b2"}));
}

TEST_F(PhysicsTriggers, NeedABodyOrAControllerOnOneSide) {
    GameObject& zone = Make("zone", {0.0f, 0.0f, 0.0f});
    zone.AddComponent<SphereCollider>(2.0f).SetTrigger(true);
    zone.AddComponent<TriggerLog>(journal, "zone");
    GameObject& wall = Make("wall", {1.0f, 0.0f, 0.0f});
    wall.AddComponent<BoxCollider>();
    GameObject& other = Make("other", {-1.0f, 0.0f, 0.0f});
    other.AddComponent<SphereCollider>(0.5f).SetTrigger(true);
    // Both neighbours reach into the zone, but none of the three has a body or a controller. The
    // second step makes sure that nothing comes late either.
    Tick(2);
    EXPECT_TRUE(Take().empty());

    // A body added to a collider's object makes it a moving side from the next step.
    wall.AddComponent<Rigidbody>().SetKinematic(true);
    GameObject& walker = Make("walker", {0.0f, 0.0f, 1.0f});
    walker.AddComponent<CharacterController>(0.4f, 1.8f);
    Tick();
    // The other trigger still overlaps the zone and still goes unreported, because neither of
    // those two can move.
    EXPECT_EQ(Take(), (Lines{"zone enter wall", "zone enter walker"}));
}

TEST_F(PhysicsTriggers, LayerMatrixDecidesWhichLayersMeet) {
    const ZoneAndProbe s = MakeZoneAndProbe({0.0f, 0.0f, 0.0f});
    s.zone->SetLayer(5);
    s.probe->SetLayer(3);
    physics().SetLayerCollision(3, 5, false);
    // Asked in the opposite order to the call above: the matrix is symmetric, and switching off
    // one pair leaves a layer's meeting with itself alone.
    EXPECT_FALSE(physics().LayersCollide(5, 3));
    EXPECT_TRUE(physics().LayersCollide(3, 3));
    Tick(2);
    EXPECT_TRUE(Take().empty());

    physics().SetLayerCollision(5, 3, true);
    Tick();
    EXPECT_EQ(Take(), (Lines{"zone enter probe", "probe enter zone"}));

    // A layer change of an object in contact ends the contact.
    s.probe->SetLayer(4);
    // The probe has not moved and still overlaps the zone; the matrix alone parts them, and both
    // sides hear a leave as if they had drifted apart.
    physics().SetLayerCollision(4, 5, false);
    Tick();
    EXPECT_EQ(Take(), (Lines{"zone leave probe", "probe leave zone"}));
}

TEST_F(PhysicsTriggers, NothingStaysInsideOnceItIsSwitchedOffDeactivatedOrDestroyed) {
    enum class Act { DisableCollider, DeactivateObject, DestroyObject, DestroyCollider };
    struct Case {
        Act act;
        bool onProbe;  // acts on the probe (the body side) or on the zone (the trigger side)
        const char* name;
    };
    const Case cases[] = {
        {Act::DisableCollider, true, "probe collider off"},
        {Act::DisableCollider, false, "zone collider off"},
        {Act::DeactivateObject, true, "probe deactivated"},
        {Act::DeactivateObject, false, "zone deactivated"},
        {Act::DestroyObject, true, "probe destroyed"},
        {Act::DestroyObject, false, "zone destroyed"},
        {Act::DestroyCollider, true, "probe collider destroyed"},
        {Act::DestroyCollider, false, "zone collider destroyed"},
    };
    // The cases share one scene, so each has to clear away its objects and its lines before the
    // next begins.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ZoneAndProbe s = MakeZoneAndProbe({0.0f, 0.0f, 0.0f});
        Tick();
        ASSERT_EQ(Take(), (Lines{"zone enter probe", "probe enter zone"}));

        GameObject& target = c.onProbe ? *s.probe : *s.zone;
        GameObject& partner = c.onProbe ? *s.zone : *s.probe;
        // Both names are copied now, because after the Tick one of the objects may be gone and its
        // name with it.
        const std::string partnerName = partner.name();
        const std::string targetName = target.name();
        Collider* collider = target.GetComponent<Collider>();
        switch (c.act) {
            case Act::DisableCollider:
                collider->SetEnabled(false);
                break;
            case Act::DeactivateObject:
                target.SetActive(false);
                break;
            case Act::DestroyObject:
                scene().Destroy(target);
                break;
            case Act::DestroyCollider:
                scene().Destroy(*collider);
                break;
        }
        // Switching off reports at the next step, destruction at the end of this frame (after the
        // frame's step has reported a last stay); the side that is off or gone hears nothing, and
        // nothing more comes after.
        const platform::Handle<GameObject> zoneHandle(s.zone);
        // A handle turns false once its object is destroyed, which the clean-up at the end uses.
        // Both are taken before the Tick, while the raw pointers can still be followed.
        const platform::Handle<GameObject> probeHandle(s.probe);
        Tick();
        // With just the collider off or destroyed, the object and its TriggerLog stay active, so
        // the target hears its own leave. A deactivated or destroyed object does not. Deactivating
        // the probe, for example, leaves the single line "zone leave probe".
        const bool targetHears = c.act == Act::DisableCollider || c.act == Act::DestroyCollider;
        Lines expected;
        for (const char* side : {"zone", "probe"}) {
            // targetName is a std::string, so this compares the text and not the addresses.
            const bool isTarget = side == targetName;
            if (!isTarget || targetHears) {
                expected.push_back(std::string(side) + " leave " +
                                   (isTarget ? partnerName : targetName));
            }
        }
        EXPECT_EQ(WithoutStays(Take()), expected);
        Tick(2);
        EXPECT_TRUE(Take().empty());
        EXPECT_EQ(physics().TriggerContactCount(), 0);

        // The two acts that can be undone. After the destroying ones the collider pointer must not
        // be used again.
        if (c.act == Act::DisableCollider || c.act == Act::DeactivateObject) {
            // Switched on again while still inside: a fresh enter.
            if (c.act == Act::DisableCollider) {
                collider->SetEnabled(true);
            } else {
                target.SetActive(true);
            }
            Tick();
            EXPECT_EQ(Take(), (Lines{"zone enter probe", "probe enter zone"}));
        }
        for (const auto& handle : {zoneHandle, probeHandle}) {
            // In the destroying cases one of the two may already be gone, and following its handle
            // would reach a dead object.
            if (handle) {
                scene().Destroy(*handle);
            }
        }
        // Lets the destruction take effect and throws away the leaves it causes, which would
        // otherwise turn up in the next case.
        Tick();
        Take();
    }
}

TEST_F(PhysicsTriggers, ReportsReachTheBodysObjectAndTellWhichColliderIsOurs) {
    // The body sits on the parent, its collider on a child.
    GameObject& carrier = Make("carrier", {0.0f, 0.0f, 0.0f});
    carrier.AddComponent<Rigidbody>().SetKinematic(true);
    carrier.AddComponent<TriggerLog>(journal, "carrier");
    GameObject& part = Make("part", {0.0f, 0.0f, 0.0f}, 0, &carrier);
    Collider& partCollider = part.AddComponent<SphereCollider>(0.5f);
    part.AddComponent<TriggerLog>(journal, "part");

    // A handler is given the other side's collider. To learn which of its own was met, it has to
    // ask ReportingCollider during the call, because outside a report that is null.
    class OwnCollider : public Component {
    public:
        Collider* seen = nullptr;

    protected:
        void OnTriggerEnter(Collider&) override {
            seen = System<platform::Physics>().ReportingCollider();
        }
    };
    GameObject& zone = Make("zone", {0.5f, 0.0f, 0.0f});
    Collider& zoneCollider = zone.AddComponent<BoxCollider>(Vec3(1.0f));
    zoneCollider.SetTrigger(true);
    zone.AddComponent<TriggerLog>(journal, "zone");
    auto& own = zone.AddComponent<OwnCollider>();

    Tick();
    // The collider's own object hears first, then the object with the body. The zone is told of
    // the part, where the collider sits, and not of the carrier.
    EXPECT_EQ(Take(), (Lines{"part enter zone", "carrier enter zone", "zone enter part"}));
    EXPECT_EQ(own.seen, &zoneCollider);
    EXPECT_EQ(physics().ReportingCollider(), nullptr);
    EXPECT_EQ(partCollider.attachedRigidbody(), carrier.GetComponent<Rigidbody>());

    // Reparented away from the body, the part is a static collider: the contact ends.
    part.transform().SetParent(nullptr);
    Tick();
    // The carrier gets no leave of its own, since the part no longer belongs to its body when the
    // contact ends.
    EXPECT_EQ(Take(), (Lines{"part leave zone", "zone leave part"}));
}

TEST_F(PhysicsTriggers, FastBulletHitsAThinTargetOnceAndIsGoneBeforeTheNextStep) {
    constexpr int BulletLayer = 8;
    constexpr int EnemyLayer = 9;
    constexpr int WallLayer = 10;
    for (int layer = 0; layer < 32; ++layer) {
        // The bullet destroys itself at its first enter, whatever it met. It must therefore pass
        // the wall at z = 0.5 without a report, or it would not reach the enemy.
        physics().SetLayerCollision(BulletLayer, layer, layer == EnemyLayer);
    }

    class Bullet : public Component {
    public:
        int force = 7;

    protected:
        void OnTriggerEnter(Collider&) override { scene().Destroy(gameObject()); }
    };
    class Target : public Component {
    public:
        int damage = 0;
        int hits = 0;

    protected:
        void OnTriggerEnter(Collider& other) override {
            // Reads the bullet's force in the same round of reports in which the bullet destroys
            // itself. That works in either order, because destruction waits for the end of the
            // frame.
            if (auto* bullet = other.GetComponent<Bullet>()) {
                damage += bullet->force;
                ++hits;
            }
        }
    };

    // 0.44 units a step: the bullet's centre is never within the plate at the end of a step.
    GameObject& enemy = Make("enemy", {0.0f, 0.0f, 1.1f}, EnemyLayer);
    enemy.AddComponent<BoxCollider>(Vec3(1.0f, 1.0f, 0.05f));
    auto& target = enemy.AddComponent<Target>();
    GameObject& wall = Make("wall", {0.0f, 0.0f, 0.5f}, WallLayer);
    wall.AddComponent<BoxCollider>(Vec3(1.0f, 1.0f, 0.05f));

    // The function builds the object when the template is cloned, so the layer, the trigger flag
    // and the body are in place before the bullet's first step.
    const platform::Template bulletTemplate("bullet", [](GameObject& root) {
        root.SetLayer(BulletLayer);
        root.AddComponent<SphereCollider>(0.05f).SetTrigger(true);
        root.AddComponent<Rigidbody>().SetUseGravity(false);
        root.AddComponent<Bullet>();
    });
    GameObject& bullet = scene().Clone(bulletTemplate, {0.0f, 0.0f, 0.0f}, platform::QuatIdentity);
    bullet.GetComponent<Rigidbody>()->AddForce({0.0f, 0.0f, 22.0f}, platform::ForceMode::Impulse);
    platform::Handle<GameObject> handle(bullet);

    // The centre stands at 0.44 and 0.88 after two steps and at 1.32 after the third, while the
    // plate spans 1.075 to 1.125. With a radius of 0.05 the bullet overlaps it at none of these
    // places, so the hit has to come from the path between them.
    Tick(2);
    EXPECT_EQ(target.hits, 0);
    Tick();
    EXPECT_EQ(target.hits, 1);
    EXPECT_EQ(target.damage, 7);
    EXPECT_FALSE(handle);
    Tick(5);
    EXPECT_EQ(target.hits, 1);
}

TEST_F(PhysicsTriggers, HandlersMaySwitchCreateAndQueryWhileReportsRun) {
    class Busy : public Component {
    public:
        std::vector<std::string>* journal = nullptr;

    protected:
        void OnTriggerEnter(Collider& other) override {
            // The newcomer made below enters the zone a step later and calls this handler again.
            // Without the check it would be switched off in turn and another one made.
            if (other.gameObject().name() != "probe") {
                return;
            }
            // Switch the probe off, make a newcomer inside, and look around, all mid-report.
            other.SetEnabled(false);
            GameObject& newcomer = scene().CreateObject("newcomer");
            newcomer.AddComponent<SphereCollider>(0.2f);
            newcomer.AddComponent<Rigidbody>().SetKinematic(true);
            // The query fills at most as many slots as it is told, so the 4 passed below has to
            // match the size of this array.
            std::array<Collider*, 4> found{};
            const int n =
                System<platform::Physics>().OverlapSphere(Vec3(0.0f), 0.5f, found.data(), 4);
            journal->push_back("found " + std::to_string(n));
        }
    };
    const ZoneAndProbe s = MakeZoneAndProbe({0.0f, 0.0f, 0.0f});
    // Added after the zone's TriggerLog, which explains why "zone enter probe" stands before
    // "found 1". The query does not count the zone itself, as triggers are left out unless asked
    // for.
    s.zone->AddComponent<Busy>().journal = &journal;
    Tick();
    // The probe's own side still hears this step's report; the query sees the newcomer and not
    // the probe, which is already off.
    EXPECT_EQ(Take(), (Lines{"zone enter probe", "found 1", "probe enter zone"}));
    // The leave of the switched-off probe comes before the enter of the newcomer, which has no log
    // and so adds no line of its own.
    Tick();
    EXPECT_EQ(Take(), (Lines{"zone leave probe", "probe leave zone", "zone enter newcomer"}));
}

TEST_F(PhysicsTriggers, ReloadingTheSceneEndsItsContactsWithLeaves) {
    GameObject& keeper = Make("keeper", Vec3(0.0f));
    keeper.AddComponent<SphereCollider>(3.0f).SetTrigger(true);
    keeper.AddComponent<TriggerLog>(journal, "keeper");
    scene().MarkSurvivesReload(keeper);
    // The function runs at Load and once more at Reload, so each run brings a new visitor with a
    // log of its own.
    scene().Register("level", [this](platform::Scene& level) {
        GameObject& visitor = level.CreateObject("visitor");
        visitor.AddComponent<SphereCollider>(0.5f);
        visitor.AddComponent<Rigidbody>().SetKinematic(true);
        visitor.AddComponent<TriggerLog>(journal, "visitor");
    });
    scene().Load("level");
    Tick();
    EXPECT_EQ(Take(), (Lines{"keeper enter visitor", "visitor enter keeper"}));
    scene().Reload();  // between frames: at once
    // No Tick is needed for this leave. The visitor is gone by then and hears nothing, while the
    // keeper survives and is told.
    EXPECT_EQ(Take(), (Lines{"keeper leave visitor"}));
    Tick();
    EXPECT_EQ(Take(), (Lines{"keeper enter visitor", "visitor enter keeper"}));
    // The pair with the old visitor must not linger beside the new one.
    EXPECT_EQ(physics().TriggerContactCount(), 1);
}

TEST_F(PhysicsTriggers, StepsStopWhileTimeStandsStillAndGoOnAfterwards) {
    const ZoneAndProbe s = MakeZoneAndProbe({0.0f, 0.0f, 0.0f});
    // Far from the zone, so its fall shows whether steps run without adding any lines.
    GameObject& stone = Make("stone", {20.0f, 50.0f, 0.0f});
    stone.AddComponent<SphereCollider>(0.2f);
    Rigidbody& falling = stone.AddComponent<Rigidbody>();
    Tick(3);
    EXPECT_EQ(WithoutStays(Take()), (Lines{"zone enter probe", "probe enter zone"}));
    const Vec3 height = stone.transform().position();
    const Vec3 speed = falling.velocity();
    // If the stone were not falling yet, finding its speed unchanged later would prove nothing.
    ASSERT_LT(speed.y, 0.0f);

    engine().time().SetTimeScale(0.0f, "test");
    // The move waits for a step to carry it out. With time standing still the probe stays at the
    // origin, and the order is kept until steps resume.
    s.probe->GetComponent<Rigidbody>()->MovePosition({5.0f, 0.0f, 0.0f});
    Tick(10);
    EXPECT_TRUE(Take().empty());
    // Compared exactly and not within a tolerance: without a step, nothing may have written the
    // position at all.
    EXPECT_EQ(stone.transform().position(), height);
    EXPECT_EQ(falling.velocity(), speed);
    EXPECT_EQ(s.probe->transform().position(), Vec3(0.0f));

    engine().time().SetTimeScale(1.0f, "test");
    Tick(2);
    EXPECT_EQ(WithoutStays(Take()), (Lines{"zone leave probe", "probe leave zone"}));
    EXPECT_EQ(s.probe->transform().position(), Vec3(5.0f, 0.0f, 0.0f));
    EXPECT_LT(stone.transform().position().y, height.y);
    EXPECT_LT(falling.velocity().y, speed.y);
}

// Nothing but an ancestor's transform moves the zone: the steps and the queries still follow it.
TEST_F(PhysicsTriggers, AColliderMovedOnlyThroughItsAncestorsIsFollowed) {
    GameObject& carrier = Make("carrier", {10.0f, 0.0f, 0.0f});
    // Make takes world positions: the arm and the zone sit 2 units along z from the carrier, not
    // at the sum of the numbers given.
    GameObject& arm = Make("arm", {10.0f, 0.0f, 2.0f}, 0, &carrier);
    GameObject& zone = Make("zone", {10.0f, 0.0f, 2.0f}, 0, &arm);
    zone.AddComponent<BoxCollider>(Vec3(2.0f)).SetTrigger(true);
    zone.AddComponent<TriggerLog>(journal, "zone");
    GameObject& probe = Make("probe", {0.0f, 0.0f, 0.0f});
    probe.AddComponent<SphereCollider>(0.25f);
    probe.AddComponent<Rigidbody>().SetKinematic(true);
    // The probe sits at the origin too and may be among the results, so this looks for the zone's
    // own collider instead of counting. Triggers have to be asked for, or the zone would not be
    // listed.
    const auto zoneAtOrigin = [&] {
        std::array<Collider*, 4> found{};
        const int count =
            physics().OverlapSphere(Vec3(0.0f), 0.1f, found.data(), 4, platform::AllLayers,
                                    platform::TriggerQuery::Collide);
        return std::find(found.begin(), found.begin() + count, zone.GetComponent<Collider>()) !=
               found.begin() + count;
    };
    Tick(2);
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(zoneAtOrigin());

    // With its offset of (0, 0, 2) from the carrier, the zone lands exactly on the origin.
    carrier.transform().SetPosition({0.0f, 0.0f, -2.0f});
    Tick();
    EXPECT_EQ(Take(), (Lines{"zone enter probe"}));
    EXPECT_TRUE(zoneAtOrigin());

    // Turned away about the carrier: the arm swings the zone off the probe.
    carrier.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    // Asked before any Tick: queries follow a turned ancestor at once, not from the next step. The
    // quarter turn swings the offset from z to x, which puts the zone 2 units off in both.
    EXPECT_FALSE(zoneAtOrigin());
    Tick();
    EXPECT_EQ(Take(), (Lines{"zone leave probe"}));

    // Handed to another parent without keeping its place: it sits where that parent puts it.
    GameObject& other = Make("other", {0.0f, 0.0f, 0.0f});
    // The false keeps the local place instead of the world one. The zone has no offset from the
    // arm, so under a parent at the origin it sits at the origin again.
    zone.transform().SetParent(&other.transform(), false);
    Tick();
    EXPECT_EQ(Take(), (Lines{"zone enter probe"}));
}
