#include "store/DataFile.h"

#include <fstream>

#include "store/KeyDigest.h"
#include "store/TripleDes.h"

namespace varlo {
namespace {

constexpr int kReviewListField = 2031;
constexpr int kLookupsField = 2049;
constexpr int kKeyField = 1;
constexpr int kFormField = 1300;
constexpr int kVersionField = 960;
constexpr int kLockField = 1453;
constexpr int kLodgedField = 1491;
constexpr int kLodgmentFields[] = {1479, 1478, 1490};

void ShowError(MessageService& messages, std::string text) {
    messages.Show({std::move(text), std::string(kApplicationTitle), MsgIcon::Error});
}

// What a wrong key and a file that is no return both look like: nothing tells them apart.
constexpr std::string_view kNotDecipheredProblem = "the key does not decipher it, or it is not a return file";

std::string ReadCodeProblem(int code) {
    switch (code) {
    case kReadNotDataFile: return std::string(kNotDecipheredProblem);
    case kReadOtherYear: return "it is a return of another tax year";
    default: return "it is damaged";
    }
}

// Said right after the read's own message, so the user knows at once what becomes of the file.
void ExplainUnreadable(MessageService& messages, const std::filesystem::path& path, const std::string& problem) {
    messages.Show({"The file could not be read: " + problem + ". It will be kept unchanged as " +
                       NextKeptAsideName(path).filename().string() + " when your return is first saved.",
                   std::string(kApplicationTitle), MsgIcon::Information});
}

} // namespace

void DataFile::FieldsToReview() {
    if (!review_) return;
    const Slot& lookups = fields_.SlotAt(kLookupsField);
    if (lookups.type == dtList && lookups.List()) review_->SetLookups(*lookups.List());
    const Slot& reviews = fields_.SlotAt(kReviewListField);
    review_->SetReviewList(reviews.type == dtList ? reviews.List() : nullptr);
}

void DataFile::ReviewToFields() {
    if (!review_) return;
    fields_.SetFieldLst(kReviewListField, review_->GetReviewList());
    fields_.SetFieldLst(kLookupsField, review_->GetPendingLookups());
}

int DataFile::ReadDataFile(const std::filesystem::path& path, std::string_view keyString, MessageService& messages) {
    keyString_ = keyString;
    readProblem_.clear();
    unreadable_.clear();
    auto unableToOpen = [&](int code, std::string problem) {
        ShowError(messages, std::string(kUnableToOpenText) + path.string());
        position_.section = 0;
        position_.subScreen = 0;
        readProblem_ = std::move(problem);
        unreadable_ = path;
        ExplainUnreadable(messages, path, readProblem_);
        return code;
    };

    ReadFileResult file = ReadWholeFile(path);
    if (file.kind == ReadFileResult::Kind::Missing) {
        readProblem_ = "no such file";
        return kReadNotOpened;
    }
    if (file.kind == ReadFileResult::Kind::Failed) return unableToOpen(kReadNotOpened, file.status.Describe());

    std::vector<std::uint8_t>& plain = file.bytes; // deciphered where it was read
    CipherResult deciphered = DecipherCountedInPlace(TripleDes(DeriveDataFileKey(keyString)), plain);
    // Not the key's fault: the file is kept as it is, as one that could not be opened.
    if (deciphered.kind == CipherResult::Kind::Failed) return unableToOpen(kReadNotOpened, deciphered.problem);
    if (!deciphered.Ok()) return unableToOpen(kReadNotDataFile, std::string(kNotDecipheredProblem));

    PlainReadResult read = ReadPlain(plain, fields_, position_);
    if (read.code == kReadNotDataFile || read.code == kReadOtherYear)
        return unableToOpen(read.code, ReadCodeProblem(read.code));
    if (read.code == kReadBadField) {
        ShowError(messages, std::string(kErrorReadingText) + std::to_string(read.field) + std::string(kLastTagText) +
                                std::to_string(read.lastField));
        readProblem_ = ReadCodeProblem(read.code) + " at field " + std::to_string(read.field) + " after field " +
                       std::to_string(read.lastField);
        unreadable_ = path;
        ExplainUnreadable(messages, path, readProblem_);
    }
    FieldsToReview();
    return read.code;
}

bool DataFile::IsLodged() const {
    for (int n : kLodgmentFields)
        if (!fields_.FieldHasData(n)) return false;
    return fields_.FieldAsText(kLodgedField) == kLodgedMark;
}

WriteResult DataFile::WriteDataFile(const std::filesystem::path& path, MessageService& messages, bool supportMode,
                                    const SaveHook& hook) {
    using Outcome = WriteResult::Outcome;
    if (fields_.Released()) return {Outcome::Released, {}};
    ReviewToFields();
    if (fields_.FieldAsText(kLockField) == kLodgedMark) return {Outcome::Locked, {}};
    bool lodged = true;
    for (int n : kLodgmentFields) lodged = lodged && fields_.FieldHasData(n);
    if (lodged) {
        // This write is the last the file receives.
        fields_.ClearField(kLockField);
        fields_.SetFieldStr(kLockField, kLodgedMark);
    }
    if (path.empty()) {
        if (supportMode) messages.Show({std::string(kNoFileNameText)});
        return {Outcome::NoPath, {}};
    }
    fields_.SetFieldStr(kFormField, "EI");
    std::string key = fields_.FieldAsText(kKeyField);
    // Without a digit in field 1 the host could not derive the key it reads with; its own key string serves.
    if (!HasDecimalDigit(key)) key = keyString_;
    fields_.SetFieldVal(kVersionField, std::int32_t{60012});

    std::string dump;
    std::vector<std::uint8_t> enciphered = WritePlain(fields_, position_, supportMode ? &dump : nullptr);
    // The plain bytes go as they are enciphered, where they stand.
    CipherResult cipher = EncipherCountedInPlace(TripleDes(DeriveDataFileKey(key)), enciphered);
    if (!cipher.Ok()) return {Outcome::Failed, {0, "encipher", cipher.problem}};

    if (!unreadable_.empty() && unreadable_ == path) {
        std::error_code ec;
        if (std::filesystem::exists(path, ec)) {
            FileStatus kept;
            std::filesystem::path keptAs = KeepAside(path, kept);
            if (!kept.Ok()) return {Outcome::Failed, kept};
            messages.Show({std::string(kKeptUnreadableText) + keptAs.string(), std::string(kApplicationTitle),
                           MsgIcon::Information});
        }
        unreadable_.clear();
    }

    FileStatus saved = SaveFileAtomically(path, enciphered, hook);
    if (supportMode) {
        std::ofstream out{std::string(kSupportDumpName), std::ios::binary | std::ios::trunc};
        out << dump;
    }
    if (!saved.Ok()) return {Outcome::Failed, saved};
    return {Outcome::Written, {}};
}

void ShowLodgedMessage(MessageService& messages) {
    messages.Show({std::string(kLodgedText), std::string(kApplicationTitle), MsgIcon::Information});
}

} // namespace varlo
