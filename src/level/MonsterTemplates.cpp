/*
 * Reads the monster kinds and the measures they share from JSON, and builds complete monsters from
 * them. MonsterTemplate makes a kind's static data once and wraps BuildMonster in a template, so
 * each clone is assembled anew but reads the same values. BuildMonster works from the bottom up:
 * health and body, movement, senses, animation, the strike, then the state machine and what hangs
 * on death and health. Later parts are handed pointers to earlier ones, so moving a block up can
 * pass on a pointer that is still null.
 */
#include "level/MonsterTemplates.h"

#include <nlohmann/json.hpp>

#include "characters/Death.h"
#include "characters/Health.h"
#include "characters/HitFlash.h"
#include "level/FigureAnimation.h"
#include "level/Hud.h"
#include "level/Layers.h"
#include "level/LevelLimits.h"
#include "level/LevelReading.h"
#include "level/LootTemplates.h"
#include "level/Popups.h"
#include "level/looks/FigureLooks.h"
#include "level/looks/MonsterLooks.h"
#include "monsters/AI/MonsterStaticData.h"
#include "monsters/AI/StateMachine.h"
#include "monsters/AI/States/AttackPlayerState.h"
#include "monsters/AI/States/ChaseState.h"
#include "monsters/AI/States/DeathState.h"
#include "monsters/AI/States/MoveToBaseState.h"
#include "monsters/AgentMoveToTarget.h"
#include "monsters/Aggro.h"
#include "monsters/AnimateMoving.h"
#include "monsters/Eyes.h"
#include "monsters/MeleeAttack.h"
#include "monsters/MonsterAnimator.h"
#include "monsters/MonsterDeath.h"
#include "platform/animation/Animator.h"
#include "platform/audio/Synth.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "weapons/Bullet.h"

