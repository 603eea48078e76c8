#include "controls/TXGrid.h"

#include "store/FieldTable.h"

#include <QAccessible>
#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QHash>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <utility>

#include "controls/TAnnouncer.h"
#include "controls/TPopupListbox.h"
#include "controls/TXGridAccessible.h"
#include "controls/TXGridCellDelegate.h"
#include "controls/TXGridFixedView.h"
#include "controls/TXGridInplaceEdit.h"
#include "controls/TXGridItemModel.h"
#include "controls/TXGridSelectionModel.h"
#include "controls/TXGridTotals.h"
#include "platform/Guarded.h"
#include "platform/PlatformServices.h"
#include "platform/QtText.h"

namespace varlo {

namespace {

// The title row. Its height is the grid's to set (ApplyTitleHeight): the stock header would measure every
// title again each time the view lays itself out, which is most of the cost of filling a grid.
class TXGridHeader final : public QHeaderView {
public:
    explicit TXGridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}
    QSize sizeHint() const override { return {defaultSectionSize(), minimumHeight()}; }
};

} // namespace

TXGrid::TXGrid(QWidget* parent) : QTableView(parent), fixedColor_(QApplication::palette().color(QPalette::Button)) {
    TXGridAccessible::Install();
    setHorizontalHeader(new TXGridHeader(this));
    items_ = new TXGridItemModel(model_, this);
    setModel(items_);
    selection_ = new TXGridSelectionModel(items_, [this](const QModelIndex& index) -> QModelIndex {
        std::optional<int> col = RequestCell(index.column(), index.row() + 1);
        return col ? items_->index(index.row(), *col) : QModelIndex();
    });
    QItemSelectionModel* old = selectionModel();
    setSelectionModel(selection_);
    delete old;
    setItemDelegate(new TXGridCellDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setTabKeyNavigation(false);
    setWordWrap(true);
    setCornerButtonEnabled(false);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setDefaultSectionSize(kDefaultColWidth);
    // Titles wrap and the title row grows to hold them (ApplyTitleHeight), so none is cut to one line.
    horizontalHeader()->setTextElideMode(Qt::ElideNone);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        if (totals_ && !applyingWidths_) totals_->Refresh();
    });
    // Qt tells a reader that cells changed only as a table event, which readers do not act on: each
    // changed cell says its new name itself, so an edit, a paste or a pick-list choice is heard as shown.
    connect(items_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) { AnnounceCells(from, to); });
    items_->hintText = [this](int resource) { return showColHints_ && HintText ? HintText(resource) : QString(); };
    items_->SetTitleColors(fixedColor_, fixedFontColor_);
    editor_ = new TXGridInplaceEdit(*this);
    editor_->hide();
    model_.ReadDefinitions();
    setDefaultRowHeight(defaultRowHeight_);
    ApplyTitleHeight();
    Place(model_.TabStopFrom(0), 1);
}

TXGrid::~TXGrid() {
    // The editor keeps its focus to itself while the grid goes: handed on through the proxy, the focus
    // leaving would run the cell check on a model already gone.
    setFocusProxy(nullptr);
}

void TXGrid::setColCount(int value) {
    if (value == ColCount()) return;
    model_.SetColCount(value);
    RowsReloaded();
}

void TXGrid::setRowCount(int value) {
    if (value == RowCount()) return;
    model_.SetRowCount(value);
    RowsReloaded();
}

void TXGrid::setDefaultRowHeight(int value) {
    defaultRowHeight_ = std::max(value, 1);
    verticalHeader()->setDefaultSectionSize(defaultRowHeight_);
    SyncFixedView();
    if (totals_) totals_->Refresh();
}

void TXGrid::setFixedCols(int value) {
    const int before = model_.FixedCols();
    model_.SetFixedCols(value);
    if (model_.FixedCols() == before) return;
    LayOutColumns();
    // The current cell never stays in a column that became fixed.
    if (Col() >= 0 && Col() < model_.FixedCols()) Place(model_.TabStopFrom(Col()), Row());
    SyncEditor();
    if (totals_) totals_->Refresh();
}

void TXGrid::SyncFixedView() {
    if (!fixedView_) {
        if (model_.FixedCols() == 0) return;
        fixedView_ = new TXGridFixedView(*this);
    }
    fixedView_->Sync();
}

