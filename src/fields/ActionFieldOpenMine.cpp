/*
 * Carries out the purchase once the base's payment routine reaches a cost of 0, ending with the
 * payer's unlocked flag.
 */
#include "fields/ActionFieldOpenMine.h"

#include "core/PlayerData.h"
#include "fields/MineLogic.h"
#include "platform/scene/GameObject.h"

void ActionFieldOpenMine::Complete() {
    // Set before Purchased is raised, so listeners find IsOpen() true.
    _isOpen = true;
    Purchased.Raise();
    if (_mineLogic) {
        _mineLogic->ActivateMine();
    }
    if (_gate) {
        _gate->SetActive(false);
    }
    // The payer, read before the field hides itself.
    PlayerData* payer = Payer();
    gameObject().SetActive(false);
    if (payer != nullptr) {
        payer->IsMineUnlocked = true;
    }
}