namespace level {

using platform::GameObject;
using platform::Vec3;
using namespace Scripts::Monster;
using namespace Scripts::Monster::AI;
using namespace Scripts::Monster::AI::States;

namespace {

constexpr float BodyHeight = 1.8f;    // units, × size
// Not scaled with the body: at size 2 the bar sits at 3.6 + 0.5 = 4.1 units, at size 1 at 2.3.
constexpr float HealthBarGap = 0.5f;  // units between the head and its health bar
// Short of the 1.0 reach, so that a monster halts within striking distance of its point or of
// the figure.
constexpr float StoppingDistance = 0.5f;  // units
constexpr float TurnSpeed = 360.0f;       // degrees per second

// The clip is synthesised on the first call and kept, so all monsters share one clip.
const platform::AudioClipPtr& StrikeSound() {
    static const platform::AudioClipPtr sound =
        platform::Synth(44100).NoiseBurst("monster strike", 0.12f, 900.0f, 41);
    return sound;
}

// The position is relative to the parent, so the child moves and turns with it.
GameObject& Child(GameObject& parent, const std::string& name, const Vec3& at) {
    GameObject& child = parent.scene().CreateObject(name, &parent.transform());
    child.transform().SetLocalPosition(at);
    return child;
}

// Each state lives on a child object of its own, so it can be switched on or off without touching
// the rest of the monster. The object is switched before the state is added, so a state that
// should start off is never added to an active object.
template <class TState>
TState& StateObject(GameObject& root, const std::string& name, bool active) {
    GameObject& object = Child(root, name, platform::VecZero);
    object.SetActive(active);
    return object.AddComponent<TState>();
}

}  // namespace

std::vector<MonsterKindData> ReadMonsters(const JsonReader& reader) {
    Members m(reader);
    std::vector<MonsterKindData> kinds;
    // The raw JSON supplies only the keys, which become the kinds' names; the values are fetched
    // through m, so that it has seen every key by the time Done is called.
    for (const auto& item : reader.value().items()) {
        Members k(m.At(item.key()));
        MonsterKindData kind;
        kind.name = item.key();
        kind.health = Amount(k.At("health"), 1);
        kind.damage = Amount(k.At("damage"));
        kind.marchSpeed = Float(k.At("marchSpeed"), 0.0, 100.0);
        kind.chaseSpeed = Float(k.At("chaseSpeed"), 0.0, 100.0);
        kind.cooldown = Float(k.At("cooldown"), 0.01, 3600.0);
        kind.banknotes = Int(k.At("banknotes"), 0, 100);
        // Size multiplies the body's radius and height, so it must stay above zero. The smallest
        // values allowed, size 0.1 and agentRadius 0.05, still give a radius of 0.005.
        kind.size = Float(k.At("size"), 0.1, 10.0);
        k.Done();
        kinds.push_back(kind);
    }
    if (kinds.empty()) {
        reader.Fail("must name at least one monster kind");
    }
    m.Done();
    return kinds;
}

// BuildMonster multiplies agentRadius and attackHeight by the kind's size; aggroRadius,
// attackRadius and attackForward apply unchanged, so a bigger kind neither notices nor strikes
// from farther away.
MonsterPartsData ReadMonsterParts(const JsonReader& reader) {
    Members m(reader);
    MonsterPartsData parts;
    parts.aggroRadius = Float(m.At("aggroRadius"), 0.0, 1000.0);
    parts.attackRadius = Float(m.At("attackRadius"), 0.01, 100.0);
    parts.attackForward = Float(m.At("attackForward"), 0.0, 100.0);
    parts.attackHeight = Float(m.At("attackHeight"), 0.0, 100.0);
    parts.agentRadius = Float(m.At("agentRadius"), 0.05, 10.0);
    m.Done();
    return parts;
}

// Handed out as const because many monsters may hold the same object. Size and banknotes are left
// out: they are used only while building.
std::shared_ptr<const MonsterStaticData> MonsterStaticDataOf(const MonsterKindData& kind) {
    auto data = std::make_shared<MonsterStaticData>();
    data->Health = kind.health;
    data->Damage = kind.damage;
    data->MovementSpeed = kind.marchSpeed;
    data->ChaseSpeed = kind.chaseSpeed;
    data->AttackCooldown = kind.cooldown;
    return data;
}

Monster BuildMonster(GameObject& root, const MonsterKindData& kind, const MonsterPartsData& parts,
                     std::shared_ptr<const MonsterStaticData> data) {
    Monster m;
    m.root = &root;
    root.SetLayer(Layers::Enemy);
    if (data == nullptr) {
        data = MonsterStaticDataOf(kind);
    }
    m.data = data;

    // body: what bullets hit and the figure bumps into
    const float radius = parts.agentRadius * kind.size;
    const float height = BodyHeight * kind.size;
    // The centre is raised by half the height so that the capsule stands on the root's origin: at
    // size 2 it is 3.6 high with its centre at 1.8.
    m.body = &root.AddComponent<platform::CapsuleCollider>(radius, height,
                                                           Vec3{0.0f, height * 0.5f, 0.0f});
    m.health = &root.AddComponent<Scripts::Characters::Health>();
    m.health->Current = kind.health;
    m.health->Total = kind.health;
    m.death = &root.AddComponent<Scripts::Characters::Death>();
    m.death->Health = m.health;
    root.AddComponent<Scripts::Characters::HitFlash>().Health = m.health;
    root.AddComponent<Scripts::Weapons::BulletHandler>();

    // movement
    m.agent = &root.AddComponent<platform::NavAgent>();
    m.agent->SetRadius(radius);
    // The march speed, since the march is the state a monster starts in.
    m.agent->SetSpeed(kind.marchSpeed);
    m.agent->SetStoppingDistance(StoppingDistance);
    m.agent->SetAngularSpeed(TurnSpeed);
    m.mover = &root.AddComponent<AgentMoveToTarget>();
    m.mover->Agent = m.agent;
    m.eyes = &root.AddComponent<Eyes>();

    // senses: a volume on the zone layer, which meets the figure and nothing else
    GameObject& aggro = Child(root, "Aggro", platform::VecZero);
    aggro.SetLayer(Layers::Zone);
    m.aggroVolume = &aggro.AddComponent<platform::SphereCollider>(parts.aggroRadius);
    // A trigger notices overlaps without pushing anything, so the wide volume does not block the
    // figure.
    m.aggroVolume->SetTrigger(true);
    m.aggro = &aggro.AddComponent<Aggro>();

    // the animator and its driver share the root: the strike clip's hit moment calls OnAttack here
    m.animator = &root.AddComponent<platform::Animator>(MonsterAnimatorController());
    m.monsterAnimator = &root.AddComponent<MonsterAnimator>();
    m.monsterAnimator->Animator = m.animator;
    auto& walk = root.AddComponent<AnimateMoving>();
    walk.Agent = m.agent;
    walk.Animator = m.monsterAnimator;

    // the strike; its zone is only read, never simulated
    GameObject& zone =
        Child(root, "Attack Zone", Vec3{0.0f, parts.attackHeight * kind.size, parts.attackForward});
    m.attackZone = &zone.AddComponent<platform::SphereCollider>(parts.attackRadius);
    m.attackZone->SetTrigger(true);
    m.attackZone->SetEnabled(false);
    m.attack = &root.AddComponent<MeleeAttack>();
    m.attack->Damage = kind.damage;
    // The mask joins one bit per layer, so a strike can find the figure as well as walls.
    m.attack->LayerMask = platform::LayerBit(Layers::Player) | platform::LayerBit(Layers::Wall);
    m.attack->AttackZone = m.attackZone;
    m.attack->Animator = m.monsterAnimator;
    m.attack->_attackSound = StrikeSound();

    // the machine, starting on the march
    m.machine = &root.AddComponent<StateMachine>();
    // Exactly one state object starts active, and it must be the one set as Current below. To
    // start in another state, change both places.
    m.march = &StateObject<MoveToBaseState>(root, "MoveToBaseState", true);
    m.chase = &StateObject<ChaseState>(root, "ChaseState", false);
    m.strike = &StateObject<AttackPlayerState>(root, "AttackPlayerState", false);
    m.dying = &StateObject<DeathState>(root, "DeathState", false);
    m.machine->Current = m.march;
    m.machine->MoveToBaseState = m.march;
    m.machine->ChaseState = m.chase;
    m.machine->attackPlayerState = m.strike;
    m.machine->DeathState = m.dying;

    // The states find their partners only through these pointers. The march, the chase and the
    // strike get the machine; the dying state does not.
    m.march->StateMachine = m.machine;
    m.march->AgentMove = m.mover;
    m.march->Data = data;
    m.march->Aggro = m.aggro;
    m.march->Attack = m.attack;
    m.march->Feeling = m.eyes;
    m.chase->StateMachine = m.machine;
    m.chase->AgentMove = m.mover;
    m.chase->Data = data;
    m.chase->Aggro = m.aggro;
    m.chase->Feeling = m.eyes;
    m.strike->StateMachine = m.machine;
    // Agent means the mover here, but the NavAgent itself in the dying state below.
    m.strike->Agent = m.mover;
    m.strike->Data = data;
    m.strike->Attack = m.attack;
    m.strike->Eyes = m.eyes;
    m.dying->Animator = m.monsterAnimator;
    m.dying->Agent = m.agent;
    m.dying->Body = m.body;

    // Links the Death component to the machine, so both must exist by now.
    auto& death = root.AddComponent<MonsterDeath>();
    death.Death = m.death;
    death.StateMachine = m.machine;

    // its banknotes, the bar over its head, and its looks
    m.lootSpawner = &AddBanknoteDrop(root, *m.death, kind.banknotes);
    // Uses the scaled height from above, so the bar stays over the head of every size.
    m.healthBar = &BuildHealthBar(root.scene(), root, *m.health, height + HealthBarGap);
    AddPopups(root, *m.health);
    DressMonster(root, kind.name, kind.size);
    // Needs the bar built above, so it cannot move ahead of BuildHealthBar.
    DressHealthBar(*m.healthBar);
    return m;
}

// The lambda runs later, once per clone, so it holds copies of kind and parts; references could
// outlive the caller's objects. The data is captured as a shared pointer, which keeps it alive as
// long as the template or a monster uses it.
platform::Template MonsterTemplate(const MonsterKindData& kind, const MonsterPartsData& parts) {
    const std::shared_ptr<const MonsterStaticData> data = MonsterStaticDataOf(kind);
    return platform::Template(kind.name, [kind, parts, data](GameObject& root) {
        BuildMonster(root, kind, parts, data);
    });
}

}  // namespace level
