#pragma once
// Asks for the taxpayer's tax file number, the key of the return's data file. The number is checked when
// the person confirms it; a refusal is shown in the dialog at once, the number stays selected for another
// try, and nothing else happens.

#include <QDialog>
#include <functional>
#include <string>

#include "access/ReturnAccess.h"

class QDialogButtonBox;
class QLabel;
class QLineEdit;

class TTaxFileNumberDialog : public QDialog {
    Q_OBJECT
public:
    using Check = std::function<varlo::KeyDecision(const std::string& typed)>;

    // prompt names the return; confirm is the OK button's text ("&Create", "&Open").
    TTaxFileNumberDialog(const QString& prompt, const QString& confirm, Check check,
                         QWidget* parent = nullptr);

    // The accepted key string (the number's digits).
    const std::string& Key() const { return key_; }
    QString Refusal() const;

    void accept() override;

private:
    Check check_;
    std::string key_;
    QLineEdit* edit_ = nullptr;
    QLabel* reason_ = nullptr;
};