QString TXGrid::ColWidths() const {
    QStringList widths;
    for (int c = 0; c < ColCount(); ++c) widths << QString::number(ColWidth(c));
    return widths.join(QLatin1Char(','));
}

void TXGrid::setColWidths(const QString& value) {
    const QStringList widths = value.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // All widths first, then one layout of the columns, the titles and the totals.
    for (int c = 0; c < widths.size() && c < ColCount(); ++c) {
        bool ok = false;
        int width = widths[c].trimmed().toInt(&ok);
        if (!ok) continue;
        if (static_cast<int>(colWidths_.size()) <= c) colWidths_.resize(c + 1, kDefaultColWidth);
        colWidths_[c] = width;
    }
    ApplyColumnWidths();
}

int TXGrid::ColWidth(int col) const {
    if (col < 0 || col >= ColCount()) return 0;
    return col < static_cast<int>(colWidths_.size()) ? colWidths_[col] : kDefaultColWidth;
}

void TXGrid::SetColWidth(int col, int width) {
    if (col < 0 || col >= ColCount()) return;
    if (static_cast<int>(colWidths_.size()) <= col) colWidths_.resize(col + 1, kDefaultColWidth);
    colWidths_[col] = width;
    ApplyColumnWidths();
}

void TXGrid::ApplyColumnWidths() {
    LayOutColumns();
    if (totals_) totals_->Refresh();
}

void TXGrid::LayOutColumns() {
    {
        // The totals sum every row: they are refreshed once by the caller, not once per resized column.
        QScopedValueRollback<bool> batch(applyingWidths_, true);
        for (int c = 0; c < ColCount(); ++c) {
            bool hidden = ColWidth(c) < 0;
            model_.SetColumnHidden(c, hidden);
            // The fixed columns are drawn by the fixed view over the strip left of this one.
            setColumnHidden(c, hidden || c < model_.FixedCols());
            if (!hidden) setColumnWidth(c, ColWidth(c));
        }
    }
    ApplyTitleHeight();
    SyncFixedView();
    // The current cell is never in a column that was hidden: the focus coming in lands where it stays.
    if (Col() >= 0 && model_.LastEditableCol() >= 0 && !model_.TabStop(Col()) && model_.TabStopFrom(Col()) != Col())
        Place(model_.TabStopFrom(Col()), Row());
}

QStringList TXGrid::Display() const {
    QStringList lines;
    for (const std::string& line : model_.Display()) lines << ToQString(line);
    return lines;
}

void TXGrid::setDisplay(const QStringList& lines) {
    StringList display;
    for (const QString& line : lines) display.push_back(FromQString(line));
    model_.SetDisplay(std::move(display));
    model_.ReadDefinitions();
    RowsReloaded();
}

void TXGrid::setFixedColor(const QColor& value) {
    fixedColor_ = value;
    items_->SetTitleColors(fixedColor_, fixedFontColor_);
    SyncFixedView();
}

void TXGrid::setFixedFontColor(const QColor& value) {
    fixedFontColor_ = value;
    items_->SetTitleColors(fixedColor_, fixedFontColor_);
}

void TXGrid::setTitleLines(int value) {
    titleLines_ = std::clamp(value, 0, 255);
    ApplyTitleHeight();
}

void TXGrid::setShowColHints(bool value) {
    showColHints_ = value;
    items_->TitlesChanged();
}

namespace {

// Laying out wrapped text is the dear part of building a grid, and every screen's grids measure the same
// titles at the same widths each time they are built: the heights are kept, per font, width and title.
int WrappedTitleHeight(const QFont& font, const QString& fontKey, const QRect& room, const QString& title) {
    static QHash<QString, int> heights;
    const QString key = fontKey + QLatin1Char('\x1f') + QString::number(room.width()) + QLatin1Char('\x1f') + title;
    if (auto it = heights.constFind(key); it != heights.constEnd()) return *it;
    if (heights.size() >= 4096) heights.clear();
    const int height = QFontMetrics(font).boundingRect(room, Qt::TextWordWrap, title).height();
    heights.insert(key, height);
    return height;
}

} // namespace

