#include "platform/core/JsonFile.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace platform {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Where byte `offset` of `text` stands, counted from 1.
std::string LineAndColumn(std::string_view text, std::size_t offset) {
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Rounds up, so that a size just past a whole megabyte does not read as that megabyte: 1048577
// bytes give "2 MB".
std::string Megabytes(std::uintmax_t bytes) {
    constexpr std::uintmax_t mega = 1u << 20;
    return std::to_string((bytes + mega - 1) / mega) + " MB";
}

// Builds the document and checks what the JSON grammar leaves open. The first problem stops
// the parse and is kept with the path where it was found.
class StrictBuilder {
public:
    explicit StrictBuilder(Json& root) : root_(root) {}

    bool null() { return Put(nullptr); }
    bool boolean(bool value) { return Put(value); }
    bool number_integer(Json::number_integer_t value) { return Put(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return Put(value); }
    bool number_float(Json::number_float_t value, const Json::string_t& text) {
        // The parser gives 0 or a subnormal for what is too small for a double; a non-zero
        // digit before the exponent tells that apart from a written 0.
        const std::size_t exponent = text.find_first_of("eE");
        // Only the digits before the exponent count: "1e-400" has a 1 there and is refused, while
        // "0e5" has none and stays a plain zero. Without an exponent the whole text is searched.
        const bool nonZero =
            text.substr(0, exponent).find_first_of("123456789") != std::string::npos;
        if (nonZero && std::fabs(value) < DBL_MIN) {
            return Problem(Path() + ": the number " + Quoted(text) +
                           " is too small to hold (the smallest is about 2.2e-308)");
        }
        return Put(value);
    }
    bool string(Json::string_t& value) { return Put(std::move(value)); }
    // The library's event interface requires this member, although JSON text has no binary values.
    bool binary(Json::binary_t& /*value*/) {
        return Problem(Path() + ": binary values are not JSON");
    }
    bool start_object(std::size_t /*elements*/) { return Open(Json::object()); }
    bool key(Json::string_t& key) {
        Level& level = open_.back();
        // Without this check Insert would overwrite the earlier member and the first value would
        // be lost silently.
        if (level.value->contains(key)) {
            // Stored before reporting, because Path() takes the last part of the path from here.
            level.key = std::move(key);
            return Problem(Path() + ": the key appears twice in one object");
        }
        level.key = std::move(key);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t /*elements*/) { return Open(Json::array()); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& error) {
        if (error.id == 406) {  // a number beyond a double's range
            return Problem(Path() + ": the number " + Quoted(token) + " is too large to hold");
        }
        // "[json.exception.parse_error.101] parse error at line 1, column 4: syntax error
        // while parsing value - invalid literal; last read: 'tru,'": keep the middle.
        std::string detail = error.what();
        // The library's own position is cut off because ParseJson puts a line and column in front.
        if (const std::size_t cut = detail.find(": "); cut != std::string::npos) {
            detail = detail.substr(cut + 2);
        }
        if (const std::size_t at = detail.find("; last read"); at != std::string::npos) {
            detail = detail.substr(0, at);
        }
        // Positions count from 1 and point past the byte that broke the grammar.
        malformedAt_ = position > 0 ? position - 1 : 0;
        // A whole value was already read, so the error lies in what follows it, as in "true x".
        if (complete_) {
            return Problem("there is more after the JSON value");
        }
        return Problem(Escaped(detail, 200));
    }

    [[nodiscard]] const std::string& problem() const { return problem_; }
    // The byte where the grammar broke, or npos for a problem found in a well-formed value.
    [[nodiscard]] std::size_t malformedAt() const { return malformedAt_; }

private:
    // One container that is still open. The pointer leads into the document under construction, so
    // a level must not outlive its container's place there.
    struct Level {
        Json* value;
        std::string key;  // the member being read, for objects
    };

    bool Put(Json value) {
        Insert(std::move(value));
        return true;
    }
    // Stores a value where the parse currently stands: as the root, as the next array element, or
    // under the key read last. Returns the stored copy's address, which Open keeps so that
    // children land in the tree itself.
    Json* Insert(Json value) {
        if (open_.empty()) {
            root_ = std::move(value);
            // A scalar root ends the document at once; an object or array ends it only when Close
            // empties the stack.
            complete_ = !root_.is_structured();
            return &root_;
        }
        Level& level = open_.back();
        if (level.value->is_array()) {
            level.value->push_back(std::move(value));
            return &level.value->back();
        }
        return &((*level.value)[level.key] = std::move(value));
    }
    bool Open(Json container) {
        // Checked before inserting: the stack size is the number of containers already open, so
        // exactly MaxJsonDepth may be nested and the next one is refused.
        if (open_.size() >= MaxJsonDepth) {
            return Problem(Path() + ": nested deeper than " + std::to_string(MaxJsonDepth) +
                           " levels");
        }
        // The parent does not grow while this child is open, so the pointer holds.
        open_.push_back({Insert(std::move(container)), {}});
        return true;
    }
    bool Close() {
        open_.pop_back();
        complete_ = open_.empty();
        return true;
    }
    // The false travels back through the callback to the parser, which stops there; this is why
    // the first problem is the one kept.
    bool Problem(std::string message) {
        problem_ = std::move(message);
        return false;
    }
    // The JSON path of the value being read.
    [[nodiscard]] std::string Path() const {
        // For {"a":[5,[1e-400]]} the levels are the object at key a, an outer array already
        // holding 5 and the open inner array (2 - 1 = 1), and the inner array still empty (0),
        // which gives "/a/1/0".
        std::string path;
        for (std::size_t i = 0; i < open_.size(); ++i) {
            const Json& value = *open_[i].value;
            path += '/';
            if (value.is_array()) {
                // An open child is the last element; otherwise the next element is being read.
                path += std::to_string(i + 1 < open_.size() ? value.size() - 1 : value.size());
            } else {
                path += Escaped(open_[i].key);
            }
        }
        return path.empty() ? "/" : path;
    }

    Json& root_;
    // Outermost container first; empty before the root opens and again after it closes.
    std::vector<Level> open_;
    std::string problem_;
    std::size_t malformedAt_ = std::string::npos;
    bool complete_ = false;  // the document's value has ended
};

// Reads in chunks and gives up once the limit is passed, so an endless pipe costs at most one
// chunk beyond it.
std::string ReadCapped(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw InputError(Escaped(path, MaxQuotedPathBytes) + ": cannot be read (" +
                         std::strerror(errno) + ")");
    }
    std::string text;
    std::vector<char> chunk(1 << 16);
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        // The last read usually comes up short and puts the stream in a failed state, yet its
        // bytes count; gcount tells how many there are.
        text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
        if (text.size() > MaxJsonFileBytes) {
            throw InputError(Escaped(path, MaxQuotedPathBytes) + ": is larger than " +
                             Megabytes(MaxJsonFileBytes) + ", the most an input file may have");
        }
    }
    // Reaching the end also sets the fail bit, so only bad() tells a real read error from a normal
    // finish.
    if (in.bad()) {
        throw InputError(Escaped(path, MaxQuotedPathBytes) + ": cannot be read");
    }
    return text;
}

