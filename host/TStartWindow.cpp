/*
 * The interactive host's start window. A stacked widget holds the start page (new, open, recent
 * list, help, quit, status line) and a page shown while the module runs. A chosen return goes
 * through AskKey, whose tax file number dialog checks the number and creates or opens the file.
 * Its acceptance queues StartModule, which records the return as recent and starts the session
 * with this window as the owner. When the session emits Ended, ModuleEnded goes back to the start
 * page and says whether the return was saved. Closing or destroying the window shuts down a
 * running module first.
 */
#include "TStartWindow.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>

#include "AnnouncedLabel.h"
#include "TTaxFileNumberDialog.h"
#include "access/ReturnAccess.h"
#include "help/HelpTopic.h"
#include "interview/ResumePoint.h"

namespace {

const QString kReturnFilter = QObject::tr("Return files (*.TAX *.tax);;All files (*)");

// Returns the chosen path, or an empty string when the person cancels. The window reaches it only
// through chooser_.
QString DefaultChooser(QWidget* parent, TStartWindow::Choose what) {
    if (what == TStartWindow::Choose::OpenReturn)
        return QFileDialog::getOpenFileName(parent, QObject::tr("Open return"), QDir::homePath(),
                                            kReturnFilter);
    // An existing name is refused afterwards rather than confirmed here: a return is never replaced by an
    // empty one.
    QFileDialog dialog(parent, QObject::tr("New return"), QDir::homePath(), kReturnFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without a suffix gets .TAX added, and RETURN.TAX is offered ready to accept.
    dialog.setDefaultSuffix(QStringLiteral("TAX"));
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.selectFile(QStringLiteral("RETURN.TAX"));
    // Cancelling, or accepting with no selection, gives an empty string, which callers take as
    // nothing chosen.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

// The object name lets code find each button by name. The hint becomes the accessible description
// a screen reader speaks.
QPushButton* Button(const QString& text, const QString& name, const QString& hint, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAccessibleDescription(hint);
    // Enter presses the focused button, as in a dialog.
    b->setAutoDefault(true);
    return b;
}

// The help on this window: one of the built-in topics in a plain viewer whose links reach the others. It belongs
// to the dialog asking when there is one, which would otherwise block it.
QTextBrowser* ShowStartHelp(QWidget* owner, QPointer<QTextBrowser>& viewer) {
    // A viewer owned by another widget (this window while a dialog now asks, or the dialog) is
    // deleted and built again under the present owner.
    if (viewer && viewer->parentWidget() != owner) delete viewer;
    if (!viewer) {
        viewer = new QTextBrowser(owner);
        viewer->setWindowFlag(Qt::Window);
        viewer->setObjectName(QStringLiteral("StartHelp"));
        // With delete-on-close and the QPointer, closing the viewer clears it, so the next call
        // builds a new one.
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        viewer->setSearchPaths({QStringLiteral(":/host-help")});
        viewer->setOpenExternalLinks(true);
        viewer->resize(640, 520);
        // The title follows each page shown: its document title, else the first line of its text.
        QObject::connect(viewer.data(), &QTextBrowser::sourceChanged, viewer.data(), [v = viewer.data()] {
            v->setWindowTitle(QObject::tr("Varlo Help - %1").arg(v->documentTitle().isEmpty()
                                                                   ? v->document()->toPlainText().section('\n', 0, 0)
                                                                   : v->documentTitle()));
        });
    }
    // Every call goes back to the start-window topic, even if links had moved the viewer
    // elsewhere.
    viewer->setSource(QUrl(QString::fromStdString(varlo::HelpTopicFile(varlo::kHelpStartWindow))));
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    return viewer;
}

} // namespace

// Without settings passed in, the window keeps its own INI store in the user scope, and recent_
// uses whichever store settings_ points at.
TStartWindow::TStartWindow(THostSession::Settings session, QSettings* settings, QWidget* parent)
    : QMainWindow(parent),
      ownSettings_(settings
                       ? nullptr
                       : std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                     QStringLiteral("varlo"), QStringLiteral("varlo-host"))),
      settings_(settings ? settings : ownSettings_.get()), recent_(*settings_),
      session_(new THostSession(std::move(session), this)), chooser_(DefaultChooser) {
    setObjectName(QStringLiteral("StartWindow"));
    setWindowTitle(tr("Varlo tax return"));
    pages_ = new QStackedWidget(this);
    setCentralWidget(pages_);

    auto* start = new QWidget(pages_);
    start->setObjectName(QStringLiteral("StartPage"));
    auto* layout = new QVBoxLayout(start);
    auto* heading =
        new QLabel(tr("<b>Capital gains tax, income year 1 July 2004 to 30 June 2005</b>"), start);
    heading->setObjectName(QStringLiteral("HeadingLabel"));
    layout->addWidget(heading);
    auto* intro = new QLabel(tr("Start a new return, or open a return you have saved."), start);
    layout->addWidget(intro);

    auto* row = new QHBoxLayout;
    newButton_ =
        Button(tr("&New return…"), QStringLiteral("BtnNewReturn"),
               tr("Choose a file name for the return, then enter the taxpayer's tax file number"), start);
    openButton_ = Button(tr("&Open return…"), QStringLiteral("BtnOpenReturn"),
                         tr("Choose a saved return file, then enter its tax file number"), start);
    row->addWidget(newButton_);
    row->addWidget(openButton_);
    row->addStretch();
    layout->addLayout(row);

    auto* recentLabel = new QLabel(tr("&Recent returns:"), start);
    layout->addWidget(recentLabel);
    recentList_ = new QListWidget(start);
    recentList_->setObjectName(QStringLiteral("RecentList"));
    recentList_->setAccessibleName(tr("Recent returns"));
    recentList_->setAccessibleDescription(tr("Press Enter to open the selected return"));
    recentLabel->setBuddy(recentList_);
    // Lets eventFilter tell a screen reader the current return when the list takes the focus.
    recentList_->installEventFilter(this);
    layout->addWidget(recentList_);

    auto* bottom = new QHBoxLayout;
    openRecentButton_ = Button(tr("Open &selected return"), QStringLiteral("BtnOpenRecent"),
                               tr("Open the return selected in the recent list"), start);
    auto* quit = Button(tr("&Quit"), QStringLiteral("BtnQuit"), tr("Close the program"), start);
    auto* help = Button(tr("&Help"), QStringLiteral("BtnHelp"), tr("Help on this window and the tax file number"), start);
    bottom->addWidget(openRecentButton_);
    bottom->addStretch();
    bottom->addWidget(help);
    bottom->addWidget(quit);
    layout->addLayout(bottom);

    status_ = new QLabel(start);
    status_->setObjectName(QStringLiteral("StatusLabel"));
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    // Hidden until SetStatus gives it text, and Status() reports an empty string while it is
    // hidden.
    status_->hide();
    announced::Mark(*status_);
    layout->addWidget(status_);
    // Added first, the start page is index 0, which the F1 shortcut, keyPressEvent and ModuleEnded
    // check for.
    pages_->addWidget(start);

    running_ = new QLabel(pages_);
    running_->setObjectName(QStringLiteral("RunningLabel"));
    running_->setWordWrap(true);
    running_->setMargin(12);
    pages_->addWidget(running_);

    connect(newButton_, &QPushButton::clicked, this, &TStartWindow::NewReturn);
    connect(openButton_, &QPushButton::clicked, this, &TStartWindow::OpenReturn);
    connect(openRecentButton_, &QPushButton::clicked, this, &TStartWindow::OpenRecent);
    // Enter or a double-click on an item opens it like the button does. OpenRecent ignores the
    // item passed and uses the current item.
    connect(recentList_, &QListWidget::itemActivated, this, &TStartWindow::OpenRecent);
    connect(quit, &QPushButton::clicked, this, &QWidget::close);
    connect(help, &QPushButton::clicked, this, [this] { ShowHelp(); });
    // F1 on the start page or in the tax file number dialog; while the module runs its own F1 answers.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, [this] {
        if (pages_->currentIndex() == 0) ShowHelp();
    });
    connect(session_, &THostSession::Ended, this, &TStartWindow::ModuleEnded);

    FillRecent();
    newButton_->setFocus();
    resize(560, 380);
}

