#include "TTaxFileNumberDialog.h"

#include "AnnouncedLabel.h"

#include <QAccessible>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

TTaxFileNumberDialog::TTaxFileNumberDialog(const QString& prompt, const QString& confirm, Check check,
                                           QWidget* parent)
    : QDialog(parent), check_(std::move(check)) {
    setObjectName(QStringLiteral("TaxFileNumberDialog"));
    setWindowTitle(tr("Tax file number"));
    auto* layout = new QVBoxLayout(this);

    auto* intro = new QLabel(prompt, this);
    intro->setObjectName(QStringLiteral("PromptLabel"));
    intro->setWordWrap(true);
    layout->addWidget(intro);

    // The format is said in words, not by a greyed example: a screen reader reads an example as if it were
    // the value, and any example number would be someone's or would fail its check digit.
    auto* label = new QLabel(tr("Taxpayer's &tax file number (nine digits; spaces are allowed):"), this);
    layout->addWidget(label);
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("TfnEdit"));
    edit_->setAccessibleName(tr("Taxpayer's tax file number, nine digits"));
    // Digits, optionally grouped by spaces as the number is printed.
    edit_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]{0,11}")), edit_));
    label->setBuddy(edit_);
    layout->addWidget(edit_);

    reason_ = new QLabel(this);
    reason_->setObjectName(QStringLiteral("ReasonLabel"));
    reason_->setWordWrap(true);
    reason_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    reason_->setStyleSheet(QStringLiteral("color: #a40000; font-weight: bold;"));
    reason_->hide();
    announced::Mark(*reason_);
    layout->addWidget(reason_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("BtnOK"));
    ok->setText(confirm);
    ok->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("BtnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TTaxFileNumberDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TTaxFileNumberDialog::reject);
    layout->addWidget(buttons);
    edit_->setFocus();
    setMinimumWidth(460);
    adjustSize();
}

QString TTaxFileNumberDialog::Refusal() const {
    return reason_->isHidden() ? QString() : reason_->text();
}

void TTaxFileNumberDialog::accept() {
    varlo::KeyDecision decision = check_(edit_->text().toStdString());
    if (decision.Accepted()) {
        key_ = decision.key;
        QDialog::accept();
        return;
    }
    QString reason = QString::fromLatin1(decision.refusal);
    announced::Show(*reason_, reason);
    adjustSize();
    // The reason belongs to the number: a screen reader reads it with the edit, which keeps the focus.
    edit_->setAccessibleDescription(reason);
    edit_->setFocus();
    edit_->selectAll();
    QAccessibleEvent changed(edit_, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}
