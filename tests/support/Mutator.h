#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace testing_support {

// Seeded random edits of a valid input file, for parsers that must refuse any input they cannot
// take with their input error and nothing else. Each call makes one to four edits: a byte
// changed, a range dropped or doubled, or a token that has broken parsers before put in.
class Mutator {
public:
    explicit Mutator(std::uint32_t seed) : random_(seed) {}

    [[nodiscard]] std::string Mutate(std::string text) {
        const std::size_t edits = 1 + Below(4);
        for (std::size_t i = 0; i < edits; ++i) {
            Edit(text);
        }
        return text;
    }

private:
    static constexpr std::string_view Tokens[] = {
        "1e400",
        "-1e400",
        "1e-400",
        "0e-999",
        "18446744073709551616",
        "-0",
        "1.5",
        "null",
        "true",
        "\"\"",
        "{}",
        "[]",
        "{",
        "}",
        "[",
        "]",
        ",",
        ":",
        "\"",
        "\\u0000",
        "\\ud800",
        "\n",
        "\t",
        "\"at\"",
        "\"axis\"",
        "\"key\"",
        "\"click\"",
        "\"events\"",
        "\"Horizontal\"",
        "1e7",
    };

    std::size_t Below(std::size_t n) { return n == 0 ? 0 : random_() % n; }

    void Edit(std::string& text) {
        const std::size_t at = Below(text.size() + 1);
        switch (Below(5)) {
            case 0:  // one byte changed to any byte
                if (at < text.size()) {
                    text[at] = static_cast<char>(Below(256));
                }
                break;
            case 1:  // a range dropped
                text.erase(at, Below(16));
                break;
            case 2: {  // a range doubled
                const std::string range = text.substr(at, Below(32));
                text.insert(at, range);
                break;
            }
            default:  // a token put in
                text.insert(at, Tokens[Below(std::size(Tokens))]);
                break;
        }
    }

    std::mt19937 random_;
};

}  // namespace testing_support