TStartWindow::~TStartWindow() {
    // The module's windows belong to this window: shut the module down while they still exist.
    disconnect(session_, nullptr, this, nullptr);
    if (session_->Running()) session_->Finish();
}

QTextBrowser* TStartWindow::ShowHelp() {
    // The QPointer clears when the dialog deletes itself on closing, so the owner falls back to
    // this window.
    QWidget* owner = keyDialog_ ? static_cast<QWidget*>(keyDialog_.data()) : this;
    QTextBrowser* help = ShowStartHelp(owner, help_);
    // Open over the dialog, it comes back to this window when the dialog goes, rather than going with it.
    if (keyDialog_)
        connect(keyDialog_.data(), &QDialog::finished, help, [this, help] {
            // A viewer already moved back to this window is left where it is.
            if (help->parentWidget() == this) return;
            bool shown = help->isVisible();
            // setParent hides the widget, so its visibility is taken first and it is shown again
            // when it was open.
            help->setParent(this, Qt::Window);
            if (shown) help->show();
        });
    return help;
}

QString TStartWindow::Status() const {
    return status_->isHidden() ? QString() : status_->text();
}

QString TStartWindow::RunningText() const {
    return running_->text();
}

bool TStartWindow::eventFilter(QObject* watched, QEvent* event) {
    // The list taking the focus tells a reader its current return too, not only how many it holds.
    // Told after the list's own focus event, which would otherwise replace it.
    if (watched == recentList_ && event->type() == QEvent::FocusIn) {
        // Queued with the list as context, and dropped if the focus has left or nothing is current
        // by then.
        QTimer::singleShot(0, recentList_, [list = recentList_] {
            if (!list->hasFocus() || !list->currentItem()) return;
            QAccessibleEvent focus(list, QAccessible::Focus);
            // The child is the current row, so the announcement names that return.
            focus.setChild(list->currentRow());
            QAccessible::updateAccessibility(&focus);
        });
    }
    return QMainWindow::eventFilter(watched, event);
}

