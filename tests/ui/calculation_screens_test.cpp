// The calculation screens on the real frame: the figures they show and store are the core calculation's,
// the views, the remembered view and the calculated flag, Next, the print buttons and the kinds' blocks.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <array>
#include <initializer_list>
#include <string>

#include "ModuleFixture.h"
#include "cgt/WorksheetCalculation.h"
#include "controls/TTaxEdit.h"
#include "controls/TXGrid.h"
#include "interview/TChildForm.h"
#include "interview/TFrameWnd.h"
#include "interview/TNavigatorFrame.h"
#include "interview/TScreenRegistry.h"
#include "module/TModule.h"
#include "platform/PlatformServices.h"
#include "printing/TPreviewForm.h"

using namespace varlo;

namespace {

// Fixture helpers that put a worksheet into the stored sheets and compute the expected figures
// independently of the screen; every test below leans on Val's fixed numbers from StoreVal.
struct CalculationScreensTest : ModuleFixture {

    // Val's property (published: indexed gain 27,604, discount-method gain 52,500), as worksheet 1 of kind.
    void StoreVal(int kind, const char* eventDate = "15/10/2001", const char* percent = nullptr) {
        FieldTable& t = F();
        // Clearing the worksheet blocks before filling and again after storing means the screen
        // under test must take its figures from the stored worksheet rather than from fields left
        // in the live table.
        module.Sheets().ClearWorksheetBlocks();
        t.SetFieldStr(710, "Investment property");
        t.SetFieldStr(714, "RN");
        t.SetFieldStr(726, "24/06/1991");
        t.SetFieldStr(739, eventDate);
        t.SetFieldVal(742, 215000);
        // The percent is only written when given, so the default call leaves that field unset;
        // std::stold turns "50" into 50.
        if (percent) t.SetFieldVal(743, std::stold(percent));
        StringList costs;
        // Each cost row is flattened into eight strings (item, date, empty, description, amount,
        // then three empty), so six rows give a list of 48; the amounts sum to 162,500, and
        // 215,000 minus 162,500 is the 52,500 discount-method gain the tests expect.
        for (auto [item, date, amount] : std::initializer_list<std::array<const char*, 3>>{
                 {"1 - Purchase/Acquisition cost", "24/06/1991", "15000"},
                 {"1 - Purchase/Acquisition cost", "05/08/1991", "135000"},
                 {"2A - Incidentals re holding and acquisition", "20/07/1991", "5000"},
                 {"2A - Incidentals re holding and acquisition", "05/08/1991", "2000"},
                 {"2B - Incidentals re specific CGT event", "15/10/2001", "1500"},
                 {"2B - Incidentals re specific CGT event", "15/10/2001", "4000"}})
            for (const char* text : {item, date, "", "cost", amount, "", "", ""}) costs.push_back(text);
        t.SetFieldLst(737, costs);
        module.Sheets().StoreWorksheet(kind, 1);
        module.Sheets().ClearWorksheetBlocks();
    }
    // A boat used 60% in a business: cost 40,000, termination value 48,000.
    void StoreBoat() {
        FieldTable& t = F();
        module.Sheets().ClearWorksheetBlocks();
        t.SetFieldStr(710, "Boat");
        t.SetFieldStr(726, "10/07/1998");
        t.SetFieldStr(739, "12/11/2004");
        t.SetFieldVal(742, 48000);
        t.SetFieldVal(715, 40000);
        // 60 here is what makes the depreciating test expect 40 on NonTaxDisEdit: 100 minus 60.
        t.SetFieldVal(711, 60);
        t.SetFieldLst(737, {"1 - Purchase/Acquisition cost", "10/07/1998", "", "Boat", "40000", "", "", "",
                            "4 - Capital expenditure - increases value", "01/02/2000", "", "Motor", "6500", "", "", ""});
        module.Sheets().StoreWorksheet(458, 1);
        module.Sheets().ClearWorksheetBlocks();
    }
    // What varlo-cgt calc computes for the stored worksheet, on a copy of the table.
    WorksheetCalculation Calc(int kind) {
        // Calc recalculates on a copy with a separate Worksheets over it, so the live table the
        // screens read is left unchanged by computing the expectation.
        FieldTable copy = F();
        Worksheets sheets(copy);
        return RecalculateWorksheet(copy, sheets, kind, 1, false).calc;
    }
};

} // namespace