// A template so that both document types share it: ordered_json writes members in insertion order,
// the plain type in sorted key order.
template <class Document>
void WriteJson(const std::string& path, const Document& value) {
    const std::string name = Escaped(path, MaxQuotedPathBytes);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        throw InputError(name + ": cannot be written (" + std::strerror(errno) + ")");
    }
    out << value.dump(2) << '\n';
    // Closing flushes the buffer, so a write that fails late, for example on a full disk, shows
    // only in the check after it.
    out.close();
    if (!out) {
        throw InputError(name + ": cannot be written");
    }
}

// The length of the well-formed UTF-8 character at `at` (a byte of 0x80 or more), or 0 when
// the bytes there are not one: a stray continuation byte, an overlong form, a surrogate, a code
// point past U+10FFFF or a sequence cut short.
std::size_t Utf8Length(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    unsigned char low = 0x80;  // the second byte's range, narrowed where the lead demands it
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (at + length > text.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const auto byte = static_cast<unsigned char>(text[at + k]);
        if (byte < (k == 1 ? low : 0x80) || byte > (k == 1 ? high : 0xBF)) {
            return 0;
        }
    }
    return length;
}

}  // namespace

std::string Escaped(std::string_view text, std::size_t limit) {
    std::string out;
    char escape[8];
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t length = c < 0x80 ? 1 : Utf8Length(text, i);
        // Cut before a character that would pass the limit, never inside it.
        if (i + std::max<std::size_t>(length, 1) > limit) {
            break;
        }
        if (length == 0) {
            // Not UTF-8: the byte's value, which a terminal cannot take for a command.
            std::snprintf(escape, sizeof escape, "\\x%02x", c);
            out += escape;
            ++i;
            continue;
        }
        if (length == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
            // U+0080 to U+009F, the C1 controls (U+009B starts a terminal command, as ESC [ does).
            std::snprintf(escape, sizeof escape, "\\u%04x",
                          static_cast<unsigned char>(text[i + 1]));
            out += escape;
        } else if (length > 1) {
            out.append(text.substr(i, length));
        } else if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7f) {
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out += static_cast<char>(c);
        }
        i += length;
    }
    if (i < text.size()) {
        out += "...";
    }
    return out;
}

