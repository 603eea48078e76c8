/*
 * Edits the current grid cell as a frameless line edit over the grid's viewport. Keys the edit
 * does not keep go to the grid's GridKeyDown: navigation, Escape and Tab, and arrows at the ends
 * of the text. Printable characters are not inserted here but handed to the grid's TypeCharacter.
 * TCellValidator checks text that reaches the edit in other ways, such as pasting. SetEditStyle
 * picks the button at the right: none, a pick-list arrow or an ellipsis. The list is built on
 * first drop-down and reports an accepted choice to the grid.
 */
#include "controls/TXGridInplaceEdit.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionButton>
#include <QValidator>

#include "controls/InputMethodCommit.h"
#include "controls/QuietFocusArrival.h"
#include "controls/TPopupListbox.h"
#include "controls/TXGrid.h"
#include "controls/TXGridInplaceEditAccessible.h"
#include "platform/QtText.h"

namespace varlo {
namespace {

// Pasted text keeps to the column's length and allowed characters, as typed text does, and to what the
// return file can hold.
class TCellValidator final : public QValidator {
public:
    TCellValidator(TXGridInplaceEdit& edit, TXGrid& grid, TUnheldCharacterGuard& unheld)
        : QValidator(&edit), grid_(grid), unheld_(unheld) {}
    State validate(QString& input, int&) const override {
        // A character the guard refuses makes the whole input invalid.
        if (unheld_.Refuses(input)) return Invalid;
        const GridColumn& column = grid_.Model().Column(grid_.Col());
        std::string text = FromQString(input);
        // Deleting is always allowed, also from a longer text that was loaded.
        if (text.size() < grid_.Model().Cell(grid_.Col(), grid_.Row()).size()) return Acceptable;
        // A '-' anywhere allows one more; e.g. maxLength 5 accepts "-12345" but not "123456".
        int limit = column.maxLength + (text.find('-') != std::string::npos ? 1 : 0);
        if (static_cast<int>(text.size()) > limit) return Invalid;
        // An allowed set with no member lets any character through.
        if (column.allowed.any() && !AllInCharSet(column.allowed, text)) return Invalid;
        return Acceptable;
    }

private:
    TXGrid& grid_;
    TUnheldCharacterGuard& unheld_;
};

bool RoutedToGrid(const QKeyEvent& event, const QLineEdit& edit) {
    // Keypad arrows and Home/End count the same as the main ones.
    Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    bool ctrl = modifiers & Qt::ControlModifier;
    bool atStart = edit.cursorPosition() == 0 && !edit.hasSelectedText();
    bool atEnd = edit.cursorPosition() == edit.text().size() && !edit.hasSelectedText();
    switch (event.key()) {
    case Qt::Key_Tab:
    // Alt+Tab stays with the window system.
    case Qt::Key_Backtab: return !(modifiers & Qt::AltModifier);
    case Qt::Key_Escape:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Up:
    case Qt::Key_Down: return true;
    // Shift+Insert and Ctrl+Insert stay with the edit for paste and copy.
    case Qt::Key_Insert: return modifiers == Qt::NoModifier;
    case Qt::Key_Delete: return ctrl;
    case Qt::Key_Home:
    // Inside the text the caret moves; at its start with no selection, or with Ctrl, the grid
    // moves to another cell.
    case Qt::Key_Left: return ctrl || atStart;
    case Qt::Key_End:
    case Qt::Key_Right: return ctrl || atEnd;
    default: return false;
    }
}

} // namespace

TXGridInplaceEdit::TXGridInplaceEdit(TXGrid& grid)
    : QLineEdit(grid.viewport()), grid_(grid) {
    InstallInplaceEditAccessibility();
    setFrame(false);
    setMouseTracking(true);
    setValidator(new TCellValidator(*this, grid, unheld_));
    // Every text change reaches the grid, except those made through ShowText.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) { grid_.EditorTextChanged(text); });
}

void TXGridInplaceEdit::ShowText(const QString& text) {
    QSignalBlocker quiet(this);
    setText(text);
}

void TXGridInplaceEdit::SetEditStyle(TGridEditStyle style, bool locked) {
    // Changing style closes an open list without accepting.
    if (style != style_ && ListVisible()) CloseUp(false);
    style_ = style;
    locked_ = locked;
    setReadOnly(locked);
    setContextMenuPolicy(locked ? Qt::NoContextMenu : Qt::DefaultContextMenu);
    // The right margin is as wide as the button so text never runs under it; zero in simple style.
    setTextMargins(0, 0, ButtonRect().width(), 0);
    update();
}

QRect TXGridInplaceEdit::ButtonRect() const {
    // An empty rectangle means no button: paint, clicks and the cursor all ignore it.
    if (style_ == esSimple) return {};
    int width = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return QRect(this->width() - width, 0, width, height());
}

TPopupListbox& TXGridInplaceEdit::PickList() {
    // Made when first dropped down: most grids' editors never show a list, and a list view is dear to build.
    if (!list_) {
        list_ = new TPopupListbox(this);
        // An accepted close with a current row reports that row; a cancelled close or row -1 does
        // nothing.
        connect(list_, &TPopupListbox::CloseUp, &grid_, [this](bool accept) {
            int index = list_->currentRow();
            if (accept && index >= 0) grid_.PickListChosen(index);
        });
    }
    return *list_;
}

bool TXGridInplaceEdit::ListVisible() const { return list_ && list_->isVisible(); }

void TXGridInplaceEdit::DropDown() {
    // The grid does the dropping down; this only starts it for a pick list that is not already
    // open.
    if (style_ == esPickList && !ListVisible()) grid_.PickListDropDown();
}

void TXGridInplaceEdit::CloseUp(bool accept) {
    if (list_) list_->Close(accept);
}

bool TXGridInplaceEdit::CommitFocus() { return grid_.CheckCurrentCell(); }

bool TXGridInplaceEdit::event(QEvent* event) {
    // Tab moves between cells, never out of the grid.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Sent straight to keyPressEvent before QWidget would use Tab to move the focus, so
        // RoutedToGrid hands it to the grid.
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && !(key->modifiers() & Qt::AltModifier)) {
            keyPressEvent(key);
            return true;
        }
    }
    return QLineEdit::event(event);
}