void TXGrid::ApplyTitleHeight() {
    // TitleLines lines at least, and more where a title wraps onto more lines in its column's width.
    QHeaderView& header = *horizontalHeader();
    const QFont font = header.font();
    const QFontMetrics metrics(font);
    int height = metrics.height() * titleLines_ + 4;
    if (titleLines_ > 0) {
        const QString fontKey = font.key();
        const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
        for (int c = 0; c < ColCount(); ++c) {
            if (model_.ColumnHidden(c)) continue;
            const QString title = items_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            const QRect room(0, 0, std::max(1, columnWidth(c) - 2 * margin), 1 << 16);
            height = std::max(height, WrappedTitleHeight(font, fontKey, room, title) + 2 * margin);
        }
    }
    header.setFixedHeight(height);
}

void TXGrid::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange) ApplyTitleHeight();
}

void TXGrid::SetCell(int col, int row, const std::string& text) {
    model_.SetCell(col, row, text);
    items_->CellChanged(col, row);
    if (row == 0) ApplyTitleHeight();
    if (col == Col() && row == Row()) SyncEditor();
    if (totals_) totals_->Recount();
}

int TXGrid::Col() const { return currentIndex().isValid() ? currentIndex().column() : -1; }
int TXGrid::Row() const { return currentIndex().isValid() ? currentIndex().row() + 1 : 0; }

void TXGrid::Place(int col, int row) {
    col = std::clamp(col, 0, std::max(ColCount() - 1, 0));
    row = std::clamp(row, 1, RowCount() - 1);
    selection_->PlaceCurrent(items_->index(row - 1, col));
}

void TXGrid::FocusCell(int col, int row) {
    Place(col, row);
    // After a message box the window may be activated again only later, and the focus arrives with the
    // activation: the cell is kept for that arrival too, not only for one that happens at once.
    keepCellOnArrival_ = true;
    {
        QScopedValueRollback<bool> keep(keepCell_, true);
        setFocus(Qt::OtherFocusReason);
    }
    if (inside_) keepCellOnArrival_ = false;
    arrivedByMouse_ = false;
    QScopedValueRollback<bool> skip(skipCheck_, true);
    if (std::optional<int> entered = RequestCell(col, Row())) Place(*entered, Row());
    SyncEditor();
}

bool TXGrid::MoveTo(int col, int row) {
    if (col < 0 || col >= ColCount() || row < 1 || row >= RowCount()) return false;
    std::optional<int> entered = RequestCell(col, row);
    if (!entered) return false;
    Place(*entered, row);
    return true;
}

void TXGrid::ListToGrid(const StringList* list) {
    model_.ListToGrid(list ? *list : StringList{});
    RowsReloaded();
}

void TXGrid::ClearRows() { ListToGrid(nullptr); }

void TXGrid::SortRows(std::string_view keys) {
    model_.SortRows(keys);
    RowsReloaded();
}

void TXGrid::InsertRow(int at) {
    if (at < 1 || at > RowCount()) return;
    int col = Col(), row = Row();
    items_->BeginInsertRow(at);
    model_.InsertRow(at);
    items_->EndInsertRow();
    // The current row index stays: after an insertion above, it is the new empty row.
    Place(col, row);
    SyncEditor();
    if (totals_) totals_->Recount();
}

void TXGrid::DeleteRow(int at) {
    if (at < 1 || at >= RowCount()) return;
    int col = Col(), row = Row();
    if (RowCount() == 2) {
        model_.DeleteRow(at); // the only data row is emptied
        items_->Reset();
    } else {
        items_->BeginRemoveRow(at);
        model_.DeleteRow(at);
        items_->EndRemoveRow();
    }
    Place(col, std::min(row, RowCount() - 1));
    SyncEditor();
    if (totals_) totals_->Recount();
    PruneAccessible();
}

void TXGrid::AppendRow() { InsertRow(RowCount()); }

int TXGrid::LastEditableColumn() const { return model_.LastEditableCol(); }

void TXGrid::LoadField(const FieldTable& fields, int n) {
    ListToGrid(fields.GetFieldLst(n));
    SetModified(false);
}

void TXGrid::StoreField(FieldTable& fields, int n) {
    fields.SetFieldLst(n, GridToList());
    if (Modified()) fields.SetDataChanged(true);
}

