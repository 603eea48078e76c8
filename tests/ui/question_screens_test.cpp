// The question and information screens as the standard registry builds them: each opens with its question,
// and no label's text runs past the label, nor the label past the screen or into another (labels never wrap).
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <memory>

#include "controls/TTextLbl.h"
#include "interview/TChildForm.h"
#include "interview/TScreenRegistry.h"
#include "module/TModule.h"
#include "platform/PlatformServices.h"
#include "ModuleFixture.h"

using namespace varlo;

namespace {

// Screens come from a standard registry of their own but are built on the fixture module's frame,
// so they share its fields and position.
struct QuestionScreensTest : ModuleFixture {
    TScreenRegistry registry = TScreenRegistry::Standard();

    // CreateScreen can return null for an id it cannot build. Only a built screen is shown and has
    // events processed, so geometry applied on show is in place before sizes are measured.
    std::unique_ptr<TChildForm> Create(int id) {
        std::unique_ptr<TChildForm> screen(registry.CreateScreen(id, *module.Frame()));
        if (screen) {
            screen->show();
            QApplication::processEvents();
        }
        return screen;
    }
};

// The piece of text that reaches furthest right.
LabelPiece WidestPiece(const TTextLbl& label) {
    // Starts from a default piece, so a label with no pieces returns that default. The strict
    // comparison keeps the earlier of two pieces that reach equally far.
    LabelPiece widest;
    for (const LabelPiece& piece : label.Layout().pieces)
        if (piece.rect.right > widest.rect.right) widest = piece;
    return widest;
}

// What the label must fit in: the viewport of the scroll box it sits in, else the screen.
QWidget* Container(TTextLbl& label, QWidget& screen) {
    // Climbs the parents up to the screen. The nearest scroll area wins, and its viewport is
    // returned rather than the area itself.
    for (QWidget* w = label.parentWidget(); w && w != &screen; w = w->parentWidget())
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) return area->viewport();
    return &screen;
}

} // namespace

// Each listed id must build. Its QuestionLbl's first text entry must match the listed markup
// exactly, tags included, and every visible label is then measured.
TEST_F(QuestionScreensTest, EachOpensWithItsQuestionAndEveryLineFits) {
    const std::pair<int, const char*> questions[] = {
        {2006, "<T1>Did you own or have an <C12;T5;J231>interest<.><T1> in shares (including rights, options, etc.) during the <V99998>-<V99999>"},
        {2007, "<T1>Did any of the CGT events listed below happen to any shares (including rights, options, etc.)"},
        {2017, "<T1>Did you have another CGT event happen to any other parcels of shares that you "},
        {2018, "<T1>Were you a beneficiary of a trust during the income year?<.>"},
        {2020, "<T1>If you owned or had an interest in a trust (including options or rights), did any "},
        {2030, "<T1>Did you have another CGT event happen to any other trust interests?<.>"},
        {2031, "<T1>Did you own or have an <C12;T5;J234>interest<.;T1> in real estate (including your home) during the income year?<.>"},
        {2032, "<T1>Your main residence.<.>"},
        {2033, "<T1><T1>Did any of the CGT events listed below happen to <C12;T5;J7>real estate<.;T1> - for example land, a strata title "},
        {2041, "<T1>Did another CGT event happen to real estate?<.>"},
        {2042, "<T1>Did you own a <C12;T5;J345>depreciating asset<.;T1> at any time during the year of income?<.>"},
        {2043, "<T1>During the income year, did you:"},
        {2051, "<T1>In relation to any other depreciating asset you held during the income year, did you:"},
        {2052, "<T1>Did you own or have an <C12;T5;J231>interest<.;T1> in a <C12;T5;J141>personal use asset<.;T1> or <C12;T5;J107>collectable <.;T1>that is not a depreciating "},
        {2053, "<T1>Did any of the CGT events listed below happen to any <C12;T5;J141>personal use<.;T1> or <C12;T5;J107>collectable assets<.;T1> in"},
        {2061, "<T1>Did you have another CGT event happen to a personal use asset or collectable (other than "},
        {2062, "<T1>Did you own or have an interest in any of the following CGT assets during the "},
        {2063, "<T1>Did any of the following CGT events happen to these assets?<.>"},
        {2071, "<T1>Did you have another CGT event happen to intangible property, contractual or other rights, "},
        {2072, "<T1>Did you create any rights in another entity during the year or did you as a lessor receive"},
        {2073, "<T1>Did any of the CGT events listed below happen in relation to the rights you created in "},
        {2074, "<T1>Completing details for CGT events that happen to rights you created in another entity.<.>"},
        {2081, "<T1>Did you create other rights in an entity?<.>"},
        {2096, "<T1>Did you receive money or property as a result of an act, transaction or event relating to "},
        {2098, "<T1>Did you receive any other money or property as a result of an act, transaction or event "},
        {2102, "<T1>Your capital gains, capital losses and choices<.>"},
    };
    for (const auto& [id, question] : questions) {
        SCOPED_TRACE(id);
        std::unique_ptr<TChildForm> screen = Create(id);
        ASSERT_TRUE(screen);
        auto* first = screen->findChild<TTextLbl*>("QuestionLbl");
        ASSERT_TRUE(first);
        ASSERT_FALSE(first->Text().isEmpty());
        // Only the first text entry is compared, as raw markup before any layout.
        EXPECT_EQ(first->Text().front().toStdString(), question);
        for (TTextLbl* label : screen->findChildren<TTextLbl*>()) {
            if (!label->isVisible()) continue; // the review note shows only for imported data
            SCOPED_TRACE(label->objectName().toStdString());
            LabelPiece widest = WidestPiece(*label);
            // The right edge of the widest piece bounds the text horizontally; textBottom bounds
            // it vertically.
            EXPECT_LE(widest.rect.right, label->width()) << widest.text;
            EXPECT_LE(label->Layout().textBottom, label->height());
            QWidget* container = Container(*label, *screen);
            // The label's origin is mapped into the container's coordinates, so a label nested
            // deep in a scroll box compares in the same space as its container.
            QRect inContainer(label->mapTo(container, QPoint(0, 0)), label->size());
            // A label placed on the screen must lie wholly inside it. Inside a scroll viewport
            // only the right edge is bounded, and the bottom may lie below the viewport.
            if (container == screen.get()) {
                EXPECT_TRUE(screen->rect().contains(inContainer));
            } else {
                EXPECT_LE(inContainer.right(), container->rect().right());
            }
            // Overlap is checked only for labels placed directly on the screen, against its
            // visible direct children, so both geometries are in the screen's coordinates.
            for (QWidget* other : screen->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                if (other != label && other->isVisible() && label->parentWidget() == screen.get()) {
                    EXPECT_FALSE(other->geometry().intersects(label->geometry())) << other->objectName().toStdString();
                }
            }
        }
    }
}