void TXGridInplaceEdit::keyPressEvent(QKeyEvent* event) {
    // Each first press, but not its repeats, is noted before any handling below.
    if (!event->isAutoRepeat()) grid_.NoteRowCommandKey(*event);
    int key = event->key();
    Qt::KeyboardModifiers modifiers = event->modifiers();
    bool alt = modifiers & Qt::AltModifier, ctrl = modifiers & Qt::ControlModifier;
    // Alt+Down or Alt+Up opens the list, or closes an open one and accepts it.
    if (style_ == esPickList && alt && (key == Qt::Key_Down || key == Qt::Key_Up)) {
        if (ListVisible())
            CloseUp(true);
        else
            DropDown();
        return;
    }
    // Ctrl+Enter does what clicking the ellipsis does.
    if (style_ == esEllipsis && ctrl && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        grid_.EllipsisClicked();
        return;
    }
    if (RoutedToGrid(*event, *this)) {
        grid_.GridKeyDown(key, modifiers);
        return;
    }
    // The grid always hears of Backspace; in an editable pick list it clears the whole text
    // instead of one character.
    if (key == Qt::Key_Backspace) {
        grid_.GridKeyDown(key, modifiers);
        if (style_ == esPickList && !isReadOnly()) {
            clear();
            return;
        }
    }
    // Function keys and Enter belong to the grid's owners (the frame's F6 and F8).
    if ((key >= Qt::Key_F1 && key <= Qt::Key_F35) || key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Ignored, so the key goes on to the parent widgets.
        event->ignore();
        return;
    }
    QString typed = event->text();
    if (!isReadOnly() && unheld_.Refuses(typed)) return;
    // One character, not a control code below 32, not DEL, without Ctrl; anything else, including
    // Ctrl+C and editing keys, goes to QLineEdit.
    bool printable = typed.size() == 1 && typed.front().unicode() >= 32 && typed.front().unicode() != 127 && !ctrl;
    if (!printable) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // The grid receives printable characters; the edit never inserts them itself.
    TypeCharacter(typed.front());
}