void TXGrid::SetColumnReadOnly(int col) { model_.SetColumnReadOnly(col); }
void TXGrid::SetColumnEditable(int col) { model_.SetColumnEditable(col); }

void TXGrid::SetColumnLocked(int col, bool locked) {
    model_.SetColumnLocked(col, locked);
    if (col == Col()) SyncEditor();
}

void TXGrid::RowsReloaded() {
    int col = Col(), row = Row();
    items_->Reset();
    LayOutColumns();
    Place(col < 0 ? model_.TabStopFrom(0) : col, std::max(row, 1));
    SyncEditor();
    if (totals_) totals_->Recount();
    PruneAccessible();
}

void TXGrid::PruneAccessible() {
    if (QAccessible::isActive())
        if (TXGridAccessible* table = GridAccessible(*this)) table->Prune();
}

// --- The cell selection check ---------------------------------------------------------------------------

bool TXGrid::SelectCell(int col, int row) { return RequestCell(col, row).has_value(); }

bool TXGrid::CheckCurrentCell() {
    if (Col() < 0) return true;
    if (!RequestCell(Col(), Row())) return false;
    SyncEditor();
    return true;
}

std::optional<int> TXGrid::RequestCell(int col, int row) {
    bool checked = false;
    if (!skipCheck_ && !(cellChecked_ && col == Col() && row == Row())) {
        int aCol = col, aRow = row;
        if (!LeaveCheck(aCol, aRow)) return std::nullopt;
        col = aCol;
        row = aRow;
        checked = true;
    }
    skipCheck_ = false;
    emit OnEnterCell(col, row);
    col = model_.TabStopFrom(col);
    if (model_.Column(col).editStyle == esPickList) RefreshPicklist(col, row);
    model_.PrepareCell(col, row);
    items_->CellChanged(col, row);
    if (col == Col() && row == Row()) {
        cellChecked_ = cellChecked_ || checked;
        SyncEditor();
    }
    return col;
}

bool TXGrid::LeaveCheck(int& aCol, int& aRow) {
    int col = Col(), row = Row();
    if (col < 0 || row < 1) return true;
    if (model_.Column(col).editStyle == esPickList) RefreshPicklist(col, row);
    GridCellCheck check = model_.CheckCell(col, row);
    Changed(col, row);
    SyncEditor();
    for (const std::string& warning : check.warnings) ShowGridMessage(warning, gmWarning, MsgButtons::Ok);
    if (!check.passed) {
        cellChecked_ = false;
        Beep();
        ShowGridMessage(check.error, gmError, MsgButtons::Ok);
        return false;
    }
    if (std::exchange(editedSinceEntry_, false)) ReadBack(col, row);
    bool enterExitCell = true;
    // A screen's handler that fails lets the move go on.
    if (OnExitCell)
        GuardedVoid("TXGrid::OnExitCell", [&] { OnExitCell(*this, col, row, aCol, aRow, enterExitCell); });
    return enterExitCell;
}

void TXGrid::RefreshPicklist(int col, int row) {
    if (!OnPicklistDropdown) return;
    StringList picklist = model_.Column(col).picklist;
    bool done = Guarded("TXGrid::OnPicklistDropdown", false, [&] {
        OnPicklistDropdown(*this, col, row, picklist);
        return true;
    });
    if (done) model_.SetPicklist(col, std::move(picklist));
}

MsgResult TXGrid::ShowGridMessage(const std::string& text, TGridMessageKind kind, MsgButtons buttons) {
    MsgIcon icon = kind == gmError     ? MsgIcon::Error
                   : kind == gmWarning ? MsgIcon::Warning
                   : kind == gmInformation ? MsgIcon::Information
                                           : MsgIcon::None;
    MsgResult defaultButton = buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel ? MsgResult::Yes
                              : buttons == MsgButtons::RetryCancel                             ? MsgResult::Retry
                              : buttons == MsgButtons::AbortRetryIgnore                        ? MsgResult::Abort
                                                                                               : MsgResult::Ok;
    return ShowMessage(text, icon, buttons, defaultButton);
}

void TXGrid::Beep() { Platform().beeper->Beep(); }

// --- The current cell and its editor --------------------------------------------------------------------

void TXGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // Not the table view's: it tells a reader of the move by a child number that counts the hidden columns.
    QAbstractItemView::currentChanged(current, previous);
    if (!editor_) return;
    if (current.row() != previous.row() || current.column() != previous.column()) {
        cellChecked_ = false;
        editedSinceEntry_ = false;
    }
    if (editor_->ListVisible()) editor_->CloseUp(false);
    SyncEditor();
    if (current.isValid()) scrollTo(current);
    // While the editor has the focus the table has it too (the editor is its focus proxy): the new cell
    // takes the focus, read with its column's title and its row's caption.
    if (current.isValid() && current != previous && hasFocus() && QAccessible::isActive())
        if (TXGridAccessible* table = GridAccessible(*this))
            if (QAccessibleInterface* cell = table->Cell(current.row() + 1, current.column())) {
                QAccessibleEvent focus(cell, QAccessible::Focus);
                QAccessible::updateAccessibility(&focus);
            }
    emit OnClick();
}

void TXGrid::ShowEditor() {
    if (!currentIndex().isValid()) return;
    SyncEditor();
    editor_->show();
}

void TXGrid::SyncEditor() {
    if (!editor_) return;
    QModelIndex current = currentIndex();
    if (!current.isValid()) {
        setFocusProxy(nullptr);
        editor_->hide();
        return;
    }
    // The focus that comes to the table goes straight to the editor, so a reader hears one control take it.
    editor_->show();
    setFocusProxy(editor_);
    const GridColumn& column = model_.Column(current.column());
    editor_->SetEditStyle(column.editStyle, column.locked || column.readOnly);
    QString text = ToQString(model_.Cell(current.column(), current.row() + 1));
    if (editor_->text() != text) {
        editor_->ShowText(text);
        editor_->selectAll();
    }
    QString title = items_->headerData(current.column(), Qt::Horizontal, Qt::DisplayRole).toString();
    editor_->setAccessibleName(title.simplified());
    editor_->setAccessibleDescription(items_->RowCaption(current.row() + 1));
    updateEditorGeometries();
}

QRect TXGrid::visualRect(const QModelIndex& index) const {
    if (!fixedView_ || !index.isValid() || index.column() >= model_.FixedCols() || model_.ColumnHidden(index.column()))
        return QTableView::visualRect(index);
    const QPoint offset = fixedView_->viewport()->mapTo(this, QPoint(0, 0)) - viewport()->pos();
    return fixedView_->visualRect(index).translated(offset);
}

void TXGrid::updateEditorGeometries() {
    QTableView::updateEditorGeometries();
    if (!editor_) return;
    QModelIndex current = currentIndex();
    if (current.isValid()) editor_->setGeometry(visualRect(current));
}

void TXGrid::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    // Scrolled to the end, the view lines the last column up with its right edge, which leaves a sliver of
    // a column beside the fixed columns. The grid scrolls by whole columns: the end starts with a whole one.
    QScrollBar& columns = *horizontalScrollBar();
    if (dx && horizontalScrollMode() == ScrollPerItem && columns.maximum() > 0 && columns.value() == columns.maximum()) {
        horizontalHeader()->setOffsetToSectionPosition(columns.value());
        viewport()->update();
        updateEditorGeometries();
    }
    if (totals_) totals_->Refresh();
}

void TXGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    if (totals_) totals_->Refresh();
}

void TXGrid::moveEvent(QMoveEvent* event) {
    QTableView::moveEvent(event);
    if (totals_) totals_->Refresh();
}

void TXGrid::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    if (totals_) totals_->update();
}

void TXGrid::Changed(int col, int row) {
    items_->CellChanged(col, row);
    if (totals_) totals_->Recount();
}

void TXGrid::AnnounceCells(const QModelIndex& from, const QModelIndex& to) {
    if (!QAccessible::isActive() || !from.isValid() || !to.isValid()) return;
    TXGridAccessible* table = GridAccessible(*this);
    if (!table) return;
    for (int r = from.row(); r <= to.row(); ++r)
        for (int c = from.column(); c <= to.column(); ++c)
            if (QAccessibleInterface* cell = table->Cell(r + 1, c)) {
                QAccessibleEvent named(cell, QAccessible::NameChanged);
                QAccessible::updateAccessibility(&named);
            }
}

