#include "controls/TFieldBinding.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "platform/QtText.h"
#include "store/FieldTable.h"

namespace varlo {
namespace {

// A check box or radio button: checked or not. An auto-exclusive radio button refuses to be unchecked
// while it is the checked one of its group, so exclusivity is lifted for the load.
class TButtonBinding final : public TFieldBinding {
public:
    explicit TButtonBinding(QAbstractButton& button) : button_(button) {}
    void LoadField(const FieldTable& fields, int n) override {
        bool exclusive = button_.autoExclusive();
        button_.setAutoExclusive(false);
        button_.setChecked(fields.FieldChecked(n));
        button_.setAutoExclusive(exclusive);
    }
    void StoreField(FieldTable& fields, int n) override { fields.SetFieldChecked(n, button_.isChecked()); }

private:
    QAbstractButton& button_;
};

// A drop-down list stores the item's text, or its first MaxLength characters (a code) when it has one.
class TComboBinding final : public TFieldBinding {
public:
    explicit TComboBinding(QComboBox& combo) : combo_(combo) {}
    void LoadField(const FieldTable& fields, int n) override {
        combo_.setCurrentIndex(-1);
        QString value = ToQString(fields.GetFieldStr(n));
        if (value.isEmpty()) return;
        for (int i = 0; i < combo_.count(); ++i) {
            if (Stored(combo_.itemText(i)) == value) {
                combo_.setCurrentIndex(i);
                return;
            }
        }
    }
    void StoreField(FieldTable& fields, int n) override { fields.SetFieldStr(n, FromQString(Stored(combo_.currentText()))); }

private:
    QString Stored(const QString& item) const {
        int maxLength = combo_.property("MaxLength").toInt();
        return maxLength > 0 ? item.left(maxLength) : item;
    }
    QComboBox& combo_;
};

class TLineEditBinding final : public TFieldBinding {
public:
    explicit TLineEditBinding(QLineEdit& edit) : edit_(edit) {}
    void LoadField(const FieldTable& fields, int n) override { edit_.setText(ToQString(fields.GetFieldStr(n))); }
    void StoreField(FieldTable& fields, int n) override { fields.SetFieldStr(n, FromQString(edit_.text())); }

private:
    QLineEdit& edit_;
};

// A label shows its field as the field table words it for a label.
class TLabelBinding final : public TFieldBinding {
public:
    explicit TLabelBinding(QLabel& label) : label_(label) {}
    void LoadField(const FieldTable& fields, int n) override { label_.setText(ToQString(fields.FieldAsLabelText(n))); }
    void StoreField(FieldTable&, int) override {}

private:
    QLabel& label_;
};

} // namespace

bool WithFieldBinding(QWidget& control, const std::function<void(TFieldBinding&)>& use) {
    if (auto* own = dynamic_cast<TFieldBinding*>(&control)) {
        use(*own);
        return true;
    }
    if (qobject_cast<QCheckBox*>(&control) || qobject_cast<QRadioButton*>(&control)) {
        TButtonBinding binding(static_cast<QAbstractButton&>(control));
        use(binding);
    } else if (auto* combo = qobject_cast<QComboBox*>(&control)) {
        TComboBinding binding(*combo);
        use(binding);
    } else if (auto* edit = qobject_cast<QLineEdit*>(&control)) {
        TLineEditBinding binding(*edit);
        use(binding);
    } else if (auto* label = qobject_cast<QLabel*>(&control)) {
        TLabelBinding binding(*label);
        use(binding);
    } else {
        return false;
    }
    return true;
}

} // namespace varlo