// Kinds 454 and 456 with the same inputs must give identical figures on their screens 2040 and
// 2070, and leave identical stored fields.
TEST_F(CalculationScreensTest, ShowsAndStoresTheCoreFiguresForTwoKinds) {
    struct Case {
        int id, kind;
    } cases[] = {{2040, 454}, {2070, 456}};
    for (auto c : cases) {
        SCOPED_TRACE(c.id);
        StoreVal(c.kind);
        WorksheetCalculation want = Calc(c.kind);
        ASSERT_TRUE(want.asset);
        ASSERT_TRUE(Show(c.id));
        EXPECT_EQ(Control<QLabel>("AssetNameLbl")->text(), "Investment property");
        EXPECT_EQ(Control<TTaxEdit>("IndGainEdit")->NumValue(), 27604);
        EXPECT_EQ(Control<TTaxEdit>("DisGainEdit")->NumValue(), 52500);
        // 187,396 is the proceeds 215,000 less the indexed gain 27,604.
        EXPECT_EQ(Control<TTaxEdit>("CostbaseIndGainEdit")->NumValue(), 187396);
        EXPECT_FALSE(Control<TTaxEdit>("OthGainEdit")->isEnabled());
        EXPECT_TRUE(Control<TTaxEdit>("LossEdit")->isEnabled());
        EXPECT_EQ(Control<TTaxEdit>("BaseDateEdit")->text(), "24/06/1991");
        EXPECT_TRUE(Control<QAbstractButton>("RealEstateBtn")->isChecked());
        EXPECT_TRUE(Control<QAbstractButton>("NonActiveBtn")->isChecked());
        EXPECT_FALSE(Control<QAbstractButton>("ActiveBtn")->isChecked());
        EXPECT_FALSE(Control<QWidget>("NonAssPanel")->isVisible());
        // The other views' grids, filled when their view is chosen.
        Control<QAbstractButton>("WorksheetViewBtn")->click();
        EXPECT_EQ(Control<TXGrid>("XGrid1")->GridToList(), want.asset->worksheet);
        Control<QAbstractButton>("AssetRegisterBtn")->click();
        EXPECT_EQ(Control<TXGrid>("XGrid2")->GridToList(), want.asset->assetRegister);

        // Leaving stores exactly what the core stores.
        Frame().BtnNextClick();
        FieldTable stored = Stored(c.kind);
        EXPECT_EQ(*stored.GetFieldLst(1102), want.asset->assetRegister);
        EXPECT_EQ(*stored.GetFieldLst(1105), want.asset->worksheet);
        // The expectation repeats the store on a separate copy with the last argument true, then
        // loads worksheet 1, so fields 1101 to 1196 are compared with what the core itself leaves
        // after storing and reloading.
        FieldTable expected = F();
        Worksheets sheets(expected);
        RecalculateWorksheet(expected, sheets, c.kind, 1, true);
        sheets.LoadWorksheet(c.kind, 1);
        for (int n = 1101; n <= 1196; ++n) {
            EXPECT_EQ(stored.FieldType(n), expected.FieldType(n)) << n;
            // Numeric fields are compared by value and the rest by their text, so a formatting
            // difference in a number does not fail the test.
            if (IsNumberType(stored.FieldType(n))) EXPECT_EQ(stored.GetFieldVal(n), expected.GetFieldVal(n)) << n;
            else EXPECT_EQ(stored.FieldAsText(n), expected.FieldAsText(n)) << n;
        }
        EXPECT_EQ(stored.GetFieldVal(1132), 27604);
    }
}

