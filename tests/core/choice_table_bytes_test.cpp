// Random years built, recomputed, decided and stored through the choice table: every stored list the table
// writes (the sources' choices and applied losses, the active gains, the table's own rows as the screen saves
// them) must keep its bytes exactly. The digests were taken from the table as it held its rows as texts; a
// change to how the table holds, reads or spells a row that moves one byte of the file changes a digest.
#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "base/MessageService.h"
#include "cgt/AssetVocabulary.h"
#include "cgt/AutoChoices.h"
#include "cgt/CgtSchedule.h"
#include "cgt/ChoiceTable.h"
#include "cgt/LowestChoices.h"
#include "store/DataFile.h"
#include "store/FieldNames.h"
#include "store/Worksheets.h"

using namespace varlo;
namespace fs = std::filesystem;

namespace {

// Hashes the whole buffer with OpenSSL's one-shot EVP_Digest, then prints each digest byte as two
// lowercase hex digits; SHA-256 gives 32 bytes, so the result is the 64-character text the cases
// compare against.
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

// Seeded Mersenne Twister, so one seed always yields the same year; every draw moves the sequence,
// so adding, removing or reordering a single call anywhere changes every later value and so every
// digest.
struct Random {
    std::mt19937 rng;
    explicit Random(unsigned seed) : rng(seed) {}
    // Remainder of one raw draw, in [0, n); n must be positive, since n of 0 would divide by zero.
    int Below(int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }
    // Picks one text of a fixed array with a single draw, e.g. kTidyAnswers (N = 2) gives "Yes" or
    // "No".
    template <std::size_t N> const char* Of(const char* const (&texts)[N]) { return texts[Below(N)]; }
};

// Texts a person may leave in a cell or a stored list: the table's own words, blanks, odd spellings.
const char* const kMethodTexts[] = {"", "Indexed", "Discount", "None", "indexed", " Discount"};
const char* const kAnswerTexts[] = {"", "Yes", "No", "yes", "Maybe"};
const char* const kAmountTexts[] = {"", "0", "0.00", "12", "12.5", "  40", "  1,000", "x", "-3", "250.75"};
const char* const kTypes[] = {"SN", "SA", "A", "P", "RN", "ON", "OA", "ZZ", ""};
// A year a person finished: every type given, every question answered in the table's words.
const char* const kTidyAnswers[] = {"Yes", "No"};
const char* const kTidyTypes[] = {"SN", "SA", "A", "P", "RN", "ON", "OA"};

// Asset worksheets of every calculated kind and type, gains and losses of both methods, roll-overs, choices
// already made; a manual table and a trust table with texts of every kind.
void FillRandomYear(FieldTable& f, Random& r, int assets, int manualRows, int trustRows, bool tidy) {
    // Tidy years answer only in the table's two words; others may draw blanks, "yes" or "Maybe".
    // Each call costs one draw either way.
    auto answer = [&] { return tidy ? r.Of(kTidyAnswers) : r.Of(kAnswerTexts); };
    Worksheets w(f);
    // Each entry pairs a calculated kind with the type code its worksheet gets; the kind also
    // picks the per-kind counter below through kind - ckShares.
    static const struct {
        int kind;
        const char* code;
    } kKinds[] = {{ckShares, "SN"},    {ckShares, "SA"},     {ckTrusts, "UN"},      {ckRealEstate, "RN"},
                  {ckRealEstate, "RA"}, {ckOtherAssets, "OA"}, {ckOtherAssets, "A"}, {ckOtherAssets, "P"},
                  {ckOtherAssets, "ON"}, {ckShares, "UA"}};
    static const char* const kAcquired[] = {"15/08/2003", "15/08/2002", "15/03/1987", "01/02/1995", "10/10/1999"};
    // Running worksheet numbers per kind, so each kind's worksheets are stored as 1, 2, 3 in the
    // order drawn.
    std::vector<int> numbers(1000, 0);
    for (int i = 0; i < assets; ++i) {
        auto [kind, code] = kKinds[r.Below(std::size(kKinds))];
        const char* acquired = r.Of(kAcquired);
        int cost = 200 + r.Below(5000);
        // One asset in three sells for about half its cost, a loss; the rest sell at or above
        // cost. For cost 1000: loss proceeds 500 to 549, gain proceeds 1000 to 4999, each plus up
        // to 0.99 of cents.
        int proceeds = r.Below(3) == 0 ? cost / 2 + r.Below(50) : cost + r.Below(4000);
        // Empties the blocks first so nothing of the previous asset is stored with this one.
        w.ClearWorksheetBlocks();
        f.SetFieldStr(kFieldAssetDescription, "Asset " + std::to_string(i));
        f.SetFieldStr(kFieldAssetType, code);
        f.SetFieldStr(kFieldAcquired, acquired);
        f.SetFieldStr(kFieldEventDate, "15/09/2004");
        f.SetFieldVal(kFieldProceeds, Extended(proceeds) + Extended(r.Below(100)) / 100);
        // Eight texts per cost element, the amount written with two decimals, e.g. "1200.00".
        f.SetFieldLst(kFieldCostElements, {"1 - Purchase/Acquisition cost", acquired, "", "purchase",
                                           std::to_string(cost) + ".00", "", "", ""});
        // About one asset in six has a roll-over, a third of those also the marriage box, and each
        // gets a deferral answer.
        if (r.Below(6) == 0) {
            f.SetFieldChecked(kFieldRolloverYes, true);
            if (r.Below(3) == 0) f.SetFieldChecked(kFieldRolloverMarriageYes, true);
            f.SetFieldStr(kFieldDeferralChosen, answer());
        }
        // The draw comes before the tidy test, so tidy years consume it too and keep the same
        // sequence shape; only untidy years write a method text.
        if (r.Below(4) == 0 && !tidy) f.SetFieldStr(kFieldMethodChosen, r.Of(kMethodTexts));
        // Only trust-kind worksheets get, one time in three, a payments list of two eight-text
        // records and the payment event code.
        if (kind == ckTrusts && r.Below(3) == 0) {
            f.SetFieldLst(kFieldPayments, {"30/06/2004", "30/06/2004", "distribution", "", "", "4.00", "", "7.25",
                                           "30/06/2005", "30/06/2005", "distribution", "", "2.00", "", "1.00", "3.00"});
            f.SetFieldStr(kFieldPaymentEventCode, std::string(kTrustsPaymentCode));
        }
        // Stores under the kind's next number and ends the worksheet.
        w.StoreWorksheetAndEnd(kind, ++numbers[kind - ckShares]);
    }
    StringList manual;
    for (int m = 0; m < manualRows; ++m) {
        // Each manual record is 21 texts; shape chooses which amount places are filled (3 and 4
        // with a method at 6, or 7 alone, or 8 alone, or 4 alone with any amount text, bad ones
        // included), and the rest stay empty.
        StringList rec(21);
        rec[0] = r.Below(4) == 0 ? "" : "Manual";
        rec[1] = r.Below(10) == 0 ? "" : "Manual " + std::to_string(m);
        rec[2] = tidy ? r.Of(kTidyTypes) : r.Of(kTypes);
        int shape = r.Below(4);
        if (shape == 0) {
            rec[3] = std::to_string(r.Below(900) + 1);
            rec[4] = std::to_string(r.Below(1500) + 1);
            rec[6] = r.Of(kMethodTexts);
        } else if (shape == 1) {
            rec[7] = r.Of(kAmountTexts);
        } else if (shape == 2) {
            rec[8] = std::to_string(r.Below(700));
        } else {
            rec[4] = r.Of(kAmountTexts);
        }
        rec[9] = answer();
        rec[10] = r.Below(5) == 0 ? "Yes" : "";
        rec[11] = answer();
        rec[12] = r.Below(4) == 0 ? r.Of(kAmountTexts) : "";
        rec[14] = r.Below(4) == 0 ? r.Of(kAmountTexts) : "";
        manual.insert(manual.end(), rec.begin(), rec.end());
    }
    // The list is set only when there are rows, so a year without manual rows has no such field at
    // all.
    if (manualRows) f.SetFieldLst(kFieldManualTable, manual);
    StringList trusts;
    for (int m = 0; m < trustRows; ++m) {
        // Each trust record is 41 texts: a name, places 1 to 9 filled one time in three (a quarter
        // of those with odd amount texts), places 11 to 37 one time in twelve; place 10 and 38 to
        // 40 stay empty.
        StringList rec(41);
        rec[0] = "Trust " + std::to_string(m);
        for (int k = 1; k <= 9; ++k)
            if (r.Below(3) == 0) rec[k] = r.Below(4) == 0 ? r.Of(kAmountTexts) : std::to_string(r.Below(800) + 1);
        for (int k = 11; k <= 37; ++k)
            if (r.Below(12) == 0) rec[k] = r.Of(kAmountTexts);
        trusts.insert(trusts.end(), rec.begin(), rec.end());
    }
    if (trustRows) f.SetFieldLst(kFieldTrustTable, trusts);
    // Prior losses drawn last: collectable 0 to 799, other 0 to 4999.
    f.SetFieldVal(kFieldPriorCollectableLosses, Extended(r.Below(800)));
    f.SetFieldVal(kFieldPriorOtherLosses, Extended(r.Below(5000)));
}

// Cells a person changes on the screen before leaving.
void EditRandomCells(ChoiceTable& table, Random& r, int edits) {
    // Columns a person may type into here; the text drawn fits the column: method words, answer
    // words, type codes, or amount texts for the rest.
    const int columns[] = {ccMethod, ccDefer, ccCollectableApplied, ccOtherApplied, ccTransferredApplied,
                           ccNetGain, ccChoiceRequired, ccCanDefer, ccIndexed, ccLoss, ccAssetType};
    // Stops at once on a table without rows, so Below is never called with zero.
    for (int e = 0; e < edits && table.Grid().RowCount() > 0; ++e) {
        int row = r.Below(table.Grid().RowCount());
        int column = columns[r.Below(std::size(columns))];
        const char* text = column == ccMethod                              ? r.Of(kMethodTexts)
                           : column == ccDefer || column == ccCanDefer ||
                                     column == ccChoiceRequired            ? r.Of(kAnswerTexts)
                           : column == ccAssetType                         ? r.Of(kTypes)
                                                                           : r.Of(kAmountTexts);
        table.Grid().SetCell(column, row, text);
    }
}

std::vector<unsigned char> SavedBytes(FieldTable& fields) {
    // A folder per process id keeps runs of the test apart; it is removed once the bytes are read.
    fs::path folder = fs::temp_directory_path() / ("varlo-choice-bytes-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    fs::path file = folder / "RETURN.TAX";
    // A fixed position, so each case writes its file with the same position.
    InterviewPosition position{20, 9, {2004, 2009}};
    DataFile data(fields, position);
    ScriptedMessageService messages;
    // EXPECT rather than ASSERT, since gtest's ASSERT needs a void function; on failure the bytes
    // read are whatever is there and the digest fails too.
    EXPECT_EQ(data.WriteDataFile(file, messages, false).outcome, WriteResult::Outcome::Written);
    std::ifstream in(file, std::ios::binary);
    // Reads the file whole; the stream is closed before the folder is removed.
    std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    in.close();
    fs::remove_all(folder);
    return bytes;
}

// The four ways a year's choices get made, matching the switch in YearDigest.
enum TDecide { dcMakeAllChoices, dcLowest, dcAsAnswered, dcEditedByHand };

// One year through the table the way the screen and the command line take it; the refusal, when there is
// one, joins the file's bytes in the digest.
std::string YearDigest(unsigned seed, int assets, int manualRows, int trustRows, TDecide decide, bool tidy) {
    // One generator feeds both the filling and, for dcEditedByHand, the edits, so the edits
    // continue the year's own sequence.
    Random r(seed);
    FieldTable fields;
    fields.SetFieldStr(kFieldReturnKey, "TFN 123 456 789");
    FillRandomYear(fields, r, assets, manualRows, trustRows, tidy);
    Worksheets worksheets(fields);
    ChoiceTable table;
    // Build first, then Recompute, so the decisions below see computed totals.
    table.Build(fields, worksheets);
    table.Recompute(fields);
    switch (decide) {
    case dcMakeAllChoices: MakeAllChoices(table, fields); break;
    // The returned value is dropped; only what the call writes into the table reaches the file.
    case dcLowest: (void)MakeLowestChoices(table, fields, 20'000); break;
    case dcAsAnswered: MakeAllChoicesAsAnswered(table, fields); break;
    case dcEditedByHand:
        AutoDeferralChoice(table, fields);
        AutoMethodChoice(table);
        // Edit count grows with the year: 600 assets give 600 / 3 + 5 = 205 edits, 120 give 45.
        // Recompute afterwards so the totals follow the edited cells.
        EditRandomCells(table, r, assets / 3 + 5);
        table.Recompute(fields);
        break;
    }
    std::string said;
    // A refusal's message and row become text added to the digest, and the choices are still
    // stored as Close keeps them.
    if (std::optional<TableRefusal> refusal = LeaveChoiceTable(fields, worksheets, table)) {
        said = refusal->message + " row " + std::to_string(refusal->row);
        table.StoreChoices(fields, worksheets); // what Close keeps
    }
    // The grid's rows, as ToList spells them, go into field 803, so the digest covers the table's
    // own rows.
    fields.SetFieldLst(803, table.Grid().ToList());
    std::vector<unsigned char> bytes = SavedBytes(fields);
    // The refusal text follows the file's bytes; it is empty when the table was left without one.
    bytes.insert(bytes.end(), said.begin(), said.end());
    return Sha256Hex(bytes);
}

} // namespace

// Every decision path appears with untidy texts at least once, and all but the hand-edited one
// with tidy texts too; sizes range from 30 to 2000 assets.
TEST(ChoiceTableBytes, RandomYearsKeepTheirStoredBytes) {
    struct Case {
        unsigned seed;
        int assets, manualRows, trustRows;
        TDecide decide;
        bool tidy;
        const char* digest;
    } cases[] = {
        {1, 1500, 60, 20, dcMakeAllChoices, true,
         "1a467e574309b2207f030b5a8ba72c9e2dfbc496d608a708f09565104baa04db"},
        {2, 40, 8, 3, dcLowest, true,
         "84f5e10c00ead8f156403fc31ca4ecb250c58e25a15d4caeb92139e689893a62"},
        {3, 30, 10, 4, dcLowest, false,
         "88c0a61986530f093d8c931865039d52f14531d171080a3152ced4d46b7f0eb3"},
        {4, 800, 40, 10, dcAsAnswered, true,
         "d82ef4848a790cdecd01417e325673539f595aaa09d58b7cc499b17fb579e148"},
        {5, 600, 50, 15, dcEditedByHand, false,
         "0bf112066067e4e5b2262d10a7edb2986f44e09aa77d9676545b97752257f502"},
        {6, 120, 30, 6, dcEditedByHand, false,
         "9c6ff052d6049c461c0dc5bef083bfce50c5a4b1eb2bea52e48ba2fa54ebdc9e"},
        {7, 2000, 80, 30, dcMakeAllChoices, false,
         "d537f30880f38b9c87cd68664af1e3e137d54a734d5cb3c8f7fef82547120e1c"},
        {8, 300, 20, 8, dcAsAnswered, false,
         "dcae0553121842d99857f042adb7930f0026b4aa61facb779ff9730b3ba99522"},
    };
    for (const Case& c : cases) {
        // The seed names a failing case; EXPECT lets every case run even after one fails.
        SCOPED_TRACE(c.seed);
        EXPECT_EQ(YearDigest(c.seed, c.assets, c.manualRows, c.trustRows, c.decide, c.tidy), c.digest);
    }
}
