/*
 * Checks the input state on its own, without an engine: key edges within a frame, axes combined
 * from keys and a gamepad stick, and the mapping between keys and names. SetKey and
 * SetGamepadStick feed the state, the getters read it, and EndFrame closes the frame by clearing
 * the edges but not the held keys.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"

using platform::Input;
using platform::Key;

TEST(Input, KeyEdgesLastUntilTheEndOfTheFrame) {
    Input input;
    input.SetKey(Key::Q, true);
    EXPECT_TRUE(input.GetKeyDown(Key::Q));
    EXPECT_TRUE(input.GetKey(Key::Q));
    input.EndFrame();
    EXPECT_FALSE(input.GetKeyDown(Key::Q));
    EXPECT_TRUE(input.GetKey(Key::Q));
    // A tap inside one frame still shows its press.
    input.SetKey(Key::E, true);
    // Press and release are recorded separately from the held state, so the release does not wipe
    // out the press.
    input.SetKey(Key::E, false);
    EXPECT_TRUE(input.GetKeyDown(Key::E));
    EXPECT_TRUE(input.GetKeyUp(Key::E));
    EXPECT_FALSE(input.GetKey(Key::E));
}

TEST(Input, EngineAxesComeFromKeysOrTheGamepadWhicheverIsPushedFurther) {
    struct Case {
        Key key;
        platform::Vec2 stick;
        float horizontal;
        float vertical;
    };
    // In the last case A gives -1 and the stick 0.4; the larger push wins, so the result is -1 and
    // not the sum, -0.6. Each axis is decided by itself.
    const Case cases[] = {
        {Key::Unknown, {0.0f, 0.0f}, 0.0f, 0.0f}, {Key::D, {0.0f, 0.0f}, 1.0f, 0.0f},
        {Key::Left, {0.0f, 0.0f}, -1.0f, 0.0f},   {Key::W, {0.0f, 0.0f}, 0.0f, 1.0f},
        {Key::Down, {0.0f, 0.0f}, 0.0f, -1.0f},   {Key::Unknown, {0.4f, -0.3f}, 0.4f, -0.3f},
        {Key::A, {0.4f, 0.0f}, -1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        Input input;
        // Pressing Unknown moves no axis, which lets the cases without a key use the same steps.
        input.SetKey(c.key, true);
        input.SetGamepadStick(c.stick);
        EXPECT_FLOAT_EQ(input.GetAxis(Input::Horizontal), c.horizontal) << platform::KeyName(c.key);
        EXPECT_FLOAT_EQ(input.GetAxis(Input::Vertical), c.vertical) << platform::KeyName(c.key);
    }
}

TEST(Input, KeyNamesRoundTrip) {
    for (const char* name : {"A", "Z", "0", "9", "Space", "F12", "LeftShift", "Up"}) {
        // Compares the characters, since the two names need not be the same pointer.
        EXPECT_STREQ(platform::KeyName(platform::KeyFromName(name)), name);
    }
    EXPECT_EQ(platform::KeyFromName("QQ"), Key::Unknown);
}