// One screen object through a second show, a rebuild by resizing and a Next/Prev round trip,
// checking which view is current and whether the figures are recalculated.
TEST_F(CalculationScreensTest, ViewSelectorRemembersTheViewWhileTheResultsAreKept) {
    StoreVal(454);
    TChildForm* screen = Show(2040);
    ASSERT_TRUE(screen);
    EXPECT_TRUE(Control<QWidget>("TaxpayerScroll")->isVisible());
    EXPECT_FALSE(Control<QWidget>("EventDataPanel")->isVisible());

    Control<QAbstractButton>("AssetRegisterBtn")->click();
    EXPECT_TRUE(Control<QWidget>("XGrid2")->isVisible());
    EXPECT_TRUE(Control<QWidget>("EventDataPanel")->isVisible());
    EXPECT_FALSE(Control<QWidget>("TaxpayerScroll")->isVisible());
    Control<QAbstractButton>("WorksheetViewBtn")->click();
    EXPECT_TRUE(Control<QWidget>("WorksheetScroll")->isVisible());
    EXPECT_FALSE(Control<QWidget>("XGrid2")->isVisible());

    // A second show keeps the figures (an input changed meanwhile is not taken) and the view.
    F().SetFieldVal(742, 300000);
    screen->FormShow();
    EXPECT_EQ(Control<TTaxEdit>("IndGainEdit")->NumValue(), 27604);
    EXPECT_TRUE(Control<QAbstractButton>("WorksheetViewBtn")->isChecked());
    EXPECT_TRUE(Control<QWidget>("WorksheetScroll")->isVisible());
    // Restoring the proceeds lets the later fresh calculation produce Val's figures again.
    F().SetFieldVal(742, 215000);

    // The screen object is made anew (a rescale): still the kept results and the remembered view.
    Control<QAbstractButton>("AssetRegisterBtn")->click();
    // QPointer nulls itself when the QObject is destroyed, so the assertion below holds only if
    // the resize really replaced the screen object.
    QPointer<TChildForm> first(screen);
    Frame().resize(Frame().width() + 40, Frame().height() + 40);
    QApplication::processEvents();
    QApplication::processEvents();
    ASSERT_TRUE(first.isNull()) << "the screen was made anew";
    EXPECT_EQ(Control<TTaxEdit>("IndGainEdit")->NumValue(), 27604);
    EXPECT_TRUE(Control<QAbstractButton>("AssetRegisterBtn")->isChecked());
    EXPECT_TRUE(Control<QWidget>("XGrid2")->isVisible());

    // Leaving clears the flag: back on the screen, the calculation runs afresh in the taxpayer view.
    Frame().BtnNextClick();
    // Next must land on 2041, and Prev back on 2040, before the reset of the view can be checked.
    EXPECT_EQ(module.Position().ScreenId(), 2041);
    Frame().BtnPrevClick();
    ASSERT_EQ(module.Position().ScreenId(), 2040);
    EXPECT_TRUE(Control<QAbstractButton>("TaxpayerViewBtn")->isChecked());
    EXPECT_TRUE(Control<QWidget>("TaxpayerScroll")->isVisible());
}

// Next from screen 2016 reaches 2017 and hides the navigator even though it was shown just before.
TEST_F(CalculationScreensTest, NextGoesToTheAnotherEventScreenWithoutTheNavigator) {
    StoreVal(451, "15/10/2004");
    ASSERT_TRUE(Show(2016));
    Frame().ShowNavigator(true);
    Frame().BtnNextClick();
    EXPECT_EQ(module.Position().ScreenId(), 2017);
    EXPECT_FALSE(Frame().Navigator()->isVisible());
}

