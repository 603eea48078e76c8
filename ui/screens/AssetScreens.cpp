/*
 * Helpers that the asset screens call. They take the asset kind from the current screen ID and
 * open the worksheet a screen works on, choosing by whether the frame is returning to one. They
 * keep gain and loss boxes following the receipt figures, and they fill labels and lists.
 * TTypeAhead filters key presses on a drop-down list and keeps the typed prefix between keys.
 */
#include "screens/AssetScreens.h"

#include <QKeyEvent>
#include <QRegularExpression>

#include "cgt/ReceiptCalculation.h"
#include "controls/TTaxEdit.h"
#include "controls/TTextLbl.h"
#include "interview/AssetScreenKinds.h"
#include "interview/TChildForm.h"
#include "interview/TFrameWnd.h"
#include "interview/TInterviewSession.h"
#include "platform/Guarded.h"
#include "platform/QtText.h"

namespace varlo {

int CurrentAssetKind(TFrameWnd& frame) {
    return AssetScreenKind(frame.kindForScreens, frame.Module().Position().ScreenId());
}

void OpenAssetWorksheet(TFrameWnd& frame, int kind) {
    // When the frame is returning, its returningNumber chooses the worksheet; otherwise worksheet
    // 1 is opened.
    frame.OpenWorksheet(kind, frame.returning ? frame.returningNumber : 1);
}

int OpenReceiptWorksheet(TFrameWnd& frame) {
    int kind = CurrentAssetKind(frame);
    // Unlike OpenAssetWorksheet, a show that is not returning starts a new worksheet rather than
    // opening the first one.
    if (frame.returning)
        frame.OpenWorksheet(kind, frame.returningNumber);
    else
        frame.OpenWorksheetNew(kind);
    return kind;
}

void ConnectReceiptFigures(QObject& screen, std::initializer_list<QLineEdit*> watched, TTaxEdit& proceeds,
                           TTaxEdit& costs, TTaxEdit& gain, TTaxEdit& loss) {
    // The lambda holds the four boxes by reference, so they must live as long as the screen, which
    // is the context of each connection.
    auto show = [&proceeds, &costs, &gain, &loss] {
        ReceiptCalculation r = CalculateReceipt(proceeds.NumValue(), costs.NumValue());
        gain.setNumValue(r.gain);
        loss.setNumValue(r.loss);
    };
    for (QLineEdit* edit : watched) QObject::connect(edit, &QLineEdit::textChanged, &screen, show);
}

QString RegisteredName(const FieldTable& fields, const QString& caption, const QString& none) {
    std::string name = fields.GetFieldStr(710);
    // An empty field 710 shows `none` after the caption.
    return caption + (name.empty() ? none : ToQString(name));
}

void FillItems(QComboBox& combo, std::span<const std::string_view> items) {
    // Cleared first, so a second fill replaces the items instead of adding to them.
    combo.clear();
    for (std::string_view item : items) combo.addItem(ToQString(std::string(item)));
}

void SetDynamicJump(TTextLbl& label, int jump) {
    QStringList lines = label.Text();
    for (QString& line : lines)
        line.replace(QRegularExpression(QStringLiteral("DynamicHelpLink"), QRegularExpression::CaseInsensitiveOption),
                     QString::number(jump));
    label.setText(lines);
}

// The combo is the parent, so the filter is destroyed along with the list.
TTypeAhead::TTypeAhead(QComboBox& combo) : QObject(&combo), combo_(combo) { combo.installEventFilter(this); }

bool TTypeAhead::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &combo_) return false;
    // Focus-in only resets the prefix; returning false lets the list take the focus as usual.
    if (event->type() == QEvent::FocusIn) prefix_.clear();
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Keys that type nothing (Tab, the arrows, F-keys) keep their usual meaning.
    if (key->text().isEmpty() || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) return false;
    // TypeAhead's result decides whether the key is consumed, and prefix_ is handed on so typed
    // characters build on the earlier ones.
    return Guarded("TTypeAhead", false,
                   [&] { return TChildForm::TypeAhead(combo_, key->key(), key->text(), prefix_); });
}

} // namespace varlo
