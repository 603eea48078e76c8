#include <gtest/gtest.h>

#include <QKeyEvent>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QInputMethodEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "base/Cp1252.h"
#include "controls/CheckDigits.h"
#include "controls/TTaxEdit.h"
#include "interview/TChildForm.h"
#include "platform/PlatformServices.h"
#include "store/FieldTable.h"
#include "ui_TaxEditForm.h"

using namespace varlo;

namespace {

class CountingBeeper final : public Beeper {
public:
    void Beep() override { ++beeps; }
    int beeps = 0;
};

// Two boxes and a button in an active window, the platform's messages and beeps recorded.
struct TaxEditTest : ::testing::Test {
    ScriptedMessageService messages;
    CountingBeeper beeper;
    ScopedPlatform platform{PlatformServices{.messages = &messages, .beeper = &beeper}};
    QWidget window;
    TTaxEdit* edit = new TTaxEdit(&window);
    TTaxEdit* next = new TTaxEdit(&window);
    QPushButton* button = new QPushButton(QStringLiteral("Next"), &window);

    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(next);
        layout->addWidget(button);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        button->setFocus(); // the boxes start idle
    }

    void Kind(TTaxEdit::TNumericType kind, TTaxEdit::TDorvanDataType family, int maxLength) {
        edit->setMaxLength(maxLength);
        edit->ForceNumericType(kind);
        edit->setDorvanDataType(family);
    }
    void Focus() {
        edit->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(edit->hasFocus());
    }
    void TabAway() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& m : messages.Messages()) texts.push_back(m.text);
        return texts;
    }
};

QColor Background(TTaxEdit& edit) { return edit.grab().toImage().pixelColor(edit.width() / 2, edit.height() - 4); }

} // namespace

TEST_F(TaxEditTest, TypingFiltersKeysAndMovesTheMinusToTheFront) {
    Kind(TTaxEdit::ntCurrencyCnt, TTaxEdit::dvNone, 9);
    Focus();
    QTest::keyClicks(edit, "12a3.4.5");
    EXPECT_EQ(edit->text(), "123.45");
    EXPECT_EQ(beeper.beeps, 2) << "the letter and the second separator";
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClicks(edit, "-");
    EXPECT_EQ(edit->text(), "-123.45");
    QTest::keyClicks(edit, "-");
    EXPECT_EQ(edit->text(), "-123.45");
    EXPECT_EQ(beeper.beeps, 3);

    // The integer part keeps room for the separator and two decimals.
    edit->clear();
    QTest::keyClicks(edit, "1234567");
    EXPECT_EQ(edit->text(), "123456");
    QTest::keyClicks(edit, ".129");
    EXPECT_EQ(edit->text(), "123456.12") << "MaxLength stops the tenth character";
    EXPECT_TRUE(messages.Messages().empty());

    // Ctrl+A selects all, also where the key event carries the letter as its text, so typing replaces it.
    int beeps = beeper.beeps;
    QKeyEvent selectAll(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QStringLiteral("a"));
    QApplication::sendEvent(edit, &selectAll);
    EXPECT_EQ(edit->selectedText(), "123456.12");
    EXPECT_EQ(beeper.beeps, beeps);
    QTest::keyClicks(edit, "77");
    EXPECT_EQ(edit->text(), "77");
}

TEST_F(TaxEditTest, AnInputMethodsCommitIsFilteredLikeTypedKeys) {
    Kind(TTaxEdit::ntCurrencyCnt, TTaxEdit::dvNone, 9);
    Focus();
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("12a3.4.5"));
    QApplication::sendEvent(edit, &commit);
    EXPECT_EQ(edit->text(), "123.45");
    EXPECT_EQ(beeper.beeps, 2);
    edit->setReadOnly(true);
    QInputMethodEvent ignored;
    ignored.setCommitString(QStringLiteral("6"));
    QApplication::sendEvent(edit, &ignored);
    EXPECT_EQ(edit->text(), "123.45");
}