// Each case stores a kind sold on 15/10/2004 and checks the print buttons, the NonAssPanel and the
// method choice message on its screen.
TEST_F(CalculationScreensTest, PrintButtonsAndTheBlocksOfEachKind) {
    struct Case {
        int id, kind;
        bool nonAssShown;
    } cases[] = {{2016, 451, true}, {2029, 452, true}, {2040, 454, false}, {2060, 455, false}, {2070, 456, false}};
    for (auto c : cases) {
        SCOPED_TRACE(c.id);
        StoreVal(c.kind, "15/10/2004");
        ASSERT_TRUE(Show(c.id));
        auto* nonAss = Control<QAbstractButton>("PrintNonAssBtn");
        // Visibility of the non-asset print button depends on the screen id, while enabledness
        // depends on the kind, so the two are checked separately.
        EXPECT_EQ(nonAss->isVisible(), c.id != 2040 && c.id != 2060);
        EXPECT_EQ(nonAss->isEnabled(), c.kind == 451 || c.kind == 452) << "shares and trust interests only";
        EXPECT_TRUE(Control<QAbstractButton>("PrintCGTWshtBtn")->isEnabled());
        EXPECT_TRUE(Control<QAbstractButton>("PrintAssRegtBtn")->isEnabled());
        EXPECT_TRUE(Control<QAbstractButton>("PrintCGTWshtBtn")->isVisible());
        EXPECT_EQ(Control<QWidget>("NonAssPanel")->isVisible(), c.nonAssShown);
        // Sold in this income year with both methods: the method choice message.
        EXPECT_TRUE(Control<QLabel>("MsgLabel2")->isVisible());
        EXPECT_EQ(Control<QLabel>("MsgLabel2")->text().toStdString(), kMethodChoiceText);
        EXPECT_FALSE(Control<QLabel>("MsgLabel1")->isVisible());
        // Leaving the screen at the end of each case means the next case's Show starts from
        // another screen.
        Frame().BtnNextClick();
    }
}

// With a 50 percent part the core reports a part disposal, and the screen's three carried-forward
// cost bases must equal its figures; without the percent the panel must be hidden.
TEST_F(CalculationScreensTest, PartDisposalShowsWhatIsLeft) {
    StoreVal(456, "15/10/2004", "50");
    WorksheetCalculation want = Calc(456);
    ASSERT_TRUE(want.asset && want.asset->partDisposal);
    ASSERT_TRUE(Show(2070));
    EXPECT_TRUE(Control<QWidget>("PartDisposalPanel")->isVisible());
    EXPECT_EQ(Control<TTaxEdit>("IndCostbaseCFEdit")->NumValue(), want.asset->partDisposal->indexed);
    EXPECT_EQ(Control<TTaxEdit>("DisCostbaseCFEdit")->NumValue(), want.asset->partDisposal->discount);
    EXPECT_EQ(Control<TTaxEdit>("RedCostbaseCFEdit")->NumValue(), want.asset->partDisposal->reduced);
    Frame().BtnNextClick();
    StoreVal(456, "15/10/2004");
    ASSERT_TRUE(Show(2070));
    EXPECT_FALSE(Control<QWidget>("PartDisposalPanel")->isVisible());
}

// The depreciating boat shows the indexation component and the indexed gain in separate boxes, and
// field 1132 must receive the gain.
TEST_F(CalculationScreensTest, DepreciatingAssetStoresTheIndexedGainNotTheIndexationComponent) {
    StoreBoat();
    WorksheetCalculation want = Calc(458);
    ASSERT_TRUE(want.asset && want.asset->depreciating);
    ASSERT_GT(want.asset->depreciating->indexationComponent, 0);
    // Requiring the two figures to differ is what lets the stored 1132 check tell which of them
    // was stored.
    ASSERT_NE(want.asset->indexed.result, want.asset->depreciating->indexationComponent);
    ASSERT_TRUE(Show(2050));
    EXPECT_EQ(Control<TTaxEdit>("CostbaseIndComEdit")->NumValue(), want.asset->depreciating->indexationComponent);
    EXPECT_EQ(Control<TTaxEdit>("IndGainEdit")->NumValue(), want.asset->indexed.result);
    EXPECT_EQ(Control<TTaxEdit>("NonTaxDisEdit")->NumValue(), 40);
    EXPECT_FALSE(Control<QAbstractButton>("PrintNonAssBtn")->isVisible());
    Frame().BtnNextClick();
    EXPECT_EQ(module.Position().ScreenId(), 2051);
    EXPECT_EQ(Stored(458).GetFieldVal(1132), want.asset->indexed.result);
}

