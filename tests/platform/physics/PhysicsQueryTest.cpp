/*
 * Checks what the physics world answers when asked directly: sphere and box overlaps, raycasts,
 * and how these treat layer masks, triggers and bad arguments. The tests build objects through the
 * fixture and query them without running a step, so the answers have to follow the current
 * transforms and enabled flags. An overlap writes collider pointers into a buffer owned by the
 * caller and returns how many it wrote, while a raycast returns a bool and fills a hit record.
 * Buffers are turned into object names so that content and order are compared together.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"

using physics_test::PhysicsTest;
using platform::BoxCollider;
using platform::CapsuleCollider;
using platform::CharacterController;
using platform::Collider;
using platform::GameObject;
using platform::LayerBit;
using platform::RaycastHit;
using platform::SphereCollider;
using platform::TriggerQuery;
using platform::Vec3;

class PhysicsQueries : public PhysicsTest {
protected:
    // Reads the first count slots and no more, so null or stale pointers behind the query's result
    // are never followed.
    std::vector<std::string> Names(Collider* const* buffer, int count) {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) {
            names.push_back(buffer[i]->gameObject().name());
        }
        return names;
    }
    // Matches part of a line's text, so a test can name the telling piece of a message without
    // repeating the whole line.
    bool Logged(const std::string& part) {
        for (const auto& line : engine().log().Lines()) {
            if (line.text.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(PhysicsQueries, OverlapFillsTheBufferInCreationOrderUpToItsCapacity) {
    // Created far from where they end up, so that creation order and position disagree.
    for (const char* name : {"c", "a", "d", "b"}) {
        GameObject& object = Make(name, {0.0f, 0.0f, 0.0f});
        object.AddComponent<SphereCollider>(0.3f);
    }
    // With radius 0.3 against a query radius of 1.0, "c" begins at 0.2, "a" at 0.6 and "b" at 0.7
    // from the centre. Sorted by distance the result would be the same, but "a" lies first along
    // x, and "d" begins at 4.7.
    scene().Find("c")->transform().SetPosition({0.5f, 0.0f, 0.0f});
    scene().Find("a")->transform().SetPosition({-0.9f, 0.0f, 0.0f});
    scene().Find("d")->transform().SetPosition({5.0f, 0.0f, 0.0f});  // out of reach
    scene().Find("b")->transform().SetPosition({0.0f, 0.0f, 1.0f});

    std::array<Collider*, 4> buffer{};
    const int all = physics().OverlapSphere(Vec3(0.0f), 1.0f, buffer.data(), 4);
    EXPECT_EQ(Names(buffer.data(), all), (std::vector<std::string>{"c", "a", "b"}));

    // One slot: the earliest created; nothing is written past the capacity.
    buffer.fill(nullptr);
    EXPECT_EQ(physics().OverlapSphere(Vec3(0.0f), 1.0f, buffer.data(), 1), 1);
    EXPECT_EQ(buffer[0]->gameObject().name(), "c");
    EXPECT_EQ(buffer[1], nullptr);
    // A capacity of zero is a valid request that finds nothing; a negative one is an error, as the
    // bad-argument test shows.
    EXPECT_EQ(physics().OverlapSphere(Vec3(0.0f), 1.0f, buffer.data(), 0), 0);
}

TEST_F(PhysicsQueries, OverlapFiltersByMaskTriggersAndSwitchedOffColliders) {
    GameObject& figure = Make("figure", {0.0f, 0.0f, 0.0f}, 3);
    figure.AddComponent<CharacterController>(0.4f, 1.8f, Vec3(0.0f, 0.9f, 0.0f));
    GameObject& pickUp = Make("pickUp", {0.0f, 0.0f, 0.0f}, 3);
    pickUp.AddComponent<SphereCollider>(1.4f).SetTrigger(true);
    // The wall spans x from 0.3 to 1.3, so its near face lies within the query's 0.8 reach.
    GameObject& wall = Make("wall", {0.8f, 1.0f, 0.0f}, 6);
    wall.AddComponent<BoxCollider>(Vec3(1.0f, 2.0f, 2.0f));
    GameObject& monster = Make("monster", {-0.8f, 0.0f, 0.0f}, 7);
    monster.AddComponent<CapsuleCollider>(0.4f, 1.8f);

    std::array<Collider*, 8> buffer{};
    // The lambda has to stand before the alias below it: from there on Names means the vector type
    // and hides the helper method used here.
    const auto query = [&](platform::LayerMask mask, TriggerQuery triggers) {
        const int n =
            physics().OverlapSphere({0.0f, 0.9f, 0.0f}, 0.8f, buffer.data(), 8, mask, triggers);
        return Names(buffer.data(), n);
    };
    using Names = std::vector<std::string>;
    const platform::LayerMask strike = LayerBit(3) | LayerBit(6);
    EXPECT_EQ(query(strike, TriggerQuery::Ignore), (Names{"figure", "wall"}));
    EXPECT_EQ(query(strike, TriggerQuery::Collide), (Names{"figure", "pickUp", "wall"}));
    EXPECT_EQ(query(platform::AllLayers, TriggerQuery::Ignore),
              (Names{"figure", "wall", "monster"}));

    // Switched off, or moved away since the last step: not found, without a step in between.
    figure.GetComponent<Collider>()->SetEnabled(false);
    // At x = 1 the near face is at 0.5, still within 0.8; at x = 2 it is at 1.5 and out of reach.
    wall.transform().SetPosition({1.0f, 1.0f, 0.0f});
    EXPECT_EQ(query(strike, TriggerQuery::Ignore), (Names{"wall"}));
    wall.transform().SetPosition({2.0f, 1.0f, 0.0f});
    EXPECT_TRUE(query(strike, TriggerQuery::Ignore).empty());
    // A collider made this frame is found at once.
    GameObject& fresh = Make("fresh", {0.0f, 0.5f, 0.0f}, 6);
    fresh.AddComponent<SphereCollider>(0.2f);
    EXPECT_EQ(query(strike, TriggerQuery::Ignore), (Names{"fresh"}));
}

TEST_F(PhysicsQueries, OverlapBoxFollowsTheBoxRotation) {
    GameObject& post = Make("post", {1.2f, 0.0f, 1.2f});
    post.AddComponent<SphereCollider>(0.1f);
    std::array<Collider*, 2> buffer{};
    // The post stands on the diagonal at about 1.70 from the centre, just within the half length
    // of 1.8. Unturned, the box reaches 0.1 along z while the post begins at 1.1.
    const Vec3 half(1.8f, 0.5f, 0.1f);
    // Along x the thin box misses the post; turned 45° it lies across it.
    EXPECT_EQ(physics().OverlapBox(Vec3(0.0f), half, platform::QuatIdentity, buffer.data(), 2), 0);
    // The sign matters: +45 degrees would lay the box along the other diagonal, where x and z have
    // opposite signs, and miss the post.
    EXPECT_EQ(physics().OverlapBox(Vec3(0.0f), half, platform::Euler(0.0f, -45.0f, 0.0f),
                                   buffer.data(), 2),
              1);
}

TEST_F(PhysicsQueries, BadArgumentsAreReportedAndFindNothing) {
    ExpectErrors();
    Make("thing", Vec3(0.0f)).AddComponent<SphereCollider>(1.0f);
    std::array<Collider*, 1> buffer{};
    EXPECT_EQ(physics().OverlapSphere(Vec3(0.0f), 1.0f, buffer.data(), -1), 0);
    EXPECT_EQ(physics().OverlapSphere(Vec3(0.0f), 1.0f, nullptr, 1), 0);
    EXPECT_EQ(physics().OverlapSphere(Vec3(0.0f), -2.0f, buffer.data(), 1), 0);
    RaycastHit hit;
    // A zero vector gives the ray no direction, so the call must fail although a collider exists.
    EXPECT_FALSE(physics().Raycast(Vec3(5.0f), Vec3(0.0f), 10.0f, platform::AllLayers, hit));
    physics().SetLayerCollision(3, 40, false);
    // One error for each call above: capacity -1, a null buffer, radius -2, a zero direction and
    // layer 40.
    EXPECT_EQ(engine().log().Count(platform::LogLevel::Error), 5u);
    EXPECT_TRUE(
        Logged("OverlapSphere: the result buffer must exist and its capacity be >= 0, got -1"));
    EXPECT_TRUE(Logged("SetLayerCollision: layers must be 0..31, got 3 and 40"));
    EXPECT_EQ(buffer[0], nullptr);
}

TEST_F(PhysicsQueries, RaycastReturnsTheNearestEntryAcrossShapes) {
    GameObject& capsule = Make("capsule", {0.0f, 0.0f, 4.0f});
    capsule.AddComponent<CapsuleCollider>(0.5f, 3.0f).SetDirection(0);  // lying across the ray
    GameObject& box = Make("box", {0.0f, 0.0f, 8.0f}, 2);
    box.transform().SetEulerAngles({0.0f, 45.0f, 0.0f});
    box.AddComponent<BoxCollider>(Vec3(1.0f));
    GameObject& sphere = Make("sphere", {0.0f, 0.0f, 12.0f});
    sphere.AddComponent<SphereCollider>(1.0f).SetTrigger(true);

    RaycastHit hit;
    // The direction has length 2, yet the distance is expected in world units: 4 - 0.5 = 3.5, not
    // 1.75.
    ASSERT_TRUE(
        physics().Raycast(Vec3(0.0f), {0.0f, 0.0f, 2.0f}, 100.0f, platform::AllLayers, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "capsule");
    EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
    EXPECT_TRUE(platform::NearlyEqual(hit.point, {0.0f, 0.0f, 3.5f}));
    EXPECT_TRUE(platform::NearlyEqual(hit.normal, {0.0f, 0.0f, -1.0f}));

    // Masked out, the capsule lets the ray on to the turned box's corner.
    ASSERT_TRUE(physics().Raycast(Vec3(0.0f), {0.0f, 0.0f, 1.0f}, 100.0f, LayerBit(2), hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "box");
    // Turned by 45 degrees, the unit box points a corner at the ray, half a diagonal (about 0.707)
    // before its centre, so the entry is near 7.293.
    EXPECT_NEAR(hit.distance, 8.0f - std::sqrt(0.5f), 1e-4f);

    // Triggers only when asked; a ray from inside a collider does not hit it.
    EXPECT_FALSE(physics().Raycast({0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 1.0f},
                                   std::numeric_limits<float>::infinity(), platform::AllLayers,
                                   hit));
    ASSERT_TRUE(physics().Raycast({0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 1.0f}, 5.0f,
                                  platform::AllLayers, hit, TriggerQuery::Collide));
    EXPECT_EQ(hit.collider->gameObject().name(), "sphere");
    EXPECT_NEAR(hit.distance, 1.0f, 1e-4f);
    // Starting at the capsule's centre, the ray ends at z = 7, short of the box corner at 7.293,
    // so the capsule is all it could have hit.
    EXPECT_FALSE(
        physics().Raycast({0.0f, 0.0f, 4.0f}, {0.0f, 0.0f, 1.0f}, 3.0f, platform::AllLayers, hit));
    // Too short to reach anything.
    EXPECT_FALSE(physics().Raycast(Vec3(0.0f), {0.0f, 0.0f, 1.0f}, 3.4f, platform::AllLayers, hit));
}
