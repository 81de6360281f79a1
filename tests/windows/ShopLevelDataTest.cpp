/*
 * Changes one value of the built-in level at a time and compares the loader's whole error message,
 * so file name, path and wording are all fixed by these checks.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "level/LevelLoader.h"
#include "platform/core/JsonFile.h"

namespace {

// The message the loader gives for the built-in level with one change, or "" when it loads.
std::string ErrorFor(const char* pointer, const nlohmann::json& value) {
    nlohmann::json document = nlohmann::json::parse(level::BuiltinLevelText());
    // The document is parsed anew in each call, so a change never reaches the next one.
    document[nlohmann::json::json_pointer(pointer)] = value;
    try {
        (void)level::ParseLevelText(document.dump(), "shops.json");
    } catch (const platform::InputError& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(ShopLevelData, WindowIdsAndTheCarriedGunAreCheckedOnLoading) {
    EXPECT_EQ(ErrorFor("/shops/gunShopField/window", "Unknown"),
              "shops.json: /shops/gunShopField/window: must be one of 'GunShop', 'AbilityShop', "
              "not 'Unknown'");
    // ContainerReward is a window id too, but not one a shop field may open, so it is refused like
    // an unknown one.
    EXPECT_EQ(ErrorFor("/shops/abilityShopField/window", "ContainerReward"),
              "shops.json: /shops/abilityShopField/window: must be one of 'GunShop', "
              "'AbilityShop', not 'ContainerReward'");
    const std::string carried = "the gun at position 0 starts Selected, and no other gun does";
    // The rule can be broken in two ways: a second gun starts Selected, or the first one does not.
    // The path names the gun that breaks it.
    EXPECT_EQ(ErrorFor("/shops/guns/1/starts", "Selected"),
              "shops.json: /shops/guns/1/starts: " + carried);
    EXPECT_EQ(ErrorFor("/shops/guns/0/starts", "Bought"),
              "shops.json: /shops/guns/0/starts: " + carried);
    EXPECT_EQ(ErrorFor("/shops/guns/2/starts", "Bought"), "") << "an owned gun may start owned";
}
