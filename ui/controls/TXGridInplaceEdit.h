#pragma once
// The cell editor of TXGrid, always shown over the current cell. Its style follows the current column: a
// picklist with a combo button, an ellipsis button (also Ctrl+Enter), or a plain box. It routes the keys
// that move between cells or change rows to the grid, passes the typed characters through the column's
// filter, and leaves function keys (F6, F8) to the grid and the frame.

#include <QLineEdit>

#include "controls/GridColumn.h"
#include "controls/TFocusCommit.h"
#include "controls/TUnheldCharacterGuard.h"

namespace varlo {

class TPopupListbox;
class TXGrid;

class TXGridInplaceEdit final : public QLineEdit, public TFocusCommit {
    Q_OBJECT

public:
    explicit TXGridInplaceEdit(TXGrid& grid);

    TGridEditStyle EditStyle() const { return style_; }
    void SetEditStyle(TGridEditStyle style, bool locked);
    // The text as the grid set it, not a user's change.
    void ShowText(const QString& text);

    TPopupListbox& PickList();
    // The list when it has been made, else null.
    const TPopupListbox* MadePickList() const { return list_; }
    bool ListVisible() const;
    void DropDown();
    void CloseUp(bool accept);

    TXGrid& Grid() const { return grid_; }

    // The frame's focus commit while the editor has the focus: the grid's cell selection check.
    bool CommitFocus() override;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QRect ButtonRect() const;
    void TypeCharacter(QChar typed);

    TXGrid& grid_;
    TPopupListbox* list_ = nullptr;
    TUnheldCharacterGuard unheld_;
    TGridEditStyle style_ = esSimple;
    bool locked_ = false;
    bool buttonDown_ = false;
};

} // namespace varlo
