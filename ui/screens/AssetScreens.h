#pragma once
// What the asset interview's screens share: the kind they work on, the worksheet they open when they are
// created, the registered name they show, their pick lists and the type-ahead of a drop-down list.

#include <QComboBox>
#include <QObject>
#include <QLineEdit>
#include <QString>
#include <initializer_list>
#include <span>
#include <string_view>

namespace varlo {

class FieldTable;
class TFrameWnd;
class TTaxEdit;
class TTextLbl;

// The kind of asset the current screen works on.
int CurrentAssetKind(TFrameWnd& frame);

// The screens after registration: the asset being worked on, else the first of the kind.
void OpenAssetWorksheet(TFrameWnd& frame, int kind);
// The one-step receipts are registered where they are entered: the worksheet being returned to, else a new
// one. Returns the kind.
int OpenReceiptWorksheet(TFrameWnd& frame);
// Any change of the watched boxes shows the receipt's gain or loss, as the core works it out.
void ConnectReceiptFigures(QObject& screen, std::initializer_list<QLineEdit*> watched, TTaxEdit& proceeds,
                           TTaxEdit& costs, TTaxEdit& gain, TTaxEdit& loss);

// "Registered asset name: " and the asset's name (field 710), or `none` when it has none.
QString RegisteredName(const FieldTable& fields, const QString& caption, const QString& none);

void FillItems(QComboBox& combo, std::span<const std::string_view> items);

// A label's text with "DynamicHelpLink" (any case) replaced by the jump number.
void SetDynamicJump(TTextLbl& label, int jump);

// Type-ahead in a drop-down list: typed characters choose the first item they begin; the prefix starts
// afresh whenever the list gets the focus.
class TTypeAhead : public QObject {
public:
    explicit TTypeAhead(QComboBox& combo);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QComboBox& combo_;
    QString prefix_;
};

} // namespace varlo
