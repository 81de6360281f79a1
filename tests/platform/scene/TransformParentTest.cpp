/*
 * Checks that Transform refuses a parent that would close a loop, logs one error that names both
 * objects, and leaves the hierarchy untouched. A three-level chain is built once, and each refused
 * move is tried on it in turn.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "support/EngineFixture.h"

using platform::Transform;

class TransformParents : public testing_support::EngineTest {};

TEST_F(TransformParents, ACycleIsRefusedLoggedAndLeavesTheHierarchyAsItWas) {
    ExpectErrors();
    Transform& root = scene().CreateObject("root").transform();
    Transform& child = scene().CreateObject("child", &root).transform();
    Transform& grandchild = scene().CreateObject("grandchild", &child).transform();
    root.SetLocalPosition({1.0f, 2.0f, 3.0f});
    child.SetLocalPosition({0.0f, 0.0f, 1.0f});

    struct Case {
        Transform* mover;
        Transform* parent;
        const char* expected;
    };
    const Case cases[] = {
        {&root, &grandchild,
         "Transform 'root': cannot take 'grandchild' as its parent, which lies below it; kept at "
         "the root"},
        {&child, &child,
         "Transform 'child': cannot take 'child' as its parent, which is itself; kept under "
         "'root'"},
        {&child, &grandchild,
         "Transform 'child': cannot take 'grandchild' as its parent, which lies below it; kept "
         "under 'root'"},
    };
    // The cases share one hierarchy, so each relies on the refusals before it having changed
    // nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        const std::size_t before = engine().log().Lines().size();
        c.mover->SetParent(c.parent);
        const auto& lines = engine().log().Lines();
        // This has to stop the test on failure, since the next checks read the last line as the
        // one this move produced.
        ASSERT_EQ(lines.size(), before + 1);
        EXPECT_EQ(lines.back().level, platform::LogLevel::Error);
        EXPECT_EQ(lines.back().text, c.expected);

        EXPECT_EQ(root.parent(), nullptr);
        EXPECT_EQ(child.parent(), &root);
        EXPECT_EQ(grandchild.parent(), &child);
        EXPECT_EQ(root.childCount(), 1);
        EXPECT_EQ(child.childCount(), 1);
        // Local offsets add up without turn or scale: (1, 2, 3) + (0, 0, 1) + (0, 0, 0) = (1, 2,
        // 4).
        EXPECT_EQ(grandchild.position(), (platform::Vec3{1.0f, 2.0f, 4.0f}));
    }

    // A legal move is still taken and says nothing.
    const std::size_t before = engine().log().Lines().size();
    // Moving up to a grandparent closes no loop, so the line count must stay the same.
    grandchild.SetParent(&root);
    EXPECT_EQ(grandchild.parent(), &root);
    EXPECT_EQ(engine().log().Lines().size(), before);
}
