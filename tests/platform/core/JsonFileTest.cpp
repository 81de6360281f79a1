/*
 * Feeds small texts to the JSON parser, the number reader and the text escaper, and checks the
 * exact wording or place of what they report. The first three tests are tables of cases, in which
 * an empty error or a true flag marks input that must be taken. The last one works on real files
 * in the test directory, to show that asking whether a path can be written does not change what is
 * there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/JsonFile.h"

using platform::InputError;
using platform::JsonReader;

namespace {

// The error a text gives, or "" when it parses.
std::string ParseError(const std::string& text) {
    try {
        (void)platform::ParseJson(text, "f.json");
    } catch (const InputError& e) {
        return e.what();
    }
    return "";
}

// Makes arrays inside one another, such as [[[]]] for 3, which is the shortest valid text of a
// given depth.
std::string Nested(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

}  // namespace

TEST(JsonFile, EscapedTextStaysOnOneLineAndIsCut) {
    struct Case {
        std::string text;
        std::size_t limit;
        std::string escaped;
    };
    // The limit counts bytes: three two-byte characters with a limit of 5 keep two of them, since
    // a third would be split. Text exactly at the limit gets no dots. Strings holding a NUL are
    // built with an explicit length, because the constructor from a literal stops at the first
    // NUL.
    const Case cases[] = {
        {"plain text", 60, "plain text"},
        {"a\nb\r\tc", 60, "a\\nb\\r\\tc"},
        {std::string("nul\0here", 8), 60, "nul\\u0000here"},
        {"\x01\x1f\x7f", 60, "\\u0001\\u001f\\u007f"},
        {"back\\slash", 60, "back\\\\slash"},
        {"abcdefgh", 5, "abcde..."},
        {"\xC3\xA9\xC3\xA9\xC3\xA9", 5, "\xC3\xA9\xC3\xA9..."},  // not half a character
        {"abcde", 5, "abcde"},
        // C1 controls as escapes (U+009B opens a terminal command); other characters kept
        {"\xC2\x9B"
         "31m\xC2\x80\xC2\x9F",
         60, "\\u009b31m\\u0080\\u009f"},
        {"\xC2\xA0\xF0\x9F\x98\x80\xE2\x82\xAC", 60, "\xC2\xA0\xF0\x9F\x98\x80\xE2\x82\xAC"},
        // bytes that are not UTF-8: stray, cut short, overlong, a surrogate, past U+10FFFF
        {"a\x80\xFF", 60, "a\\x80\\xff"},
        {"\xC3", 60, "\\xc3"},
        {"\xE0\x80\x80", 60, "\\xe0\\x80\\x80"},
        {"\xED\xA0\x80", 60, "\\xed\\xa0\\x80"},
        {"\xF4\x90\x80\x80", 60, "\\xf4\\x90\\x80\\x80"},
        {"ab\xFF", 2, "ab..."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::Escaped(c.text, c.limit), c.escaped) << c.text;
    }
    EXPECT_EQ(platform::Quoted("it"), "'it'");
}

TEST(JsonFile, StrictParsingNamesThePlaceOfTheProblem) {
    struct Case {
        std::string text;
        std::string error;  // "" when the text is taken
    };
    // Numbers are refused when a double cannot hold them properly: 1e-310 lies below the smallest
    // normal double, about 2.2e-308, whereas 2.3e-308 lies just above it. A zero with a huge
    // exponent is still exactly zero and is taken, and so is 2^64, which no 64-bit integer can
    // hold but a double can.
    const Case cases[] = {
        {R"({"a": [1, {"b": 1, "b": 2}]})", "f.json: /a/1/b: the key appears twice in one object"},
        {R"({"a": {"b": 1}, "c": {"b": 1}})", ""},  // the same key in two objects
        {R"([0, 1, 1e400])", "f.json: /2: the number '1e400' is too large to hold"},
        {R"({"x": [-1e-400]})", "f.json: /x/0: the number '-1e-400' is too small to hold"},
        {R"([1e-310])", "f.json: /0: the number '1e-310' is too small to hold"},
        {R"([0e-999, 0.000, -0, 1e308, 2.3e-308, 18446744073709551616])", ""},
        {"{\"a\": 1}\n\n x", "f.json: malformed JSON at line 3, column 2: there is more after"},
        {std::string("[1]\0[2]", 7), "f.json: malformed JSON at line 1, column 4: a NUL byte"},
        {std::string("\0", 1), "f.json: malformed JSON at line 1, column 1: a NUL byte"},
        {"{\"a\":\n  tru}", "f.json: malformed JSON at line 2, column 6: syntax error"},
        {"\xEF\xBB\xBF{}", ""},  // a byte order mark
        {"", "f.json: is empty, not a JSON value"},
        {Nested(platform::MaxJsonDepth), ""},
        {Nested(platform::MaxJsonDepth + 1), "levels"},
    };
    for (const Case& c : cases) {
        const std::string error = ParseError(c.text);
        if (c.error.empty()) {
            EXPECT_EQ(error, "") << c.text;
        } else {
            EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave: " << error;
        }
    }
    // Searching backwards from position 0 can match only at the start, so this checks a prefix:
    // the path to the array that is one level too deep.
    EXPECT_EQ(ParseError(Nested(platform::MaxJsonDepth + 1)).rfind("f.json: /0/0/", 0), 0u);
}

TEST(JsonFile, ReaderKeepsWholeNumbersInRange) {
    struct Case {
        const char* text;
        bool taken;
    };
    const Case cases[] = {
        {"2147483647", true},
        {"-2147483648", true},
        {"2147483648", false},
        {"-2147483649", false},
        {"18446744073709551615", false},  // would read as -1 through a signed cast
        {"9223372036854775808", false},
        {"1.5", false},
    };
    for (const Case& c : cases) {
        // Parsing happens outside the check for an exception, so these numbers are all valid JSON
        // and it is Integer that refuses those outside 32 bits or with a fraction.
        const nlohmann::json value = platform::ParseJson(c.text, "f.json");
        if (c.taken) {
            EXPECT_EQ(JsonReader(value, "f.json").Integer(), value.get<long long>()) << c.text;
        } else {
            EXPECT_THROW((void)JsonReader(value, "f.json").Integer(), InputError) << c.text;
        }
    }
}

TEST(JsonFile, WritableCheckLeavesFilesAsTheyWere) {
    const std::string dir = ::testing::TempDir();
    const std::string fresh = dir + "fresh-output.json";
    // A file left by an earlier run would make the check below fail, so it is removed first.
    std::filesystem::remove(fresh);
    platform::CheckWritable(fresh);
    EXPECT_FALSE(std::filesystem::exists(fresh)) << "the check must not leave an empty file";

    const std::string kept = dir + "kept-output.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is checked.
    std::ofstream(kept) << "{\"old\": true}";
    platform::CheckWritable(kept);
    std::ostringstream content;
    content << std::ifstream(kept).rdbuf();
    EXPECT_EQ(content.str(), "{\"old\": true}");

    EXPECT_THROW(platform::CheckWritable(dir), InputError);
    EXPECT_THROW(platform::CheckWritable(dir + "no-such-dir/out.json"), InputError);
}