TEST_F(QuestionScreensTest, SharesQuestionNamesTheIncomeYear) {
    std::unique_ptr<TChildForm> screen = Create(2006);
    ASSERT_TRUE(screen);
    // Pieces are joined with spaces in the plain text; the words are what counts.
    auto words = [&](const char* name) { return screen->findChild<TTextLbl*>(name)->plainText().remove(' '); };
    // The question ends with the year range and the info text starts with the same range, so the
    // two labels agree on the year.
    EXPECT_TRUE(words("QuestionLbl").endsWith("duringthe2004-2005incomeyear?"));
    EXPECT_TRUE(words("InfoLbl").startsWith("Duringthe2004-2005incomeyear"));
}

// 2007's last instruction sits below the fold of its box: when the keyboard reaches the box's last link,
// the box scrolls to its end, so the text after that link is on screen too.
TEST_F(QuestionScreensTest, TheLastLinkOfAScrolledBoxShowsTheBoxsEnd) {
    // Show and Control come from ModuleFixture. The frame's window is shown so that focus changes
    // and scrolling act as they would on screen.
    ASSERT_TRUE(Show(2007));
    auto* box = Control<QScrollArea>("InfoBox");
    ASSERT_NE(box, nullptr);
    Frame().window()->show();
    QApplication::processEvents();
    QScrollBar* bar = box->verticalScrollBar();
    // Without a positive maximum the box never scrolls, and the check at the end would pass for
    // nothing.
    ASSERT_GT(bar->maximum(), 0) << "the box holds more than it shows";
    QWidget* last = nullptr;
    // Walks the focus chain from the box's content widget until it comes back round. It keeps the
    // last tab-focusable descendant that would be visible, which is the box's final Tab stop.
    for (QWidget* w = box->widget()->nextInFocusChain(); w && w != box->widget(); w = w->nextInFocusChain())
        if (box->widget()->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(box->widget()))
            last = w;
    ASSERT_NE(last, nullptr) << "the box has a link to stop on";
    // Scrolling to the top first means reaching the maximum can only come from the focus change.
    bar->setValue(0);
    // TabFocusReason gives the same reason a keyboard move would, in case the box reacts only to
    // that.
    last->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(bar->value(), bar->maximum());
}
