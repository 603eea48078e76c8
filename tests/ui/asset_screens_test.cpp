// The asset interview's screens on real widgets, through the frame: each class shown for two kinds, its
// controls bound both ways, its refusals with the focus where they say, and its pick lists per kind.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "cgt/AssetVocabulary.h"
#include "controls/TTaxEdit.h"
#include "controls/TTextLbl.h"
#include "controls/TTextLblLink.h"
#include "controls/TXGrid.h"
#include "interview/TFrameWnd.h"
#include "module/TModule.h"
#include "platform/PlatformServices.h"
#include "NotificationRecorder.h"

using namespace varlo;

namespace {

struct AssetScreensTest : ::testing::Test {
    ScriptedMessageService messages;
    ScopedPlatform platform{PlatformServices{&messages}};
    NotificationRecorder host;
    std::unique_ptr<TModule> module = std::make_unique<TModule>();
    std::string commandLine = "host.exe";

    void Run() {
        ModuleStartArgs args;
        args.notifyTarget = &host;
        args.commandLine = commandLine;
        args.position = 2004;
        module->Run(args);
        // Typing needs the focus, which only an active window gives.
        QWidget* window = module->Frame()->window();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    // The asset's screen as the interview reaches it: the category question set the kind.
    void Show(int screenId, int kind) {
        if (!module->Frame()) Run();
        Frame().kindForScreens = kind;
        module->Position().SetFromScreenId(screenId);
        Frame().ShowCurrentScreen();
        Process();
    }
    // An asset worksheet already registered: number 1 of the kind, with these fields.
    void Register(int kind, const std::function<void(FieldTable&)>& fill) {
        if (!module->Frame()) Run();
        Worksheets& sheets = module->Sheets();
        sheets.SetCurrent(kind, 1);
        sheets.ClearWorksheetBlocks();
        sheets.EnsureWorksheetList(kind);
        fill(Fields());
        (void)sheets.StoreWorksheet(kind, 1, {});
        sheets.ClearWorksheetBlocks();
        sheets.SetCurrent(0, 0);
        Frame().returning = true;
        Frame().returningNumber = 1;
    }
    TFrameWnd& Frame() { return *module->Frame(); }
    TChildForm& Screen() {
        if (!Frame().CurrentScreen()) throw std::runtime_error("no screen is showing");
        return *Frame().CurrentScreen();
    }
    int ScreenId() { return module->Position().ScreenId(); }
    FieldTable& Fields() { return module->Fields(); }
    void Process() {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    template <typename T = QWidget>
    T& Control(const char* name) {
        T* w = Screen().findChild<T*>(QString::fromLatin1(name));
        if (!w) throw std::runtime_error(std::string("no control ") + name);
        return *w;
    }
    // Types into a box and leaves it, as a user would.
    void Type(const char* name, const QString& text) {
        auto& edit = Control<QLineEdit>(name);
        edit.setFocus(Qt::TabFocusReason);
        edit.selectAll();
        if (text.isEmpty()) QTest::keyClick(&edit, Qt::Key_Delete);
        QTest::keyClicks(&edit, text);
        if (auto* tax = qobject_cast<TTaxEdit*>(&edit)) tax->CommitFocus();
        Frame().NextButton()->setFocus();
        Process();
    }
    void Next() {
        Frame().BtnNextClick();
        Process();
    }
    // The last message shown, and that the focus went to the control named.
    void ExpectRefused(const std::string& message, const char* focus) {
        ASSERT_FALSE(messages.Messages().empty());
        EXPECT_EQ(messages.Messages().back().text, message);
        QWidget* focused = QApplication::focusWidget();
        // A grid's cell editor is the grid's own.
        while (focused && (focused->objectName().isEmpty() || focused->objectName().startsWith("qt_")))
            focused = focused->parentWidget();
        ASSERT_TRUE(focused);
        EXPECT_EQ(focused->objectName().toStdString(), focus);
        messages.Clear();
    }
    // The fields of a stored worksheet, loaded into a copy of the table.
    FieldTable Stored(int kind, int number = 1) {
        FieldTable copy = Fields();
        Worksheets(copy).LoadWorksheet(kind, number);
        return copy;
    }
    QStringList Items(const char* combo) {
        QStringList items;
        auto& c = Control<QComboBox>(combo);
        for (int i = 0; i < c.count(); ++i) items << c.itemText(i);
        return items;
    }
};

} // namespace

// --- registration

TEST_F(AssetScreensTest, RegistrationAdaptsToTheKind) {
    Show(2009, ckShares);
    EXPECT_EQ(Items("TypeTextComboBox"), (QStringList{"SA - Active asset - Shares", "SN - Non-active asset - Shares"}));
    EXPECT_EQ(Control<TTextLbl>("TextLbl2").plainText(), "Registered asset Type: Shares in a company");
    EXPECT_FALSE(Control<TTextLbl>("DepnAssetsLbl").isVisible());
    EXPECT_TRUE(Control<TTextLbl>("lblClickHere").Text().front().contains("J192"));
    EXPECT_TRUE(Frame().PickList()->isVisible());
    EXPECT_EQ(Frame().PickList()->count(), 1) << "only the entry for a new worksheet";

    Show(2045, ckDepreciating);
    EXPECT_EQ(Items("TypeTextComboBox"),
              (QStringList{"P - Personal use asset", "ON - Non-active asset - Other asset or CGT event"}));
    EXPECT_TRUE(Control<TTextLbl>("DepnAssetsLbl").isVisible());
    EXPECT_EQ(Control<TTextLbl>("AcqLbl").CurrentSection(), 3);
    EXPECT_TRUE(Control<TTextLbl>("lblClickHere").Text().front().contains("J354"));
}

TEST_F(AssetScreensTest, RegistrationStoresTheAssetAndGoesOnToSection2) {
    Show(2009, ckShares);
    EXPECT_EQ(Control<QComboBox>("TypeTextComboBox").currentIndex(), -1) << "a new asset has no type yet";
    Type("DescEdit", "bhp shares");
    EXPECT_EQ(Control<QLineEdit>("DescEdit").text(), "Bhp Shares");
    EXPECT_EQ(Control<QComboBox>("TypeTextComboBox").currentText(), "SN - Non-active asset - Shares")
        << "leaving the description chooses the non-active type";
    Next();
    ExpectRefused("You must enter the acquisition date.", "DateofAcqEdit");
    EXPECT_EQ(ScreenId(), 2009);
    Type("DateofAcqEdit", "01011985");
    Next();
    ExpectRefused(std::string(kEarlyDateMessageA), "DateofAcqEdit");
    Type("DateofAcqEdit", "15031998");
    Control<QComboBox>("TypeTextComboBox").setCurrentIndex(0);
    Next();
    EXPECT_EQ(ScreenId(), 2010);
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_TRUE(Frame().returning);
    EXPECT_EQ(Frame().returningNumber, 1);
    Worksheets& sheets = module->Sheets();
    EXPECT_EQ(sheets.WorksheetNames(ckShares), (std::vector<std::string>{"Bhp Shares"}));

    // Back to registration: the same worksheet, loaded into the controls.
    Frame().BtnPrevClick();
    Process();
    EXPECT_EQ(ScreenId(), 2009);
    EXPECT_EQ(Control<QLineEdit>("DescEdit").text(), "Bhp Shares");
    EXPECT_EQ(Control<QComboBox>("TypeTextComboBox").currentText(), "SA - Active asset - Shares");
    EXPECT_EQ(Control<QLineEdit>("DateofAcqEdit").text(), "15/03/1998");
}

// The time of day of an acquisition on 21/09/1999 is answered where the date is entered; the answer decides
// whether the cost base screen opens the indexed cost base.
TEST_F(AssetScreensTest, RegistrationOn21September1999AsksAboutTheTimeOfDay) {
    struct Case {
        const char* answer;
        bool indexedOpen;
    };
    for (Case c : {Case{"PreLegalNoCheckBox", true}, Case{"PreLegalYesCheckBox", false}}) {
        SCOPED_TRACE(c.answer);
        module = std::make_unique<TModule>();
        Show(2009, ckShares);
        EXPECT_FALSE(Control<QCheckBox>("PreLegalYesCheckBox").isVisible());
        Type("DescEdit", "Bhp Shares");
        Type("DateofAcqEdit", "21091999");
        EXPECT_TRUE(Control<QCheckBox>("PreLegalYesCheckBox").isVisible());
        EXPECT_TRUE(Control<QCheckBox>("PreLegalNoCheckBox").isVisible());
        Next();
        ExpectRefused("If acquisition date was 21/09/1999, you must answer Yes or No.", "PreLegalYesCheckBox");
        // Another date hides the question and forgets its answer.
        Control<QCheckBox>("PreLegalYesCheckBox").click();
        Type("DateofAcqEdit", "22091999");
        EXPECT_FALSE(Control<QCheckBox>("PreLegalYesCheckBox").isVisible());
        EXPECT_FALSE(Control<QCheckBox>("PreLegalYesCheckBox").isChecked());
        Type("DateofAcqEdit", "21091999");
        Control<QCheckBox>(c.answer).click();
        Next();
        EXPECT_TRUE(messages.Messages().empty());
        ASSERT_EQ(ScreenId(), 2010);
        EXPECT_EQ(Control<TTaxEdit>("AssetIndCostBaseEdit").isEnabled(), c.indexedOpen);
        FieldTable stored = Stored(ckShares);
        EXPECT_EQ(stored.FieldChecked(727), !c.indexedOpen);
        EXPECT_EQ(stored.FieldChecked(728), c.indexedOpen);
    }
}

TEST_F(AssetScreensTest, RegistrationRefusesATypeWithoutADescriptionAndSkipsWhenNothingWasEntered) {
    Show(2055, ckPersonalUse);
    Control<QComboBox>("TypeTextComboBox").setCurrentIndex(1);
    Next();
    ExpectRefused("You must select a curent worksheet or enter a description for this asset/event.", "DescEdit");
    EXPECT_EQ(ScreenId(), 2055);
    Type("DescEdit", "Painting");
    Control<QComboBox>("TypeTextComboBox").setCurrentIndex(-1);
    Type("DescEdit", "Painting");
    EXPECT_EQ(Control<QComboBox>("TypeTextComboBox").currentIndex(), -1) << "personal use assets have no default";
    Next();
    ExpectRefused("You must select the Asset/Event type from the drop down box.", "TypeTextComboBox");

    Type("DescEdit", "");
    Next();
    EXPECT_EQ(ScreenId(), 2061) << "nothing registered: on to the another-event question";
}

TEST_F(AssetScreensTest, RegistrationTypeAheadChoosesByThePrefixTyped) {
    Show(2035, ckRealEstate);
    auto& combo = Control<QComboBox>("TypeTextComboBox");
    combo.setFocus();
    Process();
    QTest::keyClicks(&combo, "rn");
    EXPECT_EQ(combo.currentText(), "RN - Non-active asset - Real estate");
    QTest::keyClicks(&combo, "x");
    EXPECT_EQ(combo.currentIndex(), -1);
    QTest::keyClick(&combo, Qt::Key_Backspace);
    QTest::keyClicks(&combo, "r");
    EXPECT_EQ(combo.currentText(), "RA - Active asset - Real estate");
}

// --- CGT event

TEST_F(AssetScreensTest, EventScreenShowsTheRegisteredTypeAndTheKindsFirstEvent) {
    Register(ckShares, [](FieldTable& t) {
        t.SetFieldStr(710, "Bhp Shares");
        t.SetFieldStr(714, "SN");
        t.SetFieldStr(726, "15/03/1998");
        t.SetFieldStr(739, "01/03/2005");
        t.SetFieldVal(742, 5000);
    });
    Show(2013, ckShares);
    EXPECT_EQ(Control<QComboBox>("TypeTextComboBox").currentText(), "SN - Non-active asset - Shares");
    EXPECT_FALSE(Control<QComboBox>("TypeTextComboBox").isEnabled());
    EXPECT_EQ(Control<QLineEdit>("DateofCGTEventEdit").text(), "01/03/2005");
    EXPECT_EQ(Control<TTaxEdit>("CapitalProceedsEdit").NumValue(), 5000);
    EXPECT_EQ(Control<TTextLbl>("NameLbl").plainText(), "Registered asset name: Bhp Shares");
    EXPECT_EQ(Items("CGTEventTextComboBox").size(), 8);
    EXPECT_FALSE(Control<QComboBox>("CGTEventTextComboBox").isVisible());

    Type("CapitalProceedsEdit", "7500");
    Next();
    EXPECT_EQ(ScreenId(), 2014);
    Worksheets& sheets = module->Sheets();
    sheets.SetCurrent(ckShares, 1);
    sheets.LoadWorksheet(ckShares, 1);
    EXPECT_EQ(Fields().GetFieldVal(742), 7500);
    EXPECT_EQ(Fields().GetFieldStr(1100), "A1") << "the hidden event list stores the kind's first event";
    EXPECT_EQ(Fields().GetFieldStr(714), "SN");
}

TEST_F(AssetScreensTest, EventScreenRefusesWithTheFocusOnTheBoxConcerned) {
    Register(ckPersonalUse, [](FieldTable& t) {
        t.SetFieldStr(710, "Painting");
        t.SetFieldStr(714, "A ");
        t.SetFieldStr(726, "01/06/2000");
    });
    Show(2058, ckPersonalUse);
    EXPECT_EQ(Items("CGTEventTextComboBox").back().toStdString(),
              "K5 - Special capital loss from a collectable that has fallen in market value");
    EXPECT_EQ(Control<QComboBox>("TypeTextComboBox").currentText(), "A  - Collectables");
    Type("DateofCGTEventEdit", "01032000");
    Next();
    ExpectRefused("Check dates. A CGT event cannot occur prior to acquisition.", "DateofCGTEventEdit");
    Type("DateofCGTEventEdit", "01032005");
    Next();
    ExpectRefused("You must enter the proceeds for this event.\rIf gain or loss is being deferred you can enter 0",
                  "CapitalProceedsEdit");
    Type("CapitalProceedsEdit", "0");
    Next();
    EXPECT_EQ(ScreenId(), 2059) << "a typed 0 is an answer";
}

TEST_F(AssetScreensTest, EventOn21September1999AsksAboutTheTimeOfDay) {
    Register(ckRealEstate, [](FieldTable& t) {
        t.SetFieldStr(710, "Beach House");
        t.SetFieldStr(714, "RN");
        t.SetFieldStr(726, "01/06/1990");
    });
    Show(2038, ckRealEstate);
    EXPECT_FALSE(Control<QCheckBox>("PreLegalYesCheckBox").isVisible());
    Type("DateofCGTEventEdit", "21091999");
    Type("CapitalProceedsEdit", "250000");
    EXPECT_TRUE(Control<QCheckBox>("PreLegalYesCheckBox").isVisible());
    EXPECT_TRUE(Control<TTextLbl>("LegalLbl").isVisible());
    Next();
    ExpectRefused("If CGT event date was 21/09/1999, you must answer Yes or No.", "PreLegalYesCheckBox");
    Control<QCheckBox>("PreLegalYesCheckBox").click();
    Control<QCheckBox>("PreLegalNoCheckBox").click();
    EXPECT_FALSE(Control<QCheckBox>("PreLegalYesCheckBox").isChecked()) << "one answer only";
    // Another date hides the question and forgets its answer.
    Type("DateofCGTEventEdit", "22091999");
    EXPECT_FALSE(Control<QCheckBox>("PreLegalNoCheckBox").isVisible());
    EXPECT_FALSE(Control<QCheckBox>("PreLegalNoCheckBox").isChecked());
    Type("DateofCGTEventEdit", "21091999");
    Control<QCheckBox>("PreLegalNoCheckBox").click();
    messages.QueueAnswer(MsgResult::Yes);
    Next();
    ASSERT_EQ(messages.Messages().size(), 1u) << "only the question about an event before this income year";
    EXPECT_EQ(messages.Messages()[0].text, kEarlyEventQuestion);
    EXPECT_EQ(ScreenId(), 2039);
    module->Sheets().SetCurrent(ckRealEstate, 1);
    module->Sheets().LoadWorksheet(ckRealEstate, 1);
    EXPECT_TRUE(Fields().FieldChecked(741));
    EXPECT_FALSE(Fields().FieldChecked(740));
}

// Both event screens keep the event in the income year: a later date is refused; an earlier one is asked
// about once everything else passes, No staying on the date and Yes going on.
TEST_F(AssetScreensTest, EventScreensKeepTheEventInTheIncomeYear) {
    Register(ckShares, [](FieldTable& t) {
        t.SetFieldStr(710, "Bhp Shares");
        t.SetFieldStr(714, "SN");
        t.SetFieldStr(726, "15/03/1998");
    });
    Show(2013, ckShares);
    Type("DateofCGTEventEdit", "01012030");
    Type("CapitalProceedsEdit", "5000");
    Next();
    ExpectRefused(std::string(kLateEventMessage), "DateofCGTEventEdit");
    Type("DateofCGTEventEdit", "30062004");
    messages.QueueAnswer(MsgResult::No);
    Next();
    ASSERT_FALSE(messages.Messages().empty());
    EXPECT_EQ(messages.Messages().back().buttons, MsgButtons::YesNo);
    ExpectRefused(std::string(kEarlyEventQuestion), "DateofCGTEventEdit");
    EXPECT_EQ(ScreenId(), 2013);
    messages.QueueAnswer(MsgResult::Yes);
    Next();
    EXPECT_EQ(ScreenId(), 2014) << "Yes keeps the date";
    messages.Clear();

    Register(ckDepreciating, [](FieldTable& t) {
        t.SetFieldStr(710, "Delivery Van");
        t.SetFieldStr(714, "ON");
        t.SetFieldStr(726, "01/07/2001");
    });
    Show(2046, ckDepreciating);
    Type("AssetCost", "20000");
    Type("CapitalProceedsEdit", "9000");
    Type("LVPFractionEdt", "80");
    Type("DateofCGTEventEdit", "01072005");
    Next();
    ExpectRefused(std::string(kLateEventMessage), "DateofCGTEventEdit");
    Type("DateofCGTEventEdit", "01072004");
    Next();
    EXPECT_TRUE(messages.Messages().empty()) << "the first day of the income year is this year";
    EXPECT_EQ(ScreenId(), 2047);
    Frame().BtnPrevClick();
    Process();
    ASSERT_EQ(ScreenId(), 2046);
    Type("DateofCGTEventEdit", "30062004");
    messages.QueueAnswer(MsgResult::No);
    Next();
    ExpectRefused(std::string(kEarlyEventQuestion), "DateofCGTEventEdit");
    EXPECT_EQ(ScreenId(), 2046);
}

// The exemption's note breaks its line where its wording does, and the depreciating asset's type caption
// has a small e.
TEST_F(AssetScreensTest, DeferralNoteAndDepreciatingCaptionAreWordedAsWritten) {
    const QStringList note = {"The small business 15-year active asset exemption checkbox option is only available if "
                              "you have",
                              "selected an active asset type."};
    const std::pair<int, const char*> screens[] = {{2014, "TextLbl2"}, {2027, "TextLbl2"}, {2039, "YellowLbl"},
                                                   {2049, "YellowLbl"}, {2059, "YellowLbl"}, {2069, "YellowLbl"}};
    for (auto [id, label] : screens) {
        SCOPED_TRACE(id);
        Show(id, 0);
        // The plain text spaces the pieces of a line; what matters is where each line ends.
        QStringList lines;
        for (const QString& line : Control<TTextLbl>(label).plainTextLines())
            lines << line.simplified().replace(QStringLiteral(" ."), QStringLiteral("."));
        EXPECT_EQ(lines, note);
    }
    Show(2046, 0);
    EXPECT_EQ(Control<TTextLbl>("TypeLbl").plainText(), "Asset/event type");
}

// --- section 2 cost base

TEST_F(AssetScreensTest, CostBaseOpensItsBoxesByTheDates) {
    Register(ckShares, [](FieldTable& t) {
        t.SetFieldStr(710, "Bhp Shares");
        t.SetFieldStr(714, "SA");
        t.SetFieldStr(726, "01/07/2001");
    });
    Show(2010, ckShares);
    EXPECT_EQ(Control<TTextLbl>("TextLbl10").plainText(), "Registered asset name: Bhp Shares");
    EXPECT_FALSE(Control<TTaxEdit>("AssetIndCostBaseEdit").isEnabled()) << "acquired after indexation stopped";
    EXPECT_FALSE(Control<QCheckBox>("DeceasedCheckBoxYes").isEnabled());
    EXPECT_FALSE(Control<QCheckBox>("PreLegalYesCheckBox").isEnabled());

    Type("DateofRolloverEdit", "21091999");
    EXPECT_TRUE(Control<QCheckBox>("DeceasedCheckBoxYes").isEnabled());
    EXPECT_TRUE(Control<QCheckBox>("DeceasedCheckBoxNo").isChecked()) << "nothing answered reads as No";
    EXPECT_TRUE(Control<QCheckBox>("PreLegalYesCheckBox").isEnabled());
    EXPECT_FALSE(Control<TTaxEdit>("AssetIndCostBaseEdit").isEnabled());
    Type("AssetDisCostBaseEdit", "8000");
    Type("AssetRedCostBaseEdit", "8000");
    Type("EffectiveDateEdit", "01072001");
    Next();
    ExpectRefused("If acquisition date was 21/09/1999, you must answer Yes or No.", "PreLegalYesCheckBox");
    Control<QCheckBox>("PreLegalNoCheckBox").click();
    EXPECT_TRUE(Control<TTaxEdit>("AssetIndCostBaseEdit").isEnabled()) << "before 11.45am: indexation applies";
    Control<QCheckBox>("DeceasedCheckBoxYes").click();
    EXPECT_FALSE(Control<QCheckBox>("DeceasedCheckBoxNo").isChecked());
    Type("AssetIndCostBaseEdit", "0");
    Next();
    ExpectRefused("You cannot enter a value of zero. If you do not wish to use indexation then leave blank.",
                  "AssetIndCostBaseEdit");
    Type("AssetIndCostBaseEdit", "7900");
    Next();
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(ScreenId(), 2011);
    module->Sheets().SetCurrent(ckShares, 1);
    module->Sheets().LoadWorksheet(ckShares, 1);
    EXPECT_EQ(Fields().GetFieldInt(731), 1);
    EXPECT_EQ(Fields().GetFieldVal(734), 7900);
    EXPECT_EQ(Fields().GetFieldStr(730), "21/09/1999");
    EXPECT_TRUE(Fields().FieldChecked(733));
}

TEST_F(AssetScreensTest, CostBaseOfAnOlderAssetOpensTheIndexedBoxOnShow) {
    Register(ckRealEstate, [](FieldTable& t) {
        t.SetFieldStr(710, "Farm");
        t.SetFieldStr(714, "RA");
        t.SetFieldStr(726, "01/07/1990");
        t.SetFieldStr(730, "01/01/1989");
        t.SetFieldType(731, dtNumeric);
        t.SetFieldVal(731, 1);
    });
    Show(2036, ckRealEstate);
    EXPECT_TRUE(Control<TTaxEdit>("AssetIndCostBaseEdit").isEnabled());
    EXPECT_TRUE(Control<QCheckBox>("DeceasedCheckBoxYes").isChecked());
    EXPECT_FALSE(Control<QCheckBox>("PreLegalYesCheckBox").isEnabled());
    Next();
    ExpectRefused("You must enter the cost base of the asset at the time of roll-over.", "AssetIndCostBaseEdit");
}

// --- section 3 cost elements

TEST_F(AssetScreensTest, CostElementGridOffersTheKindsElementsAndKeepsDateOrder) {
    Register(ckPersonalUse, [](FieldTable& t) {
        t.SetFieldStr(710, "Painting");
        t.SetFieldStr(714, "A ");
        t.SetFieldStr(726, "01/06/2000");
        t.SetFieldLst(737, {"2B - Incidentals re specific CGT event", "01/02/2005", "", "Auction fee", "300.00", "", "", "",
                            "1 - Purchase/Acquisition cost", "01/06/2000", "", "Price", "5000.00", "", "", ""});
    });
    Show(2057, ckPersonalUse);
    auto& grid = Control<TXGrid>("XGrid1");
    EXPECT_EQ(grid.Model().Column(0).picklist.size(), 5u);
    EXPECT_EQ(grid.ColWidth(2), -1) << "the date paid is hidden";
    EXPECT_EQ(grid.Cell(3, 1), "Auction fee");
    EXPECT_EQ(Control<TTextLbl>("YBLbl").CurrentSection(), 1);
    grid.FocusCell(1, 1);
    Process();
    EXPECT_EQ(Control<TTextLbl>("YBLbl").CurrentSection(), 9) << "the date incurred's hint for personal use assets";
    Next();
    EXPECT_EQ(ScreenId(), 2058);
    module->Sheets().SetCurrent(ckPersonalUse, 1);
    module->Sheets().LoadWorksheet(ckPersonalUse, 1);
    const StringList* rows = Fields().GetFieldLst(737);
    ASSERT_TRUE(rows && rows->size() == 16u);
    EXPECT_EQ((*rows)[0], "1 - Purchase/Acquisition cost") << "sorted by date incurred";
    EXPECT_EQ((*rows)[8], "2B - Incidentals re specific CGT event");
}

TEST_F(AssetScreensTest, CostElementRefusalFocusesTheCell) {
    Register(ckRealEstate, [](FieldTable& t) {
        t.SetFieldStr(710, "Farm");
        t.SetFieldStr(714, "RA");
        t.SetFieldStr(726, "01/07/1990");
        t.SetFieldLst(737, {"1 - Purchase/Acquisition cost", "01/07/1990", "", "Price", "90000.00", "", "", "",
                            "6C - Adjustments to the cost base", "01/07/1995", "", "Adjustment", "500.00", "100.00", "", ""});
    });
    Show(2037, ckRealEstate);
    auto& grid = Control<TXGrid>("XGrid1");
    EXPECT_EQ(grid.Model().Column(0).picklist.size(), 9u);
    grid.FocusCell(3, 2);
    Process();
    EXPECT_EQ(grid.Cell(5, 2), "") << "a balancing adjustment excludes nothing";
    Next();
    ExpectRefused("If cost element 6C or 6R is present, amount must be entered as a negative.", "XGrid1");
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Col(), 0);
    EXPECT_EQ(ScreenId(), 2037);
}

// --- exemption and deferral

TEST_F(AssetScreensTest, SharesDeferralCouplesItsQuestionsAndFollowsThePayments) {
    Register(ckShares, [](FieldTable& t) {
        t.SetFieldStr(710, "Bhp Shares");
        t.SetFieldStr(714, "SN");
        t.SetFieldStr(739, "01/03/2005");
        t.SetFieldChecked(746);
    });
    Show(2014, ckShares);
    EXPECT_EQ(Control<QLabel>("DescLabel").text(), "Bhp Shares");
    EXPECT_FALSE(Control<QCheckBox>("Q1CheckBox").isEnabled()) << "not an active asset";
    EXPECT_FALSE(Control<QCheckBox>("Q1CheckBox").isChecked());
    EXPECT_FALSE(Control<QCheckBox>("Q3YesCheckBox").isEnabled());
    Next();
    ExpectRefused("You must advise if the gain or loss for this event can be deferred", "Q2YesCheckBox");
    Control<QCheckBox>("Q2YesCheckBox").click();
    EXPECT_TRUE(Control<QCheckBox>("ScripforScripYesCheckBox").isEnabled());
    Control<QCheckBox>("Q3YesCheckBox").click();
    EXPECT_TRUE(Control<QCheckBox>("ScripforScripNoCheckBox").isChecked()) << "marriage breakdown is not scrip for scrip";
    Control<QCheckBox>("ScripforScripYesCheckBox").click();
    EXPECT_TRUE(Control<QCheckBox>("Q3NoCheckBox").isChecked());
    EXPECT_FALSE(Control<QCheckBox>("Q3YesCheckBox").isChecked());
    Control<QCheckBox>("Q2NoCheckBox").click();
    EXPECT_FALSE(Control<QCheckBox>("ScripforScripYesCheckBox").isChecked() ||
                 Control<QCheckBox>("ScripforScripYesCheckBox").isEnabled());
    Next();
    EXPECT_EQ(ScreenId(), 2016) << "no payments: straight to the calculation";
}

TEST_F(AssetScreensTest, DeferralOfPersonalUseAssetsHasNoExemption) {
    Register(ckOtherAssets, [](FieldTable& t) {
        t.SetFieldStr(710, "Goodwill");
        t.SetFieldStr(714, "G ");
    });
    Show(2069, ckOtherAssets);
    EXPECT_TRUE(Control<QCheckBox>("Q1CheckBox").isVisible());
    EXPECT_TRUE(Control<QCheckBox>("Q1CheckBox").isEnabled());
    EXPECT_EQ(Control<TTextLbl>("TextLbl3").CurrentSection(), 1);

    Register(ckPersonalUse, [](FieldTable& t) {
        t.SetFieldStr(710, "Painting");
        t.SetFieldStr(714, "A ");
        t.SetFieldStr(739, "01/03/2005");
    });
    Show(2059, ckPersonalUse);
    EXPECT_FALSE(Control<QCheckBox>("Q1CheckBox").isVisible());
    EXPECT_EQ(Control<TTextLbl>("TextLbl3").CurrentSection(), 2);
    EXPECT_EQ(Control<TTextLbl>("TextLbl1").plainText(), "Registered asset name: Painting");
    Control<QCheckBox>("Q2YesCheckBox").click();
    Next();
    ExpectRefused("You must select either 'Yes' or 'No'.", "Q3YesCheckBox");
    Control<QCheckBox>("Q3NoCheckBox").click();
    Next();
    EXPECT_EQ(ScreenId(), 2060);
}

TEST_F(AssetScreensTest, DepreciatingEventAsksThePercentageOnlyForALowValuePool) {
    Register(ckDepreciating, [](FieldTable& t) {
        t.SetFieldStr(710, "Delivery Van");
        t.SetFieldStr(714, "ON");
        t.SetFieldStr(726, "01/07/2001");
    });
    Show(2046, ckDepreciating);
    EXPECT_EQ(Control<QComboBox>("TypeTextComboBox").currentText(), "ON - Non-active asset - Other asset or CGT event");
    EXPECT_TRUE(Control<QRadioButton>("rbLVPNo").isChecked());
    EXPECT_TRUE(Control<TTaxEdit>("SumofRednEdt").isVisible());
    Type("AssetCost", "20000");
    Type("CapitalProceedsEdit", "9000");
    Type("DateofCGTEventEdit", "01032005");
    Type("SumofRednEdt", "300");
    Type("TotDeclEdt", "200");
    Next();
    ExpectRefused("Total decline amount must be greater than or equal to the sum of reductions amount.", "TotDeclEdt");

    Control<QRadioButton>("rbLVPYes").click();
    EXPECT_FALSE(Control<TTaxEdit>("SumofRednEdt").isVisible());
    EXPECT_EQ(Control<TTaxEdit>("TotDeclEdt").text(), "") << "a pool needs only the percentage";
    EXPECT_EQ(Control<TTextLbl>("LVPFractionLbl").CurrentSection(), 2);
    Next();
    ExpectRefused("You must fill in \"Taxable use percentage\" before moving on.", "LVPFractionEdt");
    Type("LVPFractionEdt", "80");
    Next();
    EXPECT_EQ(ScreenId(), 2047);
    module->Sheets().SetCurrent(ckDepreciating, 1);
    module->Sheets().LoadWorksheet(ckDepreciating, 1);
    EXPECT_TRUE(Fields().FieldChecked(1197));
    EXPECT_EQ(Fields().GetFieldVal(711), 80);
    EXPECT_EQ(Fields().GetFieldVal(715), 20000);
    EXPECT_TRUE(Fields().FieldEmpty(713));

    // Back on the screen: the pool answer comes from the worksheet.
    Frame().BtnPrevClick();
    Process();
    EXPECT_EQ(ScreenId(), 2046);
    EXPECT_TRUE(Control<QRadioButton>("rbLVPYes").isChecked());
    EXPECT_FALSE(Control<TTaxEdit>("SumofRednEdt").isVisible());
}

// --- layout

TEST_F(AssetScreensTest, EveryLineFitsItsLabelForEveryKind) {
    const int screens[] = {2009, 2022, 2035, 2045, 2055, 2065, 2010, 2023, 2036, 2047, 2056, 2066, 2011, 2024, 2037,
                           2048, 2057, 2067, 2013, 2026, 2038, 2058, 2068, 2046, 2014, 2027, 2039, 2049, 2059, 2069};
    for (int id : screens) {
        SCOPED_TRACE(id);
        Show(id, 0);
        for (TTextLbl* label : Screen().findChildren<TTextLbl*>()) {
            if (!label->isVisible()) continue;
            SCOPED_TRACE(label->objectName().toStdString());
            // An attention label's picture takes the left of the label.
            int room = label->width() - (label->Kind() != TTextLbl::tlkNone ? kKindPictureSize + 10 : 0);
            for (const LabelPiece& piece : label->Layout().pieces) EXPECT_LE(piece.rect.right, room) << piece.text;
            EXPECT_LE(label->Layout().textBottom, label->height());
            QWidget* parent = label->parentWidget();
            EXPECT_TRUE(parent->rect().contains(label->geometry())) << "the label lies inside its screen";
            for (QWidget* other : parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                if (other != label && other->isVisible() && !other->objectName().startsWith("qt_")) {
                    EXPECT_FALSE(other->geometry().intersects(label->geometry())) << other->objectName().toStdString();
                }
            }
        }
    }
}

// --- accessibility mode

TEST_F(AssetScreensTest, AccessibilityModeReadsEachQuestionBeforeItsAnswer) {
    commandLine = "host.exe /V";
    Show(2009, ckShares);
    EXPECT_FALSE(Screen().accessibilityReordering) << "the registration screen keeps its own order";
    EXPECT_TRUE(Control<TTextLbl>("BodyTextLbl").TabStop());
    // The question, its help word, then its box.
    auto& question = Control<TTextLbl>("BodyTextLbl");
    ASSERT_EQ(question.LinkStops().size(), 1u);
    EXPECT_EQ(question.nextInFocusChain(), question.LinkStops().front());
    EXPECT_EQ(question.LinkStops().front()->nextInFocusChain(), &Control<QWidget>("DescEdit"));

    Register(ckShares, [](FieldTable& t) {
        t.SetFieldStr(710, "Bhp Shares");
        t.SetFieldStr(714, "SA");
        t.SetFieldStr(739, "01/03/2005");
        t.SetFieldVal(742, 5000);
    });
    Show(2013, ckShares);
    auto& reader = Control<QLineEdit>("VIAssetTypeEdit");
    EXPECT_TRUE(reader.isVisible());
    EXPECT_FALSE(Control<TTextLbl>("DateLbl").TabStop());
    QTest::qWait(120);
    EXPECT_EQ(reader.text(), "SA - Active asset - Shares") << "filled once the screen shows";

    Show(2014, ckShares);
    EXPECT_FALSE(Control<TTextLbl>("TextLbl4").TabStop()) << "a closed question is not read";
    Control<QCheckBox>("Q2YesCheckBox").click();
    EXPECT_TRUE(Control<TTextLbl>("TextLbl4").TabStop());
    EXPECT_TRUE(Control<TTextLbl>("TextLbl5").TabStop());
}
