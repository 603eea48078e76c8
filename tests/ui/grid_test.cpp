#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

#include "controls/TAnnouncer.h"
#include "controls/TPopupListbox.h"
#include "controls/TXGrid.h"
#include "controls/TXGridCellDelegate.h"
#include "controls/TXGridFixedView.h"
#include "controls/TXGridInplaceEdit.h"
#include "base/Cp1252.h"
#include "controls/TXGridTotals.h"
#include "platform/PlatformServices.h"
#include "platform/QtText.h"

using namespace varlo;

namespace {

class CountingBeeper final : public Beeper {
public:
    void Beep() override { ++beeps; }
    int beeps = 0;
};

// Columns of an asset's cost elements: a picklist code, two dates (the second read-only), a description,
// amounts (one read-only) and comments.
const QStringList kCostElements = {
    "Cost Element|0|0|2|0|F|T|0||||6|1|3|UA  - Active asset - Units in a unit trust|1   - Purchase/Acquisition "
    "cost|2A  - Incidentals|F|F|",
    "Date expense incurred|2|2|10|0|F|F||-1|0|",
    "Date paid|2|2|10|0|T|F||-1|0|",
    "Description of expense|0|0|40|0|F|F|0|||||-1|0|F|F|",
    "Amount|2|1|10|0|F|F|2|T||||-1|0|F|",
    "Amt to be excluded from reduced cost base|2|1|10|0|T|F|2|F||||-1|0|F|",
};

// A grid with its totals bar and a button after it, in an active window; messages and beeps recorded.
struct GridTest : ::testing::Test {
    ScriptedMessageService messages;
    CountingBeeper beeper;
    ScopedPlatform platform{PlatformServices{.messages = &messages, .beeper = &beeper}};
    QWidget window;
    QPushButton* before = new QPushButton(QStringLiteral("Before"), &window);
    TXGrid* grid = new TXGrid(&window);
    TXGridTotals* totals = new TXGridTotals(&window);
    QPushButton* button = new QPushButton(QStringLiteral("Next"), &window);

    void SetUp() override {
        grid->setColCount(kCostElements.size());
        grid->setDisplay(kCostElements);
        grid->setRowCount(3);
        grid->setColWidths(QStringLiteral("60,80,80,120,80,80"));
        totals->setXGrid(grid);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(grid);
        layout->addSpacing(30);
        layout->addWidget(button);
        window.resize(700, 300);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        before->setFocus();
    }

    TXGridInplaceEdit* Editor() { return grid->InplaceEditor(); }
    // Tab into the grid: the first editable cell of row 1 after the focus event.
    void Enter() {
        grid->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(Editor()->hasFocus());
    }
    void Type(const char* text) { QTest::keyClicks(Editor(), text); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& m : messages.Messages()) texts.push_back(m.text);
        return texts;
    }
};

} // namespace

TEST_F(GridTest, TypedNumbersAndDatesAreCheckedAndFormattedOnLeaving) {
    Enter();
    EXPECT_EQ(grid->Col(), 0);
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_FALSE(grid->Modified());
    Key(Qt::Key_Tab);
    EXPECT_EQ(grid->Col(), 1);
    Type("0108a04");
    EXPECT_EQ(beeper.beeps, 1) << "a letter in a date";
    EXPECT_TRUE(grid->Modified());
    Key(Qt::Key_Tab);
    EXPECT_EQ(grid->Cell(1, 1), "01/08/2004");
    EXPECT_EQ(grid->Col(), 3) << "the read-only date paid is skipped";
    Type("Shares");
    Key(Qt::Key_Tab);
    Type("1234.5.6");
    EXPECT_EQ(Editor()->text(), "1234.56");
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Tab);
    EXPECT_EQ(grid->Cell(4, 1), "1234.50");
    EXPECT_EQ(grid->Col(), 0) << "the last editable column wraps to the next row";
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_TRUE(messages.Messages().empty());

    grid->MoveTo(4, 2);
    Type("0");
    Key(Qt::Key_Up);
    EXPECT_EQ(grid->Cell(4, 2), "0.00") << "zero typed shows as the explicit zero";
    EXPECT_EQ(grid->ColumnTotal(4), 1234.5L);
    EXPECT_EQ(totals->TotalsText(), "Amount: 1234.50; Amt to be excluded from reduced cost base: 0.00");
    grid->SetModified(false);
    EXPECT_FALSE(grid->Modified());
}

TEST_F(GridTest, AnInputMethodsCommitIsFilteredLikeTypedKeys) {
    Enter();
    Key(Qt::Key_Tab);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("0108a04"));
    QApplication::sendEvent(Editor(), &commit);
    EXPECT_EQ(Editor()->text(), "010804");
    EXPECT_EQ(beeper.beeps, 1) << "a letter in a date";
}

// A cell stores into the return as a box does: a character the file cannot hold is refused, typed or
// pasted, with a beep and the message the first time.
TEST_F(GridTest, ACellRefusesACharacterTheFileCannotHold) {
    Enter();
    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab);
    ASSERT_EQ(grid->Col(), 3);
    auto press = [&](const QString& text) {
        QTest::sendKeyEvent(QTest::Click, Editor(), Qt::Key_unknown, text, Qt::NoModifier);
    };
    Type("M");
    press(QStringLiteral("\u00fc")); // ü
    press(QStringLiteral("\u0416")); // a Cyrillic letter
    Type("ller");
    press(QStringLiteral("\u4e2d"));
    QApplication::clipboard()->setText(QStringLiteral(" \u03c3"));
    Editor()->paste();
    EXPECT_EQ(Editor()->text(), QStringLiteral("M\u00fcller"));
    EXPECT_EQ(beeper.beeps, 3);
    EXPECT_EQ(Texts(), std::vector<std::string>{std::string(kUnheldCharacterMessage)});
    Key(Qt::Key_Tab);
    EXPECT_EQ(grid->Cell(3, 1), "M\xfcller");
}

