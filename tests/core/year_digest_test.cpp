// A large year recalculated and saved must give the same file, byte for byte, as it always has: any change
// to how worksheets are kept, found or walked that moves a record or a figure changes the digest.
#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "base/MessageService.h"
#include "cgt/AssetVocabulary.h"
#include "cgt/CgtSchedule.h"
#include "cgt/FiguresCheck.h"
#include "store/DataFile.h"
#include "store/Worksheets.h"

using namespace varlo;
namespace fs = std::filesystem;

namespace {

std::string Sha256Hex(const std::vector<unsigned char>& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        char two[3];
        std::snprintf(two, sizeof two, "%02x", digest[i]);
        hex += two;
    }
    return hex;
}

// 4,000 assets of every calculated kind: shares (some with non-assessable payments, some active for the
// concessions), trust interests with distributions, real estate, collectables and other assets; gains and
// losses, both methods, and prior-year losses to apply.
void FillLargeYear(FieldTable& f, int assets) {
    Worksheets w(f);
    static const char* kAcquired[] = {"15/08/2003", "15/08/2002", "15/03/1987", "15/08/2003", "01/02/1995"};
    static const struct {
        int kind;
        const char* code;
    } kKinds[] = {{ckShares, "SN"}, {ckShares, "SA"},      {ckTrusts, "UN"},       {ckRealEstate, "RN"},
                  {ckShares, "SN"}, {ckOtherAssets, "OA"}, {ckOtherAssets, "A"},  {ckRealEstate, "RA"}};
    std::vector<int> numbers(1000, 0);
    for (int i = 0; i < assets; ++i) {
        auto [kind, code] = kKinds[i % 8];
        const char* acquired = kAcquired[i % 5];
        int cost = 1000 + (i % 97) * 10 + (i % 13);
        int proceeds = i % 4 == 3 ? cost / 2 : cost * 2 + i % 7;
        w.ClearWorksheetBlocks();
        f.SetFieldStr(710, "Asset " + std::to_string(i));
        f.SetFieldStr(714, code);
        f.SetFieldStr(726, acquired);
        f.SetFieldStr(739, "15/09/2004");
        f.SetFieldVal(742, Extended(proceeds) + Extended(i % 100) / 100);
        f.SetFieldLst(737, {"1 - Purchase/Acquisition cost", acquired, "", "purchase", std::to_string(cost) + ".00",
                            "", "", "", "2 - Incidental costs", acquired, "", "fees", std::to_string(i % 50) + ".35",
                            "", "", ""});
        if (kind == ckShares && i % 10 == 0) {
            f.SetFieldLst(738, {"01/03/2004", "", "return of capital", "12.50", "", "", "01/11/2004", "",
                                "return of capital", std::to_string(i % 30) + ".00", "", ""});
            f.SetFieldStr(748, std::string(kSharesPaymentCode));
        } else if (kind == ckTrusts && i % 3 == 0) {
            f.SetFieldLst(738, {"30/06/2004", "30/06/2004", "distribution", "", "", "4.00", "", "7.25", "30/06/2005",
                                "30/06/2005", "distribution", "", "2.00", "", "1.00", "3.00"});
            f.SetFieldStr(748, std::string(kTrustsPaymentCode));
        }
        w.StoreWorksheetAndEnd(kind, ++numbers[kind - ckShares]);
    }
    f.SetFieldVal(921, Extended(5000));
}

} // namespace

TEST(YearDigest, LargeYearRecalculatedAndSavedKeepsItsBytes) {
    FieldTable fields;
    fields.SetFieldStr(1, "TFN 123 456 789");
    FillLargeYear(fields, 4000);
    Worksheets worksheets(fields);
    ASSERT_FALSE(RecalculateYear(fields, worksheets, true).has_value());

    fs::path folder = fs::temp_directory_path() / ("varlo-digest-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    fs::path file = folder / "RETURN.TAX";
    InterviewPosition position{20, 9, {2004, 2009}};
    DataFile data(fields, position);
    ScriptedMessageService messages;
    ASSERT_EQ(data.WriteDataFile(file, messages, false).outcome, WriteResult::Outcome::Written);
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    in.close();
    fs::remove_all(folder);

    EXPECT_GT(bytes.size(), 500'000u);
    EXPECT_EQ(Sha256Hex(bytes), "7659f731d7c785f0dc6df9f1a50b992e3e7c0c71718f81588c81e88f37928a5e");
}

// The figures check works the year without storing what the figures do not read; its figures must be those
// that leaving the choice table forward writes, for every kind of asset, payment and distribution above.
TEST(YearDigest, FiguresCheckFindsWhatLeavingTheTableWrites) {
    FieldTable fields;
    FillLargeYear(fields, 400);
    Worksheets worksheets(fields);
    ASSERT_FALSE(RecalculateYear(fields, worksheets, true).has_value());
    // Answers changed since: a tenth more received for every asset with a gain (the losses applied to a
    // gain still fit it; a smaller loss would leave too little to apply).
    for (int kind = ckShares; kind <= ckOtherCapPay; ++kind)
        for (int number = 1; number <= worksheets.WorksheetCount(kind); ++number) {
            worksheets.LoadWorksheet(kind, number);
            if (fields.GetFieldVal(1141) < 1) fields.SetFieldVal(742, fields.GetFieldVal(742) * 11 / 10);
            worksheets.StoreWorksheetAndEnd(kind, number);
        }
    FiguresCheck check = CheckReturnFigures(fields);
    ASSERT_FALSE(check.refusal.has_value()) << check.refusal->message;
    ASSERT_FALSE(check.differences.empty());

    FieldTable worked = fields;
    Worksheets workedSheets(worked);
    ASSERT_FALSE(RecalculateYear(worked, workedSheets, false).has_value());
    for (int field : kCheckedFigures) {
        Extended now = fields.GetFieldVal(field);
        for (const FiguresCheck::Difference& d : check.differences)
            if (d.field == field) now = d.now;
        EXPECT_EQ(now, worked.GetFieldVal(field)) << field;
    }
}
