#include "interview/TChildForm.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "base/DecimalText.h"
#include "controls/TReviewLabel.h"
#include "controls/TTaxEdit.h"
#include "controls/TTextLbl.h"
#include "controls/TXGrid.h"
#include "interview/TFrameWnd.h"
#include "module/TModule.h"
#include "platform/PlatformServices.h"
#include "platform/QtText.h"
#include "text/TVariableManager.h"

namespace varlo {

int BoundField(const QObject* control) {
    bool ok = false;
    int tag = control->property("Tag").toInt(&ok);
    return ok && FieldTable::ValidField(tag) ? tag : 0;
}

TChildForm::TChildForm(TFrameWnd& frame) : QWidget(nullptr), frame_(frame) {
    setAttribute(Qt::WA_DeleteOnClose, false);
}

TModule& TChildForm::Module() const { return frame_.Module(); }

FieldTable& TChildForm::Fields() const { return frame_.Module().Fields(); }

QList<QWidget*> TChildForm::Components() const { return findChildren<QWidget*>(); }

namespace {

// The kinds that store through their value.
bool IsAmountKind(int kind) {
    return kind == TTaxEdit::ntCurrency || kind == TTaxEdit::ntCurrencyCnt || kind == TTaxEdit::ntNumeric;
}

// An auto-exclusive radio button refuses to be unchecked while it is the checked one of its group.
void SetButtonChecked(QAbstractButton& button, bool checked) {
    bool exclusive = button.autoExclusive();
    button.setAutoExclusive(false);
    button.setChecked(checked);
    button.setAutoExclusive(exclusive);
}

int ComboMaxLength(const QComboBox& combo) { return combo.property("MaxLength").toInt(); }

} // namespace

void TChildForm::LoadControls() {
    FieldTable& fields = Fields();
    for (QWidget* control : Components()) {
        if (auto* label = qobject_cast<TTextLbl*>(control)) {
            label->OnJumpClick = [this](TTextLbl&, int jump, const std::string& address) {
                Frame().ActivateJump(jump, address);
            };
        }
        int n = BoundField(control);
        if (n == 0) continue;
        if (auto* button = qobject_cast<QAbstractButton*>(control);
            button && (qobject_cast<QCheckBox*>(control) || qobject_cast<QRadioButton*>(control))) {
            SetButtonChecked(*button, fields.FieldChecked(n));
        } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
            combo->setCurrentIndex(-1);
            QString value = ToQString(fields.GetFieldStr(n));
            int maxLength = ComboMaxLength(*combo);
            for (int i = 0; i < combo->count(); ++i) {
                // Without a length the whole item is the value, so what is stored shows again.
                QString item = maxLength > 0 ? combo->itemText(i).left(maxLength) : combo->itemText(i);
                if (!value.isEmpty() && item == value) {
                    combo->setCurrentIndex(i);
                    break;
                }
            }
        } else if (auto* grid = qobject_cast<TXGrid*>(control)) {
            grid->ListToGrid(fields.GetFieldLst(n));
            grid->SetModified(false);
        } else if (auto* taxEdit = qobject_cast<TTaxEdit*>(control)) {
            TDataType type = fields.FieldType(n);
            if (IsNumberType(type))
                taxEdit->setNumValue(fields.GetFieldVal(n));
            else if (type != dtNone)
                taxEdit->AssignText(ToQString(fields.GetFieldStr(n)));
            else if (IsAmountKind(taxEdit->NumericType()))
                taxEdit->setNumValue(0);
            else
                taxEdit->AssignText(QString());
        } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            edit->setText(ToQString(fields.GetFieldStr(n)));
        } else if (auto* label = qobject_cast<QLabel*>(control)) {
            label->setText(ToQString(fields.FieldAsLabelText(n)));
        }
    }
    if (Module().Sheets().CurrentKind() != 0) worksheetMark_ = true;
}

