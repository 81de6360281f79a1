/*
 * Shared base for the tween tests: it creates transforms in the fixture's scene, searches the
 * engine log and compares vectors or quaternions exactly. Same picks the Str overload for its type
 * when it reports a failure, so using it with another type needs a Str for that type.
 */
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/core/Math.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "support/EngineFixture.h"

namespace tween_test {

using platform::Quat;
using platform::Transform;
using platform::Tweens;
using platform::Vec3;

inline std::string Str(const Vec3& v) {
    std::ostringstream out;
    // Nine significant digits tell any two different floats apart, so a failure never prints two
    // values that look the same.
    out.precision(9);
    out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
    return out.str();
}

inline std::string Str(const Quat& q) {
    std::ostringstream out;
    out.precision(9);
    out << '(' << q.w << "; " << q.x << ", " << q.y << ", " << q.z << ')';
    return out.str();
}

// Bit-exact equality, printed in full when it fails.
template <class T>
::testing::AssertionResult Same(const T& actual, const T& expected) {
    if (actual == expected) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << Str(actual) << " is not exactly " << Str(expected);
}

class TweenTest : public testing_support::EngineTest {
protected:
    Tweens& tweens() { return engine().tweens(); }

    Transform& Make(const std::string& name, const Vec3& position = Vec3{0.0f},
                    Transform* parent = nullptr) {
        Transform& t = scene().CreateObject(name, parent).transform();
        // Sets the world position, so under a parent the local position may differ from the
        // argument.
        t.SetPosition(position);
        return t;
    }

    [[nodiscard]] bool Logged(const std::string& part) const {
        // Searches every line logged so far, at any level, so a match may come from an earlier
        // step of the test.
        for (const auto& line : engine_->log().Lines()) {
            if (line.text.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

}  // namespace tween_test