TEST_F(GridTest, AFailingCellRefusesTheMoveAndKeepsTheFocus) {
    Enter();
    Key(Qt::Key_Tab);
    Type("310204");
    Key(Qt::Key_Tab);
    EXPECT_EQ(grid->Col(), 1) << "the move is refused";
    EXPECT_EQ(Editor()->text(), "31/02/04") << "the separators were written back";
    EXPECT_EQ(Texts(), std::vector<std::string>{"Enter date in dd/mm/yyyy format"});
    EXPECT_EQ(messages.Messages()[0].icon, MsgIcon::Error);
    EXPECT_EQ(beeper.beeps, 1);

    // Leaving the grid: the check runs, the focus comes back to the failing cell.
    messages.Clear();
    button->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Texts(), std::vector<std::string>{"Enter date in dd/mm/yyyy format"});
    EXPECT_TRUE(Editor()->hasFocus());
    EXPECT_EQ(grid->Col(), 1);

    // The frame's focus commit goes through the focused editor.
    messages.Clear();
    auto* commit = dynamic_cast<TFocusCommit*>(QApplication::focusWidget());
    ASSERT_NE(commit, nullptr);
    EXPECT_FALSE(commit->CommitFocus());
    EXPECT_EQ(messages.Messages().size(), 1u);
    Editor()->selectAll();
    Type("01082004");
    messages.Clear();
    EXPECT_TRUE(grid->CheckCurrentCell());
    EXPECT_EQ(grid->Cell(1, 1), "01/08/2004");
    QSignalSpy exits(grid, &TXGrid::OnExit);
    button->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(button->hasFocus());
    EXPECT_TRUE(messages.Messages().empty()) << "a cell that passed is not checked twice";
    EXPECT_EQ(exits.count(), 1);
}

// A screen's refusal names a cell while its message box still holds the activation: the focus reaches the
// grid only when the window is active again, and must land on that cell, not on the first one.
TEST_F(GridTest, ACellFocusedWhileTheWindowIsInactiveIsTheOneFocusedOnActivation) {
    QWidget box;
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    grid->FocusCell(3, 2);
    box.close();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_TRUE(Editor()->hasFocus());
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->Col(), 3);

    // Arriving by Tab afterwards starts at the first cell again.
    button->setFocus(Qt::TabFocusReason);
    Enter();
    EXPECT_EQ(grid->Row(), 1);
}

TEST_F(GridTest, TabInTheLastCellAppendsARowOnlyWithRowAutoInc) {
    StringList rows = {"UA", "", "", "first", "10.00", ""};
    grid->ListToGrid(&rows);
    Enter();
    grid->MoveTo(4, 2);
    Type("5");
    Key(Qt::Key_Tab);
    EXPECT_EQ(grid->RowCount(), 4);
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(grid->Col(), 0);
    Key(Qt::Key_Down);
    EXPECT_EQ(grid->RowCount(), 5) << "Down in the last row appends too";
}

