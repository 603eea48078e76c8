#pragma once
// The behaviour of the numeric and identifier edit control, without a window: its properties and presets,
// key filtering, the value with its explicit zero, the display forms and the checks on leaving. The widget
// (TTaxEdit) owns one, keeps its text in step, passes it the typed characters and the focus changes, and
// shows what it answers: a beep, an error box, the text.
//
// Nothing here throws: a text that does not form a number leaves the stored value alone and is refused on
// leaving.

#include <optional>
#include <string>
#include <string_view>

#include "base/CalendarDate.h"
#include "base/Extended.h"
#include "controls/EditKinds.h"
#include "controls/EditPreset.h"
#include "controls/ValidChars.h"

namespace varlo {

inline constexpr std::string_view kMandatoryMessage = "This field is mandatory and MUST be completed";
inline constexpr std::string_view kInvalidCharactersMessage = "Result contains invalid characters";
// %g stands for the bounds, in that order.
inline constexpr std::string_view kRangeMessage = "Value must be between %g and %g";
// kRangeMessage with the bounds filled in.
std::string FormatRangeMessage(Extended minVal, Extended maxVal);

// What became of one typed character.
struct KeyOutcome {
    char ch = 0;              // the character to type, 0 when it is discarded
    bool beep = false;        // the discard is audible
    bool textChanged = false; // a "-" was put in front of the text instead of being typed
};

// What became of leaving the control.
struct LeaveOutcome {
    bool accepted = true;   // the text is now the display form; the exit notification is raised
    bool keepFocus = false; // the control keeps the focus with its whole text selected
    bool beep = false;
    std::string message; // for an error box, when not empty
};

class TCustomNumEdit {
public:
    TCustomNumEdit() = default;

    // Properties. A setter given the current value does nothing, so a form that records a property with
    // its current value never applies a preset again.
    bool AutoSelect() const { return autoSelect_; }
    void SetAutoSelect(bool value) { autoSelect_ = value; }
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value) { alignment_ = value; }
    int Decimals() const { return decimals_; }
    void SetDecimals(int value); // 0..65535; reformats
    Extended MaxVal() const { return maxVal_; }
    void SetMaxVal(Extended value) { maxVal_ = value; }
    Extended MinVal() const { return minVal_; }
    void SetMinVal(Extended value) { minVal_ = value; }
    // 0 is no limit.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int value) { maxLength_ = value < 0 ? 0 : value; }
    // Day numbers as the platform counts them; 0 is no bound. DateValue is kept between them and has nothing
    // to do with the text.
    double MaxDate() const { return maxDate_; }
    void SetMaxDate(double value);
    double MinDate() const { return minDate_; }
    void SetMinDate(double value);
    double DateValue() const { return dateValue_; }
    void SetDateValue(double value);
    TNumericType NumericType() const { return kind_; }
    void SetNumericType(TNumericType value); // applies the kind's preset
    void ForceNumericType(TNumericType value); // applies it even when the kind is unchanged
    TDorvanDataType DorvanDataType() const { return family_; }
    void SetDorvanDataType(TDorvanDataType value); // applies the family's preset
    bool UseRounding() const { return useRounding_; }
    void SetUseRounding(bool value) { useRounding_ = value; }
    bool Validate() const { return validate_; }
    void SetValidate(bool value) { validate_ = value; }
    // Kept for the forms that record it; dates are never checked against MinDate and MaxDate.
    bool ValidateDate() const { return validateDate_; }
    void SetValidateDate(bool value) { validateDate_ = value; }
    bool Mandatory() const { return mandatory_; }
    void SetMandatory(bool value) { mandatory_ = value; }
    bool ChangeFocusColor() const { return changeFocusColor_; }
    void SetChangeFocusColor(bool value) { changeFocusColor_ = value; }
    bool CapitaliseWords() const { return capitaliseWords_; }
    void SetCapitaliseWords(bool value) { capitaliseWords_ = value; }
    const std::string& ValidChars() const { return validChars_; }
    // At most 100 characters are kept. False when a new list does not compile (BadValidCharsMessage tells
    // why); the allowed set is then empty.
    [[nodiscard]] bool SetValidChars(std::string_view list);
    const TCharSet& AllowedChars() const { return allowed_; }

    const std::string& Text() const { return text_; }
    void SetText(std::string_view text) { text_ = text; }

    // Reading parses the text for the amount kinds (currency, dollars and cents, percentage, numeric, CPI,
    // two decimals) and returns the stored value; other kinds return the stored value as it is. Writing
    // stores the value and shows its display form.
    Extended NumValue();
    void SetNumValue(Extended value);
    // The value as last stored, without reading the text.
    Extended StoredValue() const { return value_; }
    // The date read from the text when a date box was last left; nullopt when it holds none.
    const std::optional<CalendarDate>& Date() const { return date_; }

    // Rounds the stored value to the decimals (amount kinds) and writes its display form into the text.
    void FormatDisplay();
    // Every kind but ntNone: keeps only digits, minus signs and the decimal separator.
    void StripDisplay();
    // Sets the text; the amount kinds then read it as a value and show the display form, a date box reads
    // its date.
    void AssignText(std::string_view text);
    // The checks of the amount kinds on leaving: the failure's message, or nullopt when the entry passes.
    std::optional<std::string> ValidateEntry() const;

    KeyOutcome FilterKey(char ch);
    // The focus arrives: the display form becomes the raw form.
    void Enter();
    // The focus goes: the checks of the kind, then the display form when the entry is accepted.
    LeaveOutcome Leave();

    // The amount a text stands for: a "-" anywhere but in front moves there, every character but digits,
    // "-" and the decimal separator is dropped; "0", "0.00", "000.00" and "0.000" are the explicit zero, an
    // empty text or a lone "-" is 0. nullopt when what is left does not form a number.
    static std::optional<Extended> AmountFromText(std::string_view text);

    // The value a box of fixed decimals keeps when `value` is set: above half a cent, rounded (or cut) to
    // its decimals; any other value as it is.
    Extended RoundedForDisplay(Extended value) const;

private:
    void ApplyPreset(const EditPreset& preset);
    LeaveOutcome LeaveDate();
    LeaveOutcome Accept();

    bool autoSelect_ = true;
    TAlignment alignment_ = taLeftJustify;
    int decimals_ = 0;
    Extended maxVal_ = 0;
    Extended minVal_ = 0;
    int maxLength_ = 0;
    double maxDate_ = 0;
    double minDate_ = 0;
    double dateValue_ = 0;
    TNumericType kind_ = ntNone;
    TDorvanDataType family_ = dvAddressText; // its preset is not applied at creation
    bool useRounding_ = true;
    bool validate_ = false;
    bool validateDate_ = false;
    bool mandatory_ = false;
    bool changeFocusColor_ = true;
    bool capitaliseWords_ = false;
    std::string validChars_;
    TCharSet allowed_;

    std::string text_;
    Extended value_ = 0;
    std::optional<CalendarDate> date_;
};

} // namespace varlo
