#pragma once
// What a host decides before it starts the module on a return: the key string is the taxpayer's tax file
// number (its digits only, so that field 1 holds the whole key), and a number is accepted only when it is a
// valid tax file number (a new return) or deciphers the return (an existing one). Both checks read at most;
// a refused number leaves the disk exactly as it was.

#include <filesystem>
#include <string>
#include <string_view>

#include "controls/CheckDigits.h" // kInvalidTFNMessage, the refusal of a number failing its check digit

namespace varlo {

inline constexpr std::string_view kEnterTFNText = "Enter the taxpayer's tax file number.";
inline constexpr std::string_view kKeyDoesNotOpenText =
    "This tax file number does not open the return. Check the number and try again.";
inline constexpr std::string_view kOtherYearReturnText = "This file is a return of another tax year.";
inline constexpr std::string_view kReturnMissingText = "The return file no longer exists.";
inline constexpr std::string_view kReturnExistsText =
    "A file of that name exists already. Open it with Open return, or choose another name.";

struct KeyDecision {
    std::string key;     // the key string to supply: the number's digits
    std::string refusal; // the first reason the number is refused; empty when accepted
    bool Accepted() const { return refusal.empty(); }
};

// A new return's number: blank is refused, then the tax file number's check digit decides.
[[nodiscard]] KeyDecision NewReturnKey(std::string_view typed);
// An existing return's number: accepted when it deciphers the file to a return of this year. A return that
// is damaged further on is accepted too: the number is right, and the module reports and keeps the damage.
[[nodiscard]] KeyDecision OpenReturnKey(const std::filesystem::path& path, std::string_view typed);

// Writes an empty return keyed by the key string, as the module would write it; refuses a path that exists,
// so that no return is ever replaced by an empty one. Empty on success, else why not.
[[nodiscard]] std::string CreateEmptyReturn(const std::filesystem::path& path, std::string_view key,
                                            int position);

} // namespace varlo