// A character the return file cannot hold used to arrive as "?", which a text box takes: it is refused
// however it arrives, with a beep each time and the message the first time only.
TEST_F(TaxEditTest, ACharacterTheFileCannotHoldIsRefusedAndToldOnce) {
    Kind(TTaxEdit::ntNone, TTaxEdit::dvNone, 40); // the general text list, "?" included
    Focus();
    auto press = [&](const QString& text) { QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, text, Qt::NoModifier); };
    QTest::keyClicks(edit, "Caf");
    press(QStringLiteral("\u03b1"));      // Greek alpha
    EXPECT_EQ(Texts(), std::vector<std::string>{std::string(kUnheldCharacterMessage)});
    press(QStringLiteral("\u4e2d"));      // a Chinese character
    press(QString::fromUcs4(U"\U0001F600", 1)); // outside the basic plane: two halves in one key
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("\u03b2"));
    QApplication::sendEvent(edit, &commit);
    QApplication::clipboard()->setText(QStringLiteral("\u03a9mega"));
    edit->paste();
    EXPECT_EQ(edit->text(), "Caf");
    EXPECT_EQ(beeper.beeps, 5);
    EXPECT_EQ(messages.Messages().size(), 1u) << "told once";
    QTest::keyClicks(edit, "e?");
    EXPECT_EQ(edit->text(), "Cafe?") << "a typed question mark is still one";

    ASSERT_TRUE(edit->CommitFocus());
    FieldTable fields;
    edit->StoreField(fields, 8);
    EXPECT_EQ(fields.GetFieldStr(8), "Cafe?");
}

TEST_F(TaxEditTest, LeavingShowsTheDisplayFormAndRaisesOnExit) {
    Kind(TTaxEdit::ntCurrencyCnt, TTaxEdit::dvDollarCents, 9);
    QSignalSpy exits(edit, &TTaxEdit::OnExit);
    Focus();
    QTest::keyClicks(edit, "12.125");
    TabAway();
    EXPECT_TRUE(next->hasFocus());
    EXPECT_EQ(edit->text(), "12.12");
    EXPECT_EQ(exits.count(), 1);
    EXPECT_NEAR(static_cast<double>(edit->NumValue()), 12.12, 1e-12);
}

// A box refused by its screen gets the focus back once the message's window has gone, maybe only when its
// own window is active again: then its whole text is selected, so retyped digits replace it. A box
// entered any other way starts with its caret at the start, nothing selected.
TEST_F(TaxEditTest, ARefusedBoxSelectsItsTextWhenTheFocusComesBack) {
    Kind(TTaxEdit::ntDate, TTaxEdit::dvDate, 10);
    Focus();
    QTest::keyClicks(edit, "15032001");
    TabAway();
    ASSERT_TRUE(next->hasFocus());
    struct Case {
        const char* how;
        bool refused;
        bool selected;
    } cases[] = {{"refused, the focus given back later", true, true}, {"entered again by the mouse", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        button->setFocus();
        if (c.refused) edit->SelectAllOnArrival();
        edit->setFocus(Qt::ActiveWindowFocusReason);
        ASSERT_TRUE(edit->hasFocus());
        EXPECT_EQ(edit->hasSelectedText(), c.selected);
        if (c.selected) EXPECT_EQ(edit->selectedText(), edit->text());
    }
    // Already back in the box: selected at once.
    edit->deselect();
    edit->SelectAllOnArrival();
    EXPECT_EQ(edit->selectedText(), edit->text());
}

// A figure that is only read may be a Tab stop (inside a scroll box): Tab passes over it without entering
// it, so it keeps its shown form and nothing checks it, even a figure its rules would refuse.
TEST_F(TaxEditTest, AReadOnlyFigureIsPassedOverWithoutChecks) {
    Kind(TTaxEdit::ntDate, TTaxEdit::dvDate, 10);
    edit->setText(QStringLiteral("31/02/2004"));
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::TabFocus);
    edit->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(edit->hasFocus());
    TabAway();
    EXPECT_TRUE(next->hasFocus()) << "the figure kept the focus";
    EXPECT_EQ(edit->text(), "31/02/2004");
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(beeper.beeps, 0);
}

TEST_F(TaxEditTest, ExplicitZeroRoundTrip) {
    Kind(TTaxEdit::ntCurrency, TTaxEdit::dvDollar, 8);
    Focus();
    QTest::keyClicks(edit, "0");
    TabAway();
    EXPECT_EQ(edit->text(), "0");
    EXPECT_EQ(edit->NumValue(), kExplicitZero);

    edit->setNumValue(kExplicitZero);
    EXPECT_EQ(edit->text(), "0") << "a computed zero shows as 0";
    Focus();
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(edit->text(), "");
    TabAway();
    EXPECT_EQ(edit->text(), "");
    EXPECT_EQ(edit->NumValue(), 0.0L);
}

