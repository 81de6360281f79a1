/*
 * Reads the figure's and the guns' numbers from the level's JSON, gathers them into one
 * FigureSettings and builds the player's object tree from it, with the camera and the sound
 * manager beside it. Limits are applied while reading, so the builders use the numbers as they
 * come. BuildFigure creates a part before anything is pointed at it, and the Figure struct carries
 * the pointers to the helpers and out to the caller. BuildCamera needs that finished struct,
 * because it places the camera from the figure's position and follows its transform.
 */
#include "level/Figure.h"

#include <cmath>
#include <string>

#include "audio/SoundManager.h"
#include "characters/Equipments.h"
#include "characters/Health.h"
#include "characters/HitFlash.h"
#include "characters/PlayerAnimator.h"
#include "level/FigureAnimation.h"
#include "level/Hud.h"
#include "level/Layers.h"
#include "level/LevelData.h"
#include "level/LevelLimits.h"
#include "level/LevelReading.h"
#include "level/Popups.h"
#include "level/SoundBank.h"
#include "level/looks/Effects.h"
#include "level/looks/FigureLooks.h"
#include "loot/AbsorbMoney.h"
#include "loot/Inventory.h"
#include "loot/InventoryInteract.h"
#include "loot/InventoryMaxMessageUI.h"
#include "loot/RemoveAmmoInUnsafeZone.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "player/BaseRegen.h"
#include "player/CameraMover.h"
#include "player/DeathHandler.h"
#include "player/EquipWeaponTest.h"
#include "player/FootstepSound.h"
#include "player/Player.h"
#include "player/PlayerAiming.h"
#include "player/PlayerMovement.h"
#include "player/PlayerUpgrades.h"
#include "player/RemoveWeaponTrigger.h"
#include "tutorial/TutorialService.h"
#include "ui/hud/HealthBar.h"
#include "weapons/Bullet.h"
#include "weapons/DestroyAfterSeconds.h"
#include "weapons/ShootSystem.h"
#include "weapons/Shotgun.h"
#include "weapons/Smg.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponHolder.h"