// An amount box stores a number and every other box its text, except that the field's own type wins once
// it has one: a percentage box on an amount field, or an amount box on a text field, keeps what the user
// entered instead of losing it to a type mismatch.
static void StoreTaxEdit(FieldTable& fields, int n, TTaxEdit& edit) {
    TDataType type = fields.FieldType(n);
    bool asNumber = type == dtNone ? IsAmountKind(edit.NumericType()) : IsNumberType(type);
    if (!asNumber) {
        fields.SetFieldStr(n, FromQString(edit.text()));
        return;
    }
    if (IsAmountKind(edit.NumericType()) || edit.NumericType() == TTaxEdit::ntPercentage ||
        edit.NumericType() == TTaxEdit::ntCPI || edit.NumericType() == TTaxEdit::ntDec2) {
        fields.SetFieldVal(n, edit.NumValue());
        return;
    }
    QString text = edit.text().trimmed();
    if (text.isEmpty()) {
        fields.SetFieldVal(n, Extended{0});
    } else if (auto value = ParseDecimal(FromQString(text))) {
        fields.SetFieldVal(n, *value);
    } else {
        fields.ReportBadFieldTag(n, "SetFieldVal");
    }
}

void TChildForm::StoreControls() {
    FieldTable& fields = Fields();
    for (QWidget* control : Components()) {
        int n = BoundField(control);
        if (n == 0) continue;
        if (qobject_cast<QCheckBox*>(control) || qobject_cast<QRadioButton*>(control)) {
            fields.SetFieldChecked(n, static_cast<QAbstractButton*>(control)->isChecked());
        } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
            int maxLength = ComboMaxLength(*combo);
            QString shown = combo->currentText();
            fields.SetFieldStr(n, FromQString(maxLength > 0 ? shown.left(maxLength) : shown));
        } else if (auto* grid = qobject_cast<TXGrid*>(control)) {
            fields.SetFieldLst(n, grid->GridToList());
            if (grid->Modified()) fields.SetDataChanged(true);
        } else if (auto* taxEdit = qobject_cast<TTaxEdit*>(control)) {
            StoreTaxEdit(fields, n, *taxEdit);
        } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            fields.SetFieldStr(n, FromQString(edit->text()));
        }
    }
}

bool TChildForm::EditControlsBlank() const {
    for (QWidget* control : Components()) {
        // The screen's own edit boxes count, not the editors inside a grid or a drop-down list.
        auto* edit = qobject_cast<QLineEdit*>(control);
        if (!edit || (!qobject_cast<TTaxEdit*>(edit) && BoundField(edit) == 0)) continue;
        QString text = edit->text();
        if (!text.trimmed().isEmpty() && text != QLatin1String("  /  /    ")) return false;
    }
    return true;
}

bool TChildForm::RegistersAsset() const {
    for (QWidget* control : Components()) {
        if (BoundField(control) != 710) continue;
        if (qobject_cast<QLineEdit*>(control) || qobject_cast<QComboBox*>(control)) return true;
    }
    return false;
}

std::string TChildForm::AttentionText() const {
    for (TTextLbl* label : findChildren<TTextLbl*>())
        if (label->Kind() == TTextLbl::tlkAttention && label->isVisibleTo(this)) return FromQString(label->plainText());
    return {};
}

void TChildForm::AfterCreate() {
    reviewLabel_ = new TReviewLabel(this);
    reviewLabel_->setObjectName(QStringLiteral("ReviewLabel"));
    reviewLabel_->hide();
    SetReviewVisible(Module().Reviews().NeedsReview(FromQString(ScreenName())));
    const TVariableManager& variables = Module().Variables();
    auto expand = [&](const QString& text) { return ToQString(variables.ExpandVariables(FromQString(text))); };
    for (QWidget* control : Components()) {
        if (auto* label = qobject_cast<QLabel*>(control))
            label->setText(expand(label->text()));
        else if (auto* edit = qobject_cast<TTaxEdit*>(control))
            edit->setToolTip(expand(edit->toolTip()));
    }
    // A screen reader names each control after the label that stands for it, unless the form named it.
    for (QLabel* label : findChildren<QLabel*>()) {
        QWidget* buddy = label->buddy();
        if (!buddy) continue;
        auto* edit = qobject_cast<TTaxEdit*>(buddy);
        bool named = edit ? edit->HasOwnAccessibleName() : !buddy->accessibleName().isEmpty();
        if (named) continue;
        QString text = label->text();
        text.replace(QLatin1String("&&"), QString(QChar(1))).remove(QLatin1Char('&')).replace(QChar(1), QLatin1Char('&'));
        buddy->setAccessibleName(text);
    }
}

