// The choice table's typed rows against the texts they stand for: an amount the calculation writes must be
// spelled, and read back, exactly as the formatter spells it; the grid's edits must reach the rows.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "base/DecimalText.h"
#include "cgt/ChoiceTable.h"
#include "store/FieldTable.h"

using namespace varlo;

namespace {

std::string Padded(std::string text) {
    if (text.size() < 10) text.insert(0, 10 - text.size(), ' ');
    return text;
}

// What the cell holds when the text is read back, as the old text-only table read it.
void ExpectReadsAsItsText(const ChoiceAmount& a, const std::string& text) {
    ChoiceAmount read = ChoiceAmount::FromText(text);
    EXPECT_EQ(a.Text(), text);
    EXPECT_EQ(a.Value(), read.Value()) << text;
    EXPECT_EQ(a.Counted(), read.Counted()) << text;
    EXPECT_EQ(a.ZeroEntered(), read.ZeroEntered()) << text;
    EXPECT_EQ(a.Blank(), read.Blank()) << text;
}

} // namespace

TEST(ChoiceAmount, SpelledAsTheFormatterSpellsAndReadBackAlike) {
    const Extended values[] = {0,      -0.0L,   1,        -1,         12.5L,     -12.5L,    1234.4999999999999999L,
                               0.005L, 2.675L,  1e11L,    1e13L,      -7.25L,    999999.5L, 0.0011L,
                               1.0L / 3, 250.75L, 3000.35L - 1765.85L, 123456789012.5L};
    for (Extended v : values) {
        SCOPED_TRACE(FormatGeneral(v));
        ExpectReadsAsItsText(ChoiceAmount::Whole10(v), Padded(FormatFixed(v, 0, 18)));
        ExpectReadsAsItsText(ChoiceAmount::General(v), FormatGeneral(v));
        ExpectReadsAsItsText(ChoiceAmount::TwoDecimals10(v), Padded(FormatFixed(v, 2, 18)));
    }
    // Random gains and halves of them, as the table computes them.
    std::mt19937 rng(7);
    for (int i = 0; i < 20000; ++i) {
        Extended v = Extended(static_cast<long long>(rng() % 2000000) - 1000000) / (i % 2 ? 2 : 100);
        ExpectReadsAsItsText(ChoiceAmount::Whole10(v), Padded(FormatFixed(v, 0, 18)));
        ExpectReadsAsItsText(ChoiceAmount::TwoDecimals10(v), Padded(FormatFixed(v, 2, 18)));
        if (testing::Test::HasFailure()) break;
    }
}

TEST(ChoiceTableGrid, EditsShownReachTheRowsAndNothingElseMoves) {
    ChoiceTable table;
    table.Grid().AppendRow();
    table.Grid().SetCell(ccAssetType, 0, "SN");
    table.Grid().SetCell(ccIndexed, 0, "600");
    table.Grid().SetCell(ccDiscount, 0, "1000");
    table.Grid().SetCell(ccChoiceRequired, 0, "Yes");
    table.Grid().AppendRow();
    table.Grid().SetCell(ccAssetType, 1, "A");
    table.Grid().SetCell(ccOther, 1, "12.50");
    FieldTable fields;
    table.Recompute(fields);
    GridList shown = table.Grid();

    // The same texts: nothing taken.
    EXPECT_FALSE(table.TakeGridRows(shown));
    // A method typed in: the row decides with it, the other cells keep their bytes.
    shown.SetCell(ccMethod, 0, "Indexed");
    EXPECT_TRUE(table.TakeGridRows(shown));
    EXPECT_EQ(table.Row(0).method, TMethod::mdIndexed);
    EXPECT_EQ(table.Grid().ToList(), shown.ToList());
    table.Recompute(fields);
    EXPECT_EQ(table.Grid().Cell(ccNetGain, 0), "    600.00");
    EXPECT_EQ(table.Grid().Cell(ccOther, 1), "12.50");
    // A row added on the screen: the rows are read again whole.
    shown = table.Grid();
    int r = shown.AppendRow();
    shown.SetCell(ccAssetType, r, "ON");
    shown.SetCell(ccLoss, r, "40");
    EXPECT_TRUE(table.TakeGridRows(shown));
    ASSERT_EQ(table.RowCount(), 3);
    EXPECT_EQ(table.Row(2).loss, 40);
    EXPECT_EQ(table.Grid().ToList(), shown.ToList());
}