std::string Quoted(std::string_view text, std::size_t limit) {
    std::string quoted(1, '\'');
    quoted += Escaped(text, limit);
    quoted += '\'';
    return quoted;
}

Json ReadJsonFile(const std::string& path) {
    const std::string name = Escaped(path, MaxQuotedPathBytes);
    // Passing an error code keeps the filesystem calls from throwing their own exception type, so
    // the messages below are used instead.
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    // This is also false when the lookup itself failed without finding a type, so the system's
    // message is preferred when there is one.
    if (!fs::exists(status)) {
        throw InputError(name + ": cannot be read (" +
                         (error ? error.message() : std::string("no such file")) + ")");
    }
    if (fs::is_directory(status)) {
        throw InputError(name + ": is a directory, not a file");
    }
    if (fs::is_character_file(status) || fs::is_block_file(status)) {
        throw InputError(name + ": is a device, not a file");
    }
    if (fs::is_regular_file(status)) {
        const std::uintmax_t size = fs::file_size(path, error);
        // A failed size query is not an error here, since ReadCapped enforces the same limit while
        // reading. That also covers a file that grows after this check.
        if (!error && size > MaxJsonFileBytes) {
            throw InputError(name + ": is " + Megabytes(size) + ", more than the " +
                             Megabytes(MaxJsonFileBytes) + " an input file may have");
        }
    }
    // Pipes have no size up front; the read stops at the limit instead.
    return ParseJson(ReadCapped(path), path);
}

Json ParseJson(std::string_view text, const std::string& source) {
    const std::string name = Escaped(source, MaxQuotedPathBytes);
    // The parser takes a NUL byte for the end of the text, which would hide what follows.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        throw InputError(name + ": malformed JSON at " + LineAndColumn(text, nul) + ": a NUL byte");
    }
    // These four are the only whitespace JSON allows; catching the case here gives a clearer
    // message than a syntax error.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        throw InputError(name + ": is empty, not a JSON value");
    }
    Json document;
    StrictBuilder builder(document);
    // The last argument makes the parser demand the end of input after the value, so trailing text
    // is reported rather than ignored.
    if (!Json::sax_parse(text, &builder, nlohmann::detail::input_format_t::json, true)) {
        // Broken grammar is located by line and column. Other problems, such as a repeated key,
        // already carry their JSON path in the text.
        if (builder.malformedAt() != std::string::npos) {
            throw InputError(name + ": malformed JSON at " +
                             LineAndColumn(text, builder.malformedAt()) + ": " + builder.problem());
        }
        throw InputError(name + ": " + builder.problem());
    }
    return document;
}

void CheckWritable(const std::string& path) {
    const std::string name = Escaped(path, MaxQuotedPathBytes);
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (fs::is_directory(status)) {
        throw InputError(name + ": is a directory, not a file");
    }
    // A device may take the open and refuse the writing (/dev/full), which only the end of the
    // run would find out.
    if (fs::is_character_file(status) || fs::is_block_file(status)) {
        throw InputError(name + ": is a device, not a file");
    }
    const bool existed = fs::exists(status);
    {
        // Appending nothing leaves an existing file as it was.
        std::ofstream out(path, std::ios::binary | std::ios::app);
        if (!out) {
            throw InputError(name + ": cannot be written (" + std::strerror(errno) + ")");
        }
    }
    if (!existed) {
        fs::remove(path, error);
    }
}

