#include "platform/core/JsonFile.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace platform {

nlohmann::json ReadJsonFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw InputError(path + ": cannot be read");
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        throw InputError(path + ": cannot be read");
    }
    return ParseJson(text.str(), path);
}

nlohmann::json ParseJson(const std::string& text, const std::string& source) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // Turn the byte offset into a line and column.
        std::size_t line = 1;
        std::size_t column = 1;
        for (std::size_t i = 0; i < e.byte && i < text.size(); ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        std::string what = e.what();
        const std::size_t cut = what.find(": ");
        std::string detail = cut != std::string::npos ? what.substr(cut + 2) : what;
        if (const std::size_t at = detail.find("; last read"); at != std::string::npos) {
            detail = detail.substr(0, at);
        }
        throw InputError(source + ": malformed JSON at line " + std::to_string(line) + ", column " +
                         std::to_string(column > 1 ? column - 1 : 1) + ": " + detail);
    }
}

namespace {
template <class Json>
void WriteJson(const std::string& path, const Json& value) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        throw InputError(path + ": cannot be written");
    }
    out << value.dump(2) << '\n';
    if (!out) {
        throw InputError(path + ": cannot be written");
    }
}
}  // namespace

void WriteJsonFile(const std::string& path, const nlohmann::json& value) {
    WriteJson(path, value);
}

void WriteJsonFile(const std::string& path, const nlohmann::ordered_json& value) {
    WriteJson(path, value);
}

bool JsonReader::Has(const std::string& key) const {
    return value_.is_object() && value_.contains(key);
}

JsonReader JsonReader::At(const std::string& key) const {
    if (!value_.is_object()) {
        Fail("must be an object");
    }
    const auto it = value_.find(key);
    if (it == value_.end()) {
        JsonReader(value_, source_, path_ + "/" + key).Fail("is missing");
    }
    return JsonReader(*it, source_, path_ + "/" + key);
}

JsonReader JsonReader::At(std::size_t index) const {
    if (!value_.is_array()) {
        Fail("must be an array");
    }
    if (index >= value_.size()) {
        JsonReader(value_, source_, path_ + "/" + std::to_string(index)).Fail("is missing");
    }
    return JsonReader(value_[index], source_, path_ + "/" + std::to_string(index));
}

std::size_t JsonReader::Size() const {
    if (!value_.is_array()) {
        Fail("must be an array");
    }
    return value_.size();
}

double JsonReader::Number() const {
    if (!value_.is_number()) {
        Fail("must be a number");
    }
    const double v = value_.get<double>();
    if (!std::isfinite(v)) {
        Fail("must be a finite number");
    }
    return v;
}

double JsonReader::Number(double minimum, double maximum) const {
    const double v = Number();
    if (v < minimum || v > maximum) {
        std::ostringstream message;
        message << "must be between " << minimum << " and " << maximum << ", not " << v;
        Fail(message.str());
    }
    return v;
}

int JsonReader::Integer() const {
    if (!value_.is_number_integer()) {
        Fail("must be a whole number");
    }
    const auto v = value_.get<long long>();
    if (v < -2147483648LL || v > 2147483647LL) {
        Fail("is out of range");
    }
    return static_cast<int>(v);
}

bool JsonReader::Boolean() const {
    if (!value_.is_boolean()) {
        Fail("must be true or false");
    }
    return value_.get<bool>();
}

std::string JsonReader::String() const {
    if (!value_.is_string()) {
        Fail("must be a string");
    }
    return value_.get<std::string>();
}

void JsonReader::Fail(const std::string& message) const {
    throw InputError(source_ + ": " + (path_.empty() ? "/" : path_) + ": " + message);
}

}  // namespace platform
