#pragma once
// Text in core is single-byte Windows-1252; these convert at the edges (widgets, JSON, terminals).

#include <optional>
#include <string>
#include <string_view>

namespace varlo {

std::string Cp1252ToUtf8(std::string_view text);
// Appends the code point's UTF-8 form.
void AppendUtf8(std::string& out, char32_t cp);
// Whether Windows-1252, the text of the return file, has the character. The one place that decides it: the
// entry boxes, the grid and the JSON loader ask here before anything is stored.
bool Cp1252Holds(char32_t cp);
// The first character of UTF-8 text that Windows-1252 cannot hold; nothing when it holds them all.
// Malformed bytes are taken as Latin-1, as Utf8ToCp1252 takes them, so they never count.
std::optional<char32_t> FirstUnheldCharacter(std::string_view utf8);
// A character as a message names it, in UTF-8: the character in quotes and its code, as "α" (U+03B1).
std::string DescribeCharacter(char32_t cp);
// What a box says, once, when such a character is typed or pasted into it.
inline constexpr std::string_view kUnheldCharacterMessage =
    "This character cannot be stored in the tax return file. Please type another.";

// Characters without a Windows-1252 form become "?" (callers that store text check FirstUnheldCharacter
// first); malformed UTF-8 bytes are taken as Latin-1.
std::string Utf8ToCp1252(std::string_view text);

} // namespace varlo
