#pragma once
// The rules for the name a user gives a return in the save dialog.

#include <string>
#include <string_view>
#include <vector>

namespace varlo {

inline constexpr std::string_view kBadExtensionText = "File extension must be .TAX";
inline constexpr std::string_view kInvalidFilenameText = "Invalid filename";
inline constexpr std::string_view kOverwriteText = "File exists - Overwrite?";

struct SaveNameCheck {
    enum Status { snOk, snBadExtension, snInvalid } status = snOk;
    std::string name; // with its extension, as typed otherwise
};

// Trims the name; adds ".tax" when it has no "." and "tax" when it ends in "."; otherwise it must end in
// ".TAX" (any case) at its first ".TAX" and be longer than 4 characters. A name starting with "." or holding
// anything but letters, digits, space, "-", "." and "~" is invalid.
SaveNameCheck CheckSaveName(std::string_view typed);

// The name the return is written under: the name of a file in the folder that matches it without regard
// to case, so that a case-sensitive file system never gets a second file beside the one the user chose;
// otherwise the name in upper case.
std::string SaveFileName(std::string_view checkedName, const std::vector<std::string>& folderFiles);

// Whether a typed key may enter the name field: letters, digits, "-", and "." once.
bool SaveNameKeyAllowed(char key, std::string_view current);

} // namespace varlo