void TXGrid::ReadBack(int col, int row) {
    // Checked, a typed value is read back as the cell keeps it (a date with its strokes, an amount with its
    // cents), named by its column: a reader's next words are the next cell's, and a cell's own change of
    // name is not spoken.
    if (!isVisible() || !parentWidget()) return;
    const QString value = ToQString(model_.Cell(col, row)).simplified();
    if (value.isEmpty()) return;
    if (!readBack_) readBack_ = new TAnnouncer(parentWidget());
    const QString title = items_->headerData(col, Qt::Horizontal, Qt::AccessibleTextRole).toString();
    readBack_->Announce(title + QStringLiteral(": ") + value);
}

void TXGrid::EditorTextChanged(const QString& text) {
    int col = Col(), row = Row();
    if (col < 0) return;
    model_.SetCell(col, row, FromQString(text));
    modified_ = true;
    editedSinceEntry_ = true;
    cellChecked_ = false;
    Changed(col, row);
}

// --- Focus ------------------------------------------------------------------------------------------------

void TXGrid::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    if (!inside_) FocusArrived(event->reason());
    ShowEditor();
    if (editor_->isVisible()) editor_->setFocus(event->reason());
}

void TXGrid::EditorFocusIn(Qt::FocusReason reason) {
    if (!inside_) FocusArrived(reason);
}

void TXGrid::FocusArrived(Qt::FocusReason reason) {
    inside_ = true;
    ShowEditor();
    if (std::exchange(keepCellOnArrival_, false) || keepCell_) return;
    if (reason == Qt::MouseFocusReason) {
        arrivedByMouse_ = true;
        return;
    }
    // After the event that brought the focus, the first editable cell of the first row.
    QMetaObject::invokeMethod(this, [this] { EnterFirstCell(); }, Qt::QueuedConnection);
}

void TXGrid::EnterFirstCell() {
    if (!inside_) return;
    int col = -1;
    for (int c = 0; c < ColCount() && col < 0; ++c)
        if (model_.TabStop(c)) col = c;
    if (col < 0) return;
    QScopedValueRollback<bool> skip(skipCheck_, true);
    if (std::optional<int> entered = RequestCell(col, 1)) Place(*entered, 1);
}

void TXGrid::EditorFocusOut(Qt::FocusReason reason) {
    // A popup or another window taking the focus is not the user leaving the grid.
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return;
    QWidget* now = QApplication::focusWidget();
    if (now && (now == this || isAncestorOf(now) || now == editor_->MadePickList())) return;
    FocusLeft();
}

void TXGrid::FocusLeft() {
    inside_ = false;
    arrivedByMouse_ = false;
    // A grid going away with its screen is not checked.
    if (!isVisible() || cellChecked_) {
        if (isVisible()) emit OnExit();
        return;
    }
    int aCol = Col(), aRow = Row();
    if (LeaveCheck(aCol, aRow)) {
        cellChecked_ = true;
        emit OnExit();
        return;
    }
    // The failing cell keeps the focus.
    QScopedValueRollback<bool> keep(keepCell_, true);
    inside_ = true;
    editor_->setFocus(Qt::OtherFocusReason);
    SyncEditor();
    editor_->selectAll();
}

void TXGrid::FixedCellPressed(int row) {
    if (!inside_) setFocus(Qt::MouseFocusReason);
    QScopedValueRollback<bool> skip(skipCheck_, arrivedByMouse_);
    arrivedByMouse_ = false;
    MoveTo(model_.FixedCols(), row);
    if (inside_ && !editor_->hasFocus()) editor_->setFocus(Qt::MouseFocusReason);
}

void TXGrid::mousePressEvent(QMouseEvent* event) {
    QScopedValueRollback<bool> skip(skipCheck_, arrivedByMouse_);
    arrivedByMouse_ = false;
    QTableView::mousePressEvent(event);
    if (inside_ && !editor_->hasFocus()) editor_->setFocus(Qt::MouseFocusReason);
}

// --- Keys -------------------------------------------------------------------------------------------------

void TXGrid::keyPressEvent(QKeyEvent* event) {
    if (!event->isAutoRepeat()) NoteRowCommandKey(*event);
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End: GridKeyDown(event->key(), event->modifiers()); return;
    default: break;
    }
    // A character typed while the table itself holds the focus (its editor not focused yet, as just after
    // the focus arrived) is typed into the current cell's editor: no key is lost.
    const QString typed = event->text();
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!command && !typed.isEmpty() && typed.front().isPrint() && currentIndex().isValid() && editor_) {
        ShowEditor();
        editor_->setFocus(Qt::OtherFocusReason);
        QCoreApplication::sendEvent(editor_, event);
        return;
    }
    event->ignore();
}

