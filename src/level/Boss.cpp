/*
 * Reads the boss's numbers from the level data and builds from them a fully wired boss. ReadBoss
 * yields a plain BossData, with both points checked against the level's places. BuildBoss first
 * makes what must not move with the body (the two points and the landing marker), then the body
 * and its components, the trigger volumes below it, and last the brain with its state objects. No
 * fight logic runs here: the code sets starting values, pointers and on/off flags, so a component
 * has to exist before another is pointed at it. The marker, the mover, the damage component and
 * the machine are shared by several owners.
 */
#include "level/Boss.h"

#include "boss/AttackZoneView.h"
#include "boss/BossDeath.h"
#include "boss/BossStateMachine.h"
#include "boss/DamageInRadius.h"
#include "boss/PlayerFeeling.h"
#include "boss/RotateToTarget.h"
#include "boss/SelfRegistrationInEnemyList.h"
#include "boss/States/Aiming.h"
#include "boss/States/Idle.h"
#include "boss/States/JumpPreparing.h"
#include "boss/States/JumpToTarget.h"
#include "boss/States/MoveToIdlePoint.h"
#include "characters/Death.h"
#include "characters/Health.h"
#include "characters/HitFlash.h"
#include "level/FigureAnimation.h"
#include "level/Hud.h"
#include "level/Layers.h"
#include "level/LevelLimits.h"
#include "level/LevelReading.h"
#include "level/Popups.h"
#include "level/looks/BossLooks.h"
#include "level/looks/FigureLooks.h"
#include "monsters/AgentMoveToTarget.h"
#include "monsters/AnimateMoving.h"
#include "monsters/MonsterAnimator.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "popups/PopupDamageFactory.h"
#include "weapons/Bullet.h"