namespace level {

using platform::GameObject;
using platform::ParticleEffect;
using platform::Scene;
using platform::Vec3;
using platform::Vec4;

namespace {

// The position is in the parent's space, so the child keeps its place when the parent moves or
// turns.
GameObject& Child(Scene& scene, const std::string& name, GameObject& parent, const Vec3& at) {
    GameObject& child = scene.CreateObject(name, &parent.transform());
    child.transform().SetLocalPosition(at);
    return child;
}

// A gun model in the figure's hands, with its muzzle `barrel` units ahead.
Scripts::Weapons::WeaponHolder& GunModel(Scene& scene, GameObject& model, const std::string& name,
                                         float barrel) {
    GameObject& gun = Child(scene, name, model, Vec3{0.3f, 1.05f, 0.35f});
    auto& holder = gun.AddComponent<Scripts::Weapons::WeaponHolder>();
    // Offsets add up along the tree. With a barrel of 0.25 the muzzle stands at (0.3, 1.1, 0.6) in
    // the model's space: the gun's (0.3, 1.05, 0.35) plus (0, 0.05, 0.25).
    GameObject& muzzle = Child(scene, name + " Muzzle", gun, Vec3{0.0f, 0.05f, barrel});
    // Despite the field's name this is the muzzle's transform, not the gun model's. The gun object
    // itself is reached through the holder's own game object, as BuildFigure does for Equipments.
    holder.Gun = &muzzle.transform();
    holder._fireParticles = &Child(scene, name + " Flash", muzzle, platform::VecZero)
                                 .AddComponent<ParticleEffect>(EffectSettings(Effect::MuzzleFlash));
    GameObject& shells = Child(scene, name + " Shells", gun, Vec3{0.05f, 0.08f, 0.0f});
    // Points the shells' effect to the right and up at 45 degrees, away from the barrel's line.
    shells.transform().SetLocalRotation(platform::LookRotation(Vec3{1.0f, 1.0f, 0.0f}));
    holder._shellParticles = &shells.AddComponent<ParticleEffect>(EffectSettings(Effect::Shells));
    return holder;
}

// Sets what the three guns have in common. They differ here in their numbers, model and sound,
// while the bullet template and the bullet's lifetime are shared. A field of one gun type alone
// has to be set by the caller, as BuildFigure does for the shotgun.
void SetUpGun(Scripts::Weapons::Weapon& weapon, const GunSettings& settings, float bulletLife,
              Scripts::Weapons::WeaponHolder& holder, const platform::AudioClipPtr& sound) {
    weapon._bulletPrototype = BulletTemplate();
    weapon._bulletSpeed = settings.bulletSpeed;
    weapon._bulletLifetime = bulletLife;
    weapon._force = settings.damage;
    weapon._reloadTimeConfiguration = settings.reload;
    weapon._weaponHolder = &holder;
    weapon._weaponSound = sound;
}

// What goes with the stack: the pick-up zone's behaviour, banking, the ammunition remover, the
// stack-full sign, and the health bar over the figure. Banking comes before the Player
// component, so that on a death it sees the stack before the figure drops it.
void AddCarrying(Scene& scene, Figure& figure, GameObject& zone, const FigureSettings& settings) {
    using namespace Scripts::Loot;
    // Takes inventory, pickUpZone, data and health out of the figure, so BuildFigure must have
    // filled these four before the call. A pointer still null here would be copied into the parts
    // below, and health is also dereferenced for the bar and the popups.
    GameObject& root = *figure.root;
    figure.interact = &zone.AddComponent<InventoryInteract>();
    figure.interact->Inventory = figure.inventory;
    figure.interact->Zone = figure.pickUpZone;

    figure.absorbMoney = &root.AddComponent<AbsorbMoney>();
    figure.absorbMoney->Inventory = figure.inventory;
    figure.absorbMoney->PlayerData = figure.data;
    figure.absorbMoney->Health = figure.health;
    figure.absorbMoney->AbsorbDuration = settings.absorbDuration;
    figure.absorbMoney->BankBurst =
        &Child(scene, "Bank Burst", root, platform::VecZero)
             .AddComponent<platform::ParticleEffect>(EffectSettings(Effect::BankBurst));
    figure.removeAmmo = &root.AddComponent<RemoveAmmoInUnsafeZone>();
    figure.removeAmmo->Inventory = figure.inventory;

    // Uses the same offset as the backpack, so the sign stands where the stack is carried.
    GameObject& sign = Child(scene, "Stack Full Sign", root, settings.container);
    figure.fullSign = &sign.AddComponent<InventoryMaxMessageUI>();
    figure.fullSign->_inventory = figure.inventory;
    GameObject& message =
        BuildWorldLabel(scene, sign, "Stack Full Message", "MAX", Vec4{1.0f, 0.3f, 0.25f, 1.0f});
    // Just the message is hidden. The component that controls it sits on the parent sign, which
    // stays active and can switch the message on later.
    message.SetActive(false);
    figure.fullSign->_message = &message;

    // The climb below expects the canvas on the bar's immediate parent. If BuildHealthBar nests
    // its objects differently, this has to change with it.
    figure.healthBar = &BuildHealthBar(scene, root, *figure.health, settings.healthBarHeight);
    // Over the world and over every monster's bar: in a crowd the figure's own health shows.
    figure.healthBar->transform()
        .parent()
        ->gameObject()
        .GetComponent<platform::Canvas>()
        ->SetSortOrder(FigureBarOrder);
    AddPopups(root, *figure.health);
}

}  // namespace

// Reads the figure's section in one pass. Each nested object gets its own Members in its own
// block, closed with Done before reading goes on in the outer one. A new key needs a line here, a
// copy in FigureSettingsFrom and a use in BuildFigure, or its value goes nowhere.
FigureData ReadFigure(const JsonReader& reader, const Places& places) {
    Members m(reader);
    FigureData figure;
    // Kept as a reader, not just a value, so that both checks on the position can report against
    // this spot in the file. A height of exactly 0 passes; -0.1 does not.
    const JsonReader start = m.At("start");
    figure.start = ReadVec3(start);
    places.Check(start, figure.start);
    if (figure.start.y < 0.0f) {
        start.Fail("lies below the ground (y " + platform::FormatNumber(figure.start.y) + ")");
    }
    // The two numbers are the lowest and highest values accepted. Radius and height start above
    // zero because they shape the controller's capsule, while a speed of 0 is let through.
    figure.controllerRadius = Float(m.At("controllerRadius"), 0.05, 5.0);
    figure.controllerHeight = Float(m.At("controllerHeight"), 0.1, 10.0);
    figure.speed = Float(m.At("speed"), 0.0, 100.0);
    figure.rotationSpeed = Float(m.At("rotationSpeed"), 0.0, 1000.0);
    figure.attackRange = Float(m.At("attackRange"), 0.0, 1000.0);
    figure.health = Amount(m.At("health"), 1);
    {
        Members regeneration(m.At("regeneration"));
        // The lower limit keeps the time between two ticks from being zero.
        figure.regenerationInterval = Float(regeneration.At("interval"), 0.01, 3600.0);
        figure.regenerationAmount = Amount(regeneration.At("amount"));
        regeneration.Done();
    }
    {
        Members stack(m.At("stack"));
        figure.stackCapacity = Int(stack.At("capacity"), 0, MaxStack);
        figure.stackContainer = ReadVec3(stack.At("container"));
        figure.pickUpRadius = Float(stack.At("pickUpRadius"), 0.05, 50.0);
        stack.Done();
    }
    // A banknote's flight; progress along it is divided by it.
    figure.absorbDuration = Float(m.At("absorbDuration"), 0.01, 60.0);
    {
        Members wallet(m.At("wallet"));
        figure.coins = Amount(wallet.At("coins"));
        figure.gems = Amount(wallet.At("gems"));
        wallet.Done();
    }
    {
        // These two do not pass through FigureSettings: BuildCamera takes the offset and the
        // flight's target as arguments of its own.
        Members camera(m.At("camera"));
        figure.cameraOffset = ReadVec3(camera.At("offset"));
        figure.openingFlight = camera.At("openingFlight").Boolean();
        camera.Done();
    }
    m.Done();
    return figure;
}

GunsData ReadGuns(const JsonReader& reader) {
    Members m(reader);
    GunsData guns;
    {
        Members pistol(m.At("pistol"));
        guns.pistolDamage = Amount(pistol.At("damage"));
        guns.pistolReload = Float(pistol.At("reload"), 0.01, 60.0);
        guns.bulletSpeed = Float(pistol.At("bulletSpeed"), 0.1, 1000.0);
        pistol.Done();
    }
    {
        Members shotgun(m.At("shotgun"));
        guns.shotgunDamage = Amount(shotgun.At("damage"));
        guns.shotgunReload = Float(shotgun.At("reload"), 0.01, 60.0);
        guns.shotgunPellets = Int(shotgun.At("pellets"), 1, 64);
        // Read as a fraction here, but rounded to whole degrees in FigureSettingsFrom.
        guns.shotgunSpreadDegrees = Float(shotgun.At("spreadDegrees"), 0.0, 90.0);
        shotgun.Done();
    }
    {
        Members smg(m.At("smg"));
        guns.smgDamage = Amount(smg.At("damage"));
        guns.smgReload = Float(smg.At("reload"), 0.01, 60.0);
        smg.Done();
    }
    // A key beside the three guns, not inside one of them: SetUpGun receives the same lifetime for
    // each gun.
    guns.bulletLife = Float(m.At("bulletLife"), 0.01, 60.0);
    m.Done();
    return guns;
}

// Turns the level's data into the form the builder takes, renaming fields on the way:
// controllerRadius becomes radius, and regenerationInterval becomes regenTick. Nothing is checked
// again, so level data put together without ReadFigure and ReadGuns has to keep to the same limits
// by itself.
FigureSettings FigureSettingsFrom(const LevelData& level) {
    const FigureData& f = level.figure;
    const GunsData& guns = level.guns;
    FigureSettings s;
    s.start = f.start;
    s.radius = f.controllerRadius;
    s.height = f.controllerHeight;
    s.speed = f.speed;
    s.rotationSpeed = f.rotationSpeed;
    s.attackRange = f.attackRange;
    s.health = f.health;
    s.regenTick = f.regenerationInterval;
    s.regenPerTick = f.regenerationAmount;
    s.stackCapacity = f.stackCapacity;
    s.container = f.stackContainer;
    s.pickUpRadius = f.pickUpRadius;
    s.absorbDuration = f.absorbDuration;
    // Begins with the defaults of Start and replaces coins and gems, so other starting values, if
    // it has them, stay at their defaults.
    s.wallet = PlayerData::Start{};
    s.wallet.coins = f.coins;
    s.wallet.gems = f.gems;
    // Every gun's bullets fly at the pistol's speed.
    s.pistol = {guns.pistolDamage, guns.pistolReload, guns.bulletSpeed};
    // Filled by position: damage, reload, bullet speed. Reload and speed are both read as Float,
    // so swapping them would still compile.
    s.shotgun = {guns.shotgunDamage, guns.shotgunReload, guns.bulletSpeed};
    s.shotgunPellets = guns.shotgunPellets;
    // The step is a whole number of degrees, and halves round away from zero: 7.4 becomes 7, 7.5
    // becomes 8, and a spread below 0.5 becomes 0.
    s.shotgunAngleStep = static_cast<int>(std::lround(guns.shotgunSpreadDegrees));
    s.smg = {guns.smgDamage, guns.smgReload, guns.bulletSpeed};
    s.bulletLife = guns.bulletLife;
    return s;
}

// The template is made on the first call and kept for the life of the program. Later calls return
// the same one, so the three guns share one description of a bullet.
platform::Template BulletTemplate() {
    static const platform::Template bullet("Bullet", [](GameObject& root) {
        root.SetLayer(Layers::Bullet);
        auto& body = root.AddComponent<platform::Rigidbody>();
        // Without gravity the shot is not pulled down on its way, and as a trigger the collider
        // reports what it meets without pushing it.
        body.SetUseGravity(false);
        auto& collider = root.AddComponent<platform::SphereCollider>(0.12f);
        collider.SetTrigger(true);
        auto& bullet = root.AddComponent<Scripts::Weapons::Bullet>();
        // The impact is a template of its own, so the burst does not hang on the bullet's object
        // and can play on once the bullet is gone. It carries its own one-second timer for
        // removal.
        bullet.DeadVfx = platform::Template("Bullet Impact", [](GameObject& impact) {
            impact.AddComponent<ParticleEffect>(EffectSettings(Effect::Impact));
            impact.AddComponent<Scripts::Weapons::DestroyAfterSeconds>().Seconds = 1.0f;
        });
    });
    return bullet;
}

// Works from the bottom up: the root and its child objects, then health, wallet and stack, then
// movement, model and guns, and at the end the parts that steer these. The numbers are taken as
// given, with no checks here. When moving a block, keep it below the parts it takes pointers to,
// because those Figure fields are null until their part is added.
Figure BuildFigure(Scene& scene, const FigureSettings& settings) {
    using namespace Scripts::Characters;
    using namespace Scripts::Weapons;
    const SoundBank& sounds = SoundBank::Get();
    Figure figure;

    GameObject& root = scene.CreateObject("Player");
    root.SetLayer(Layers::Player);
    root.transform().SetPosition(settings.start);
    figure.root = &root;

    GameObject& model = Child(scene, "Model", root, platform::VecZero);
    figure.model = &model;
    GameObject& backpack = Child(scene, "Backpack", root, settings.container);
    // The zone's centre is 0.9 above the feet: a pick-up radius of 1.5 would reach from 0.6 below
    // them to 2.4 above. It has its own layer, apart from the root's, so its contacts can be told
    // from the body's.
    GameObject& zone = Child(scene, "Pick-up Zone", root, Vec3{0.0f, 0.9f, 0.0f});
    zone.SetLayer(Layers::PickUp);
    GameObject& healEffect = Child(scene, "Heal Effect", root, Vec3{0.0f, 0.2f, 0.0f});
    // The effect's forward axis points straight up here. The second direction must then be
    // something other than up, or the turn about that axis would be undefined.
    healEffect.transform().SetLocalRotation(
        platform::LookRotation(platform::VecUp, platform::VecBack));

    // The centre is raised by half the height, so the capsule stands on the root's origin: a
    // height of 1.8 gives a centre at 0.9. That is why a start height of 0 puts the feet on the
    // ground.
    figure.controller = &root.AddComponent<platform::CharacterController>(
        settings.radius, settings.height, Vec3{0.0f, settings.height * 0.5f, 0.0f});
    figure.health = &root.AddComponent<Health>();
    // Current and total are set to the same number, so the figure starts at full health.
    figure.health->Current = settings.health;
    figure.health->Total = settings.health;
    root.AddComponent<Scripts::Characters::HitFlash>().Health = figure.health;
    figure.data = &root.AddComponent<PlayerData>(settings.wallet);

    figure.inventory = &root.AddComponent<Scripts::Loot::Inventory>();
    figure.inventory->Container = &backpack.transform();
    figure.inventory->MaxCount = settings.stackCapacity;
    figure.pickUpZone = &zone.AddComponent<platform::SphereCollider>(settings.pickUpRadius);
    figure.pickUpZone->SetTrigger(true);
    AddCarrying(scene, figure, zone, settings);

    figure.movement = &root.AddComponent<PlayerMovement>();
    figure.movement->_character = figure.controller;
    figure.movement->_speed = settings.speed;
    figure.aiming = &root.AddComponent<PlayerAiming>();
    figure.aiming->_movement = figure.movement;
    figure.aiming->_attackRange = settings.attackRange;
    figure.aiming->_rotationSpeed = settings.rotationSpeed;

    // The model: animator, the guns in its hands, and the receivers of its animation events.
    figure.animator = &model.AddComponent<platform::Animator>(FigureAnimatorController());
    WeaponHolder& pistolModel = GunModel(scene, model, "Pistol", 0.25f);
    WeaponHolder& shotgunModel = GunModel(scene, model, "Shotgun", 0.6f);
    // This model belongs to the SMG, as the SetUpGun calls below show. The gun components go on
    // the root and their models under the animated model, joined by the holder.
    WeaponHolder& rifleModel = GunModel(scene, model, "Rifle", 0.65f);

    figure.pistol = &root.AddComponent<Weapon>();
    SetUpGun(*figure.pistol, settings.pistol, settings.bulletLife, pistolModel, sounds.pistolShot);
    figure.shotgun = &root.AddComponent<Shotgun>();
    SetUpGun(*figure.shotgun, settings.shotgun, settings.bulletLife, shotgunModel,
             sounds.shotgunShot);
    // Pellets and angle step are set apart from SetUpGun, which knows the guns just as Weapon.
    figure.shotgun->_bulletAmount = settings.shotgunPellets;
    figure.shotgun->_angleStep = settings.shotgunAngleStep;
    figure.smg = &root.AddComponent<Smg>();
    SetUpGun(*figure.smg, settings.smg, settings.bulletLife, rifleModel, sounds.smgShot);

    // Sits on the root and wraps the Animator that sits on the model. Equipments and Player are
    // given this wrapper, not the Animator itself.
    figure.playerAnimator = &root.AddComponent<PlayerAnimator>();
    figure.playerAnimator->_animator = figure.animator;
    figure.playerAnimator->_character = figure.controller;
    figure.equipments = &root.AddComponent<Equipments>();
    figure.equipments->_animator = figure.playerAnimator;
    figure.equipments->_pistol = &pistolModel.gameObject();
    figure.equipments->_shotgun = &shotgunModel.gameObject();
    // The word rifle changes its meaning between parts. In Equipments it is the SMG's model, while
    // in ShootSystem and PlayerUpgrades the rifle slot holds the pistol and the SMG has a slot of
    // its own. Check which gun is meant before moving a pointer from one part to another.
    figure.equipments->_rifle = &rifleModel.gameObject();
    figure.equipTest = &root.AddComponent<EquipWeaponTest>();
    figure.equipTest->_equipments = figure.equipments;

    figure.shootSystem = &root.AddComponent<ShootSystem>();
    figure.shootSystem->_rifle = figure.pistol;
    figure.shootSystem->_shotgun = figure.shotgun;
    figure.shootSystem->_smg = figure.smg;
    figure.shootSystem->_playerData = figure.data;
    figure.shootSystem->_equipments = figure.equipments;

    root.AddComponent<RemoveWeaponTrigger>()._equipments = figure.equipments;
    figure.regen = &root.AddComponent<BaseRegen>();
    // Interval and amount together set the rate of healing: 3 points each 0.5 seconds come to 6
    // points a second.
    figure.regen->TickInSeconds = settings.regenTick;
    figure.regen->HealthPerTick = settings.regenPerTick;
    figure.regen->PlayerHealth = figure.health;
    figure.regen->ParticleSystem =
        &healEffect.AddComponent<ParticleEffect>(EffectSettings(Effect::Heal));

    // Last on the figure: its creation step switches the gun off and makes the zone safe, which
    // the parts above already listen to.
    figure.player = &root.AddComponent<Player>();
    figure.player->_shootSystem = figure.shootSystem;
    figure.player->_inventory = figure.inventory;
    figure.player->_playerAnimator = figure.playerAnimator;
    figure.player->_character = figure.controller;
    figure.player->_playerMovement = figure.movement;
    figure.player->_playerAiming = figure.aiming;

    // Points at the guns, the stack, the wallet, the movement and the Player component, so it can
    // be set up only once Player has been added.
    figure.upgrades = &root.AddComponent<Scripts::Characters::PlayerUpgrades>();
    figure.upgrades->_data = figure.data;
    figure.upgrades->_rifleWeapon = figure.pistol;
    figure.upgrades->_shotgunWeapon = figure.shotgun;
    figure.upgrades->_automateRifleWeapon = figure.smg;
    figure.upgrades->_inventory = figure.inventory;
    figure.upgrades->_player = figure.player;
    figure.upgrades->_movement = figure.movement;

    // The death handler and the footsteps go on the model, beside the animator whose events they
    // receive, and not on the root with the other parts.
    model.AddComponent<DeathHandler>()._player = figure.player;
    auto& footsteps = model.AddComponent<FootstepSound>();
    footsteps.FootstepAudioClips.assign(sounds.footsteps.begin(), sounds.footsteps.end());
    footsteps.FootstepAudioVolume = 0.6f;
    // Takes the whole struct, so it comes after the pointers have been filled in.
    DressFigure(figure);
    return figure;
}

// The figure must already stand at its start, since its position is read here. A null flight
// target means no opening flight, and a null tutorial means that nothing waits for one.
platform::Camera& BuildCamera(Scene& scene, const Figure& figure, const Vec3& offset,
                              GameObject* flightTarget,
                              Scripts::Tutorial::TutorialService* tutorial) {
    GameObject& object = scene.CreateObject("Main Camera");
    const Vec3 target = figure.root->transform().position();
    object.transform().SetPosition(target + offset);
    // The offset leads from the figure to the camera, so its opposite looks back at the figure.
    // With the figure at (2, 0, 3) and an offset of (0, 10, -8), the camera stands at (2, 10, -5)
    // and looks along (0, -10, 8). The offset needs a length, or there is no direction to look
    // along.
    object.transform().SetRotation(platform::LookRotation(-offset));
    auto& camera = object.AddComponent<platform::Camera>(true);
    // Taken as the vertical angle, 50 degrees gives a screen of 9 by 16 held upright a width of
    // only about 29 degrees. The lower limit set next takes over once the screen is narrower than
    // about 1.09 times its height.
    camera.SetFieldOfView(50.0f);
    // Held upright, a phone still sees the base's width and a monster coming from the side.
    camera.SetMinHorizontalFieldOfView(54.0f);
    auto& mover = object.AddComponent<Scripts::Characters::CameraMover>();
    mover._target = &figure.root->transform();
    if (flightTarget != nullptr) {
        mover._finalPoint = &flightTarget->transform();
    }
    // Follows the same test as the final point above, so the flag is not set without a point to
    // fly to.
    mover._isActivatedCutscene = flightTarget != nullptr;
    if (tutorial != nullptr) {
        // The tutorial gets the mover even when no flight was asked for, so StartAfterFlight has
        // to cope with a mover whose cutscene flag is false.
        tutorial->StartAfterFlight(mover);
    }
    return camera;
}

Scripts::Audio::SoundManager& BuildSoundManager(Scene& scene) {
    const SoundBank& sounds = SoundBank::Get();
    GameObject& root = scene.CreateObject("SoundManager");
    auto& manager = root.AddComponent<Scripts::Audio::SoundManager>();
    // Makes one source on an object of its own under the manager. The music flag decides two
    // settings together, looping and playing on creation, so the effects stay silent until
    // something plays them.
    const auto source = [&](const char* name, const platform::AudioClipPtr& clip, float volume,
                            bool music) -> platform::AudioSource& {
        platform::AudioSourceSettings settings;
        settings.volume = volume;
        settings.loop = music;
        settings.playOnCreate = music;
        return scene.CreateObject(name, &root.transform())
            .AddComponent<platform::AudioSource>(clip, settings);
    };
    // The one source made with the flag on, so it starts by itself and repeats.
    manager._backMusic = &source("Background Music", sounds.music, 0.45f, true);
    manager._payCoins = &source("Pay Coins", sounds.coinPaid, 0.6f, false);
    manager._takeGems = &source("Take Gems", sounds.gem, 0.7f, false);
    manager._takeBanknotes = &source("Take Banknotes", sounds.banknote, 0.8f, false);
    manager._payShop = &source("Pay Shop", sounds.shop, 0.8f, false);
    manager._bossHit = &source("Boss Hit", sounds.bossLeap, 1.0f, false);
    return manager;
}

}  // namespace level
