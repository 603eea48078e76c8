#pragma once
// The single-line entry box of the question screens for amounts, percentages, dates, free text and the
// tax law's identifiers. The rules live in TCustomNumEdit (core); this widget shows two faces (the display
// form painted by the control while idle, the raw form on the focus colour while focused), passes it the
// typed characters and the focus changes, beeps and shows its messages through the platform services.
//
// The properties carry the system's names so a Designer form records them; a form stores them in the
// order declared here, and the last preset recorded (NumericType, then ValidChars, then DorvanDataType)
// decides the allowed characters, decimals and alignment. The box's text is QLineEdit's `text`; MaxLength
// (0 = no limit) replaces QLineEdit's maximum length, which would cut a longer display form short.

#include <QByteArray>
#include <QColor>
#include <QLineEdit>
#include <QString>

#include "controls/TCustomNumEdit.h"
#include "controls/TFieldBinding.h"
#include "controls/TFocusCommit.h"
#include "controls/TUnheldCharacterGuard.h"

namespace varlo {

class TTaxEdit : public QLineEdit, public TFocusCommit, public TFieldBinding {
    Q_OBJECT
    Q_PROPERTY(int Tag READ Tag WRITE setTag)
    Q_PROPERTY(bool AutoSelect READ AutoSelect WRITE setAutoSelect)
    Q_PROPERTY(TAlignment Alignment READ Alignment WRITE setAlignment)
    Q_PROPERTY(int Decimals READ Decimals WRITE setDecimals)
    Q_PROPERTY(double MaxVal READ MaxValProperty WRITE setMaxVal)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE setMaxLength)
    Q_PROPERTY(double MinVal READ MinValProperty WRITE setMinVal)
    Q_PROPERTY(double MaxDate READ MaxDate WRITE setMaxDate)
    Q_PROPERTY(double MinDate READ MinDate WRITE setMinDate)
    Q_PROPERTY(TNumericType NumericType READ NumericType WRITE setNumericType)
    Q_PROPERTY(double DateValue READ DateValue WRITE setDateValue)
    Q_PROPERTY(bool UseRounding READ UseRounding WRITE setUseRounding)
    Q_PROPERTY(bool Validate READ Validate WRITE setValidate)
    Q_PROPERTY(bool ValidateDate READ ValidateDate WRITE setValidateDate)
    Q_PROPERTY(QByteArray ValidChars READ ValidChars WRITE setValidChars)
    Q_PROPERTY(TDorvanDataType DorvanDataType READ DorvanDataType WRITE setDorvanDataType)
    Q_PROPERTY(bool Mandatory READ Mandatory WRITE setMandatory)
    Q_PROPERTY(bool ChangeFocusColor READ ChangeFocusColor WRITE setChangeFocusColor)
    Q_PROPERTY(bool CapitaliseWords READ CapitaliseWords WRITE setCapitaliseWords)
    Q_PROPERTY(QColor Color READ Color WRITE setColor)
    Q_PROPERTY(TEditCharCase CharCase READ CharCase WRITE setCharCase)

public:
    // The kinds as forms spell them; the values are the core's.
    enum TNumericType {
        ntNone = varlo::ntNone,
        ntCurrency = varlo::ntCurrency,
        ntCurrencyCnt = varlo::ntCurrencyCnt,
        ntPercentage = varlo::ntPercentage,
        ntDate = varlo::ntDate,
        ntSpecial = varlo::ntSpecial,
        ntNumeric = varlo::ntNumeric,
        ntPhone = varlo::ntPhone,
        ntCPI = varlo::ntCPI,
        ntTFN = varlo::ntTFN,
        ntABN = varlo::ntABN,
        ntACN = varlo::ntACN,
        ntSFN = varlo::ntSFN,
        ntDIN = varlo::ntDIN,
        ntEGN = varlo::ntEGN,
        ntPCode = varlo::ntPCode,
        ntDec2 = varlo::ntDec2,
    };
    Q_ENUM(TNumericType)
    enum TDorvanDataType {
        dvAddressText = varlo::dvAddressText,
        dvDate = varlo::dvDate,
        dvDate8 = varlo::dvDate8,
        dvDollar = varlo::dvDollar,
        dvDollarCents = varlo::dvDollarCents,
        dvDollarNegative = varlo::dvDollarNegative,
        dvInteger = varlo::dvInteger,
        dvNameText = varlo::dvNameText,
        dvNone = varlo::dvNone,
        dvQuestion = varlo::dvQuestion,
        dvRestrictedNameText = varlo::dvRestrictedNameText,
        dvText = varlo::dvText,
    };
    Q_ENUM(TDorvanDataType)
    enum TAlignment {
        taLeftJustify = varlo::taLeftJustify,
        taRightJustify = varlo::taRightJustify,
        taCenter = varlo::taCenter,
    };
    Q_ENUM(TAlignment)
    enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };
    Q_ENUM(TEditCharCase)

    // The background while focused.
    static constexpr QRgb kFocusColor = qRgb(251, 230, 153);

    explicit TTaxEdit(QWidget* parent = nullptr);

    int Tag() const { return tag_; }
    void setTag(int value) { tag_ = value; }
    bool AutoSelect() const { return rules_.AutoSelect(); }
    void setAutoSelect(bool value) { rules_.SetAutoSelect(value); }
    TAlignment Alignment() const { return static_cast<TAlignment>(rules_.Alignment()); }
    void setAlignment(TAlignment value);
    using QLineEdit::setAlignment; // the raw form's alignment, which stays left
    int Decimals() const { return rules_.Decimals(); }
    void setDecimals(int value);
    Extended MaxVal() const { return rules_.MaxVal(); }
    void setMaxVal(Extended value) { rules_.SetMaxVal(value); }
    int MaxLength() const { return rules_.MaxLength(); }
    void setMaxLength(int value) { rules_.SetMaxLength(value); }
    Extended MinVal() const { return rules_.MinVal(); }
    void setMinVal(Extended value) { rules_.SetMinVal(value); }
    double MaxDate() const { return rules_.MaxDate(); }
    void setMaxDate(double value) { rules_.SetMaxDate(value); }
    double MinDate() const { return rules_.MinDate(); }
    void setMinDate(double value) { rules_.SetMinDate(value); }
    TNumericType NumericType() const { return static_cast<TNumericType>(rules_.NumericType()); }
    void setNumericType(TNumericType value);
    void ForceNumericType(TNumericType value);
    double DateValue() const { return rules_.DateValue(); }
    void setDateValue(double value) { rules_.SetDateValue(value); }
    bool UseRounding() const { return rules_.UseRounding(); }
    void setUseRounding(bool value) { rules_.SetUseRounding(value); }
    bool Validate() const { return rules_.Validate(); }
    void setValidate(bool value) { rules_.SetValidate(value); }
    bool ValidateDate() const { return rules_.ValidateDate(); }
    void setValidateDate(bool value) { rules_.SetValidateDate(value); }
    // The list in single-byte characters, so a form records it as a plain byte string that is set in load
    // order (a translatable string would be set after every other property). A list that does not compile
    // is reported in an error box, once, and leaves no allowed character.
    QByteArray ValidChars() const;
    void setValidChars(const QByteArray& value);
    TDorvanDataType DorvanDataType() const { return static_cast<TDorvanDataType>(rules_.DorvanDataType()); }
    void setDorvanDataType(TDorvanDataType value);
    bool Mandatory() const { return rules_.Mandatory(); }
    void setMandatory(bool value) { rules_.SetMandatory(value); }
    bool ChangeFocusColor() const { return rules_.ChangeFocusColor(); }
    void setChangeFocusColor(bool value);
    bool CapitaliseWords() const { return rules_.CapitaliseWords(); }
    void setCapitaliseWords(bool value) { rules_.SetCapitaliseWords(value); }
    // Invalid: the system's window colour.
    QColor Color() const { return color_; }
    void setColor(const QColor& value);
    TEditCharCase CharCase() const { return charCase_; }
    void setCharCase(TEditCharCase value) { charCase_ = value; }

    // The value: reading parses the text for the amount kinds and never fails (a text that is no number
    // keeps the last value); writing stores it and shows its display form.
    Extended NumValue();
    void setNumValue(Extended value);
    void FormatDisplay();
    void StripDisplay();
    // Sets the text; the amount kinds read it as a value and show its display form.
    void AssignText(const QString& text);

    const TCustomNumEdit& Rules() const { return rules_; }
    // Whether the accessible name was given by the form (rather than made up from the kind).
    bool HasOwnAccessibleName() const { return !accessibleName().isEmpty() && accessibleName() != autoAccessibleName_; }

    // Runs the leave checks of the focused control: false when it refuses (it has beeped and told the user,
    // keeps the focus and selects its text). The frame calls this before any of its buttons acts.
    bool CommitFocus() override;
    // Its field: an amount kind stores a number and every other kind its text, except that the field's
    // own type wins once it has one.
    void LoadField(const FieldTable& fields, int n) override;
    void StoreField(FieldTable& fields, int n) override;
    // A refused box: its whole text is selected once the focus is back in it (after the message's window
    // has gone), so what is typed next replaces it.
    void SelectAllOnArrival();

signals:
    void OnEnter();
    // Raised only when the entry is accepted on leaving.
    void OnExit();

protected:
    bool event(QEvent* e) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The bounds as forms record them.
    double MaxValProperty() const { return static_cast<double>(MaxVal()); }
    double MinValProperty() const { return static_cast<double>(MinVal()); }

    void Enter();
    bool Leave();

    void TypeCharacter(QChar typed);
    // The rules' text into the box, when it differs.
    void ShowRulesText();
    void ApplyColors();
    void UpdateAccessibleName();
    void UpdateAccessibleDescription();

    TCustomNumEdit rules_;
    TUnheldCharacterGuard unheld_;
    int tag_ = 0;
    QColor color_;
    TEditCharCase charCase_ = ecNormal;
    bool entered_ = false; // showing the raw form: between entering and an accepted leave
    bool selectOnEntry_ = false;
    bool leaving_ = false;
    QString autoAccessibleName_;
    QString autoAccessibleDescription_;
};

} // namespace varlo
