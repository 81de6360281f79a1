#pragma once

#include "platform/animation/Animator.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Required.h"

namespace Scripts::Infrastructure {

// A gate that opens while the figure stands in its trigger volume.
class Gate : public platform::Component {
public:
    // set in the scene
    platform::Required<platform::Animator> Animator{"Animator"};

    void Open();
    void Close();

protected:
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerLeave(platform::Collider& other) override;

private:
    static constexpr int OpenTrigger = platform::Animator::StringToHash("Open");
    static constexpr int CloseTrigger = platform::Animator::StringToHash("Close");
};

}  // namespace Scripts::Infrastructure
