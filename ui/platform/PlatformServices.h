#pragma once
// What the module needs of the desktop, one small interface each. The Qt implementations are the default;
// tests and the replay driver put their own in place with ScopedPlatform.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/CalendarDate.h"
#include "base/MessageService.h"

namespace varlo {

class ModuleTimer {
public:
    virtual ~ModuleTimer() = default;
    virtual void Start(int milliseconds) = 0;
    virtual void Stop() = 0;
    virtual bool Active() const = 0;
    std::function<void()> onTimeout;
};

class ClockService {
public:
    virtual ~ClockService() = default;
    virtual CalendarDate Today() const = 0;
    virtual std::unique_ptr<ModuleTimer> CreateTimer() = 0;
};

class HelpService {
public:
    virtual ~HelpService() = default;
    // False when the help file is not there (the caller tells the user).
    virtual bool ShowTopic(const std::string& helpFile, int context) = 0;
    virtual bool ShowContents(const std::string& helpFile) = 0;
};

class ShellService {
public:
    virtual ~ShellService() = default;
    virtual bool Open(const std::string& address) = 0;
};

class CalculatorService {
public:
    virtual ~CalculatorService() = default;
    // The programs looked for, in order.
    virtual std::vector<std::string> Candidates() const = 0;
    // Starts the first candidate found; its path, or empty when none was found.
    virtual std::string Start() = 0;
};

// The read-only developer settings.
class SettingsService {
public:
    virtual ~SettingsService() = default;
    virtual std::string ReadString(const std::string& group, const std::string& key,
                                   const std::string& defaultValue) const = 0;
};

class Beeper {
public:
    virtual ~Beeper() = default;
    virtual void Beep() = 0;
};

// The open-file dialog.
class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    // The file chosen, or empty when the user cancelled.
    virtual QString OpenFileName(const QString& caption, const QString& filter) = 0;
};

struct PlatformServices {
    MessageService* messages = nullptr;
    ClockService* clock = nullptr;
    HelpService* help = nullptr;
    ShellService* shell = nullptr;
    CalculatorService* calculator = nullptr;
    SettingsService* settings = nullptr;
    Beeper* beeper = nullptr;
    FileDialogService* files = nullptr;
};

// The services in force (the Qt ones unless a ScopedPlatform replaced some).
PlatformServices& Platform();

// The window that owns message boxes (the module's main window while it exists).
void SetMessageParent(QWidget* parent);
// The folder of the return the module runs on: the file dialogs open there, as a person keeps a return's
// trade files and workpapers beside it. Empty before a run.
void SetReturnFolder(const QString& folder);
QString ReturnFolder();

// Replaces the services it is given (null members keep the current ones) until it goes out of scope.
class ScopedPlatform {
public:
    explicit ScopedPlatform(const PlatformServices& replacement);
    ~ScopedPlatform();
    ScopedPlatform(const ScopedPlatform&) = delete;
    ScopedPlatform& operator=(const ScopedPlatform&) = delete;

private:
    PlatformServices saved_;
};

// Shorthand for the message service.
MsgResult ShowMessage(const std::string& text, MsgIcon icon = MsgIcon::None, MsgButtons buttons = MsgButtons::Ok,
                      MsgResult defaultButton = MsgResult::Ok);

} // namespace varlo
