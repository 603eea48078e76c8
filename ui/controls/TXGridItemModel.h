#pragma once
// The grid's cells as Qt's item views see them: the data rows of the core grid model as table rows, its
// title row as the horizontal header. Screen readers reach the cells and titles through Qt's table
// accessibility, which reads this model.

#include <QAbstractTableModel>
#include <QColor>
#include <functional>

#include "controls/GridModel.h"

namespace varlo {

class TXGridItemModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    // Whether a cell draws the combo button of a drop-down column.
    static constexpr int kDropDownRole = Qt::UserRole + 1;

    TXGridItemModel(GridModel& grid, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // The name a reader gives a data row (grid numbering).
    QString RowCaption(int row) const;

    // The title row's colours.
    void SetTitleColors(const QColor& background, const QColor& text);
    // The text of a hint resource; unset or empty: no hint.
    std::function<QString(int resource)> hintText;

    // The core model changed: everything, one cell (grid row numbering), or one row added or removed.
    void Reset();
    void CellChanged(int col, int row);
    void TitlesChanged();
    void BeginInsertRow(int row);
    void EndInsertRow();
    void BeginRemoveRow(int row);
    void EndRemoveRow();

private:
    GridModel& grid_;
    QColor titleBackground_;
    QColor titleText_;
};

} // namespace varlo