TEST_F(TaxEditTest, ABadTFNKeepsTheFocusAndTellsTheUser) {
    Kind(TTaxEdit::ntTFN, TTaxEdit::dvNone, 11);
    QSignalSpy exits(edit, &TTaxEdit::OnExit);
    Focus();
    QTest::keyClicks(edit, "123456789");
    TabAway();
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), "123456789");
    EXPECT_EQ(Texts(), std::vector<std::string>{std::string(kInvalidTFNMessage)});
    EXPECT_EQ(messages.Messages().front().icon, MsgIcon::Error);
    EXPECT_EQ(beeper.beeps, 1);
    EXPECT_EQ(exits.count(), 0);

    QTest::keyClicks(edit, "123456782"); // replaces the selection
    TabAway();
    EXPECT_TRUE(next->hasFocus());
    EXPECT_EQ(edit->text(), "123 456 782");
    EXPECT_EQ(exits.count(), 1);
    EXPECT_EQ(messages.Messages().size(), 1u);

    // Entering again shows the raw digits, with nothing selected and the caret in front.
    Focus();
    EXPECT_EQ(edit->text(), "123456782");
    EXPECT_FALSE(edit->hasSelectedText());
    EXPECT_EQ(edit->cursorPosition(), 0);
}

TEST_F(TaxEditTest, CommitFocusRefusesSilentlyForTheCallerAndAcceptsOnceFixed) {
    Kind(TTaxEdit::ntPercentage, TTaxEdit::dvDollarCents, 9);
    edit->setValidate(true);
    edit->setMinVal(0);
    edit->setMaxVal(100);
    Focus();
    QTest::keyClicks(edit, "100.5");
    // The frame finds the focused control's commit this way.
    auto* committer = dynamic_cast<TFocusCommit*>(QApplication::focusWidget());
    ASSERT_NE(committer, nullptr);
    EXPECT_FALSE(committer->CommitFocus());
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(Texts(), std::vector<std::string>{"Value must be between 0 and 100"});
    EXPECT_EQ(beeper.beeps, 0) << "range failures do not beep";

    QTest::keyClicks(edit, "50");
    EXPECT_TRUE(committer->CommitFocus());
    EXPECT_EQ(edit->text(), "50.00%");
    button->setFocus();
    EXPECT_EQ(messages.Messages().size(), 1u);
}

TEST_F(TaxEditTest, PastedTextThatIsNoNumberIsRefusedAndStoresNothing) {
    Kind(TTaxEdit::ntCurrencyCnt, TTaxEdit::dvDollarCents, 9);
    edit->setNumValue(5);
    Focus();
    QApplication::clipboard()->setText(QStringLiteral("1.2.3"));
    edit->selectAll();
    edit->paste();
    EXPECT_EQ(edit->text(), "1.2.3");
    EXPECT_FALSE(edit->CommitFocus());
    EXPECT_EQ(Texts(), std::vector<std::string>{std::string(kInvalidCharactersMessage)});
    EXPECT_EQ(edit->Rules().StoredValue(), 5.0L);

    // A paste longer than MaxLength is refused; a longer text set by the program is kept whole.
    QApplication::clipboard()->setText(QStringLiteral("1234567890"));
    edit->selectAll();
    edit->paste();
    EXPECT_EQ(edit->text(), "1.2.3");
    edit->setNumValue(12345678.5L);
    EXPECT_EQ(edit->text(), "12345678.50");
}

TEST_F(TaxEditTest, IdleAndFocusedFaces) {
    Kind(TTaxEdit::ntCurrency, TTaxEdit::dvDollar, 8);
    edit->setNumValue(42);
    EXPECT_NE(Background(*edit), QColor(TTaxEdit::kFocusColor));
    // Idle, the right-aligned display form sits at the right edge.
    QImage idle = edit->grab().toImage();
    int leftmostInk = idle.width();
    for (int x = 3; x < idle.width() - 3; ++x)
        for (int y = 4; y < idle.height() - 4; ++y)
            if (qGray(idle.pixel(x, y)) < 100) leftmostInk = std::min(leftmostInk, x);
    EXPECT_GT(leftmostInk, idle.width() / 2);

    Focus();
    EXPECT_EQ(Background(*edit), QColor(TTaxEdit::kFocusColor));
    button->setFocus();
    EXPECT_NE(Background(*edit), QColor(TTaxEdit::kFocusColor));

    edit->setChangeFocusColor(false);
    Focus();
    EXPECT_NE(Background(*edit), QColor(TTaxEdit::kFocusColor));
}

TEST_F(TaxEditTest, ScreenReadersGetANameAndTheShownText) {
    Kind(TTaxEdit::ntTFN, TTaxEdit::dvNone, 11);
    edit->AssignText(QStringLiteral("123 456 782"));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(edit);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Tax file number");
    EXPECT_EQ(accessible->text(QAccessible::Value), "123 456 782");
    edit->setNumericType(TTaxEdit::ntABN);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Australian business number") << "the name follows the kind";
}

