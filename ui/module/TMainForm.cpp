#include "module/TMainForm.h"

#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QShortcut>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <cstdio>

#include "controls/TComboBoxAccessible.h"
#include "interview/AccessibilityAids.h"
#include "interview/TFrameWnd.h"
#include "interview/TTextDialog.h"
#include "module/TNotesForm.h"
#include "module/TfrmSaveBox.h"
#include "store/DataFile.h"
#include "module/TModule.h"
#include "platform/Guarded.h"
#include "platform/ModuleHelp.h"
#include "platform/PlatformServices.h"
#include "platform/PostedMessages.h"
#include "platform/QtText.h"
#include "trace/Tracer.h"

namespace varlo {
namespace {

// The module's window is a frame to a screen reader, as any application window is.
QAccessibleInterface* MainFormAccessible(const QString& className, QObject* object) {
    if (className != QLatin1String("varlo::TMainForm")) return nullptr;
    auto* form = qobject_cast<QWidget*>(object);
    return form ? new QAccessibleWidget(form, QAccessible::Window) : nullptr;
}

} // namespace

TMainForm::TMainForm(TModule& module, QWidget* appWindow)
    : QWidget(appWindow, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                             Qt::WindowContextHelpButtonHint),
      module_(module) {
    setObjectName(QStringLiteral("MainForm"));
    static const bool factoryInstalled = (QAccessible::installFactory(MainFormAccessible), true);
    (void)factoryInstalled;
    InstallComboBoxAccessibility();
    setAttribute(Qt::WA_DeleteOnClose, false);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    setFont(font);

    module_.SetSwitches(ReadModuleSwitches(module_.CommandLine()));

    setFixedSize(kClientWidth, kClientHeight);
    QScreen* screen = appWindow ? appWindow->screen() : QGuiApplication::primaryScreen();
    QRect desktop = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    if (desktop.height() > 600)
        move(desktop.center() - rect().center());
    else
        move(0, 0);
    char line[128];
    std::snprintf(line, sizeof line, "MainForm: (Height: %d; Width: %d; ClientHeight: %d; ClientWidth: %d)",
                  frameGeometry().height(), frameGeometry().width(), height(), width());
    Tracer().TraceInfo(line);

    speedPanel_ = new QWidget(this);
    speedPanel_->setObjectName(QStringLiteral("SpeedPanel"));
    auto* bar = new QHBoxLayout(speedPanel_);
    bar->setContentsMargins(2, 0, 2, 0);
    bar->setSpacing(2);
    struct ButtonSpec {
        const char* name;
        const char* caption;
        const char* hint;
        bool enabled;
    };
    static constexpr ButtonSpec kButtons[] = {
        {"HelpBtn", "Help", "Click on this button to display Varlo's Table of Contents (Help).", true},
        {"NewBtn", "New",
         "Click on this button if you wish to start a new Tax Return. You will be asked if you want to disregard "
         "the one you are working on right now.",
         false},
        {"OpenBtn", "Open", "Open an existing tax return", false},
        {"SaveBtn", "Save", "Save your tax return", true},
        {"InterviewBtn", "View Tax Return", "Click on this button to switch between the 'interview' and 'form' views.",
         false},
        {"CalculBtn", "Calculator", "Click on this button to use the standard Windows Calculator.", true},
        {"NotesBtn", "Notes",
         "Clicking on this button will allow you to compose your own notes for your tax return (use this feature as "
         "a handy jotter).",
         true},
    };
    for (const ButtonSpec& def : kButtons) {
        auto* button = new QPushButton(QString::fromLatin1(def.caption), speedPanel_);
        button->setObjectName(QString::fromLatin1(def.name));
        button->setFixedHeight(kSpeedPanelHeight);
        button->setToolTip(QString::fromLatin1(def.hint));
        button->setAccessibleDescription(QString::fromLatin1(def.hint));
        button->setEnabled(def.enabled);
        button->setFocusPolicy(Qt::NoFocus);
        bar->addWidget(button);
    }
    bar->addStretch();
    // The buttons stay out of the tab order; their keys reach them from anywhere in the window, and a
    // screen reader hears each key as the button's binding.
    for (const SpeedButtonKey& key : kSpeedButtonKeys)
        SpeedButton(std::string(key.button).c_str())
            ->setShortcut(QKeySequence::fromString(ToQString(std::string(key.keys)), QKeySequence::PortableText));
    auto on = [this](const char* name, const char* where, auto fn) {
        connect(SpeedButton(name), &QPushButton::clicked, this, [where, fn] { GuardedVoid(where, fn); });
    };
    on("HelpBtn", "HelpBtnClick", [this] { HelpBtnClick(); });
    on("SaveBtn", "SaveReturn", [this] { SaveReturn(); });
    chooseSaveFile = [this](const QString& folder, const QString& name) {
        TfrmSaveBox box(folder, name, this);
        return box.exec() == QDialog::Accepted ? box.Result() : QString();
    };
    on("CalculBtn", "CalculBtnClick", [this] { CalculBtnClick(); });
    on("NotesBtn", "NotesBtnClick", [this] { NotesBtnClick(); });
    // F1 is help on what is in front of the user, as More is; the Help button's own key opens the contents.
    auto* screenHelp = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(screenHelp, &QShortcut::activated, this, [this] { GuardedVoid("BtnIntHelpClick", [&] { frame_->HelpOnFocus(); }); });
    if (module_.Switches().accessibility) {
        auto* links = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_H), this);
        connect(links, &QShortcut::activated, this, [this] { GuardedVoid("ShowLinksDialog", [&] { frame_->ShowLinksDialog(); }); });
        auto* keys = new QShortcut(QKeySequence(Qt::Key_F9), this);
        connect(keys, &QShortcut::activated, this, [this] { GuardedVoid("ShowShortcutKeys", [&] { ShowShortcutKeys(); }); });
    }
    frame_ = new TFrameWnd(module_, *this, this);

    module_.Fields().SetDataChanged(false);
    module_.currentFileName.clear();
    SetMessageParent(this);
    LayoutFrame();
}