void TStartWindow::SetStatus(const QString& text) {
    announced::Show(*status_, text);
}

// Rebuilds the list from the stored paths, selects the item whose path equals current, else row 0.
// For example, with current not listed and three returns, row 0 is selected; with none listed,
// Open selected return is disabled.
void TStartWindow::FillRecent(const QString& current) {
    recentList_->clear();
    for (const QString& file : recent_.List()) {
        QFileInfo info(file);
        auto* item = new QListWidgetItem(
            tr("%1  (%2)").arg(info.fileName(), QDir::toNativeSeparators(info.path())), recentList_);
        // The full path rides in the user role, while the text shows the file name and then its
        // folder.
        item->setData(Qt::UserRole, file);
        item->setToolTip(QDir::toNativeSeparators(file));
        if (file == current) recentList_->setCurrentItem(item);
    }
    if (!recentList_->currentItem() && recentList_->count()) recentList_->setCurrentRow(0);
    openRecentButton_->setEnabled(recentList_->count() > 0);
}

void TStartWindow::NewReturn() {
    // Each action clears the old message first, so a stale status does not stay shown.
    SetStatus({});
    QString file = chooser_(this, Choose::NewReturn);
    if (file.isEmpty()) return;
    // An existing name is refused here with no dialog, as DefaultChooser's save dialog does not
    // ask to overwrite.
    if (QFileInfo::exists(file)) {
        SetStatus(QString::fromLatin1(varlo::kReturnExistsText));
        newButton_->setFocus();
        return;
    }
    AskKey(file, true);
}

void TStartWindow::OpenReturn() {
    SetStatus({});
    QString file = chooser_(this, Choose::OpenReturn);
    if (file.isEmpty()) return;
    AskKey(file, false);
}

void TStartWindow::OpenFile(const QString& file) {
    SetStatus({});
    if (!QFileInfo(file).isFile()) {
        SetStatus(QString::fromLatin1(varlo::kReturnMissingText));
        return;
    }
    AskKey(file, false);
}

void TStartWindow::OpenRecent() {
    SetStatus({});
    QListWidgetItem* item = recentList_->currentItem();
    if (!item) return;
    QString file = item->data(Qt::UserRole).toString();
    // A vanished file leaves the stored list and the list is rebuilt; OpenFile then reports it
    // missing.
    if (!QFileInfo(file).isFile()) {
        recent_.Remove(file);
        FillRecent();
    }
    OpenFile(file);
}

