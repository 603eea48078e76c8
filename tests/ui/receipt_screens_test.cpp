// The receipt screens on the real frame: the payment grids of shares and trust interests, and the
// one-step receipts of kinds 462 and 457.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QAbstractButton>

#include "ModuleFixture.h"
#include "cgt/PaymentsWorksheet.h"
#include "cgt/ReceiptRules.h"
#include "controls/TTaxEdit.h"
#include "controls/TXGrid.h"
#include "interview/TChildForm.h"
#include "interview/TFrameWnd.h"
#include "module/TModule.h"
#include "platform/PlatformServices.h"

using namespace varlo;

namespace {

// Module fixture for the receipt screens; StoreAsset gives each test one stored worksheet of the
// given kind for the screen to open on.
struct ReceiptScreensTest : ModuleFixture {
    // An asset acquired 01/03/1998 as worksheet 1 of the kind.
    void StoreAsset(int kind) {
        // Cleared before and after the store: before, so worksheet 1 holds only the name and
        // acquisition date set here; after, so those values are not left in the module's fields
        // when the screen loads the worksheet.
        module.Sheets().ClearWorksheetBlocks();
        module.Fields().SetFieldStr(710, "Parcel");
        module.Fields().SetFieldStr(726, "01/03/1998");
        module.Sheets().StoreWorksheet(kind, 1);
        module.Sheets().ClearWorksheetBlocks();
    }
};

} // namespace

// One payments screen: its id and the worksheet kind it edits, a payment row dated before the
// 01/03/1998 acquisition and one dated after, the code expected in field 748, and the screen Next
// reaches once the rows pass.
struct PaymentsCase {
    int id, kind;
    StringList early, late;
    const char* code;
    int next;
};

// The screen after a payments screen has no screen of its own yet, so each case ends its own run.
void ReceiptScreensTest_Payments(ReceiptScreensTest& t, const PaymentsCase& c) {
    t.StoreAsset(c.kind);
    ASSERT_TRUE(t.Show(c.id));
    auto* grid = t.Control<TXGrid>("XGrid1");
    // The late row goes first and the early one after it, so the grid starts out of date order and
    // the sort on Next shows in where the focus lands.
    StringList rows = c.late;
    rows.insert(rows.end(), c.early.begin(), c.early.end());
    grid->ListToGrid(&rows);
    t.messages.Clear();
    t.Frame().BtnNextClick();
    // 01/01/1998 falls before the 01/03/1998 acquisition, so Next refuses and the screen stays.
    EXPECT_EQ(t.module.Position().ScreenId(), c.id) << "refused";
    EXPECT_EQ(t.LastMessage(), kReceiptBeforeAcquisitionText);
    // Next sorts the rows before the screen is checked: the focus is on the early payment's date.
    EXPECT_EQ(grid->Cell(0, grid->Row()), c.early[0]);
    EXPECT_EQ(grid->Col(), 0);

    // 01/07/2003 is after the acquisition but before the other payment's 01/08/2004, so the list
    // stored in 738 must begin with it.
    grid->SetCell(0, grid->Row(), "01/07/2003");
    t.messages.Clear();
    t.Frame().BtnNextClick();
    EXPECT_TRUE(t.messages.Messages().empty());
    EXPECT_EQ(t.module.Position().ScreenId(), c.next);
    FieldTable stored = t.Stored(c.kind);
    // G1 for kind 451 and E4 for kind 452, as the two cases below give.
    EXPECT_EQ(stored.GetFieldStr(748), c.code);
    ASSERT_TRUE(stored.GetFieldLst(738));
    EXPECT_EQ(stored.GetFieldLst(738)->front(), "01/07/2003") << "sorted by date";
    EXPECT_EQ(stored.GetFieldStr(1150), "ON");
}

TEST_F(ReceiptScreensTest, SharesPaymentsRefuseAPaymentBeforeAcquisitionAndSortOnNext) {
    // Each shares row is six cells and each trust row eight, so the grid reads the flat list in
    // rows of that width.
    ReceiptScreensTest_Payments(*this, {2012, 451, {"01/01/1998", "", "return", "10", "", ""},
                                        {"01/08/2004", "", "return", "10", "", ""}, "G1", 2013});
}

TEST_F(ReceiptScreensTest, TrustPaymentsRefuseAPaymentBeforeAcquisitionAndSortOnNext) {
    ReceiptScreensTest_Payments(*this, {2025, 452, {"01/01/1998", "", "distribution", "", "5", "", "", ""},
                                        {"01/08/2004", "30/06/2005", "distribution", "", "", "5", "", ""}, "E4", 2026});
}