TMainForm::~TMainForm() {
    // The notes window's destroyed handler reaches this form's buttons: let it run while they still exist,
    // not from QWidget's destructor after this form's members are gone.
    delete notes_.data();
}

void TMainForm::LayoutFrame() {
    speedPanel_->setGeometry(0, 0, width(), kSpeedPanelHeight);
    frame_->setGeometry(0, kSpeedPanelHeight + 1, width(), height() - kSpeedPanelHeight - 1);
}

void TMainForm::UpdateCaption() {
    // The return's name, not its folder: a title read out at every window switch must be short.
    std::string caption = "Varlo 2005 - " + FromQString(QFileInfo(ToQString(module_.currentFileName)).fileName());
    if (module_.IsLodged()) {
        const FieldTable& f = module_.Fields();
        std::string date = f.FieldAsText(1478);
        date.erase(0, date.find_first_not_of(' '));
        date.erase(date.find_last_not_of(' ') + 1);
        caption += " (Lodged on " + date + " at " + f.FieldAsText(1490) + ".  Ref:" + f.FieldAsText(1479) + ")";
    }
    setWindowTitle(ToQString(caption));
}

void TMainForm::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    GuardedVoid("TMainForm::showEvent", [&] {
        if (timer_ || shutDown_) return;
        timer_ = Platform().clock->CreateTimer();
        timer_->onTimeout = [this] { GuardedVoid("Timer1Timer", [&] { laidOut_ ? TimerTick() : FirstTick(); }); };
        timer_->Start(2000);
    });
}

void TMainForm::FirstTick() {
    laidOut_ = true;
    LayoutFrame();
    timer_->Start(60000);
}

void TMainForm::TimerTick() {
    if (shutDown_) return;
    ++minutes_;
    if (!module_.Fields().DataChanged() || module_.IsLodged() || minutes_ < 5) return;
    timer_->Stop();
    AutoSave(module_.currentFileName);
    // Restarted whatever the save did, so one failure never ends automatic saving.
    if (!shutDown_) timer_->Start(60000);
    minutes_ = 0;
}

bool TMainForm::Write(const std::string& path) {
    WriteResult result = module_.SaveDataFile(path);
    switch (result.outcome) {
    case WriteResult::Outcome::Written:
        module_.Fields().SetDataChanged(false);
        return true;
    case WriteResult::Outcome::Locked:
        ShowLodgedMessage(*Platform().messages);
        return false;
    case WriteResult::Outcome::Failed:
        ShowMessage("Your tax return could not be saved to " + path + " (" + result.status.Describe() +
                        "). The file on disk is unchanged.",
                    MsgIcon::Error);
        return false;
    default:
        return false;
    }
}

void TMainForm::AutoSave(const std::string& fileName) {
    if (shutDown_ || fileName.empty()) return; // a timer tick never opens the save dialog
    module_.currentFileName = fileName;
    if (TChildForm* screen = module_.screenShowing ? frame_->CurrentScreen() : nullptr)
        if (frame_->HasValidationHandler() || screen->WorksheetMark()) return;
    (void)Write(fileName);
}