void TXGrid::NoteRowCommandKey(const QKeyEvent& press) {
    const int key = press.key();
    if (key != Qt::Key_Insert && key != Qt::Key_Delete) return;
    rowCommandKey_ = (press.modifiers() & Qt::ControlModifier) ? key : 0;
}

void TXGrid::keyReleaseEvent(QKeyEvent* event) {
    // Ctrl+Insert and Ctrl+Delete act on release, as in the editor; the table itself may hold the focus.
    if (!event->isAutoRepeat() && (event->key() == Qt::Key_Insert || event->key() == Qt::Key_Delete) &&
        ((event->modifiers() & Qt::ControlModifier) || rowCommandKey_ == event->key())) {
        GridKeyUp(event->key(), event->modifiers());
        return;
    }
    QTableView::keyReleaseEvent(event);
}

void TXGrid::GridKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    int col = Col(), row = Row();
    if (col < 0) return;
    const int lastRow = RowCount() - 1;
    bool shift = modifiers & Qt::ShiftModifier, alt = modifiers & Qt::AltModifier,
         ctrl = modifiers & Qt::ControlModifier;
    bool backward = key == Qt::Key_Backtab || (key == Qt::Key_Tab && shift);
    const bool tab = key == Qt::Key_Tab || key == Qt::Key_Backtab;
    // Ctrl+Tab and Ctrl+Shift+Tab always leave the table, as in every item view.
    if (tab && ctrl && !alt) {
        LeaveGrid(!backward);
        return;
    }
    // A table that is only read has no cell to Tab to: Tab goes on past it.
    if (tab && !alt && model_.LastEditableCol() < 0) {
        LeaveGrid(!backward);
        return;
    }
    const bool tabPastEnd = tab && !backward && !alt && row == lastRow && col == model_.LastEditableCol();
    // A wholly empty last row is where a keyboard user is done with the table: Tab leaves instead of adding
    // yet another empty row.
    if (tabPastEnd && (!rowAutoInc_ || model_.RowBlank(row))) {
        LeaveGrid(true);
        return;
    }
    if (rowAutoInc_ && row == lastRow && (tabPastEnd || (key == Qt::Key_Down && !alt))) AppendRow();
    if (key == Qt::Key_Backspace || key == Qt::Key_Insert) modified_ = true;
    if (alt && (key == Qt::Key_Down || key == Qt::Key_Up)) return;

    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        if (alt) return;
        int c = col, r = row;
        do {
            if (backward) {
                if (--c < 0) {
                    c = ColCount() - 1;
                    if (--r < 1) r = RowCount() - 1;
                }
            } else if (++c >= ColCount()) {
                c = 0;
                if (++r >= RowCount()) r = 1;
            }
        } while (!model_.TabStop(c) && c != col);
        // Past the end of a blank row with only blank rows after it the table is done with: Tab leaves
        // rather than walking every empty row.
        if (!backward && r > row && RestBlank(row)) {
            LeaveGrid(true);
            return;
        }
        // Wrapping round from the first cell back to the last one would trap the keyboard in the table.
        if (backward ? (r > row || (r == row && c >= col)) : (r < row || (r == row && c <= col))) {
            LeaveGrid(!backward);
            return;
        }
        MoveTo(c, r);
        return;
    }
    case Qt::Key_Up:
        if (row > 1) MoveTo(col, row - 1);
        return;
    case Qt::Key_Down:
        if (row < RowCount() - 1) MoveTo(col, row + 1);
        return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        int page = std::max(1, viewport()->height() / std::max(1, defaultRowHeight_) - 1);
        int target = std::clamp(row + (key == Qt::Key_PageDown ? page : -page), 1, RowCount() - 1);
        if (target != row) MoveTo(col, target);
        return;
    }
    case Qt::Key_Left:
        if (col > model_.FixedCols()) MoveTo(col - 1, row);
        return;
    case Qt::Key_Right:
        if (col < ColCount() - 1) MoveTo(col + 1, row);
        return;
    case Qt::Key_Home: MoveTo(model_.FixedCols(), ctrl ? 1 : row); return;
    case Qt::Key_End: MoveTo(ColCount() - 1, ctrl ? RowCount() - 1 : row); return;
    default: return;
    }
}

