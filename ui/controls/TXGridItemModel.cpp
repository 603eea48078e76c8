#include "controls/TXGridItemModel.h"

#include "platform/QtText.h"

namespace varlo {

TXGridItemModel::TXGridItemModel(GridModel& grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid) {}

int TXGridItemModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : grid_.RowCount() - 1;
}

int TXGridItemModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid_.ColCount(); }

QVariant TXGridItemModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const GridColumn& column = grid_.Column(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return ToQString(grid_.Cell(index.column(), index.row() + 1));
    // What a reader says: the text without the padding that aligns it on screen.
    case Qt::AccessibleTextRole: return ToQString(grid_.Cell(index.column(), index.row() + 1)).simplified();
    case Qt::TextAlignmentRole:
        return int((column.kind == gkNumber ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    case kDropDownRole: return column.dropDown;
    default: return {};
    }
}

QVariant TXGridItemModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) {
        if (role == Qt::AccessibleTextRole) return RowCaption(section + 1);
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    }
    if (section < 0 || section >= grid_.ColCount()) return {};
    const GridColumn& column = grid_.Column(section);
    switch (role) {
    case Qt::DisplayRole: {
        // A carriage return in a title breaks the line.
        QString title = ToQString(grid_.Cell(section, 0));
        title.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        return title;
    }
    // A title read aloud is one line, whatever lines it is drawn on.
    case Qt::AccessibleTextRole: return ToQString(grid_.Cell(section, 0)).simplified();
    case Qt::TextAlignmentRole: {
        Qt::Alignment horizontal = column.titleAlignment == taRightJustify ? Qt::AlignRight
                                   : column.titleAlignment == taCenter     ? Qt::AlignHCenter
                                                                           : Qt::AlignLeft;
        return int(horizontal | Qt::AlignVCenter | Qt::TextWordWrap);
    }
    case Qt::BackgroundRole: return titleBackground_.isValid() ? QVariant(titleBackground_) : QVariant();
    case Qt::ForegroundRole: return titleText_.isValid() ? QVariant(titleText_) : QVariant();
    case Qt::ToolTipRole:
        if (!hintText || column.hint == 0) return {};
        return hintText(column.hint);
    default: return {};
    }
}

QString TXGridItemModel::RowCaption(int row) const {
    // A table whose leading columns stay in place names each row by them (an asset's description); a row
    // of another table, by its number.
    for (int c = 0; c < grid_.FixedCols(); ++c) {
        if (grid_.ColumnHidden(c)) continue;
        QString text = ToQString(grid_.Cell(c, row)).simplified();
        if (!text.isEmpty()) return text;
    }
    return QStringLiteral("Row %1").arg(row);
}

Qt::ItemFlags TXGridItemModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void TXGridItemModel::SetTitleColors(const QColor& background, const QColor& text) {
    titleBackground_ = background;
    titleText_ = text;
    TitlesChanged();
}

void TXGridItemModel::Reset() {
    beginResetModel();
    endResetModel();
}

void TXGridItemModel::CellChanged(int col, int row) {
    if (row == 0) {
        TitlesChanged();
        return;
    }
    QModelIndex cell = index(row - 1, col);
    if (cell.isValid()) emit dataChanged(cell, cell);
}

void TXGridItemModel::TitlesChanged() {
    if (grid_.ColCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, grid_.ColCount() - 1);
}

void TXGridItemModel::BeginInsertRow(int row) { beginInsertRows({}, row - 1, row - 1); }
void TXGridItemModel::EndInsertRow() { endInsertRows(); }
void TXGridItemModel::BeginRemoveRow(int row) { beginRemoveRows({}, row - 1, row - 1); }
void TXGridItemModel::EndRemoveRow() { endRemoveRows(); }

} // namespace varlo