TEST_F(ReceiptScreensTest, TrustPaymentDateSetsTheEventDateAndClosesColumns) {
    StoreAsset(452);
    ASSERT_TRUE(Show(2025));
    auto* grid = Control<TXGrid>("XGrid1");
    // Two trust rows of eight cells, dated 01/07/1989 and 15/08/2004; moving the focus within a
    // row makes the screen apply its date rules to that row.
    StringList rows = {"01/07/1989", "", "old", "", "1", "2", "3", "4", "15/08/2004", "", "new", "", "1", "2", "3", "4"};
    grid->ListToGrid(&rows);
    grid->FocusCell(2, 1);
    grid->FocusCell(5, 1);
    EXPECT_EQ(grid->Cell(1, 1), "01/07/1989") << "up to 30/06/1998 the payment is its own event";
    EXPECT_EQ(grid->Cell(4, 1), "") << "no concession amounts before 21/09/1999";
    EXPECT_EQ(grid->Cell(5, 1), "2") << "tax-free amounts existed";
    EXPECT_EQ(grid->Cell(6, 1), "") << "tax-exempted amounts did not";
    // For the early payment, column 6 is both emptied and closed to entry.
    EXPECT_TRUE(grid->Model().Column(6).readOnly);
    messages.Clear();
    // Moving into row 2 applies the rules to the 15/08/2004 payment: its event date becomes
    // 30/06/2005, its concession cell is emptied and a message says none is needed.
    grid->FocusCell(4, 2);
    EXPECT_EQ(grid->Cell(1, 2), "30/06/2005");
    EXPECT_EQ(grid->Cell(4, 2), "");
    EXPECT_FALSE(grid->Model().Column(6).readOnly) << "open again for a later payment";
    EXPECT_EQ(LastMessage(), kConcessionNotNeededText);
}

// Both one-step screens get the same entries: proceeds of 100 against costs of 150 give no gain
// and a loss of 50, which Next stores in 1141.
TEST_F(ReceiptScreensTest, OneStepReceiptsShowTheirGainOrLossAndSetTheirFields) {
    struct Case {
        int id, kind, next;
    } cases[] = {{2097, 462, 2098}, {2075, 457, 2081}};
    for (auto c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_TRUE(Show(c.id));
        EXPECT_TRUE(Frame().PickList()->isVisible());
        auto* desc = Control<TTaxEdit>("DescEdit");
        desc->setFocus();
        desc->AssignText("Compensation");
        Control<TTaxEdit>("ProceedsEdit")->setNumValue(100);
        Control<TTaxEdit>("CostsEdit")->setNumValue(150);
        EXPECT_EQ(Control<TTaxEdit>("GainEdit")->NumValue(), 0);
        EXPECT_EQ(Control<TTaxEdit>("LossEdit")->NumValue(), 50);
        if (c.kind == 457) {
            // A loss must say whether it rolls over, and a roll-over whether from a marriage breakdown.
            messages.Clear();
            Frame().BtnNextClick();
            EXPECT_EQ(LastMessage(), kRolloverAnswerText);
            // Yes to the roll-over only moves the refusal on to the marriage-breakdown question,
            // whose Yes box is then enabled; switching to No unchecks Yes and disables that box
            // again, so the final Next passes.
            Control<QCheckBox>("Q2YesCheckBox")->click();
            Frame().BtnNextClick();
            EXPECT_EQ(LastMessage(), kMarriageBreakdownText);
            EXPECT_TRUE(Control<QCheckBox>("Q3YesCheckBox")->isEnabled());
            Control<QCheckBox>("Q2NoCheckBox")->click();
            EXPECT_FALSE(Control<QCheckBox>("Q2YesCheckBox")->isChecked());
            EXPECT_FALSE(Control<QCheckBox>("Q3YesCheckBox")->isEnabled());
        }
        Frame().BtnNextClick();
        EXPECT_EQ(module.Position().ScreenId(), c.next);
        FieldTable stored = Stored(c.kind);
        EXPECT_EQ(stored.GetFieldVal(1141), 50);
        EXPECT_TRUE(stored.FieldChecked(1196));
        // Only kind 462 is checked for 714 being ON.
        if (c.kind == 462) {
            EXPECT_EQ(stored.GetFieldStr(714), "ON");
        }
    }
}

