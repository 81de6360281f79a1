/*
 * Builds an enemy at full health that bullets can hit and enters it in the shared enemy registry.
 */
#include "support/FigureScene.h"

#include "characters/Health.h"
#include "level/Layers.h"
#include "platform/physics/Rigidbody.h"
#include "weapons/Bullet.h"

namespace testing_support {

platform::GameObject& FigureTest::Enemy(const platform::Vec3& at, int health) {
    platform::GameObject& enemy = scene().CreateObject("Enemy");
    enemy.SetLayer(level::Layers::Enemy);
    enemy.transform().SetPosition(at);
    // The centre at 0.9, half the height of 1.8, puts the capsule's foot at `at` rather than below
    // it.
    enemy.AddComponent<platform::CapsuleCollider>(0.5f, 1.8f, platform::Vec3{0.0f, 0.9f, 0.0f});
    auto& hp = enemy.AddComponent<Scripts::Characters::Health>();
    hp.Current = health;
    hp.Total = health;
    enemy.AddComponent<Scripts::Weapons::BulletHandler>();
    Scripts::Infrastructure::EnemysHolder::Enemys().AddEnemy(enemy);
    return enemy;
}

}  // namespace testing_support
