/*
 * Each context joins a live set when built and leaves it when destroyed. Lookups take the newest
 * member, so a second context hides the first until it is destroyed.
 */
#include "core/ProcessContext.h"

#include <stdexcept>

#include "platform/core/LiveSet.h"

namespace Scripts::Infrastructure {

using Live = platform::LiveSet<ProcessContext>;

ProcessContext::ProcessContext() {
    Live::Join(*this);
}

ProcessContext::~ProcessContext() {
    Live::Leave(*this);
}

ProcessContext& ProcessContext::Current() {
    ProcessContext* current = Live::Newest();
    if (current == nullptr) {
        throw std::logic_error("no process context: the runner makes one before its engine");
    }
    return *current;
}

}  // namespace Scripts::Infrastructure