// Each case stores a cost row and one payment, then works out the expected worksheet and compares
// the screen's figures with it.
TEST_F(ReceiptScreensTest, PaymentsWorksheetsShowTheCoreWorksheetForBothKinds) {
    struct Case {
        int id, kind;
        StringList payment;
    } cases[] = {
        {2015, 451, {"01/08/2004", "", "return of capital", "1500", "", ""}},
        {2028, 452, {"31/12/2003", "30/06/2004", "distribution", "", "", "400", "", "300"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        module.Sheets().ClearWorksheetBlocks();
        FieldTable& t = module.Fields();
        t.SetFieldStr(710, "Parcel");
        t.SetFieldStr(714, "SN");
        t.SetFieldStr(726, "01/03/1998");
        t.SetFieldLst(737, {"1 - Purchase/Acquisition cost", "01/03/1998", "", "cost", "1000", "", "", ""});
        t.SetFieldLst(738, c.payment);
        module.Sheets().StoreWorksheet(c.kind, 1);
        module.Sheets().ClearWorksheetBlocks();
        // The expected worksheet is loaded and calculated on a copy, so the module's own fields
        // stay as stored for the screen to load.
        FieldTable copy = t;
        Worksheets(copy).LoadWorksheet(c.kind, 1);
        PaymentsWorksheet want = CalculatePayments(copy, c.kind);
        // The single payment row of each case must count as processed.
        ASSERT_EQ(want.paymentsProcessed, 1);

        ASSERT_TRUE(Show(c.id));
        EXPECT_EQ(Control<TXGrid>("XGrid1")->GridToList(), want.rows);
        EXPECT_EQ(Control<TTaxEdit>("DateCostBaseEdt")->text().toStdString(), want.struckDate);
        EXPECT_EQ(Control<TTaxEdit>("DisCostBaseEdt")->NumValue(), want.bases[0]);
        EXPECT_EQ(Control<TTaxEdit>("IndCostBaseEdt")->NumValue(), want.bases[1]);
        EXPECT_EQ(Control<TTaxEdit>("DisCapGainEdt")->NumValue(), want.discountThisYear);
        EXPECT_EQ(Control<TTaxEdit>("IndCapGainEdt")->isEnabled(), want.indexedEnabled);
        // The worksheet view shows the grid and the event data and hides the taxpayer panel.
        Control<QAbstractButton>("WorksheetViewBtn")->click();
        EXPECT_TRUE(Control<QWidget>("XGrid1")->isVisible());
        EXPECT_TRUE(Control<QWidget>("EventDataPanel")->isVisible());
        EXPECT_FALSE(Control<QWidget>("TaxpayerPanel")->isVisible());
        Frame().BtnNextClick();
        // Next on a passing worksheet goes to the following screen id and stores the first base,
        // this year's discount and the rows in 1152, 1155 and 1199.
        EXPECT_EQ(module.Position().ScreenId(), c.id + 1);
        FieldTable stored = Stored(c.kind);
        EXPECT_EQ(stored.GetFieldVal(1152), want.bases[0]);
        EXPECT_EQ(stored.GetFieldVal(1155), want.discountThisYear);
        EXPECT_EQ(*stored.GetFieldLst(1199), want.rows);
    }
}

// Set up like the shares case above, but with no 714 and with the cost row dated 01/03/1985,
// before the 01/03/1998 acquisition; Next stays on 2015 with kEarlyDateMessageB.
TEST_F(ReceiptScreensTest, SharesPaymentsWorksheetRefusesAnEarlyDate) {
    module.Sheets().ClearWorksheetBlocks();
    FieldTable& t = module.Fields();
    t.SetFieldStr(710, "Parcel");
    t.SetFieldStr(726, "01/03/1998");
    t.SetFieldLst(737, {"1 - Purchase/Acquisition cost", "01/03/1985", "", "cost", "1000", "", "", ""});
    t.SetFieldLst(738, {"01/08/2004", "", "return of capital", "1500", "", ""});
    module.Sheets().StoreWorksheet(451, 1);
    module.Sheets().ClearWorksheetBlocks();
    ASSERT_TRUE(Show(2015));
    messages.Clear();
    Frame().BtnNextClick();
    EXPECT_EQ(module.Position().ScreenId(), 2015);
    EXPECT_EQ(LastMessage(), kEarlyDateMessageB);
}
