#include "module/TNotesForm.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/TUnheldCharacterGuard.h"
#include "help/HelpTopic.h"
#include "platform/ModuleHelp.h"
#include "platform/Guarded.h"
#include "platform/QtText.h"
#include "store/FieldTable.h"

namespace varlo {

static constexpr int kNotesField = 399;

namespace {

// The note is kept in the return file, so it takes only what the file can hold, typed or pasted.
class TNotesMemo final : public QPlainTextEdit {
public:
    explicit TNotesMemo(QWidget* parent) : QPlainTextEdit(parent) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (unheld_.Refuses(event->text())) {
            event->accept();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }
    void inputMethodEvent(QInputMethodEvent* event) override {
        if (unheld_.Refuses(event->commitString())) {
            event->accept();
            return;
        }
        QPlainTextEdit::inputMethodEvent(event);
    }
    void insertFromMimeData(const QMimeData* source) override {
        if (source && source->hasText() && unheld_.Refuses(source->text())) return;
        QPlainTextEdit::insertFromMimeData(source);
    }

private:
    TUnheldCharacterGuard unheld_;
};

} // namespace

TNotesForm::TNotesForm(FieldTable& fields, QWidget* parent) : QDialog(parent), fields_(fields) {
    setObjectName(QStringLiteral("NotesForm"));
    setWindowTitle(QStringLiteral("Your Tax Return Notes"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    QFont bold(QStringLiteral("Arial"));
    bold.setBold(true);
    setFont(bold);
    resize(600, 350);

    auto* intro = new QLabel(QStringLiteral("Use the following notepad to jot down anything you want to remember "
                                            "while completing your tax return.  This will NOT be sent to the Tax "
                                            "Office."),
                             this);
    intro->setWordWrap(true);
    HelpOnF1(this, kHelpNotesAndSaving);
    auto* close = new QPushButton(tr("&Close"), this);
    close->setObjectName(QStringLiteral("CloseBtn"));
    close->setToolTip(QStringLiteral("Leave the notepad"));
    memo_ = new TNotesMemo(this);
    memo_->setObjectName(QStringLiteral("NotesMemo"));
    memo_->setAccessibleName(QStringLiteral("Your Tax Return Notes"));
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab goes on to Close, so the keyboard alone can leave the notepad the way it came in.
    memo_->setTabChangesFocus(true);
    intro->setBuddy(memo_);
    auto* top = new QHBoxLayout;
    top->addWidget(intro, 1);
    top->addWidget(close, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(memo_, 1);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
}

void TNotesForm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    GuardedVoid("TNotesForm::showEvent", [&] {
        if (fields_.FieldType(kNotesField) != dtList) return;
        if (!fields_.GetFieldLst(kNotesField)) fields_.SetFieldLst(kNotesField, {});
        QStringList lines;
        for (const std::string& line : *fields_.GetFieldLst(kNotesField)) lines << ToQString(line);
        memo_->setPlainText(lines.join(QLatin1Char('\n')));
        memo_->document()->setModified(false);
    });
    // What the user types first is the note: the text takes the focus, with the caret after what is there.
    memo_->moveCursor(QTextCursor::End);
    memo_->setFocus(Qt::OtherFocusReason);
}

void TNotesForm::StoreNotes() {
    if (stored_) return;
    stored_ = true;
    if (memo_->document()->isModified()) fields_.SetDataChanged(true);
    if (fields_.FieldType(kNotesField) != dtList) fields_.SetFieldType(kNotesField, dtList);
    StringList lines;
    QString text = memo_->toPlainText();
    if (!text.isEmpty())
        for (const QString& line : text.split(QLatin1Char('\n'))) lines.push_back(FromQString(line));
    fields_.SetFieldLst(kNotesField, std::move(lines));
}

void TNotesForm::closeEvent(QCloseEvent* e) {
    GuardedVoid("TNotesForm::closeEvent", [&] { StoreNotes(); });
    QDialog::closeEvent(e);
}

void TNotesForm::reject() {
    GuardedVoid("TNotesForm::reject", [&] { StoreNotes(); });
    QDialog::reject();
}

} // namespace varlo
