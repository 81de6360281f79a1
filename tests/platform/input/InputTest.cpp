/*
 * Checks how platform::Input turns raw key, pointer and gamepad calls into the state that a frame
 * reads. Setters feed it, getters read it back, and EndFrame closes the frame: it drops press
 * edges and pointer events but leaves held keys and the held pointer as they are. So a check on an
 * edge or an event has to come before EndFrame.
 */
#include <gtest/gtest.h>

#include <iterator>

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
    input.SetKey(Key::E, false);
    EXPECT_TRUE(input.GetKeyDown(Key::E));
    EXPECT_TRUE(input.GetKeyUp(Key::E));
    EXPECT_FALSE(input.GetKey(Key::E));
}

// A frame's pointer events stay in order for the UI; only a run of moves shrinks to its last.
TEST(Input, PointerEventsAreKeptInOrderForTheFrame) {
    using Kind = platform::PointerEvent::Kind;
    platform::Input input;
    input.PointerMove({1, 1});
    input.PointerMove({2, 2});
    input.PointerDown({3, 3});
    input.PointerDown({4, 4});  // held already: a move
    input.PointerUp({4, 4});
    input.PointerUp({5, 5});    // up already: a move
    input.PointerMove({5, 5});  // nowhere new: nothing
    // The pointer is up and moves and presses in one call. That gives a single Down at the new
    // place, with no Move ahead of it.
    input.SetPointer({6, 6}, true);
    struct Expected {
        Kind kind;
        platform::Vec2 position;
    };
    const Expected expected[] = {{Kind::Move, {2, 2}}, {Kind::Down, {3, 3}}, {Kind::Move, {4, 4}},
                                 {Kind::Up, {4, 4}},   {Kind::Move, {5, 5}}, {Kind::Down, {6, 6}}};
    // Fatal on a mismatch, because the loop below indexes both lists by the same counter.
    ASSERT_EQ(input.PointerEvents().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(input.PointerEvents()[i].kind, expected[i].kind) << i;
        EXPECT_EQ(input.PointerEvents()[i].position, expected[i].position) << i;
    }
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_EQ(input.PointerPosition(), platform::Vec2(6, 6));
    input.EndFrame();
    EXPECT_TRUE(input.PointerEvents().empty());
    EXPECT_TRUE(input.PointerHeld()) << "a press lasts until its release";
}

TEST(Input, EngineAxesComeFromKeysOrTheGamepadWhicheverIsPushedFurther) {
    struct Case {
        Key key;
        platform::Vec2 stick;
        float horizontal;
        float vertical;
    };
    // The larger magnitude wins on an axis and the two sources are not added: A gives -1 and the
    // stick 0.4, so the result is -1, not -0.6. Key::Unknown stands for no key, which lets the
    // stick through.
    const Case cases[] = {
        {Key::Unknown, {0.0f, 0.0f}, 0.0f, 0.0f}, {Key::D, {0.0f, 0.0f}, 1.0f, 0.0f},
        {Key::Left, {0.0f, 0.0f}, -1.0f, 0.0f},   {Key::W, {0.0f, 0.0f}, 0.0f, 1.0f},
        {Key::Down, {0.0f, 0.0f}, 0.0f, -1.0f},   {Key::Unknown, {0.4f, -0.3f}, 0.4f, -0.3f},
        {Key::A, {0.4f, 0.0f}, -1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        // A fresh Input for each case, since a key set here is not released again.
        Input input;
        input.SetKey(c.key, true);
        input.SetGamepadStick(c.stick);
        EXPECT_FLOAT_EQ(input.GetAxis(Input::Horizontal), c.horizontal) << platform::KeyName(c.key);
        EXPECT_FLOAT_EQ(input.GetAxis(Input::Vertical), c.vertical) << platform::KeyName(c.key);
    }
}

TEST(Input, KeyNamesRoundTrip) {
    for (const char* name : {"A", "Z", "0", "9", "Space", "F12", "LeftShift", "Up"}) {
        EXPECT_STREQ(platform::KeyName(platform::KeyFromName(name)), name);
    }
    EXPECT_EQ(platform::KeyFromName("QQ"), Key::Unknown);
}