void TMainForm::SaveReturn() {
    if (shutDown_) return;
    if (module_.IsLodged()) {
        ShowLodgedMessage(*Platform().messages);
        return;
    }
    if (TChildForm* screen = module_.screenShowing ? frame_->CurrentScreen() : nullptr) {
        if (screen->WorksheetMark()) {
            ShowMessage(kCompleteSectionText, MsgIcon::Warning);
            return;
        }
        if (!frame_->Validate()) return;
        frame_->StoreScreen();
    }
    QString name = QFileInfo(ToQString(module_.currentFileName)).fileName();
    QString chosen = chooseSaveFile ? chooseSaveFile(QDir::currentPath(), name) : QString();
    if (chosen.isEmpty()) return;
    module_.currentFileName = FromQString(chosen);
    if (Write(module_.currentFileName)) UpdateCaption();
}

bool TMainForm::CloseQuery(QObject*) {
    // The user may always leave: the screen's checks have their say and its answers are kept.
    return frame_->LeaveForClose();
}

void TMainForm::CloseHandler(QObject* sender) {
    if (notified_) return;
    notified_ = true;
    bool closed = sender == this || sender == frame_->CloseButton();
    PostModuleMessage(module_.NotifyTarget(), closed ? kNotifyClosed : kNotifyFinished);
    frame_->DisableButtons();
}

std::string TMainForm::HelpFileName(const std::string& name) { return ModuleHelpFileName(name); }

void TMainForm::ShowHelpTopic(int context) { ShowModuleHelpTopic(context); }

int TMainForm::currentScreenId() const { return module_.screenShowing ? module_.Position().ScreenId() : 0; }

QString TMainForm::fieldAsText(int field) const { return ToQString(module_.Fields().FieldAsText(field)); }

TNotesForm* TMainForm::Notes() const { return notes_; }

QPushButton* TMainForm::SpeedButton(const char* name) const {
    return speedPanel_->findChild<QPushButton*>(QString::fromLatin1(name));
}

void TMainForm::HelpBtnClick() {
    std::string file = HelpFileName("");
    if (!Platform().help->ShowContents(file))
        ShowMessage("The help for this program is not installed: " + file + " was not found.", MsgIcon::Information);
}

void TMainForm::CalculBtnClick() {
    QPushButton* button = SpeedButton("CalculBtn");
    button->setEnabled(false);
    std::string started = Platform().calculator->Start();
    if (started.empty()) {
        std::string names;
        for (const std::string& name : Platform().calculator->Candidates()) names += (names.empty() ? "" : ", ") + name;
        ShowMessage("Can't find " + names + "...", MsgIcon::Information);
    }
    QCoreApplication::processEvents();
    button->setEnabled(true);
}

void TMainForm::NotesBtnClick() {
    if (!notes_) {
        notes_ = new TNotesForm(module_.Fields(), this);
        SpeedButton("NotesBtn")->setProperty("Tag", 1);
        connect(notes_, &QObject::destroyed, this, [this] {
            if (QPushButton* b = SpeedButton("NotesBtn")) b->setProperty("Tag", 0);
        });
        notes_->move(geometry().center() - notes_->rect().center());
    }
    notes_->show();
    notes_->raise();
    notes_->activateWindow();
}

void TMainForm::ShowShortcutKeys() {
    TTextDialog* dialog = TTextDialog::ShortcutKeys(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->exec();
}

void TMainForm::ShowAllButtons() {
    for (QWidget* button : speedPanel_->findChildren<QWidget*>()) button->show();
}

void TMainForm::Shutdown() {
    shutDown_ = true;
    if (timer_) timer_->Stop();
    frame_->Shutdown();
}

bool TMainForm::event(QEvent* e) {
    if (e->type() == kMsgExitRequest) {
        GuardedVoid("ExitRequest", [&] {
            if (!shutDown_) close();
        });
        return true;
    }
    return Guarded("TMainForm::event", true, [&] { return QWidget::event(e); });
}

void TMainForm::closeEvent(QCloseEvent* e) {
    GuardedVoid("TMainForm::closeEvent", [&] {
        if (shutDown_) return e->accept(); // nothing left to tell the host
        if (!CloseQuery(this)) return e->ignore();
        if (!notified_ && !frame_->OfferFiguresUpdate()) return e->ignore();
        CloseHandler(this);
        e->accept(); // the window hides; it lives until the library is unloaded
    });
}

void TMainForm::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    GuardedVoid("TMainForm::resizeEvent", [&] { LayoutFrame(); });
}

} // namespace varlo
