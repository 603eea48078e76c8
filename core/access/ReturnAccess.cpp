/*
 * Decides whether a typed tax file number may create or open a return, and creates an empty one.
 * Each function returns its refusal text instead of showing it; an empty refusal or an empty
 * string means the step may go on. The key passed on is the typed text's digits only.
 */
#include "access/ReturnAccess.h"

#include <system_error>

#include "base/MessageService.h"
#include "controls/CheckDigits.h"
#include "store/DataFile.h"
#include "store/FieldNames.h"
#include "store/FieldTable.h"
#include "store/InterviewPosition.h"

namespace varlo {
namespace {

// Keeps only ASCII digits, so "123 456 782" gives "123456782".
std::string Digits(std::string_view typed) {
    std::string d;
    for (char c : typed)
        if (c >= '0' && c <= '9') d.push_back(c);
    return d;
}

} // namespace

KeyDecision NewReturnKey(std::string_view typed) {
    KeyDecision d{Digits(typed), {}};
    // Text of only spaces and tabs asks for the number. Anything else is checked by ValidTFN on
    // the typed text, not on its digits.
    if (d.key.empty() && typed.find_first_not_of(" \t") == std::string_view::npos)
        d.refusal = kEnterTFNText;
    else if (!ValidTFN(typed))
        d.refusal = kInvalidTFNMessage;
    return d;
}

KeyDecision OpenReturnKey(const std::filesystem::path& path, std::string_view typed) {
    KeyDecision d{Digits(typed), {}};
    if (typed.find_first_not_of(" \t") == std::string_view::npos) {
        d.refusal = kEnterTFNText;
        return d;
    }
    FieldTable fields;
    InterviewPosition position;
    DataFile file(fields, position);
    // The reading is a trial: whatever it would tell the user is the caller's to say.
    ScriptedMessageService quiet;
    int code = file.ReadDataFile(path, d.key, quiet);
    // A bad field still means the key opened the file, so the key is accepted.
    if (code == kReadComplete || code == kReadBadField) return d;
    if (code == kReadOtherYear) {
        d.refusal = kOtherYearReturnText;
    } else if (code == kReadNotOpened) {
        std::error_code ec;
        d.refusal = std::filesystem::exists(path, ec)
                        ? "The return cannot be read: " + file.ReadProblem() + "."
                        : std::string(kReturnMissingText);
    } else {
        // A mistyped number is likelier than a file of another kind; say which rule it breaks, if any.
        d.refusal = ValidTFN(typed) ? kKeyDoesNotOpenText : kInvalidTFNMessage;
    }
    return d;
}

std::string CreateEmptyReturn(const std::filesystem::path& path, std::string_view key, int position) {
    std::error_code ec;
    // A failed existence check counts as existing, so nothing is written over a path that could
    // not be checked.
    if (std::filesystem::exists(path, ec) || ec) return std::string(kReturnExistsText);
    FieldTable fields;
    InterviewPosition at;
    at.SetFromScreenId(position);
    fields.SetFieldStr(kFieldReturnKey, key);
    DataFile file(fields, at);
    ScriptedMessageService quiet;
    WriteResult r = file.WriteDataFile(path, quiet, false);
    if (r.Failed()) return "The return cannot be written: " + r.status.Describe() + ".";
    return {};
}

} // namespace varlo