// A field bound to two controls is stored by whichever the frame stores last.
TEST(ScreenForms, NoTwoControlsOfAScreenAreBoundToOneField) {
    // Runs without the fixture: a module is started on its own so that every registered screen can
    // be created against its frame.
    ScriptedMessageService messages;
    ScopedPlatform platform{PlatformServices{&messages}};
    NotificationRecorder host;
    TModule module;
    ModuleStartArgs args;
    args.notifyTarget = &host;
    args.position = 2004;
    module.Run(args);
    TScreenRegistry registry = TScreenRegistry::Standard();
    int count = 0;
    const ScreenInfo* infos = ScreenInfos(count);
    for (int i = 0; i < count; ++i) {
        // CreateScreen can return no screen for an id, and such ids are skipped.
        std::unique_ptr<TChildForm> screen(registry.CreateScreen(infos[i].id, *module.Frame()));
        if (!screen) continue;
        std::map<int, QString> bound;
        for (QWidget* w : screen->findChildren<QWidget*>()) {
            // A widget whose bound field is 0 is not bound and is ignored.
            int n = BoundField(w);
            if (n == 0) continue;
            // emplace does not replace an existing entry, so a second control on the same field
            // makes added false and the message names both controls.
            auto [it, added] = bound.emplace(n, w->objectName());
            EXPECT_TRUE(added) << infos[i].id << ": " << n << " is bound to " << it->second.toStdString() << " and "
                               << w->objectName().toStdString();
        }
        // Creating a screen can leave a worksheet kind current; ending worksheet mode keeps the
        // next screen from starting in that state.
        if (module.Sheets().CurrentKind() != 0) module.Frame()->EndWorksheetMode();
    }
}

TEST_F(CalculationScreensTest, PrintButtonPreviewsTheAssetsWorksheetAndKeepsTheResults) {
    StoreVal(451, "15/10/2004");
    ASSERT_TRUE(Show(2016));
    // The text is captured before printing so it can be compared after the preview closes.
    QString shownGain = Control<TTaxEdit>("DisGainEdit")->text();
    bool previewed = false;
    int pages = 0;
    // A zero-delay timer fires once an event loop runs, here inside the modal preview opened by
    // the click, and closing the preview lets click() return; if no preview shows, previewed stays
    // false.
    QTimer::singleShot(0, [&] {
        if (auto* preview = qobject_cast<TPreviewForm*>(QApplication::activeModalWidget())) {
            previewed = true;
            pages = preview->Report().PageCount();
            preview->close();
        }
    });
    Control<QAbstractButton>("PrintCGTWshtBtn")->click();
    EXPECT_TRUE(previewed);
    EXPECT_GE(pages, 1);
    EXPECT_EQ(Control<TTaxEdit>("DisGainEdit")->text(), shownGain) << "the screen shows its results again";
}

