#pragma once

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

// A problem with an input file, already phrased for the player or the tester: it names the file
// and, for JSON, the path inside it ("level.json: /spawners/2/cooldown: must be a number").
class InputError : public std::runtime_error {
public:
    explicit InputError(const std::string& what) : std::runtime_error(what) {}
};

// Reads and parses a JSON file. Unreadable files and malformed JSON raise InputError.
[[nodiscard]] nlohmann::json ReadJsonFile(const std::string& path);
// Parses JSON text; `source` names it in errors.
[[nodiscard]] nlohmann::json ParseJson(const std::string& text, const std::string& source);
// Writes JSON (indented) to a file, raising InputError when it cannot be written.
void WriteJsonFile(const std::string& path, const nlohmann::json& value);
void WriteJsonFile(const std::string& path, const nlohmann::ordered_json& value);

// Typed reads with errors that carry the JSON path ("/events/3/at").
class JsonReader {
public:
    JsonReader(const nlohmann::json& value, std::string source, std::string path = "")
        : value_(value), source_(std::move(source)), path_(std::move(path)) {}

    [[nodiscard]] const nlohmann::json& value() const { return value_; }
    [[nodiscard]] const std::string& path() const { return path_; }
    [[nodiscard]] bool Has(const std::string& key) const;
    [[nodiscard]] JsonReader At(const std::string& key) const;  // required member
    [[nodiscard]] JsonReader At(std::size_t index) const;       // required element
    [[nodiscard]] std::size_t Size() const;                     // of an array
    [[nodiscard]] double Number() const;
    [[nodiscard]] double Number(double minimum, double maximum) const;
    [[nodiscard]] int Integer() const;
    [[nodiscard]] bool Boolean() const;
    [[nodiscard]] std::string String() const;
    [[nodiscard]] bool IsObject() const { return value_.is_object(); }
    [[nodiscard]] bool IsArray() const { return value_.is_array(); }
    [[nodiscard]] bool IsString() const { return value_.is_string(); }
    [[nodiscard]] bool IsNull() const { return value_.is_null(); }
    // Raises InputError for this place: "source: /path: message".
    [[noreturn]] void Fail(const std::string& message) const;

private:
    const nlohmann::json& value_;
    std::string source_;
    std::string path_;
};

}  // namespace platform