// Whatever the cell, the keyboard can leave the table both ways: Ctrl+Tab and Ctrl+Shift+Tab from anywhere,
// Tab past the last cell when no row is added (a wholly empty last row, or no appending), Shift+Tab before
// the first cell. Leaving still checks the cell being left.
TEST_F(GridTest, TheKeyboardAlwaysLeavesTheTable) {
    struct Case {
        const char* name;
        bool autoInc;
        int col, row;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool forward;  // where the focus goes: the button after the grid, or the one before it
        int rowCount;  // afterwards
    } cases[] = {
        {"Ctrl+Tab from a middle cell", true, 3, 1, Qt::Key_Tab, Qt::ControlModifier, true, 3},
        {"Ctrl+Shift+Tab from a middle cell", true, 3, 1, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier,
         false, 3},
        {"Tab on a wholly empty last row", true, 4, 2, Qt::Key_Tab, Qt::NoModifier, true, 3},
        {"Tab in the last cell without appending", false, 4, 2, Qt::Key_Tab, Qt::NoModifier, true, 3},
        {"Shift+Tab in the first cell", true, 0, 1, Qt::Key_Backtab, Qt::ShiftModifier, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StringList rows = {"UA", "", "", "first", "10.00", ""};
        grid->ListToGrid(&rows);
        grid->setRowAutoInc(c.autoInc);
        grid->setRowCount(3);
        Enter();
        ASSERT_TRUE(grid->MoveTo(c.col, c.row));
        Key(c.key, c.modifiers);
        EXPECT_TRUE((c.forward ? button : before)->hasFocus())
            << "focus on " << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
        EXPECT_EQ(grid->RowCount(), c.rowCount);
        before->setFocus();
        QApplication::processEvents();
    }

    // A cell that fails its check keeps the focus, however the user tries to leave.
    Enter();
    grid->MoveTo(1, 1);
    Type("310204");
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(Editor()->hasFocus());
    EXPECT_EQ(Texts(), std::vector<std::string>{"Enter date in dd/mm/yyyy format"});

    // Tabbing on from the first cell reaches the button after the table within its cells, never wrapping.
    messages.Clear();
    Editor()->selectAll();
    Type("01082004");
    grid->setRowAutoInc(false);
    grid->MoveTo(0, 1);
    int tabs = 0;
    while (!button->hasFocus() && tabs <= 4 * (grid->RowCount() - 1)) {
        Key(Qt::Key_Tab);
        ++tabs;
    }
    EXPECT_TRUE(button->hasFocus()) << tabs << " Tabs";
    EXPECT_EQ(tabs, 4 * (grid->RowCount() - 1)) << "four cells a row take Tab";
    EXPECT_TRUE(messages.Messages().empty());
}

// Tab past the end of a blank row leaves the table when every row after it is blank too, so an empty table
// of any length takes one row's Tabs to leave; a row with something after the blank ones is still reached.
TEST_F(GridTest, TabLeavesFromTheFirstBlankRowWhenOnlyBlankRowsFollow) {
    struct Case {
        const char* name;
        StringList rows; // the rows' cells before the blank ones
        int rowCount;
        bool autoInc;
        int tabs; // from the first cell of row 1 to the button after the table
    } cases[] = {
        {"an empty table of 119 rows", {}, 120, false, 4},
        {"an empty table that appends rows", {}, 120, true, 4},
        {"one filled row, then blank ones", {"UA", "", "", "first", "10.00", ""}, 50, false, 8},
        {"a blank row before a filled one",
         {"", "", "", "", "", "", "UA", "", "", "third", "", ""}, 30, false, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid->setRowAutoInc(c.autoInc);
        grid->ListToGrid(&c.rows);
        grid->setRowCount(c.rowCount);
        Enter();
        ASSERT_TRUE(grid->MoveTo(0, 1));
        int tabs = 0;
        while (!button->hasFocus() && tabs <= 4 * c.rowCount) {
            Key(Qt::Key_Tab);
            ++tabs;
        }
        EXPECT_TRUE(button->hasFocus());
        EXPECT_EQ(tabs, c.tabs);
        EXPECT_EQ(grid->RowCount(), c.rowCount) << "no row was added on the way out";
        before->setFocus();
        QApplication::processEvents();
    }
}

// Ctrl+Insert and Ctrl+Delete reach the row commands whether the cell's editor or the table itself holds
// the keys (as just after the focus arrived, before the editor took it).
TEST_F(GridTest, CtrlInsertAndCtrlDeleteWorkFromTheTableItself) {
    StringList rows = {"UA", "", "", "first", "", "", "2A", "", "", "second", "", ""};
    for (bool toEditor : {true, false}) {
        SCOPED_TRACE(toEditor ? "editor" : "table");
        grid->ListToGrid(&rows);
        Enter();
        ASSERT_TRUE(grid->MoveTo(3, 2));
        QWidget* target = toEditor ? static_cast<QWidget*>(Editor()) : grid;
        QTest::keyClick(target, Qt::Key_Insert, Qt::ControlModifier);
        EXPECT_EQ(grid->RowCount(), 4);
        EXPECT_EQ(grid->Cell(3, 3), "second");
        messages.Clear();
        messages.QueueAnswer(MsgResult::Ok);
        QTest::keyClick(target, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(Texts(), std::vector<std::string>{"Are you sure you want to delete this row?"});
        EXPECT_EQ(grid->RowCount(), 3);
        EXPECT_EQ(grid->Cell(3, 2), "second");
        // Insert and Delete alone edit the text, never the rows.
        QTest::keyClick(target, Qt::Key_Delete);
        EXPECT_EQ(grid->RowCount(), 3);
    }
}

// A real keyboard may let Ctrl go before Insert or Delete (xdotool always does): the key's release comes
// without Ctrl, and the command still acts, once; Insert pressed alone afterwards does nothing to the rows.
TEST_F(GridTest, CtrlInsertAndCtrlDeleteActWhicheverKeyIsReleasedFirst) {
    StringList rows = {"UA", "", "", "first", "", "", "2A", "", "", "second", "", ""};
    for (bool toEditor : {true, false}) {
        SCOPED_TRACE(toEditor ? "editor" : "table");
        grid->ListToGrid(&rows);
        Enter();
        ASSERT_TRUE(grid->MoveTo(3, 2));
        QWidget* target = toEditor ? static_cast<QWidget*>(Editor()) : grid;
        auto ctrlFirst = [&](Qt::Key key) {
            QTest::keyPress(target, Qt::Key_Control, Qt::ControlModifier);
            QTest::keyPress(target, key, Qt::ControlModifier);
            QTest::keyRelease(target, Qt::Key_Control, Qt::NoModifier);
            QTest::keyRelease(target, key, Qt::NoModifier);
        };
        ctrlFirst(Qt::Key_Insert);
        EXPECT_EQ(grid->RowCount(), 4);
        EXPECT_EQ(grid->Cell(3, 3), "second");
        QTest::keyClick(target, Qt::Key_Insert);
        EXPECT_EQ(grid->RowCount(), 4) << "Insert alone is no row command";
        messages.Clear();
        messages.QueueAnswer(MsgResult::Ok);
        ctrlFirst(Qt::Key_Delete);
        EXPECT_EQ(Texts(), std::vector<std::string>{"Are you sure you want to delete this row?"});
        EXPECT_EQ(grid->RowCount(), 3);
    }
}

// The current cell shows a frame in the highlight colour even when it is empty, thicker while the table
// has the focus, so a sighted keyboard user sees where the next key goes.
TEST_F(GridTest, TheCurrentCellIsFramedEvenWhenEmpty) {
    Enter();
    ASSERT_TRUE(grid->MoveTo(3, 2));
    ASSERT_TRUE(grid->Cell(3, 2).empty());
    const QColor highlight = Editor()->palette().color(QPalette::Highlight);
    auto framed = [&](int depth) {
        const QImage image = Editor()->grab().toImage();
        const int x = image.width() / 2, y = image.height() / 2;
        for (int d = 0; d < depth; ++d)
            if (image.pixelColor(x, d) != highlight || image.pixelColor(d, y) != highlight) return false;
        return image.pixelColor(x, y) != highlight;
    };
    EXPECT_TRUE(Editor()->isVisible());
    EXPECT_TRUE(framed(2)) << "focused: two pixels of frame";
    button->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(Editor()->isVisible()) << "the current cell stays shown once the focus left";
    EXPECT_TRUE(framed(1));
}

TEST_F(GridTest, CtrlInsertAndCtrlDeleteWithTheirMessages) {
    StringList rows = {"UA", "", "", "first", "", "", "2A", "", "", "second", "", ""};
    grid->ListToGrid(&rows);
    Enter();
    grid->MoveTo(3, 2);
    Key(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(grid->RowCount(), 4);
    EXPECT_EQ(grid->Cell(3, 2), "");
    EXPECT_EQ(grid->Cell(3, 3), "second");

    messages.QueueAnswer(MsgResult::Cancel);
    Key(Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, "Are you sure you want to delete this row?");
    EXPECT_EQ(messages.Messages()[0].buttons, MsgButtons::OkCancel);
    EXPECT_EQ(messages.Messages()[0].icon, MsgIcon::None);
    EXPECT_EQ(grid->RowCount(), 4);
    EXPECT_FALSE(grid->Modified());

    messages.QueueAnswer(MsgResult::Ok);
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(grid->RowCount(), 3);
    EXPECT_EQ(grid->Cell(3, 2), "second");
    EXPECT_TRUE(grid->Modified());

    // The only data row: an empty row is left.
    grid->DeleteRow(1);
    EXPECT_EQ(grid->RowCount(), 2);
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(grid->RowCount(), 2);
    EXPECT_TRUE(grid->GridToList().empty());

    grid->setDoNotDelete(true);
    messages.Clear();
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Texts(), std::vector<std::string>{"Row deletion not allowed on this grid"});
    EXPECT_EQ(messages.Messages()[0].icon, MsgIcon::Error);
}

TEST_F(GridTest, APicklistChosenByKeyboardStoresTheEntryCutToTheColumn) {
    int dropdowns = 0;
    grid->OnPicklistDropdown = [&](TXGrid&, int col, int, StringList& picklist) {
        EXPECT_EQ(col, 0);
        ++dropdowns;
        if (picklist.size() == 3) picklist.push_back("5   - Capital expenditure");
    };
    Enter();
    EXPECT_EQ(Editor()->EditStyle(), esPickList);
    Key(Qt::Key_Down, Qt::AltModifier);
    TPopupListbox& list = Editor()->PickList();
    ASSERT_TRUE(list.isVisible());
    EXPECT_EQ(list.count(), 4) << "the screen's list replaces the column's";
    EXPECT_EQ(list.currentRow(), 0) << "an empty cell selects the first entry";
    QTest::keyClicks(&list, "2");
    EXPECT_EQ(list.currentRow(), 2) << "typing searches";
    QTest::keyClick(&list, Qt::Key_Up);
    QTest::keyClick(&list, Qt::Key_Up);
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_FALSE(list.isVisible());
    EXPECT_EQ(grid->Cell(0, 1), "UA");
    EXPECT_EQ(grid->Col(), 1) << "choosing moves on";
    EXPECT_TRUE(grid->Modified());
    EXPECT_GE(dropdowns, 1);

    // Typed entries must match the start of an entry.
    grid->MoveTo(0, 2);
    Type("UA");
    Key(Qt::Key_Tab);
    EXPECT_EQ(grid->Col(), 1);
    grid->MoveTo(0, 2);
    Key(Qt::Key_Backspace);
    EXPECT_EQ(Editor()->text(), "") << "Backspace empties a picklist cell";
    Type("UX");
    Key(Qt::Key_Tab);
    EXPECT_EQ(grid->Col(), 0);
    EXPECT_EQ(Texts(), std::vector<std::string>{"Entry must match one of the picklist entries"});
}

// A character that reaches the table itself (its editor not focused yet, as a screen reader's keys can
// just after the focus arrived) is typed into the current cell, not lost; a command key is not typed.
TEST_F(GridTest, AKeyTheTableItselfReceivesIsTypedIntoTheCell) {
    Enter();
    grid->MoveTo(3, 1);
    grid->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(grid, Qt::Key_S, Qt::NoModifier);
    QTest::keyClick(grid, Qt::Key_H, Qt::NoModifier);
    EXPECT_EQ(Editor()->text(), "sh");
    EXPECT_TRUE(Editor()->hasFocus());
    grid->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Editor()->text(), "sh");
}

TEST_F(GridTest, EnterAndExitCellEventsCanRedirectAndRefuse) {
    std::vector<std::pair<int, int>> entered;
    QObject::connect(grid, &TXGrid::OnEnterCell, grid, [&](int col, int row) { entered.emplace_back(col, row); });
    bool refuse = false;
    grid->OnExitCell = [&](TXGrid&, int, int, int&, int&, bool& enterExitCell) { enterExitCell = !refuse; };
    Enter();
    entered.clear();
    grid->MoveTo(2, 1); // read-only: the next tab stop
    EXPECT_EQ(grid->Col(), 3);
    EXPECT_EQ(entered, (std::vector<std::pair<int, int>>{{2, 1}}));
    refuse = true;
    Key(Qt::Key_Tab);
    EXPECT_EQ(grid->Col(), 3);
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(GridTest, CellsAndTitlesReachScreenReaders) {
    StringList rows = {"UA", "01/07/2004", "", "Shares", "1000.00", ""};
    grid->ListToGrid(&rows);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->tableInterface(), nullptr);
    QAccessibleInterface* cell = table->tableInterface()->cellAt(0, 3);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(QAccessible::Name), "Shares");
    EXPECT_EQ(table->tableInterface()->columnDescription(3), "Description of expense");
    EXPECT_EQ(grid->model()->headerData(5, Qt::Horizontal).toString(), "Amt to be excluded from reduced cost base");
    Enter();
    grid->MoveTo(4, 1);
    EXPECT_EQ(Editor()->accessibleName(), "Amount");
    EXPECT_EQ(totals->accessibleDescription(),
              "Amount: 1000.00; Amt to be excluded from reduced cost base: 0.00");

    // A hidden bar sums when it is shown again, with the cells as they are then.
    totals->hide();
    rows = {"UA", "01/07/2004", "", "Shares", "250.00", "5.00"};
    grid->ListToGrid(&rows);
    totals->show();
    EXPECT_EQ(totals->accessibleDescription(), "Amount: 250.00; Amt to be excluded from reduced cost base: 5.00");
    grid->SetCell(4, 1, "300.00");
    EXPECT_EQ(totals->TotalsText(), "Amount: 300.00; Amt to be excluded from reduced cost base: 5.00");
}

// Every title is read whole: the title row grows to the lines a title wraps onto in its column. A cell
// whose text does not fit shows it cut with an ellipsis, and the whole text as its tooltip.
TEST_F(GridTest, TitlesFitTheirRowAndCutCellsShowTheWholeTextAsTooltip) {
    QHeaderView& header = *grid->horizontalHeader();
    const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    auto titlesFit = [&] {
        for (int c = 0; c < grid->ColCount(); ++c) {
            if (grid->isColumnHidden(c)) continue;
            QRect room(0, 0, grid->columnWidth(c) - 2 * margin, 1 << 16);
            QString title = grid->model()->headerData(c, Qt::Horizontal).toString();
            int needed =
                header.fontMetrics().boundingRect(room, Qt::TextWordWrap, title).height() + 2 * margin;
            if (needed > header.height()) return false;
        }
        return true;
    };
    EXPECT_GT(header.height(), header.fontMetrics().height() * 2) << "the long title takes several lines";
    EXPECT_TRUE(titlesFit());
    grid->setColWidths(QStringLiteral("60,80,80,120,80,40"));
    EXPECT_TRUE(titlesFit()) << "a narrower column makes the row taller";

    StringList rows = {"1   - Purchase/Acquisition cost", "", "", "Shares", "1000.00", ""};
    grid->ListToGrid(&rows);
    auto tooltipAt = [&](int col) {
        QToolTip::hideText();
        QRect cell = grid->visualRect(grid->model()->index(0, col));
        QHelpEvent help(QEvent::ToolTip, cell.center(), grid->viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(grid->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(tooltipAt(3), "") << "a cell that shows all of its text has no tooltip";
    EXPECT_EQ(tooltipAt(0), "1   - Purchase/Acquisition cost");
    QFont font = grid->font();
    TXGridCellDelegate::Shown shown = TXGridCellDelegate::ShownLines(
        QStringLiteral("1   - Purchase/Acquisition cost"), font, QRect(0, 0, 50, 18));
    EXPECT_TRUE(shown.cut);
    ASSERT_EQ(shown.lines.size(), 1);
    EXPECT_TRUE(shown.lines[0].endsWith(QChar(0x2026))) << shown.lines[0].toStdString();
    shown = TXGridCellDelegate::ShownLines(QStringLiteral("Purchase cost"), font, QRect(0, 0, 300, 18));
    EXPECT_FALSE(shown.cut);
    EXPECT_EQ(shown.lines, QStringList{"Purchase cost"});
}

TEST_F(GridTest, FunctionKeysGoOnToTheGridsOwner) {
    // The frame watches the grid for F6 and F8 while the cell editor has the focus.
    struct Watcher : QObject {
        std::vector<int> keys;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() != QEvent::KeyPress) return false;
            keys.push_back(static_cast<QKeyEvent*>(e)->key());
            return keys.back() == Qt::Key_F6;
        }
    } watcher;
    grid->installEventFilter(&watcher);
    Enter();
    Key(Qt::Key_F6);
    Key(Qt::Key_F8);
    Type("U");
    EXPECT_EQ(watcher.keys, (std::vector<int>{Qt::Key_F6, Qt::Key_F8}));
    EXPECT_EQ(Editor()->text(), "U");
}

TEST_F(GridTest, TheEllipsisButtonAndCtrlEnterRaiseTheirEvent) {
    grid->setDisplay({"Name|0|0|20|0|F|F|0|||||-1|0|F|F|", "Details|0|0|20|0|F|F|0||||0|2|0|F|F|"});
    grid->setColCount(2);
    QSignalSpy clicks(grid, &TXGrid::OnElippsisclicked);
    Enter();
    Key(Qt::Key_Tab);
    EXPECT_EQ(Editor()->EditStyle(), esEllipsis);
    Key(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks[0][0].toInt(), 1);
    EXPECT_EQ(clicks[0][1].toInt(), 1);
    QPoint button(Editor()->width() - 3, Editor()->height() / 2);
    QTest::mouseClick(Editor(), Qt::LeftButton, Qt::NoModifier, button);
    EXPECT_EQ(clicks.count(), 2);
    QTest::mouseClick(Editor(), Qt::LeftButton, Qt::NoModifier, QPoint(3, Editor()->height() / 2));
    EXPECT_EQ(clicks.count(), 2) << "a click on the text is no button press";
}

namespace {

// Two fixed columns (a text and an amount) before a name, two amounts with a read-only one between them
// and a method picklist last.
const QStringList kWithFixedColumns = {
    "Code|0|0|10|0|F|F|0|||||-1|0|F|F|",
    "Held|2|1|10|0|F|F|2|T||||-1|0|F|",
    "Name|0|0|20|0|F|F|0|||||-1|0|F|F|",
    "Amount|2|1|10|0|F|F|2|T||||-1|0|F|",
    "Paid|2|1|10|0|T|F|2|T||||-1|0|F|",
    "More|2|1|10|0|F|F|2|T||||-1|0|F|",
    "Method|2|0|30|0|F|T|0||||2|1|2|Discount|Indexed|",
};

struct FixedColumnsTest : GridTest {
    TXGridFixedView* fixed = nullptr;
    std::vector<int> enteredCols;

    void SetUp() override {
        GridTest::SetUp();
        grid->setColCount(kWithFixedColumns.size());
        grid->setDisplay(kWithFixedColumns);
        grid->setColWidths(QStringLiteral("70,70,90,80,80,80,90"));
        grid->setFixedCols(2);
        fixed = grid->findChild<TXGridFixedView*>();
        ASSERT_NE(fixed, nullptr);
        QObject::connect(grid, &TXGrid::OnEnterCell, grid, [this](int col, int) { enteredCols.push_back(col); });
        QApplication::processEvents();
    }
    // Where a cell of either view shows, in the grid's coordinates.
    QRect InGrid(const QAbstractItemView& view, int col, int row) const {
        QRect cell = view.visualRect(view.model()->index(row - 1, col));
        return cell.isValid() ? cell.translated(view.viewport()->mapTo(grid, QPoint(0, 0))) : QRect();
    }
};

} // namespace

// Entering the grid, the keys and a picklist choice start from the first column after the fixed ones and
// never enter a fixed column, not even for a moment (OnEnterCell).
TEST_F(FixedColumnsTest, KeysAndPicklistChoicesNeverLandInAFixedColumn) {
    using Keys = std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>;
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    struct Case {
        const char* what;
        Keys keys;
        int col, row;
    } cases[] = {
        {"entering", {}, 2, 1},
        {"Left at the first column after them", {{Qt::Key_Left, none}}, 2, 1},
        {"Home", {{Qt::Key_Tab, none}, {Qt::Key_Tab, none}, {Qt::Key_Home, none}}, 2, 1},
        {"Ctrl+Home", {{Qt::Key_Down, none}, {Qt::Key_Tab, none}, {Qt::Key_Home, Qt::ControlModifier}}, 2, 1},
        {"Tab wraps to the next row", {{Qt::Key_Tab, none}, {Qt::Key_Tab, none}, {Qt::Key_Tab, none},
                                       {Qt::Key_Tab, none}}, 2, 2},
        {"Shift+Tab wraps to the row above", {{Qt::Key_Down, none}, {Qt::Key_Tab, Qt::ShiftModifier}}, 6, 1},
        {"Shift+Tab in the first cell leaves the table where it is", {{Qt::Key_Tab, Qt::ShiftModifier}}, 2, 1},
        {"Left back", {{Qt::Key_Tab, none}, {Qt::Key_Left, none}, {Qt::Key_Left, none}}, 2, 1},
    };
    // The second row has its title in a fixed column, so Tab past the blank first row goes on to it.
    grid->SetCell(0, 2, "Row two");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        before->setFocus();
        QApplication::processEvents();
        enteredCols.clear();
        Enter();
        for (auto [key, modifiers] : c.keys) Key(key, modifiers);
        EXPECT_EQ(grid->Col(), c.col);
        EXPECT_EQ(grid->Row(), c.row);
        for (int col : enteredCols) EXPECT_GE(col, 2);
    }

    // Choosing the method in the last column moves on to the first column after the fixed ones, next row.
    grid->MoveTo(6, 1);
    enteredCols.clear();
    Key(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(Editor()->PickList().isVisible());
    QTest::keyClick(&Editor()->PickList(), Qt::Key_Down);
    QTest::keyClick(&Editor()->PickList(), Qt::Key_Return);
    EXPECT_EQ(grid->Cell(6, 1), "Indexed");
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->Row(), 2);
    for (int col : enteredCols) EXPECT_GE(col, 2);
    EXPECT_TRUE(messages.Messages().empty());
}

// Scrolled sideways and down, the fixed cells stay where they were at the left, level with their rows, and
// the current cell and its editor are never under them.
TEST_F(FixedColumnsTest, ScrollingKeepsTheFixedColumnsInPlace) {
    grid->setRowCount(40);
    grid->SetCell(0, 1, "A1");
    window.resize(330, 300);
    QApplication::processEvents();
    ASSERT_TRUE(fixed->isVisible());
    EXPECT_EQ(fixed->geometry(), QRect(grid->viewport()->x() - 140, grid->horizontalHeader()->y(), 140,
                                       grid->horizontalHeader()->height() + grid->viewport()->height()));
    EXPECT_EQ(fixed->horizontalHeader()->height(), grid->horizontalHeader()->height());
    for (int c = 0; c < grid->ColCount(); ++c) {
        EXPECT_EQ(fixed->isColumnHidden(c), c >= 2) << c;
        EXPECT_EQ(grid->isColumnHidden(c), c < 2) << c;
    }
    const QRect code = InGrid(*fixed, 0, 1), held = InGrid(*fixed, 1, 1);
    EXPECT_EQ(code.left(), grid->frameWidth());
    EXPECT_EQ(held.left() + fixed->columnWidth(1), grid->viewport()->x());
    EXPECT_EQ(grid->columnAt(0), 2) << "the grid's own columns start after the fixed ones";

    Enter();
    grid->MoveTo(6, 39);
    QApplication::processEvents();
    EXPECT_GT(grid->horizontalScrollBar()->value(), 0);
    EXPECT_GT(grid->columnAt(0), 2);
    EXPECT_GT(grid->verticalScrollBar()->value(), 0);
    EXPECT_EQ(fixed->verticalScrollBar()->value(), grid->verticalScrollBar()->value());
    EXPECT_LT(InGrid(*fixed, 0, 1).bottom(), fixed->viewport()->y()) << "row 1 scrolled out of both views";
    EXPECT_EQ(InGrid(*fixed, 1, 39).left(), held.left());
    EXPECT_EQ(InGrid(*fixed, 1, 39).top(), InGrid(*grid, 6, 39).top()) << "level with the grid's row";
    EXPECT_EQ(InGrid(*fixed, 1, 39).height(), InGrid(*grid, 6, 39).height());
    const QRect current = InGrid(*grid, 6, 39);
    EXPECT_GE(current.left(), fixed->geometry().right() + 1);
    EXPECT_LE(current.right(), grid->viewport()->geometry().right());
    EXPECT_EQ(Editor()->geometry(), grid->visualRect(grid->model()->index(38, 6)));
    // At the right end a whole column stands next to the fixed ones, never a sliver of one.
    ASSERT_EQ(grid->horizontalScrollBar()->value(), grid->horizontalScrollBar()->maximum());
    const int first = grid->columnAt(0);
    EXPECT_EQ(grid->columnViewportPosition(first), 0) << "column " << first << " is cut at its left";
    EXPECT_EQ(Editor()->geometry(), grid->visualRect(grid->model()->index(38, 6)));

    // Back to the first row: the fixed text shows again where it was.
    Key(Qt::Key_Home, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(InGrid(*fixed, 0, 1), code);
    EXPECT_EQ(fixed->model()->index(0, 0).data().toString(), "A1");
}

// The totals bar starts after the fixed columns: nothing is drawn under them (a fixed amount column has no
// total), the first total is the first amount column of the grid's own view, also scrolled to its end.
TEST_F(FixedColumnsTest, TheTotalsStartAfterTheFixedColumns) {
    grid->SetCell(1, 1, "5.00");
    grid->SetCell(3, 1, "7.00");
    grid->SetCell(5, 1, "9.00");
    auto shown = [&] { return totals->accessibleDescription().toStdString(); };
    // The columns of the bar under the fixed columns, inside its frame, where anything is drawn.
    auto drawnUnderTheFixedColumns = [&] {
        totals->Refresh();
        const QImage bar = totals->grab().toImage();
        const QRgb plain = bar.pixel(4, 4);
        std::vector<int> drawn;
        for (int x = 4; x < 140 - grid->frameWidth(); ++x)
            for (int y = 4; y < bar.height() - 4; ++y)
                if (bar.pixel(x, y) != plain) {
                    drawn.push_back(x);
                    break;
                }
        return drawn;
    };
    EXPECT_EQ(shown(), "Amount: 7.00; Paid: 0.00; More: 9.00");
    EXPECT_EQ(drawnUnderTheFixedColumns(), std::vector<int>{});
    grid->setFixedCols(0);
    EXPECT_FALSE(fixed->isVisible());
    EXPECT_EQ(grid->columnAt(0), 0);
    EXPECT_EQ(shown(), "Held: 5.00; Amount: 7.00; Paid: 0.00; More: 9.00");
    EXPECT_NE(drawnUnderTheFixedColumns(), std::vector<int>{}) << "without fixed columns, the bar draws there";

    grid->setFixedCols(2);
    grid->setColWidths(QStringLiteral("70,70,90,80,80,80,140")); // at the end More alone, whole
    window.resize(330, 300);
    QApplication::processEvents();
    QScrollBar& across = *grid->horizontalScrollBar();
    across.setValue(2);
    QApplication::processEvents();
    ASSERT_EQ(grid->columnAt(0), 4);
    EXPECT_EQ(shown().rfind("Paid: 0.00", 0), 0u) << shown();
    EXPECT_EQ(drawnUnderTheFixedColumns(), std::vector<int>{});
    across.setValue(across.maximum());
    QApplication::processEvents();
    ASSERT_EQ(grid->columnAt(0), 6);
    ASSERT_EQ(grid->columnViewportPosition(6), 0);
    EXPECT_EQ(shown(), "") << "More runs past the bar's right end";
    EXPECT_EQ(drawnUnderTheFixedColumns(), std::vector<int>{});
}

// A click on a fixed cell takes its row at the first column after the fixed ones; the fixed view never
// takes the focus, and screen readers read every column through the grid.
TEST_F(FixedColumnsTest, AClickOnAFixedCellTakesItsRowAndTheGridStaysTheOneReadAndFocused) {
    grid->SetCell(0, 2, "B2");
    QTest::mouseClick(fixed->viewport(), Qt::LeftButton, {}, fixed->visualRect(grid->model()->index(1, 0)).center());
    QApplication::processEvents();
    EXPECT_TRUE(Editor()->hasFocus());
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->Row(), 2);
    for (int col : enteredCols) EXPECT_GE(col, 2);

    EXPECT_EQ(fixed->focusPolicy(), Qt::NoFocus);
    before->setFocus();
    for (int i = 0; i < 4; ++i) {
        Key(Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), fixed);
        EXPECT_FALSE(fixed->isAncestorOf(QApplication::focusWidget()));
    }
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->tableInterface(), nullptr);
    EXPECT_EQ(table->tableInterface()->columnCount(), 7);
    QAccessibleInterface* cell = table->tableInterface()->cellAt(1, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(QAccessible::Name), "B2");
    EXPECT_FALSE(cell->state().invisible);
    const QRect shown = fixed->visualRect(grid->model()->index(1, 0));
    EXPECT_EQ(cell->rect(), QRect(fixed->viewport()->mapToGlobal(shown.topLeft()), shown.size()))
        << "read where the fixed view shows it";
}

