#include "core/ProcessContext.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace Scripts::Infrastructure {

namespace {
// Live contexts, oldest first; the newest is the current one.
std::vector<ProcessContext*>& LiveContexts() {
    static std::vector<ProcessContext*> contexts;
    return contexts;
}
}  // namespace

ProcessContext::ProcessContext() {
    LiveContexts().push_back(this);
}

ProcessContext::~ProcessContext() {
    std::erase(LiveContexts(), this);
}

ProcessContext& ProcessContext::Current() {
    if (LiveContexts().empty()) {
        throw std::logic_error("no process context: the runner makes one before its engine");
    }
    return *LiveContexts().back();
}

}  // namespace Scripts::Infrastructure
