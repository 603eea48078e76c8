#include "module/SaveName.h"

#include <algorithm>
#include <cctype>

namespace varlo {

static bool IsAsciiAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

SaveNameCheck CheckSaveName(std::string_view typed) {
    auto first = typed.find_first_not_of(' ');
    auto last = typed.find_last_not_of(' ');
    std::string name = first == std::string_view::npos ? std::string() : std::string(typed.substr(first, last - first + 1));
    SaveNameCheck result;
    if (name.find('.') == std::string::npos) {
        name += ".tax";
    } else if (name.back() == '.') {
        name += "tax";
    } else {
        std::string upper = name;
        std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
        auto at = upper.find(".TAX");
        if (at == std::string::npos || at + 4 != upper.size() || name.size() <= 4) {
            result.status = SaveNameCheck::snBadExtension;
            result.name = name;
            return result;
        }
    }
    bool valid = name.front() != '.' && std::all_of(name.begin(), name.end(), [](char c) {
                     return IsAsciiAlnum(c) || c == ' ' || c == '-' || c == '.' || c == '~';
                 });
    result.status = valid ? SaveNameCheck::snOk : SaveNameCheck::snInvalid;
    result.name = name;
    return result;
}

static char AsciiUpper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

std::string SaveFileName(std::string_view checkedName, const std::vector<std::string>& folderFiles) {
    auto sameName = [&](const std::string& file) {
        return file.size() == checkedName.size() &&
               std::equal(file.begin(), file.end(), checkedName.begin(),
                          [](char a, char b) { return AsciiUpper(a) == AsciiUpper(b); });
    };
    // Two files that differ only in case: the one spelt as in upper case is what a save without the list
    // would write, so it wins; otherwise the first listed.
    std::string upper(checkedName);
    std::transform(upper.begin(), upper.end(), upper.begin(), AsciiUpper);
    const std::string* match = nullptr;
    for (const std::string& file : folderFiles) {
        if (!sameName(file)) continue;
        if (file == upper) return upper;
        if (!match) match = &file;
    }
    return match ? *match : upper;
}

bool SaveNameKeyAllowed(char key, std::string_view current) {
    if (IsAsciiAlnum(key) || key == '-') return true;
    return key == '.' && current.find('.') == std::string_view::npos;
}

} // namespace varlo
