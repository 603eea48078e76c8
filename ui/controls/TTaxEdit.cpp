#include "controls/TTaxEdit.h"

#include "controls/TLineEditAccessible.h"

#include "base/DecimalText.h"
#include "store/FieldTable.h"

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QValidator>
#include <utility>

#include "controls/InputMethodCommit.h"
#include "controls/QuietFocusArrival.h"
#include "controls/ValidChars.h"
#include "platform/PlatformServices.h"
#include "platform/QtText.h"

namespace varlo {
namespace {

static_assert(TTaxEdit::ntDec2 + 1 == kNumericTypeCount && TTaxEdit::dvText + 1 == kDorvanDataTypeCount,
              "the form spellings cover every kind");

// Keeps what the user types or pastes within MaxLength and to what the return file can hold; text set by
// the program is never cut.
class TMaxLengthValidator final : public QValidator {
public:
    TMaxLengthValidator(TTaxEdit& edit, TUnheldCharacterGuard& unheld) : QValidator(&edit), edit_(edit), unheld_(unheld) {}
    State validate(QString& input, int&) const override {
        if (unheld_.Refuses(input)) return Invalid;
        int limit = edit_.MaxLength();
        return limit == 0 || input.size() <= limit ? Acceptable : Invalid;
    }

private:
    TTaxEdit& edit_;
    TUnheldCharacterGuard& unheld_;
};

// What a screen reader calls a box whose form gives it no name.
QString KindName(TNumericType kind) {
    switch (kind) {
    case ntNone:
    case ntSpecial: return QStringLiteral("Text");
    case ntCurrency: return QStringLiteral("Amount in whole dollars");
    case ntCurrencyCnt: return QStringLiteral("Amount in dollars and cents");
    case ntPercentage: return QStringLiteral("Percentage");
    case ntDate: return QStringLiteral("Date, day month year");
    case ntNumeric: return QStringLiteral("Number");
    case ntPhone: return QStringLiteral("Phone number");
    case ntCPI: return QStringLiteral("Index number");
    case ntTFN: return QStringLiteral("Tax file number");
    case ntABN: return QStringLiteral("Australian business number");
    case ntACN: return QStringLiteral("Company number, ACN or ARBN");
    case ntSFN: return QStringLiteral("Superannuation fund number");
    case ntDIN: return QStringLiteral("Document identification number");
    case ntEGN: return QStringLiteral("Employer group number");
    case ntPCode: return QStringLiteral("Postcode");
    case ntDec2: return QStringLiteral("Number with two decimals");
    }
    return {};
}

// What a screen reader says of the format a box expects, before its hint; empty where the name says it all.
QString FormatWords(TNumericType kind) {
    switch (kind) {
    case ntCurrency: return QStringLiteral("whole dollars");
    case ntCurrencyCnt: return QStringLiteral("dollars and cents");
    case ntPercentage: return QStringLiteral("percentage");
    case ntDate: return QStringLiteral("date, day month year");
    case ntDec2: return QStringLiteral("number with two decimals");
    default: return {};
    }
}

void Beep() { Platform().beeper->Beep(); }

} // namespace

TTaxEdit::TTaxEdit(QWidget* parent) : QLineEdit(parent) {
    TLineEditAccessible::Install();
    setValidator(new TMaxLengthValidator(*this, unheld_));
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) { rules_.SetText(FromQString(text)); });
    ApplyColors();
    UpdateAccessibleName();
    UpdateAccessibleDescription();
}

void TTaxEdit::ShowRulesText() {
    QString shown = ToQString(rules_.Text());
    if (shown != text()) setText(shown);
}

void TTaxEdit::setAlignment(TAlignment value) {
    if (value == Alignment()) return;
    rules_.SetAlignment(static_cast<varlo::TAlignment>(value));
    update();
}

void TTaxEdit::setDecimals(int value) {
    rules_.SetDecimals(value);
    ShowRulesText();
}

void TTaxEdit::setNumericType(TNumericType value) {
    rules_.SetNumericType(static_cast<varlo::TNumericType>(value));
    ShowRulesText();
    UpdateAccessibleName();
    UpdateAccessibleDescription();
    update();
}

void TTaxEdit::ForceNumericType(TNumericType value) {
    rules_.ForceNumericType(static_cast<varlo::TNumericType>(value));
    ShowRulesText();
    UpdateAccessibleName();
    UpdateAccessibleDescription();
    update();
}

void TTaxEdit::setDorvanDataType(TDorvanDataType value) {
    rules_.SetDorvanDataType(static_cast<varlo::TDorvanDataType>(value));
    ShowRulesText();
    update();
}

QByteArray TTaxEdit::ValidChars() const { return QByteArray::fromStdString(rules_.ValidChars()); }