void TXGridInplaceEdit::TypeCharacter(QChar typed) {
    if (unheld_.Refuses(QString(typed))) return;
    std::string cp = FromQString(QString(typed));
    // Only the first converted byte is passed, or '?' when conversion gives nothing, with whether
    // text was selected.
    grid_.TypeCharacter(cp.empty() ? '?' : cp.front(), hasSelectedText());
}

void TXGridInplaceEdit::keyReleaseEvent(QKeyEvent* event) {
    // Releases also reach the grid, repeats excepted.
    if (!event->isAutoRepeat()) grid_.GridKeyUp(event->key(), event->modifiers());
    QLineEdit::keyReleaseEvent(event);
}

void TXGridInplaceEdit::inputMethodEvent(QInputMethodEvent* event) {
    TypeInputMethodCommit(
        *event, isReadOnly(), [this](QInputMethodEvent* e) { QLineEdit::inputMethodEvent(e); },
        [this](QChar typed) { TypeCharacter(typed); });
}

void TXGridInplaceEdit::focusInEvent(QFocusEvent* event) {
    QuietFocusArrival quiet(this);
    QLineEdit::focusInEvent(event);
    // The grid is told only after the line edit has taken the focus, with the reason.
    grid_.EditorFocusIn(event->reason());
}

void TXGridInplaceEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    grid_.EditorFocusOut(event->reason());
}

void TXGridInplaceEdit::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    // The editor has no frame of its own, so an empty current cell would look like any other: a frame in
    // the highlight colour shows where the next key goes, thinner while the focus is elsewhere.
    const int frame = hasFocus() ? 2 : 1;
    painter.setPen(QPen(palette().color(QPalette::Highlight), frame));
    painter.setBrush(Qt::NoBrush);
    // Inset by half the pen width so the stroke stays inside the widget; a 2-pixel frame is inset
    // 1.
    painter.drawRect(QRectF(rect()).adjusted(frame / 2.0, frame / 2.0, -frame / 2.0, -frame / 2.0));
    QRect button = ButtonRect();
    if (button.isEmpty()) return;
    if (style_ == esPickList) {
        QStyleOption bevel;
        bevel.initFrom(this);
        bevel.rect = button;
        // Sunken while the list is open.
        bevel.state |= ListVisible() ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &bevel, &painter, this);
        bevel.rect = button.adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &bevel, &painter, this);
        return;
    }
    QStyleOptionButton dots;
    dots.initFrom(this);
    dots.rect = button;
    dots.text = QStringLiteral("...");
    // buttonDown_ is set by a press on the button and cleared on release.
    dots.state |= buttonDown_ ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawControl(QStyle::CE_PushButton, &dots, &painter, this);
}

void TXGridInplaceEdit::mousePressEvent(QMouseEvent* event) {
    // Presses outside the button, or with other buttons, go to the line edit.
    if (!ButtonRect().contains(event->position().toPoint()) || event->button() != Qt::LeftButton) {
        QLineEdit::mousePressEvent(event);
        return;
    }
    if (style_ == esPickList) {
        if (ListVisible())
            CloseUp(false);
        else
            DropDown();
        return;
    }
    // A press only marks the button; the action waits for the release, so dragging off it cancels.
    buttonDown_ = true;
    update();
}

void TXGridInplaceEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (buttonDown_) {
        buttonDown_ = false;
        update();
        if (ButtonRect().contains(event->position().toPoint())) grid_.EllipsisClicked();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TXGridInplaceEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double click on the button selects no text.
    if (ButtonRect().contains(event->position().toPoint())) return;
    QLineEdit::mouseDoubleClickEvent(event);
}

void TXGridInplaceEdit::mouseMoveEvent(QMouseEvent* event) {
    // An arrow over the button, an I-beam over the text.
    setCursor(ButtonRect().contains(event->position().toPoint()) ? Qt::ArrowCursor : Qt::IBeamCursor);
    QLineEdit::mouseMoveEvent(event);
}

void TXGridInplaceEdit::contextMenuEvent(QContextMenuEvent* event) {
    if (locked_) {
        // Accepted so a locked cell shows no menu.
        event->accept();
        return;
    }
    QLineEdit::contextMenuEvent(event);
}

} // namespace varlo