// The form is built once: a later show is the same form with the figures of the asset as it stands then, its
// grids refilled, and while another screen shows, nothing of it is under the panel.
TEST_F(CalculationScreensTest, AShowAgainIsTheSameFormWithTheAssetsNewFigures) {
    // One form reused: after leaving it is hidden and none of its widgets stay in the client
    // panel; after the stored asset changes, the same form shows the new figures in the taxpayer
    // view.
    StoreVal(454);
    QPointer<TChildForm> first(Show(2040));
    ASSERT_TRUE(first);
    EXPECT_EQ(Control<TTaxEdit>("IndGainEdit")->NumValue(), 27604);
    Control<QAbstractButton>("AssetRegisterBtn")->click();
    Frame().BtnNextClick();
    ASSERT_EQ(module.Position().ScreenId(), 2041);
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(Frame().ClientPanel()->findChild<QWidget*>("IndGainEdit"), nullptr);

    // Load, change the proceeds to 300,000, store and clear, so the stored worksheet differs from
    // what the form showed first.
    StoreVal(454, "15/10/2001");
    module.Sheets().LoadWorksheet(454, 1);
    F().SetFieldVal(742, 300000);
    module.Sheets().StoreWorksheet(454, 1);
    module.Sheets().ClearWorksheetBlocks();
    WorksheetCalculation want = Calc(454);
    ASSERT_TRUE(want.asset);
    // This guards the test: if the new proceeds gave the same indexed gain, the refresh could not
    // be seen.
    ASSERT_NE(want.asset->indexed.result, 27604);
    ASSERT_EQ(Show(2040), first.data()) << "the form was built again";
    EXPECT_EQ(Control<TTaxEdit>("IndGainEdit")->NumValue(), want.asset->indexed.result);
    // The asset register view was chosen before leaving, yet the returning form is in the taxpayer
    // view.
    EXPECT_TRUE(Control<QAbstractButton>("TaxpayerViewBtn")->isChecked());
    Control<QAbstractButton>("AssetRegisterBtn")->click();
    EXPECT_EQ(Control<TXGrid>("XGrid2")->GridToList(), want.asset->assetRegister);
}

// A screen reader's review reads a line of figures box by box: a box by its figure, an empty one by its
// name. A share bought in 2001 has no indexed gain: its empty box says it is blank, so the discount gain
// read after it on the line is not taken for the indexed gain, and the figures keep their own names.
TEST_F(CalculationScreensTest, AnEmptyFigureSaysItIsBlankSoTheNextIsNotTakenForIt) {
    // Shares acquired 15/03/2001 with proceeds 15,000 and costs 8,000, 50 and 50 give a discount
    // gain of 6,900 and leave the indexed boxes empty.
    FieldTable& t = F();
    module.Sheets().ClearWorksheetBlocks();
    t.SetFieldStr(710, "XYZ Ltd shares");
    t.SetFieldStr(714, "SN");
    t.SetFieldStr(726, "15/03/2001");
    t.SetFieldStr(739, "10/10/2004");
    t.SetFieldVal(742, 15000);
    StringList costs;
    for (auto [item, amount] : std::initializer_list<std::array<const char*, 2>>{
             {"1 - Purchase/Acquisition cost", "8000"}, {"2 - Incidental costs", "50"}, {"2 - Incidental costs", "50"}})
        for (const char* text : {item, "15/03/2001", "", "shares", amount, "", "", ""}) costs.push_back(text);
    t.SetFieldLst(737, costs);
    module.Sheets().StoreWorksheet(451, 1);
    module.Sheets().ClearWorksheetBlocks();
    ASSERT_TRUE(Show(2016));
    // (shown, name) of each box.
    auto read = [&](const char* object) {
        auto* box = Control<QLineEdit>(object);
        // A missing box yields an empty string, so the expectation fails instead of dereferencing
        // null.
        if (!box) return std::string();
        return (box->text() + " | " + QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name)).toStdString();
    };
    EXPECT_EQ(read("IndGainEdit"), " | Capital gain/loss, Indexed gain, blank");
    EXPECT_EQ(read("DisGainEdit"), "6900 | Capital gain/loss, Discount gain");
    EXPECT_EQ(read("ProceedsDisGainEdit"), "15000 | Capital proceeds, Discount gain");
    EXPECT_EQ(read("ProceedsIndGainEdit"), " | Capital proceeds, Indexed gain, blank");
}
