#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

#include "controls/TPopupListbox.h"
#include "controls/TXGrid.h"
#include "controls/TXGridCellDelegate.h"
#include "controls/TXGridInplaceEdit.h"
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

TEST_F(GridTest, TabInTheLastCellAppendsARowOnlyWithRowAutoInc) {
    Enter();
    grid->MoveTo(4, 2);
    Key(Qt::Key_Tab);
    EXPECT_EQ(grid->RowCount(), 4);
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(grid->Col(), 0);
    Key(Qt::Key_Down);
    EXPECT_EQ(grid->RowCount(), 5) << "Down in the last row appends too";
    grid->setRowAutoInc(false);
    grid->MoveTo(4, 4);
    Key(Qt::Key_Tab);
    EXPECT_EQ(grid->RowCount(), 5);
    EXPECT_EQ(grid->Row(), 1) << "without appending, Tab wraps to the first row";
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(grid->Row(), 4);
    EXPECT_EQ(grid->Col(), 4);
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