// A reader finds the columns a person sees (a hidden one only holds data), each child of the table where
// the table says it is, and the cell editor under the current cell, which lists it: a live object, not one
// a reader drops for having no place in its parent.
TEST_F(GridTest, ReadersFindTheShownColumnsAndTheEditorInsideItsCell) {
    grid->SetColWidth(2, -1); // the date paid, hidden
    StringList rows = {"UA", "15/03/2001", "", "Purchase price", "8000.00", "5.00"};
    grid->ListToGrid(&rows);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
    ASSERT_NE(table, nullptr);
    QAccessibleTableInterface& cells = *table->tableInterface();
    EXPECT_EQ(cells.columnCount(), 5);
    EXPECT_EQ(cells.rowCount(), 2);
    EXPECT_EQ(cells.columnDescription(2), "Description of expense");
    EXPECT_EQ(cells.cellAt(0, 2)->text(QAccessible::Name), "Purchase price");
    EXPECT_EQ(cells.rowDescription(0), "Row 1");
    // A figure only shown carries its column's title, which a reader reading the whole row does not say.
    EXPECT_EQ(cells.cellAt(0, 4)->text(QAccessible::Name), "Amt to be excluded from reduced cost base: 5.00");
    // Every child says where it is, and is found there.
    ASSERT_EQ(table->childCount(), 5 + 2 * 6);
    for (int i = 0; i < table->childCount(); ++i) {
        QAccessibleInterface* child = table->child(i);
        ASSERT_NE(child, nullptr) << i;
        EXPECT_EQ(table->indexOfChild(child), i) << i;
        EXPECT_EQ(child->parent(), table) << i;
    }

    Enter();
    grid->MoveTo(3, 1);
    QAccessibleInterface* editor = QAccessible::queryAccessibleInterface(Editor());
    QAccessibleInterface* cell = editor->parent();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell, cells.cellAt(0, 2));
    EXPECT_EQ(cell->childCount(), 1);
    EXPECT_EQ(cell->child(0), editor);
    EXPECT_EQ(cell->indexOfChild(editor), 0);
    EXPECT_TRUE(cell->state().focused);
    QAccessibleTableCellInterface& place = *cell->tableCellInterface();
    EXPECT_EQ(place.columnHeaderCells().value(0)->text(QAccessible::Name), "Description of expense");
    EXPECT_EQ(place.rowHeaderCells().value(0)->text(QAccessible::Name), "Row 1");
    EXPECT_EQ(editor->text(QAccessible::Name), "Description of expense");

    // The editor moves with the current cell; the cell left keeps its place and its identity, also over a
    // reload of the rows.
    grid->MoveTo(4, 1);
    EXPECT_EQ(cell->childCount(), 0);
    EXPECT_EQ(editor->parent(), cells.cellAt(0, 3));
    const QAccessible::Id id = QAccessible::uniqueId(cell);
    grid->ListToGrid(&rows);
    EXPECT_EQ(QAccessible::uniqueId(cells.cellAt(0, 2)), id);
}

