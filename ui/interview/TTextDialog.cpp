#include "interview/TTextDialog.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "interview/AccessibilityAids.h"
#include "help/HelpTopic.h"
#include "platform/ModuleHelp.h"
#include "platform/QtText.h"

namespace varlo {

TTextDialog::TTextDialog(const QString& caption, const std::string& text, QWidget* parent) : QDialog(parent) {
    setWindowTitle(caption);
    setModal(true);
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("TextMemo"));
    text_->setReadOnly(true);
    // Read-only text keeps a caret so a screen reader can walk it line by line.
    text_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    QString shown = ToQString(text);
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text_->setPlainText(shown);
    text_->moveCursor(QTextCursor::Start);
    text_->setAccessibleName(caption);
    HelpOnF1(this, kHelpKeyboard);
    auto* close = new QPushButton(tr("&Close"), this);
    close->setObjectName(QStringLiteral("CloseBtn"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addLayout(buttons);
    resize(480, 320);
}

TTextDialog* TTextDialog::ColumnDescription(const std::string& heading, const std::string& associated,
                                            QWidget* parent) {
    auto* dialog = new TTextDialog(QStringLiteral("Table Column Description Dialog"),
                                   ColumnDescriptionText(heading, associated), parent);
    dialog->setObjectName(QStringLiteral("TableColumnDescriptionForm"));
    dialog->resize(480, 160);
    return dialog;
}

TTextDialog* TTextDialog::ShortcutKeys(QWidget* parent) {
    auto* dialog =
        new TTextDialog(QStringLiteral("Shortcut keys for vision impaired users dialog"), ShortcutKeysText(), parent);
    dialog->setObjectName(QStringLiteral("viHelperForm"));
    dialog->resize(520, 420);
    return dialog;
}

} // namespace varlo