void TTaxEdit::setValidChars(const QByteArray& value) {
    std::string list = value.toStdString();
    if (!rules_.SetValidChars(list)) ShowMessage(BadValidCharsMessage(rules_.ValidChars()), MsgIcon::Error);
}

void TTaxEdit::setChangeFocusColor(bool value) {
    rules_.SetChangeFocusColor(value);
    ApplyColors();
}

void TTaxEdit::setColor(const QColor& value) {
    color_ = value;
    ApplyColors();
}

Extended TTaxEdit::NumValue() { return rules_.NumValue(); }

void TTaxEdit::setNumValue(Extended value) {
    rules_.SetNumValue(value);
    ShowRulesText();
}

void TTaxEdit::FormatDisplay() {
    rules_.FormatDisplay();
    ShowRulesText();
}

void TTaxEdit::StripDisplay() {
    rules_.StripDisplay();
    ShowRulesText();
}

namespace {

// The kinds that store through their value.
bool IsAmountKind(int kind) {
    return kind == TTaxEdit::ntCurrency || kind == TTaxEdit::ntCurrencyCnt || kind == TTaxEdit::ntNumeric;
}

} // namespace

void TTaxEdit::LoadField(const FieldTable& fields, int n) {
    TDataType type = fields.FieldType(n);
    if (IsNumberType(type))
        setNumValue(fields.GetFieldVal(n));
    else if (type != dtNone)
        AssignText(ToQString(fields.GetFieldStr(n)));
    else if (IsAmountKind(NumericType()))
        setNumValue(0);
    else
        AssignText(QString());
}

// A percentage box on an amount field, or an amount box on a text field, keeps what the user entered
// instead of losing it to a type mismatch.
void TTaxEdit::StoreField(FieldTable& fields, int n) {
    TDataType type = fields.FieldType(n);
    bool asNumber = type == dtNone ? IsAmountKind(NumericType()) : IsNumberType(type);
    if (!asNumber) {
        fields.SetFieldStr(n, FromQString(text()));
        return;
    }
    if (IsAmountKind(NumericType()) || NumericType() == ntPercentage || NumericType() == ntCPI ||
        NumericType() == ntDec2) {
        fields.SetFieldVal(n, NumValue());
        return;
    }
    QString shown = text().trimmed();
    if (shown.isEmpty()) {
        fields.SetFieldVal(n, Extended{0});
    } else if (auto value = ParseDecimal(FromQString(shown))) {
        fields.SetFieldVal(n, *value);
    } else {
        fields.ReportBadFieldTag(n, "SetFieldVal");
    }
}

void TTaxEdit::AssignText(const QString& text) {
    rules_.AssignText(FromQString(text));
    ShowRulesText();
}

void TTaxEdit::ApplyColors() {
    QPalette colors = QApplication::palette(this);
    if (color_.isValid()) colors.setColor(QPalette::Base, color_);
    if (rules_.ChangeFocusColor()) {
        if (entered_) colors.setColor(QPalette::Base, QColor(kFocusColor));
        colors.setColor(QPalette::Active, QPalette::Text, Qt::black);
        colors.setColor(QPalette::Inactive, QPalette::Text, Qt::black);
    }
    setPalette(colors);
}

void TTaxEdit::UpdateAccessibleName() {
    // A name the form gave is kept; the one given here follows the kind.
    if (!accessibleName().isEmpty() && accessibleName() != autoAccessibleName_) return;
    autoAccessibleName_ = KindName(rules_.NumericType());
    setAccessibleName(autoAccessibleName_);
}

void TTaxEdit::UpdateAccessibleDescription() {
    // A description the form gave is kept; the one given here is the format, then the hint.
    if (!accessibleDescription().isEmpty() && accessibleDescription() != autoAccessibleDescription_) return;
    QStringList parts;
    for (const QString& part : {FormatWords(rules_.NumericType()), toolTip()})
        if (!part.isEmpty()) parts << part;
    autoAccessibleDescription_ = parts.join(QStringLiteral(". "));
    setAccessibleDescription(autoAccessibleDescription_);
}

bool TTaxEdit::event(QEvent* e) {
    if (e->type() == QEvent::ToolTipChange) UpdateAccessibleDescription();
    return QLineEdit::event(e);
}

void TTaxEdit::Enter() {
    entered_ = true;
    ApplyColors();
    rules_.Enter();
    ShowRulesText();
    emit OnEnter();
    if (std::exchange(selectOnEntry_, false)) {
        selectAll();
    } else {
        deselect();
        setCursorPosition(0);
    }
    update();
}

void TTaxEdit::SelectAllOnArrival() {
    if (entered_ && hasFocus()) {
        selectAll();
        return;
    }
    selectOnEntry_ = true;
}