void WriteJsonFile(const std::string& path, const Json& value) {
    WriteJson(path, value);
}

void WriteJsonFile(const std::string& path, const nlohmann::ordered_json& value) {
    WriteJson(path, value);
}

// Asking a value that is not an object gives false rather than an error, unlike At.
bool JsonReader::Has(const std::string& key) const {
    return value_.is_object() && value_.contains(key);
}

bool JsonReader::IsObject() const {
    return value_.is_object();
}

bool JsonReader::IsArray() const {
    return value_.is_array();
}

bool JsonReader::IsString() const {
    return value_.is_string();
}

bool JsonReader::IsNull() const {
    return value_.is_null();
}

// Does not throw for a missing key: the reader then keeps the parent's value but bears the
// member's path. At and OnlyMembers use this to fail under the right name, so check Has before
// reading a value through it.
JsonReader JsonReader::Member(const std::string& key) const {
    return JsonReader(value_.is_object() && value_.contains(key) ? value_.at(key) : value_, source_,
                      path_ + "/" + Escaped(key));
}

JsonReader JsonReader::At(const std::string& key) const {
    if (!value_.is_object()) {
        Fail("must be an object");
    }
    if (!value_.contains(key)) {
        // Fails on the member's reader, not this one: at "/a" with key b missing, the error names
        // "/a/b".
        Member(key).Fail("is missing");
    }
    return Member(key);
}

JsonReader JsonReader::At(std::size_t index) const {
    if (!value_.is_array()) {
        Fail("must be an array");
    }
    const std::string path = path_ + "/" + std::to_string(index);
    // Indexing a const array past its end is undefined, so the bound is checked first. The reader
    // built here only lends its path to the error.
    if (index >= value_.size()) {
        JsonReader(value_, source_, path).Fail("is missing");
    }
    return JsonReader(value_[index], source_, path);
}

std::size_t JsonReader::Size() const {
    if (!value_.is_array()) {
        Fail("must be an array");
    }
    return value_.size();
}

void JsonReader::OnlyMembers(std::span<const std::string_view> known, std::string_view what) const {
    if (!value_.is_object()) {
        Fail("must be an object");
    }
    // Members come in sorted key order, so with several unknown keys the one reported need not be
    // the first in the file.
    for (const auto& [key, unused] : value_.items()) {
        bool found = false;
        for (const std::string_view name : known) {
            found = found || key == name;
        }
        if (!found) {
            Member(key).Fail("unknown " + std::string(what) + " " + Quoted(key));
        }
    }
}

double JsonReader::Number() const {
    if (!value_.is_number()) {
        Fail("must be a number");
    }
    const double v = value_.get<double>();
    // The parser refuses numbers too large for a double, but a value built in code can still hold
    // an infinity or NaN.
    if (!std::isfinite(v)) {
        Fail("must be a finite number");
    }
    return v;
}

double JsonReader::Number(double minimum, double maximum) const {
    const double v = Number();
    // Both bounds are allowed values.
    if (v < minimum || v > maximum) {
        Fail("must be between " + FormatNumber(minimum) + " and " + FormatNumber(maximum) +
             ", not " + FormatNumber(v));
    }
    return v;
}

int JsonReader::Integer() const {
    // The parser stores 1.0 and 1e3 as floating point, so both are refused, as are integers too
    // long for 64 bits.
    if (!value_.is_number_integer()) {
        Fail("must be a whole number");
    }
    // Values past 2^63 arrive unsigned; reading them as signed would wrap.
    if (value_.is_number_unsigned() ? value_.get<std::uint64_t>() > 2147483647u
                                    : value_.get<std::int64_t>() < -2147483648LL ||
                                          value_.get<std::int64_t>() > 2147483647LL) {
        Fail("is out of range");
    }
    return value_.get<int>();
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
    // Throws on every call, which lets the checks above go on without a return. The path is not
    // escaped again, because Member escapes keys as it appends them.
    throw InputError(Escaped(source_, MaxQuotedPathBytes) + ": " + (path_.empty() ? "/" : path_) +
                     ": " + message);
}

}  // namespace platform
