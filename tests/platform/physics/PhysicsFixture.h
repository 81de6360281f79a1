/*
 * Shared base for the physics tests: it builds objects and a floor in the engine's scene, advances
 * time by whole physics steps, and records trigger reports as text. A TriggerLog added to an
 * object appends to the journal during the steps, and the test then reads and empties it with
 * Take. Reports not taken stay in the journal and turn up in the next Take.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Time.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/EngineFixture.h"

namespace physics_test {

using platform::Vec3;

// Writes "<name> <enter|stay|leave> <other object's name>" for every trigger report it gets.
class TriggerLog : public platform::Component {
public:
    // The journal is held by reference and must outlive the component.
    TriggerLog(std::vector<std::string>& journal, std::string name)
        : journal_(journal), name_(std::move(name)) {}

protected:
    void OnTriggerEnter(platform::Collider& other) override { Note("enter", other); }
    void OnTriggerStay(platform::Collider& other) override { Note("stay", other); }
    void OnTriggerLeave(platform::Collider& other) override { Note("leave", other); }

private:
    void Note(const char* phase, platform::Collider& other) {
        journal_.push_back(name_ + " " + phase + " " + other.gameObject().name());
    }
    std::vector<std::string>& journal_;
    std::string name_;
};

class PhysicsTest : public testing_support::EngineTest {
protected:
    platform::Physics& physics() { return engine().physics(); }

    platform::GameObject& Make(const std::string& name, const Vec3& position, int layer = 0,
                               platform::GameObject* parent = nullptr) {
        platform::GameObject& object =
            scene().CreateObject(name, parent != nullptr ? &parent->transform() : nullptr);
        // The position is set after parenting and is in world space, so a child at y = 1 under a
        // root at y = 2 hangs 1 below it.
        object.transform().SetPosition(position);
        object.SetLayer(layer);
        return object;
    }
    // A 200 × 200 floor whose top is at y = 0.
    platform::GameObject& Ground(int layer = 0) {
        // The box is 1 thick, so its centre at -0.5 puts the top at 0. Without a Rigidbody it
        // stays put.
        platform::GameObject& ground = Make("ground", {0.0f, -0.5f, 0.0f}, layer);
        ground.AddComponent<platform::BoxCollider>(Vec3(200.0f, 1.0f, 200.0f));
        return ground;
    }
    // Frames of exactly one physics step each.
    void Tick(int steps = 1) { Step(steps, platform::Time::FixedDeltaTime); }
    // The journal since the last call.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(journal);
        return out;
    }
};

}  // namespace physics_test
