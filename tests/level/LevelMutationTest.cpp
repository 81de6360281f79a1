#include <gtest/gtest.h>

#include <exception>
#include <string>

#include "level/LevelLoader.h"
#include "platform/core/JsonFile.h"
#include "support/Mutator.h"

// A fixed number of edits of the built-in level from a fixed seed, so a failure replays. Any
// edited level is either taken or refused with one input error line naming the file; any other
// exception, a crash or a sanitizer report fails.
TEST(LevelMutation, EditedLevelsAreTakenOrRefusedWithAnInputErrorOnly) {
    testing_support::Mutator mutator(1225);
    int taken = 0;
    int refused = 0;
    for (int i = 0; i < 5000; ++i) {
        const std::string text = mutator.Mutate(level::BuiltinLevelText());
        try {
            (void)level::ParseLevelText(text, "l.json");
            ++taken;
        } catch (const platform::InputError& e) {
            ++refused;
            const std::string message = e.what();
            EXPECT_EQ(message.rfind("l.json: ", 0), 0u) << message;
            EXPECT_EQ(message.find_first_of(std::string("\n\r\0", 3)), std::string::npos)
                << "not one line: " << message;
            EXPECT_LT(message.size(), 600u) << message;
        } catch (const std::exception& e) {
            ADD_FAILURE() << "raised " << e.what() << " for:\n" << text;
        }
    }
    // Both outcomes must be reached, or the edits are too weak (or too strong) to test anything.
    EXPECT_GT(taken, 30);
    EXPECT_GT(refused, 2500);
}
