/*
 * Frees a Life block once its last reference is released.
 */
#include "platform/core/Object.h"

namespace platform::detail {

void FreeLife(Life* life) {
    delete life;
}

}  // namespace platform::detail