void TStartWindow::AskKey(const QString& file, bool isNew) {
    // Checked before the dialog, so no file is created for a path the module could not take.
    if (!THostSession::PathFits(file)) {
        SetStatus(THostSession::PathTooLongText());
        return;
    }
    std::filesystem::path path(QFile::encodeName(file).toStdString());
    TTaxFileNumberDialog::Check check;
    if (isNew) {
        // The file is written only for a number that passes; a refused number leaves nothing behind.
        check = [path](const std::string& typed) {
            varlo::KeyDecision d = varlo::NewReturnKey(typed);
            // The new file is created only once the number is accepted, and the result of creating
            // it is put in the decision's refusal.
            if (d.Accepted()) d.refusal = varlo::CreateEmptyReturn(path, d.key, 0);
            return d;
        };
    } else {
        check = [path](const std::string& typed) { return varlo::OpenReturnKey(path, typed); };
    }
    QString name = QFileInfo(file).fileName();
    QString prompt =
        isNew ? tr("New return %1: enter the taxpayer's tax file number. It keys the return's file; "
                   "you will need it to open the return again.")
                    .arg(name)
              : tr("Open return %1: enter the taxpayer's tax file number.").arg(name);
    auto* dialog = new TTaxFileNumberDialog(prompt, isNew ? tr("&Create") : tr("&Open"), check, this);
    // The dialog deletes itself when closed, which clears keyDialog_.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    keyDialog_ = dialog;
    // The module starts once the dialog has finished closing: its start processes events, which may delete
    // the dialog while it is still emitting.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), dialog);
    connect(f1, &QShortcut::activated, this, [this] { ShowHelp(); });
    // The key is read at acceptance, while the dialog still exists, and StartModule then runs from
    // the event loop.
    connect(dialog, &QDialog::accepted, this, [this, dialog, file, isNew] {
        QTimer::singleShot(0, this,
                           [this, file, isNew, key = dialog->Key()] { StartModule(file, key, isNew); });
    });
    // open() shows the dialog window-modal and returns at once, so AskKey ends before any number
    // is typed.
    dialog->open();
}

void TStartWindow::StartModule(const QString& file, const std::string& key, bool isNew) {
    // Recorded before the start, so a return that fails to start still appears and is selected by
    // the FillRecent below.
    recent_.Add(file);
    // A saved return continues where the person left it, as the host's --position would start it.
    std::optional<varlo::ResumePoint> resume;
    // Only a saved return has a resume point. Without one, position 0 lets the session use its
    // settings' screen.
    if (!isNew) resume = varlo::SavedResumePoint(QFile::encodeName(file).toStdString(), key);
    QString problem = session_->Start(this, file, key, resume ? resume->screen : 0);
    if (!problem.isEmpty()) {
        // The absolute path matches the form recent_ stores, so the item for this return becomes
        // current.
        FillRecent(QFileInfo(file).absoluteFilePath());
        SetStatus(problem);
        return;
    }
    QString text = tr("Item 17 Capital gains: the capital gains module is open for %1.")
                       .arg(QDir::toNativeSeparators(session_->File()));
    if (resume && !resume->topic.empty())
        text += QLatin1Char('\n') + tr("Continues at: %1").arg(QString::fromStdString(resume->topic));
    running_->setText(text);
    pages_->setCurrentWidget(running_);
}

// The notification and failed screen are not used: the window only goes back to the start page,
// selects the return and says whether it was saved.
void TStartWindow::ModuleEnded(int, int, bool saved) {
    QString file = session_->File();
    pages_->setCurrentIndex(0);
    FillRecent(file);
    SetStatus(saved ? tr("%1 is saved.").arg(QFileInfo(file).fileName())
                    : tr("%1 could not be saved completely.").arg(QFileInfo(file).fileName()));
    // Brought forward again, since the module's windows were on top while it ran.
    show();
    raise();
    activateWindow();
    recentList_->setFocus();
}

void TStartWindow::closeEvent(QCloseEvent* e) {
    // Leaving the host while the module runs shuts it down all the same, so that the answers reach the file.
    if (session_->Running()) session_->Finish();
    e->accept();
}

void TStartWindow::keyPressEvent(QKeyEvent* e) {
    // Escape leaves the start page as it would a dialog; while the module runs it does nothing here.
    if (e->key() == Qt::Key_Escape && pages_->currentIndex() == 0) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

// Shows the start window, and opens the key dialog for a given file or says that it is missing.
int TStartWindow::Run(THostSession::Settings session, const QString& screenshot, const QString& file) {
    TStartWindow window(std::move(session));
    window.show();
    if (!file.isEmpty()) window.OpenFile(file);
    // With a screenshot path, a few rounds of events let the window lay out; the picture is saved
    // and the function returns 0, or 2 when it cannot save, without entering the event loop.
    if (!screenshot.isEmpty()) {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        if (!window.grab().save(screenshot)) {
            std::fprintf(stderr, "varlo: cannot save the screenshot %s\n", qPrintable(screenshot));
            return 2;
        }
        std::printf("screenshot: %s\n", qPrintable(screenshot));
        return 0;
    }
    // Without a screenshot, the event loop runs until the window closes.
    return QCoreApplication::exec();
}