TEST_F(TaxEditTest, ScreenReadersHearTheFormatBeforeTheHint) {
    struct Case {
        TTaxEdit::TNumericType kind;
        const char* description;
    } cases[] = {
        {TTaxEdit::ntCurrency, "whole dollars. The capital proceeds"},
        {TTaxEdit::ntCurrencyCnt, "dollars and cents. The capital proceeds"},
        {TTaxEdit::ntDate, "date, day month year. The capital proceeds"},
        {TTaxEdit::ntPercentage, "percentage. The capital proceeds"},
        {TTaxEdit::ntNone, "The capital proceeds"},
    };
    edit->setToolTip(QStringLiteral("The capital proceeds"));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(edit);
    for (const Case& c : cases) {
        edit->ForceNumericType(c.kind);
        EXPECT_EQ(accessible->text(QAccessible::Description), c.description) << c.kind;
        EXPECT_FALSE(accessible->state().multiLine) << c.kind;
    }
    edit->ForceNumericType(TTaxEdit::ntCurrency);
    edit->setToolTip(QString());
    EXPECT_EQ(accessible->text(QAccessible::Description), "whole dollars") << "the description follows the hint";
    edit->setAccessibleDescription(QStringLiteral("Your own words"));
    edit->ForceNumericType(TTaxEdit::ntDate);
    EXPECT_EQ(accessible->text(QAccessible::Description), "Your own words") << "a form's description is kept";
}

TEST_F(TaxEditTest, FormsRecordThePropertiesInLoadOrder) {
    QWidget form;
    Ui::TaxEditForm ui;
    ui.setupUi(&form);
    TTaxEdit& percent = *ui.UsePercentEdit;
    EXPECT_EQ(BoundField(&percent), 711);
    EXPECT_EQ(percent.NumericType(), TTaxEdit::ntPercentage);
    EXPECT_EQ(percent.Decimals(), 2);
    EXPECT_EQ(percent.MaxLength(), 9);
    EXPECT_EQ(percent.MaxVal(), 100.0L);
    EXPECT_TRUE(percent.Validate());
    EXPECT_EQ(percent.ValidChars(), ".,0..9") << "the family, recorded last, decides";
    EXPECT_EQ(percent.Alignment(), TTaxEdit::taRightJustify);

    TTaxEdit& cost = *ui.CostEdit;
    EXPECT_EQ(cost.MaxLength(), 8);
    EXPECT_EQ(cost.ValidChars(), "0..9");

    // dvAddressText is the creation value: recorded, it applies nothing; the form's name is kept.
    TTaxEdit& desc = *ui.DescEdit;
    EXPECT_EQ(desc.ValidChars(), "");
    EXPECT_EQ(desc.MaxLength(), 40);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&desc);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Asset description");
    EXPECT_EQ(accessible->text(QAccessible::Description), "What the asset is");
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(TaxEditTest, ABadValidCharsListIsReportedOnce) {
    edit->setValidChars("0..9,xyz");
    edit->setValidChars("0..9,xyz");
    EXPECT_EQ(Texts(), std::vector<std::string>{"Bad ValidChars property 0..9,xyz !"});
}

TEST_F(TaxEditTest, ClosingTheScreenRunsNoLeaveChecks) {
    Kind(TTaxEdit::ntTFN, TTaxEdit::dvNone, 11);
    Focus();
    QTest::keyClicks(edit, "123456789");
    edit->hide();
    window.hide();
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(beeper.beeps, 0);
}

// A reader reads a box's text by its runs of attributes: one run covers the whole text, so a figure is read
// to its last digit.
TEST(TaxEditReader, ReadsAFigureWholeByItsRunOfAttributes) {
    varlo::TTaxEdit edit;
    edit.setText(QStringLiteral("8100"));
    edit.setReadOnly(true);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&edit);
    ASSERT_NE(face, nullptr);
    QAccessibleTextInterface* text = face->textInterface();
    ASSERT_NE(text, nullptr);
    for (int offset : {0, 3, 4}) {
        int start = -1, end = -1;
        text->attributes(offset, &start, &end);
        EXPECT_EQ(start, 0) << offset;
        EXPECT_EQ(end, 4) << offset;
    }
    EXPECT_EQ(text->text(0, text->characterCount()), "8100");
    EXPECT_TRUE(face->state().readOnly);
    EXPECT_EQ(face->text(QAccessible::Value), "8100");
}
