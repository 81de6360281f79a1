/*
 * Counts a hostage as freed once its field is released or its handle is empty.
 */
#include "fields/HostageRoll.h"

#include "fields/ActionFieldHostage.h"

bool HostageRoll::IsFreed(const Entry& entry) {
    return !entry.field || entry.field->IsReleased();
}