bool TTaxEdit::Leave() {
    QScopedValueRollback<bool> guard(leaving_, true);
    LeaveOutcome outcome = rules_.Leave();
    ShowRulesText();
    if (outcome.accepted) {
        entered_ = false;
        ApplyColors();
        update();
    }
    if (outcome.keepFocus) {
        if (!hasFocus()) setFocus(Qt::OtherFocusReason);
        if (!entered_) Enter();
        selectAll();
    }
    if (outcome.beep) Beep();
    if (!outcome.message.empty()) ShowMessage(outcome.message, MsgIcon::Error);
    if (outcome.accepted) emit OnExit();
    return !outcome.keepFocus;
}

bool TTaxEdit::CommitFocus() {
    if (!entered_ || leaving_) return true;
    return Leave();
}

void TTaxEdit::focusInEvent(QFocusEvent* event) {
    QuietFocusArrival quiet(this);
    QLineEdit::focusInEvent(event);
    // A figure that is only read (a Tab stop inside a scroll box) is read as shown: it is never entered, so
    // nothing checks it on leaving.
    if (!entered_ && !isReadOnly()) Enter();
}

void TTaxEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Another window or a popup taking the focus is not the user leaving the box, nor is the box or its
    // screen going away.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
    if (!isVisible()) return;
    if (entered_ && !leaving_) Leave();
}

void TTaxEdit::TypeCharacter(QChar typed) {
    if (unheld_.Refuses(QString(typed))) return;
    std::string cp = FromQString(QString(typed));
    KeyOutcome outcome = rules_.FilterKey(cp.empty() ? '?' : cp.front());
    if (outcome.beep) Beep();
    if (outcome.textChanged) {
        int cursor = cursorPosition();
        ShowRulesText();
        setCursorPosition(cursor + 1);
    }
    if (!outcome.ch) return;
    QString ch = ToQString(std::string(1, outcome.ch));
    if (charCase_ == ecUpperCase) ch = ch.toUpper();
    if (charCase_ == ecLowerCase) ch = ch.toLower();
    insert(ch);
}

void TTaxEdit::keyPressEvent(QKeyEvent* event) {
    if (!entered_ && hasFocus()) Enter();
    QString typed = event->text();
    // A character outside the basic plane comes as two halves, which the filter below never sees.
    if (!isReadOnly() && unheld_.Refuses(typed)) {
        event->accept();
        return;
    }
    // Ctrl with a letter is a command (Ctrl+A selects all), whatever text the event carries; Ctrl with Alt is
    // how some keyboards type a character.
    Qt::KeyboardModifiers mods = event->modifiers();
    bool command = (mods & Qt::ControlModifier) && !(mods & Qt::AltModifier);
    bool printable = typed.size() == 1 && typed.front().unicode() >= 32 && typed.front().unicode() != 127 && !command;
    if (!printable || isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    TypeCharacter(typed.front());
    event->accept();
}

void TTaxEdit::inputMethodEvent(QInputMethodEvent* event) {
    TypeInputMethodCommit(
        *event, isReadOnly(), [this](QInputMethodEvent* e) { QLineEdit::inputMethodEvent(e); },
        [this](QChar typed) { TypeCharacter(typed); });
}

void TTaxEdit::paintEvent(QPaintEvent* event) {
    if (entered_) {
        QLineEdit::paintEvent(event);
        return;
    }
    // Idle: the display form, aligned as configured.
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    // The panel as the style draws it for this size, state, frame and palette, drawn once and reused: a
    // screen of figures shows dozens of boxes alike, and the style draws each frame as antialiased paths.
    const qreal ratio = devicePixelRatioF();
    const QString key = QStringLiteral("varlo-tax-edit-%1x%2-%3-%4-%5-%6-%7-%8")
                            .arg(width())
                            .arg(height())
                            .arg(int(panel.state))
                            .arg(panel.lineWidth)
                            .arg(int(panel.features))
                            .arg(panel.palette.cacheKey())
                            .arg(ratio)
                            .arg(reinterpret_cast<quintptr>(style()));
    QPixmap frame;
    if (!QPixmapCache::find(key, &frame)) {
        frame = QPixmap((QSizeF(size()) * ratio).toSize());
        frame.setDevicePixelRatio(ratio);
        frame.fill(Qt::transparent);
        QPainter onto(&frame);
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &onto, this);
        onto.end();
        QPixmapCache::insert(key, frame);
    }
    painter.drawPixmap(0, 0, frame);
    painter.setClipRect(style()->subElementRect(QStyle::SE_LineEditContents, &panel, this));
    QFontMetrics metrics = fontMetrics();
    QString shown = text();
    int textWidth = metrics.horizontalAdvance(shown);
    int x = 3;
    if (Alignment() == taRightJustify) x = width() - textWidth - 3;
    if (Alignment() == taCenter) x = std::max(0, (width() - textWidth - 1) / 2);
    int y = (height() - metrics.height() + 1) / 2 + metrics.ascent();
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(x, y, shown);
}

} // namespace varlo