namespace level {

using platform::GameObject;
using platform::Vec3;
using namespace Scripts::Boss;
using namespace Scripts::Boss::States;

namespace {

constexpr float BodyRadius = 1.1f;        // units: twice a monster's girth
// Other heights follow from this one. The capsule's centre lies at 1.8, so its foot is at the
// root's own ground position; the health bar hangs at 3.6 + 0.6 = 4.2; the popups get 2.34 and
// 3.8.
constexpr float BodyHeight = 3.6f;        // units: twice a monster's height
constexpr float HealthBarGap = 0.6f;      // units between the head and its health bar
constexpr float StoppingDistance = 0.5f;  // units, short of the 1.0 reach of a point
constexpr float AgentTurnSpeed = 360.0f;  // degrees per second while walking

GameObject& Child(GameObject& parent, const std::string& name) {
    return parent.scene().CreateObject(name, &parent.transform());
}

// The object is switched on or off before the component is added, so a state that starts off is
// attached to an object that is already inactive.
template <class TState>
TState& StateObject(GameObject& brain, const std::string& name, bool active) {
    GameObject& object = Child(brain, name);
    object.SetActive(active);
    return object.AddComponent<TState>();
}

// Level data is a flat plan: its y is the world's z, and the height is 0. The plan point (3, -7)
// becomes (3, 0, -7).
Vec3 Ground(const platform::Vec2& at) {
    return {at.x, 0.0f, at.y};
}

}  // namespace

BossData ReadBoss(const JsonReader& reader, const Places& places) {
    Members b(reader);
    BossData boss;
    boss.health = Amount(b.At("health"), 1);
    // The entry's reader is kept because it is used twice: to read the point, and to accompany the
    // value into the places' check.
    const JsonReader idle = b.At("idlePoint");
    boss.idlePoint = ReadVec2(idle);
    places.Check(idle, boss.idlePoint);
    const JsonReader escape = b.At("escapePoint");
    boss.escapePoint = ReadVec2(escape);
    places.Check(escape, boss.escapePoint);
    boss.feelingDistance = Float(b.At("feelingDistance"), 0.0, 1000.0);
    boss.aimingTime = Float(b.At("aimingTime"), 0.0, 60.0);
    boss.preparingTime = Float(b.At("preparingTime"), 0.0, 60.0);
    boss.landingDamage = Amount(b.At("landingDamage"));
    boss.landingRadius = Float(b.At("landingRadius"), 0.0, 100.0);
    boss.damageAreaRadius = Float(b.At("damageAreaRadius"), 0.0, 100.0);
    boss.damageAreaDamage = Amount(b.At("damageAreaDamage"));
    // The one range here whose lower end is above 0: an interval between ticks must have some
    // length, while the other times may be 0.
    boss.damageAreaInterval = Float(b.At("damageAreaInterval"), 0.01, 60.0);
    boss.walkSpeed = Float(b.At("walkSpeed"), 0.0, 100.0);
    boss.turnSpeed = Float(b.At("turnSpeed"), 0.0, 1000.0);
    b.Done();
    return boss;
}

// The result holds plain pointers to objects and components that belong to the scene, so it must
// not be used after they are gone. The end screen has to exist beforehand, as its address is
// stored in the death component.
BuiltBoss BuildBoss(platform::Scene& scene, const BossData& data, GameObject& endScreen) {
    platform::Scene::ConstructionScope scope(scene);
    BuiltBoss built;
    // Both points are objects without a parent. Under the boss they would move along with it, and
    // it could never reach them.
    built.idlePoint = &scene.CreateObject("Boss Idle Point");
    built.idlePoint->transform().SetPosition(Ground(data.idlePoint));
    built.escapePoint = &scene.CreateObject("Boss Escape Point");
    built.escapePoint->transform().SetPosition(Ground(data.escapePoint));

    // The landing marker lies apart from the body, so that it stays where it was put.
    built.marker = &scene.CreateObject("Boss Landing Marker");
    // The same radius goes to the marker, its looks and the attack zone's sphere below. Change
    // them together, or the circle shown would no longer match the zone of the blow.
    built.marker->AddComponent<AttackZoneView>().Radius = data.landingRadius;
    DressLandingMarker(*built.marker, data.landingRadius);
    built.marker->SetActive(false);

    GameObject& root = scene.CreateObject("Boss");
    built.root = &root;
    root.SetLayer(Layers::Enemy);
    // The same spot as the idle point object, so the boss starts where its walk back ends.
    root.transform().SetPosition(Ground(data.idlePoint));
    // The boss faces the way in, towards the barrier.
    root.transform().SetRotation(platform::LookRotation({0.0f, 0.0f, -1.0f}));

    // body, health and death
    auto& body = root.AddComponent<platform::CapsuleCollider>(BodyRadius, BodyHeight,
                                                              Vec3{0.0f, BodyHeight * 0.5f, 0.0f});
    built.health = &root.AddComponent<Scripts::Characters::Health>();
    // Current and total start equal: the boss begins at full health.
    built.health->Current = data.health;
    built.health->Total = data.health;
    auto& death = root.AddComponent<Scripts::Characters::Death>();
    death.Health = built.health;
    root.AddComponent<Scripts::Characters::HitFlash>().Health = built.health;
    root.AddComponent<Scripts::Weapons::BulletHandler>();
    root.AddComponent<SelfRegistrationInEnemyList>();

    // movement: the agent is on only while walking, so the leap moves the body alone
    auto& agent = root.AddComponent<platform::NavAgent>();
    // The agent is as wide as the capsule, so paths are planned for the body that really collides.
    agent.SetRadius(BodyRadius);
    agent.SetSpeed(data.walkSpeed);
    agent.SetStoppingDistance(StoppingDistance);
    agent.SetAngularSpeed(AgentTurnSpeed);
    agent.SetEnabled(false);
    auto& mover = root.AddComponent<Scripts::Monster::AgentMoveToTarget>();
    // The mover drives the agent, and later code is handed the mover alone. It starts disabled
    // like the agent, since the boss begins idle.
    mover.Agent = &agent;
    mover.SetEnabled(false);

    // animation: walking from the agent, turning on the spot while aiming
    auto& animator = root.AddComponent<platform::Animator>(MonsterAnimatorController());
    auto& monsterAnimator = root.AddComponent<Scripts::Monster::MonsterAnimator>();
    monsterAnimator.Animator = &animator;
    auto& walk = root.AddComponent<Scripts::Monster::AnimateMoving>();
    walk.Agent = &agent;
    walk.Animator = &monsterAnimator;
    auto& rotate = root.AddComponent<RotateToTarget>();
    // Turning has two separate speeds: this one, from the level data, for turning on the spot, and
    // the fixed AgentTurnSpeed for turning while walking.
    rotate.Speed = data.turnSpeed;
    rotate.Animator = &monsterAnimator;
    rotate.SetEnabled(false);
    auto& feeling = root.AddComponent<PlayerFeeling>();
    feeling.FeelingDistance = data.feelingDistance;

    // the landing blow's zone, only read; the damage area meets the figure alone (zone layer)
    GameObject& zone = Child(root, "Attack Zone");
    // This sphere is centred on the root and moves with it, so it is where the body is when the
    // leap ends.
    auto& attackZone = zone.AddComponent<platform::SphereCollider>(data.landingRadius);
    attackZone.SetTrigger(true);
    attackZone.SetEnabled(false);
    GameObject& area = Child(root, "Damage Area");
    area.SetLayer(Layers::Zone);
    area.AddComponent<platform::SphereCollider>(data.damageAreaRadius).SetTrigger(true);
    built.damage = &area.AddComponent<DamageInRadius>();
    // One component carries two kinds of harm: the landing damage, paired with the attack zone,
    // and the tick damage with its interval, paired with the sphere on its own object.
    built.damage->Damage = data.landingDamage;
    built.damage->AttackZone = &attackZone;
    built.damage->LayerMask = platform::LayerBit(Layers::Player);
    built.damage->TickDamage = data.damageAreaDamage;
    built.damage->TickForDamage = data.damageAreaInterval;

    // the machine on an object of its own, starting idle
    GameObject& brain = Child(root, "Boss Brain");
    auto& machine = brain.AddComponent<BossStateMachine>();
    built.machine = &machine;
    auto& idle = StateObject<Idle>(brain, "Idle", true);
    auto& aiming = StateObject<Aiming>(brain, "Aiming", false);
    auto& preparing = StateObject<JumpPreparing>(brain, "JumpPreparing", false);
    auto& jump = StateObject<JumpToTarget>(brain, "JumpToTarget", false);
    auto& back = StateObject<MoveToIdlePoint>(brain, "MoveToIdlePoint", false);
    // Must be the state whose object was created active above; the other four start inactive.
    // Choosing another first state means changing both places.
    machine.Current = &idle;
    machine.IdleState = &idle;
    machine.AimingState = &aiming;
    machine.JumpPreparingState = &preparing;
    machine.JumpToTargetState = &jump;
    machine.MoveToIdlePointState = &back;
    // The machine and its states point at each other, which is why all five are created before any
    // of them is wired.
    idle.StateMachine = &machine;
    // Idle, aiming and preparing share this one component, so a single feeling distance holds for
    // all three.
    idle.Feeling = &feeling;
    aiming.StateMachine = &machine;
    aiming.RotateToTarget = &rotate;
    aiming.Feeling = &feeling;
    aiming.AimingTime = data.aimingTime;
    preparing.StateMachine = &machine;
    preparing.AttackZoneView = built.marker;
    preparing.Feeling = &feeling;
    preparing.TimeForPreparingInSeconds = data.preparingTime;
    jump.StateMachine = &machine;
    jump.DamageInRadius = built.damage;
    // The leap gets the root itself, so the collider, the zones and the brain below it travel
    // along.
    jump.BossBody = &root;
    jump.AttackZoneView = built.marker;
    back.StateMachine = &machine;
    // Despite its name, this field takes the AgentMoveToTarget component, not the NavAgent that it
    // steers. The same goes for the boss's death below.
    back.Agent = &mover;
    back.IdlePosition = &built.idlePoint->transform();
    back.Speed = data.walkSpeed;

    // Comes last because it refers to nearly everything built above: the machine, the mover, the
    // collider, the damage and the marker.
    built.death = &root.AddComponent<BossDeath>();
    built.death->StateMachine = &machine;
    built.death->Agent = &mover;
    built.death->EscapePoint = &built.escapePoint->transform();
    // Two components deal with death: the general Death, tied to health, and BossDeath, which is
    // given that one and holds the escape point and the end screen.
    built.death->Death = &death;
    built.death->GameOverWindow = &endScreen;
    built.death->Body = &body;
    built.death->DamageArea = built.damage;
    built.death->AttackZoneView = built.marker;
    built.death->Speed = data.walkSpeed;

    // the bar over its head, its numbers and its looks
    DressHealthBar(BuildHealthBar(scene, root, *built.health, BodyHeight + HealthBarGap));
    // Over its chest, under the bar over its head.
    // Pale gold, not the usual red: the numbers must read against its red hide.
    AddPopups(root, *built.health, BodyHeight * 0.65f, BodyHeight + 0.2f).DamageColor =
        platform::Vec4{1.0f, 0.93f, 0.5f, 1.0f};
    DressBoss(root, BodyHeight);
    // Takes the same radius as the damage area's sphere, so the ring that is seen and the volume
    // that hurts stay equal.
    DressDamageArea(area, data.damageAreaRadius);
    return built;
}

}  // namespace level