bool TXGrid::RestBlank(int from) const {
    for (int r = from; r < RowCount(); ++r)
        if (!model_.RowBlank(r)) return false;
    return true;
}

void TXGrid::LeaveGrid(bool forward) {
    // Past every control inside the table (its editor, its fixed columns) to the next one that takes Tab.
    QWidget* w = this;
    do {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
    } while (w && w != this &&
             (isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus) || !w->isVisible() || !w->isEnabled()));
    if (w && w != this) w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void TXGrid::GridKeyUp(int key, Qt::KeyboardModifiers modifiers) {
    // Ctrl may have been let go before the key (a real keyboard sends the release it was).
    const bool noted = (key == Qt::Key_Insert || key == Qt::Key_Delete) && rowCommandKey_ == key;
    if (noted) rowCommandKey_ = 0;
    if (!(modifiers & Qt::ControlModifier) && !noted) return;
    if (Col() < 0) return;
    if (key == Qt::Key_Insert) {
        InsertRow(Row());
        return;
    }
    if (key != Qt::Key_Delete) return;
    if (doNotDelete_) {
        ShowGridMessage(std::string(kRowDeletionRefusedMessage), gmError, MsgButtons::Ok);
        return;
    }
    if (RowCount() <= 1) return;
    if (ShowGridMessage(std::string(kDeleteRowQuestion), gmConfirmation, MsgButtons::OkCancel) != MsgResult::Ok)
        return;
    // The row that goes was checked by nobody: the next cell is entered without its check.
    if (RowCount() == 2) InsertRow(2);
    DeleteRow(Row());
    modified_ = true;
    QScopedValueRollback<bool> skip(skipCheck_, true);
    RequestCell(Col(), Row());
}

void TXGrid::TypeCharacter(char typed, bool hasSelection) {
    int col = Col();
    if (col < 0) return;
    GridKeyOutcome outcome = model_.FilterChar(col, FromQString(editor_->text()), typed, hasSelection);
    if (outcome.beep) Beep();
    if (outcome.ch) editor_->insert(ToQString(std::string(1, outcome.ch)));
}

void TXGrid::EllipsisClicked() { emit OnElippsisclicked(Col(), Row()); }

void TXGrid::PickListDropDown() {
    int col = Col(), row = Row();
    if (col < 0) return;
    RefreshPicklist(col, row);
    const GridColumn& column = model_.Column(col);
    TPopupListbox& list = editor_->PickList();
    list.clear();
    for (const std::string& entry : column.picklist) list.addItem(ToQString(entry));
    int count = static_cast<int>(column.picklist.size());
    int shown = column.dropDownRows > 0 ? std::min(count, column.dropDownRows) : count;
    int itemHeight = std::max(11, list.fontMetrics().height());
    int width = editor_->width();
    for (const std::string& entry : column.picklist)
        width = std::max(width, list.fontMetrics().horizontalAdvance(ToQString(entry)) + 10 + 2 * list.frameWidth());
    QSize size(width, shown * itemHeight + 4);
    QPoint below = editor_->mapToGlobal(QPoint(0, editor_->height()));
    QScreen* screen = editor_->screen();
    if (screen && below.y() + size.height() > screen->availableGeometry().bottom())
        below = editor_->mapToGlobal(QPoint(0, -size.height()));
    for (int i = 0; i < list.count(); ++i) list.item(i)->setSizeHint(QSize(width, itemHeight));
    list.Open(below, size, model_.PicklistIndexOf(col, FromQString(editor_->text())));
}

void TXGrid::PickListChosen(int index) {
    int col = Col(), row = Row();
    if (col < 0) return;
    editor_->setText(ToQString(model_.PicklistValue(col, index)));
    modified_ = true;
    int next = col + 1, nextRow = row;
    if (next >= ColCount()) {
        next = model_.FixedCols();
        ++nextRow;
        if (row == RowCount() - 1) AppendRow();
    }
    MoveTo(next, nextRow);
}

} // namespace varlo
