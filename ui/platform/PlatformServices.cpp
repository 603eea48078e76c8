#include "platform/PlatformServices.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include "platform/QtText.h"
#include "platform/THelpWindow.h"

namespace varlo {
namespace {

QPointer<QWidget> g_messageParent;
QString g_returnFolder;

// Message texts break lines with CR LF or a lone CR; Qt wants LF.
QString DisplayText(const std::string& text) {
    QString s = ToQString(text);
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

QMessageBox::StandardButton ToQt(MsgResult r) {
    switch (r) {
    case MsgResult::Ok: return QMessageBox::Ok;
    case MsgResult::Cancel: return QMessageBox::Cancel;
    case MsgResult::Yes: return QMessageBox::Yes;
    case MsgResult::No: return QMessageBox::No;
    case MsgResult::Abort: return QMessageBox::Abort;
    case MsgResult::Retry: return QMessageBox::Retry;
    case MsgResult::Ignore: return QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

class TQtMessageService final : public MessageService {
public:
    MsgResult Show(const MessageRequest& request) override {
        // Above whatever modal window is open (a preview, a dialog), else above the module's window.
        QWidget* parent = QApplication::activeModalWidget();
        QMessageBox box(parent ? parent : g_messageParent.data());
        box.setWindowTitle(ToQString(request.caption));
        box.setText(DisplayText(request.text));
        switch (request.icon) {
        case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
        case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
        case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
        case MsgIcon::Error: box.setIcon(QMessageBox::Critical); break;
        case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
        }
        QMessageBox::StandardButtons buttons;
        switch (request.buttons) {
        case MsgButtons::Ok: buttons = QMessageBox::Ok; break;
        case MsgButtons::OkCancel: buttons = QMessageBox::Ok | QMessageBox::Cancel; break;
        case MsgButtons::YesNo: buttons = QMessageBox::Yes | QMessageBox::No; break;
        case MsgButtons::YesNoCancel: buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
        case MsgButtons::RetryCancel: buttons = QMessageBox::Retry | QMessageBox::Cancel; break;
        case MsgButtons::AbortRetryIgnore: buttons = QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore; break;
        }
        box.setStandardButtons(buttons);
        if (buttons.testFlag(ToQt(request.defaultButton))) box.setDefaultButton(ToQt(request.defaultButton));
        box.setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
        switch (box.exec()) {
        case QMessageBox::Yes: return MsgResult::Yes;
        case QMessageBox::No: return MsgResult::No;
        case QMessageBox::Cancel: return MsgResult::Cancel;
        case QMessageBox::Ok: return MsgResult::Ok;
        case QMessageBox::Abort: return MsgResult::Abort;
        case QMessageBox::Retry: return MsgResult::Retry;
        case QMessageBox::Ignore: return MsgResult::Ignore;
        default: return request.buttons == MsgButtons::Ok ? MsgResult::Ok : MsgResult::Cancel;
        }
    }

    std::optional<std::string> InputBox(std::string_view caption, std::string_view prompt,
                                        std::string_view initial) override {
        bool ok = false;
        QWidget* parent = QApplication::activeModalWidget();
        QString text = QInputDialog::getText(parent ? parent : g_messageParent.data(), ToQString(caption), ToQString(prompt),
                                             QLineEdit::Normal, ToQString(initial), &ok);
        if (!ok) return std::nullopt;
        return FromQString(text);
    }
};

class TQtTimer final : public ModuleTimer {
public:
    TQtTimer() { QObject::connect(&timer_, &QTimer::timeout, [this] { if (onTimeout) onTimeout(); }); }
    void Start(int milliseconds) override { timer_.start(milliseconds); }
    void Stop() override { timer_.stop(); }
    bool Active() const override { return timer_.isActive(); }

private:
    QTimer timer_;
};

class TQtClock final : public ClockService {
public:
    CalendarDate Today() const override {
        QDate d = QDate::currentDate();
        return {d.year(), d.month(), d.day()};
    }
    std::unique_ptr<ModuleTimer> CreateTimer() override { return std::make_unique<TQtTimer>(); }
};

// One help window for the module, opened at the topic asked for.
class TQtHelp final : public HelpService {
public:
    bool ShowTopic(const std::string& helpFile, int context) override { return Open(helpFile, context); }
    bool ShowContents(const std::string& helpFile) override { return Open(helpFile, 0); }

private:
    bool Open(const std::string& helpFile, int context) {
        // A modal dialog blocks every window but its own: help asked for from one belongs to it while it is
        // open, so the reader can scroll and follow links there.
        QWidget* owner = QApplication::activeModalWidget();
        if (!owner) owner = g_messageParent;
        if (!window_) window_ = new THelpWindow(owner);
        else if (window_->parentWidget() != owner) window_->setParent(owner, Qt::Window);
        // ... and comes back to the module's window when the dialog closes, so it outlives the dialog.
        if (auto* dialog = qobject_cast<QDialog*>(owner); dialog && owner != g_messageParent) {
            THelpWindow* help = window_;
            QObject::connect(dialog, &QDialog::finished, help, [help] {
                if (!g_messageParent || help->parentWidget() == g_messageParent) return;
                bool shown = help->isVisible();
                help->setParent(g_messageParent, Qt::Window);
                if (shown) help->show();
            });
        }
        if (!window_->ShowTopic(ToQString(helpFile), context)) return false;
        window_->show();
        window_->raise();
        window_->activateWindow();
        return true;
    }
    QPointer<THelpWindow> window_;
};

class TQtShell final : public ShellService {
public:
    bool Open(const std::string& address) override {
        return QDesktopServices::openUrl(QUrl::fromUserInput(ToQString(address)));
    }
};

class TQtCalculator final : public CalculatorService {
public:
    std::vector<std::string> Candidates() const override {
        return {"gnome-calculator", "kcalc", "galculator", "qalculate-gtk", "mate-calc", "xcalc"};
    }
    std::string Start() override {
        for (const std::string& name : Candidates()) {
            QString path = QStandardPaths::findExecutable(QString::fromStdString(name));
            if (path.isEmpty()) continue;
            if (QProcess::startDetached(path, {}, QFileInfo(path).absolutePath())) return FromQString(path);
        }
        return {};
    }
};

class TQtSettings final : public SettingsService {
public:
    std::string ReadString(const std::string& group, const std::string& key,
                           const std::string& defaultValue) const override {
        QSettings settings(QStringLiteral("Dorvan"), QStringLiteral("Varlo"));
        settings.beginGroup(ToQString(group));
        QVariant value = settings.value(ToQString(key));
        return value.isValid() ? FromQString(value.toString()) : defaultValue;
    }
};

class TQtBeeper final : public Beeper {
public:
    void Beep() override { QApplication::beep(); }
};

class TQtFileDialogs final : public FileDialogService {
public:
    QString OpenFileName(const QString& caption, const QString& filter) override {
        return QFileDialog::getOpenFileName(g_messageParent, caption, g_returnFolder, filter);
    }
};

PlatformServices& QtServices() {
    static TQtMessageService messages;
    static TQtClock clock;
    static TQtHelp help;
    static TQtShell shell;
    static TQtCalculator calculator;
    static TQtSettings settings;
    static TQtBeeper beeper;
    static TQtFileDialogs files;
    static PlatformServices services{&messages, &clock, &help, &shell, &calculator, &settings, &beeper, &files};
    return services;
}

PlatformServices& Current() {
    static PlatformServices current = QtServices();
    return current;
}

} // namespace

PlatformServices& Platform() { return Current(); }

void SetMessageParent(QWidget* parent) { g_messageParent = parent; }

void SetReturnFolder(const QString& folder) { g_returnFolder = folder; }

QString ReturnFolder() { return g_returnFolder; }

ScopedPlatform::ScopedPlatform(const PlatformServices& replacement) : saved_(Current()) {
    PlatformServices& c = Current();
    if (replacement.messages) c.messages = replacement.messages;
    if (replacement.clock) c.clock = replacement.clock;
    if (replacement.help) c.help = replacement.help;
    if (replacement.shell) c.shell = replacement.shell;
    if (replacement.calculator) c.calculator = replacement.calculator;
    if (replacement.settings) c.settings = replacement.settings;
    if (replacement.beeper) c.beeper = replacement.beeper;
    if (replacement.files) c.files = replacement.files;
}

ScopedPlatform::~ScopedPlatform() { Current() = saved_; }

MsgResult ShowMessage(const std::string& text, MsgIcon icon, MsgButtons buttons, MsgResult defaultButton) {
    return Platform().messages->Show(MessageRequest{text, std::string(kApplicationTitle), icon, buttons,
                                                    defaultButton});
}

} // namespace varlo
