#pragma once
// The table control of the question screens. Every column is described by a definition line (`Display`,
// see core/controls/GridColumn.h); the rules of cells, lists, totals and sorting live in the core
// GridModel, which this widget owns. It shows the title row as the header, draws the cells, keeps the cell
// editor (TXGridInplaceEdit) over the current cell, moves between cells with Tab and the arrows, adds and
// deletes rows from the keyboard, and runs the cell-leaving check before the current cell changes, when
// the focus leaves the grid, and when the frame asks (CheckCurrentCell, CommitFocus) before a button acts.
//
// Rows and columns are numbered as the system numbers them: row 0 is the title row, data rows start at 1,
// columns at 0. Messages and beeps go through the platform services.

#include <QColor>
#include <QPointer>
#include <QStringList>
#include <QTableView>
#include <functional>
#include <optional>
#include <string>

#include "controls/GridModel.h"
#include "base/MessageService.h"
#include "controls/TFieldBinding.h"
#include "controls/TFocusCommit.h"
#include "controls/TXGridTotals.h"

class QKeyEvent;

namespace varlo {

class TAnnouncer;
class TXGridFixedView;
class TXGridInplaceEdit;
class TXGridItemModel;
class TXGridSelectionModel;

enum TGridMessageKind { gmError, gmWarning, gmInformation, gmConfirmation };

class TXGrid : public QTableView, public TFocusCommit, public TFieldBinding {
    Q_OBJECT
    Q_PROPERTY(int Tag READ Tag WRITE setTag)
    Q_PROPERTY(int ColCount READ ColCount WRITE setColCount)
    Q_PROPERTY(int RowCount READ RowCount WRITE setRowCount)
    Q_PROPERTY(int FixedCols READ FixedCols WRITE setFixedCols)
    Q_PROPERTY(int DefaultRowHeight READ DefaultRowHeight WRITE setDefaultRowHeight)
    Q_PROPERTY(QString ColWidths READ ColWidths WRITE setColWidths)
    Q_PROPERTY(QStringList Display READ Display WRITE setDisplay)
    Q_PROPERTY(bool RowAutoInc READ RowAutoInc WRITE setRowAutoInc)
    Q_PROPERTY(bool DoNotDelete READ DoNotDelete WRITE setDoNotDelete)
    Q_PROPERTY(QColor FixedColor READ FixedColor WRITE setFixedColor)
    Q_PROPERTY(QColor FixedFontColor READ FixedFontColor WRITE setFixedFontColor)
    Q_PROPERTY(int TitleLines READ TitleLines WRITE setTitleLines)
    Q_PROPERTY(int TempColCount READ TempColCount WRITE setTempColCount)
    Q_PROPERTY(bool ShowColHints READ ShowColHints WRITE setShowColHints)

public:
    static constexpr int kDefaultColWidth = 64;

    // The screen replaces a column's picklist (a copy of it is passed in).
    using TXGriddropdownEvent = std::function<void(TXGrid& sender, int col, int row, StringList& picklist)>;
    // A cell passed its checks and is being left for (aCol, aRow); clearing enterExitCell refuses the move.
    using TXGridExitCellEvent =
        std::function<void(TXGrid& sender, int col, int row, int& aCol, int& aRow, bool& enterExitCell)>;

    explicit TXGrid(QWidget* parent = nullptr);
    ~TXGrid() override;

    int Tag() const { return tag_; }
    void setTag(int value) { tag_ = value; }
    int ColCount() const { return model_.ColCount(); }
    void setColCount(int value);
    int RowCount() const { return model_.RowCount(); }
    void setRowCount(int value);
    // The leading columns that stay in place while the grid scrolls sideways; never entered or edited.
    int FixedCols() const { return model_.FixedCols(); }
    void setFixedCols(int value);
    int DefaultRowHeight() const { return defaultRowHeight_; }
    void setDefaultRowHeight(int value);
    // The widths, comma-separated; -1 hides a column (its cells still hold data).
    QString ColWidths() const;
    void setColWidths(const QString& value);
    int ColWidth(int col) const;
    void SetColWidth(int col, int width);
    QStringList Display() const;
    // Reads the definitions at once: column records, titles, tab stops.
    void setDisplay(const QStringList& lines);
    bool RowAutoInc() const { return rowAutoInc_; }
    void setRowAutoInc(bool value) { rowAutoInc_ = value; }
    bool DoNotDelete() const { return doNotDelete_; }
    void setDoNotDelete(bool value) { doNotDelete_ = value; }
    QColor FixedColor() const { return fixedColor_; }
    void setFixedColor(const QColor& value);
    QColor FixedFontColor() const { return fixedFontColor_; }
    void setFixedFontColor(const QColor& value);
    int TitleLines() const { return titleLines_; }
    void setTitleLines(int value);
    int TempColCount() const { return tempColCount_; }
    void setTempColCount(int value) { tempColCount_ = value > 0 ? value : tempColCount_; }
    bool ShowColHints() const { return showColHints_; }
    void setShowColHints(bool value);

    GridModel& Model() { return model_; }
    const GridModel& Model() const { return model_; }
    std::string Cell(int col, int row) const { return model_.Cell(col, row); }
    void SetCell(int col, int row, const std::string& text);
    int Col() const;
    int Row() const;
    // Focuses the grid on the cell without checking the cell being left.
    void FocusCell(int col, int row);
    // Moves as the keys do: the cell being left is checked and the move may be refused or redirected to
    // the next tab stop. False when refused.
    bool MoveTo(int col, int row);

    // Binding to a list field: null fills nothing.
    void ListToGrid(const StringList* list);
    StringList GridToList() const { return model_.GridToList(); }
    void ClearRows();
    bool Modified() const { return modified_; }
    void SetModified(bool value) { modified_ = value; }

