/*
 * Turns the physics trigger callbacks into events that carry the collider's game object, so
 * listeners need no callbacks of their own.
 */
#include "monsters/Aggro.h"

#include "platform/physics/Collider.h"

namespace Scripts::Monster {

void Aggro::OnTriggerEnter(platform::Collider& other) {
    TriggerEnter.Raise(other.gameObject());
}

void Aggro::OnTriggerStay(platform::Collider& other) {
    TriggerStay.Raise(other.gameObject());
}

void Aggro::OnTriggerLeave(platform::Collider& other) {
    TriggerExit.Raise(other.gameObject());
}

}  // namespace Scripts::Monster
