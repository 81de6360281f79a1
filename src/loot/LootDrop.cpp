#include "loot/LootDrop.h"

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"

namespace Scripts::Loot {

void LootDrop::OnActivate() {
    _startPosition = transform().position();
    platform::Random& random = scene().random();
    const float r = random.Range(4.0f, 6.0f);
    const float a = random.Range(-1.0f, 1.0f);
    const float b = random.Range(-1.0f, 1.0f);
    _velocity = _velocity * r + platform::Vec3{a, 0.0f, b};
    Body->SetUseGravity(false);
    Body->SetKinematic(true);
    const float x = random.Range(-150.0f, 150.0f);
    const float y = random.Range(-150.0f, 150.0f);
    const float z = random.Range(-150.0f, 150.0f);
    _deltaRotation = platform::Euler(platform::Vec3{x, y, z} * scene().time().DeltaTime());
}

void LootDrop::OnUpdate() {
    const float dt = scene().time().DeltaTime();
    Body->SetPosition(Body->position() + _velocity * dt);
    Body->MoveRotation(Body->rotation() * _deltaRotation);
    _velocity += platform::Vec3{0.0f, -Fall, 0.0f} * dt;
    // Anywhere below the band counts too: one long frame may carry the item across it.
    const bool nearStart = Body->position().y - _startPosition.y < HandOverBand;
    if (nearStart && _velocity.y < 0.0f) {
        // A long frame can carry it below where it was dropped from, and so through the floor
        // that physics would have caught it on: it is handed over no lower than the start.
        if (Body->position().y < _startPosition.y) {
            platform::Vec3 back = Body->position();
            back.y = _startPosition.y;
            Body->SetPosition(back);
        }
        Body->SetUseGravity(true);
        Body->SetKinematic(false);
        Body->SetVelocity(_velocity);
        SetEnabled(false);
    }
}

}  // namespace Scripts::Loot