    Extended ColumnTotal(int col) const { return model_.ColumnTotal(col); }
    std::string ColumnTotalText(int col) const { return model_.ColumnTotalText(col); }
    void SortRows(std::string_view keys);
    void InsertRow(int at);
    void DeleteRow(int at);
    void AppendRow();
    // The last column Tab stops in (-1 when none); invokable, so a scripted replay can append rows by Tab.
    Q_INVOKABLE int LastEditableColumn() const;
    void SetColumnReadOnly(int col);
    void SetColumnEditable(int col);
    void SetColumnLocked(int col, bool locked);

    // The cell selection check: the cell being left is checked (unless the grid is entering itself), then
    // the requested cell is entered (OnEnterCell, its picklist refreshed, its text reduced to the allowed
    // characters). False when the current cell failed its check; its message has been shown.
    bool SelectCell(int col, int row);
    // SelectCell with the current cell, as the frame asks before a button acts.
    bool CheckCurrentCell();
    bool CommitFocus() override { return CheckCurrentCell(); }
    // Gives the focus to the next (or previous) control outside the table that Tab reaches; the cell being
    // left is checked as the focus goes, and keeps it when it fails.
    void LeaveGrid(bool forward);
    // Its list field: the rows as lines; a store of edited rows marks the return changed.
    void LoadField(const FieldTable& fields, int n) override;
    void StoreField(FieldTable& fields, int n) override;

    // A platform message box with the application title; the kind sets the icon (a confirmation has none).
    static MsgResult ShowGridMessage(const std::string& text, TGridMessageKind kind, MsgButtons buttons);

    // A fixed cell is where the fixed view shows it, left of this view's viewport, so screen readers find it
    // on screen.
    QRect visualRect(const QModelIndex& index) const override;

    TXGridInplaceEdit* InplaceEditor() const { return editor_; }
    TXGridTotals* Totals() const { return totals_; }

    TXGriddropdownEvent OnPicklistDropdown;
    TXGridExitCellEvent OnExitCell;
    // The text of a column's hint resource, shown over the title row with ShowColHints.
    std::function<QString(int resource)> HintText;

signals:
    void OnEnterCell(int col, int row);
    void OnElippsisclicked(int col, int row);
    // The current cell changed.
    void OnClick();
    // The focus left the grid and the current cell passed its check.
    void OnExit();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void updateEditorGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class TXGridFixedView;
    friend class TXGridInplaceEdit;
    friend class TXGridTotals;

    // What the editor hands over.
    void GridKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void GridKeyUp(int key, Qt::KeyboardModifiers modifiers);
    // Ctrl+Insert and Ctrl+Delete act when their key is released, whichever key is let go first: the press
    // (from the table or its editor) notes the command.
    void NoteRowCommandKey(const QKeyEvent& press);
    // Row from and every row after it hold nothing.
    bool RestBlank(int from) const;
    void TypeCharacter(char typed, bool hasSelection);
    void EditorTextChanged(const QString& text);
    void AnnounceCells(const QModelIndex& from, const QModelIndex& to);
    void EditorFocusIn(Qt::FocusReason reason);
    void EditorFocusOut(Qt::FocusReason reason);
    void EllipsisClicked();
    void PickListDropDown();
    void PickListChosen(int index);
    // A click on a fixed cell: the row becomes current at its first editable column.
    void FixedCellPressed(int row);
    void SyncFixedView();

    // The steps of SelectCell; the column actually entered, or nullopt when the move is refused.
    std::optional<int> RequestCell(int col, int row);
    // The cell-leaving check of the current cell, with its messages and OnExitCell.
    bool LeaveCheck(int& aCol, int& aRow);
    void RefreshPicklist(int col, int row);
    void FocusArrived(Qt::FocusReason reason);
    void FocusLeft();
    void EnterFirstCell();
    void Place(int col, int row);
    void ShowEditor();
    void SyncEditor();
    void RowsReloaded();
    // A reader's cells of rows that went are forgotten.
    void PruneAccessible();
    void ApplyColumnWidths();
    // The columns' widths and hiding and the title row's height, without refreshing the totals.
    void LayOutColumns();
    void ApplyTitleHeight();
    void Changed(int col, int row);
    void ReadBack(int col, int row);
    void Beep();

    GridModel model_;
    TXGridItemModel* items_ = nullptr;
    TXGridSelectionModel* selection_ = nullptr;
    TXGridInplaceEdit* editor_ = nullptr;
    TXGridFixedView* fixedView_ = nullptr; // made when the first fixed column is asked for
    QPointer<TXGridTotals> totals_;
    QPointer<TAnnouncer> readBack_; // made when a reader is first told of a typed value
    bool applyingWidths_ = false;

    int tag_ = 0;
    int defaultRowHeight_ = 20;
    std::vector<int> colWidths_;
    bool rowAutoInc_ = true;
    bool doNotDelete_ = false;
    int rowCommandKey_ = 0; // Insert or Delete pressed with Ctrl and not yet released
    QColor fixedColor_;
    QColor fixedFontColor_ = Qt::black;
    int titleLines_ = 1;
    int tempColCount_ = 0;
    bool showColHints_ = true;
    bool modified_ = false;

    bool inside_ = false;          // the focus is in the grid or its editor
    bool skipCheck_ = false;       // the next move does not check the cell being left
    bool arrivedByMouse_ = false;  // the click that brought the focus picks the cell
    bool cellChecked_ = false;     // the current cell passed its check and was not changed since
    bool editedSinceEntry_ = false; // the current cell was typed into (or chosen from its list) since entered
    bool keepCell_ = false;        // the focus arrives for a given cell, not for the first one
    bool keepCellOnArrival_ = false; // FocusCell's cell, kept when the focus arrives later
};

} // namespace varlo