void TChildForm::SetReviewVisible(bool visible) {
    if (reviewLabel_) reviewLabel_->setVisible(visible);
}

std::vector<LinkEntry> TChildForm::LinkEntries() const {
    std::vector<LinkEntry> entries;
    for (TTextLbl* label : findChildren<TTextLbl*>()) {
        for (const TJump& jump : label->Jumps()) entries.push_back({LinkEntry::lkJump, jump.id, {}, jump.caption});
        for (const THLink& link : label->Links()) entries.push_back({LinkEntry::lkLink, 0, link.url, link.caption});
    }
    DropBlankLinks(entries);
    return entries;
}

void TChildForm::PrepareLabelsForAccessibility() {
    for (TTextLbl* label : findChildren<TTextLbl*>()) {
        label->setMode(TTextLbl::tlmVisionImpaired);
        if (label == reviewLabel_ || accessibilityReordering) label->setTabStop(true);
    }
}

int TChildForm::ScreenMessage(const std::string& text, int kind, int buttons) {
    MessageRequest request;
    request.text = text;
    switch (kind) {
    case 0: request.icon = MsgIcon::Warning; break;
    case 1: request.icon = MsgIcon::Error; break;
    case 2: request.icon = MsgIcon::Information; break;
    case 3: request.icon = MsgIcon::Question; break;
    default: request.icon = MsgIcon::None; break;
    }
    auto has = [&](int set) { return (buttons & set) == set; };
    if (has(MbYes | MbNo | MbCancel))
        request.buttons = MsgButtons::YesNoCancel, request.defaultButton = MsgResult::Yes;
    else if (has(MbYes | MbNo))
        request.buttons = MsgButtons::YesNo, request.defaultButton = MsgResult::Yes;
    else if (has(MbOK | MbCancel))
        request.buttons = MsgButtons::OkCancel;
    else if (has(MbRetry | MbCancel))
        request.buttons = MsgButtons::RetryCancel, request.defaultButton = MsgResult::Retry;
    else if (has(MbAbort | MbRetry | MbIgnore))
        request.buttons = MsgButtons::AbortRetryIgnore, request.defaultButton = MsgResult::Abort;
    switch (Platform().messages->Show(request)) {
    case MsgResult::Cancel: return MrCancel;
    case MsgResult::Abort: return MrAbort;
    case MsgResult::Retry: return MrRetry;
    case MsgResult::Ignore: return MrIgnore;
    case MsgResult::Yes: return MrYes;
    case MsgResult::No: return MrNo;
    default: return MrOk;
    }
}

bool TChildForm::TypeAhead(QComboBox& combo, int key, const QString& text, QString& prefix) {
    auto findPrefix = [&](const QString& p) {
        for (int i = 0; i < combo.count(); ++i)
            if (combo.itemText(i).startsWith(p, Qt::CaseInsensitive)) return i;
        return -1;
    };
    bool printable = !text.isEmpty() && text.at(0).unicode() >= 32;
    if (printable) {
        prefix += text;
        int found = findPrefix(prefix);
        if (found >= 0 || prefix.size() == 1) {
            combo.setCurrentIndex(found);
            if (found < 0) prefix.clear();
        } else {
            prefix = text;
            combo.setCurrentIndex(findPrefix(prefix));
        }
        if (combo.currentIndex() < 0 && combo.isEditable()) combo.setEditText(QString());
        return true;
    }
    if (key == Qt::Key_Backspace) {
        prefix.clear();
        combo.setCurrentIndex(-1);
    }
    combo.hidePopup();
    return true;
}

} // namespace varlo