// A typed value changes the cell a reader finds as it is typed, and is read back as the table keeps it once
// the cell is left; a cell only passed through is not read back.
TEST_F(GridTest, ATypedValueIsReadBackAsKept) {
    grid->SetColWidth(2, -1);
    Enter();
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
    grid->MoveTo(4, 1);
    Type("8000");
    EXPECT_EQ(table->tableInterface()->cellAt(0, 3)->text(QAccessible::Name), "8000");
    Key(Qt::Key_Tab);
    EXPECT_EQ(table->tableInterface()->cellAt(0, 3)->text(QAccessible::Name), "8000.00");
    auto* readBack = window.findChild<TAnnouncer*>();
    ASSERT_NE(readBack, nullptr);
    EXPECT_EQ(readBack->Text(), "Amount: 8000.00");
    EXPECT_TRUE(readBack->isVisible());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(readBack)->role(), QAccessible::Notification);

    struct ShowCounter : QObject {
        int shown = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Show) ++shown;
            return false;
        }
    } counter;
    readBack->installEventFilter(&counter);
    Key(Qt::Key_Backtab);
    Key(Qt::Key_Tab);
    EXPECT_EQ(counter.shown, 0) << "nothing typed, nothing read back";
    Key(Qt::Key_Backtab);
    Type("9");
    Key(Qt::Key_Tab);
    EXPECT_EQ(counter.shown, 1);
    EXPECT_EQ(readBack->Text(), "Amount: 9.00") << "the cell came back selected: the figure typed replaced it";
}
