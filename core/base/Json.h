#pragma once
// A small JSON reader and the quoting the writers need. Numbers keep their text, so a caller decides how
// to read them; objects keep their members in order. The reader checks every character and nests at
// most kJsonMaxDepth deep.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varlo {

inline constexpr int kJsonMaxDepth = 64;

struct JsonMember;

struct JsonValue {
    enum class Kind { Null, Bool, Number, String, Array, Object };
    // Out of line, where JsonMember is complete.
    JsonValue();
    JsonValue(const JsonValue&);
    JsonValue(JsonValue&&) noexcept;
    JsonValue& operator=(const JsonValue&);
    JsonValue& operator=(JsonValue&&) noexcept;
    ~JsonValue();

    Kind kind = Kind::Null;
    bool boolean = false;
    std::string text; // a number's text or a string's UTF-8 content
    std::vector<JsonValue> items;
    std::vector<JsonMember> members;

    bool Is(Kind k) const { return kind == k; }
    // The first member of that name, or nullptr (also when this is not an object).
    const JsonValue* Find(std::string_view name) const;
};

struct JsonMember {
    std::string name;
    JsonValue value;
};

// nullopt with a short reason in `error` when the text is not one JSON value.
std::optional<JsonValue> ParseJson(std::string_view text, std::string& error);

// The UTF-8 text as a JSON string literal, quotes included; control characters as \u escapes.
std::string JsonQuote(std::string_view text);
// The same literal appended to `out`.
void AppendJsonQuoted(std::string& out, std::string_view text);

} // namespace varlo
