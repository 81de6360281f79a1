#include "weapons/TurretAmmoStorage.h"

#include "loot/Inventory.h"
#include "loot/LootItem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"
#include "weapons/ShootSystem.h"

namespace Scripts::Weapons {

void TurretAmmoStorage::OnActivate() {
    _notEnoughAmmo = ShootSystem->NotEnoughAmmo.Subscribe([this] { NotEnoughAmmoProcess(); });
    _storageAdded = Storage->Added.Subscribe([this] { OnStorageAdded(); });
}

void TurretAmmoStorage::OnDeactivate() {
    _notEnoughAmmo.Unsubscribe();
    _storageAdded.Unsubscribe();
}

void TurretAmmoStorage::NotEnoughAmmoProcess() {
    if (Storage->Count() <= 0) {
        Inform->SetActive(true);
        return;
    }
    // Entries whose items are already gone give no shot: with none alive the storage is empty.
    Scripts::Loot::LootItem* item = Storage->TakeTop();
    Inform->SetActive(item == nullptr);
    if (item == nullptr) {
        return;
    }
    ShootSystem->AddAmmo(1);
    System<platform::Tweens>().Kill(item->transform());
    scene().Destroy(item->gameObject());
}

void TurretAmmoStorage::OnStorageAdded() {
    // Only a counted, empty magazine is fed: an unlimited one (-1) must stay unlimited.
    if (Storage->Count() > 0 && ShootSystem->AmmoAmount() == 0) {
        NotEnoughAmmoProcess();
    }
}

}  // namespace Scripts::Weapons
