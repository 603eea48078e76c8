#pragma once
// One run of the capital gains module on one return, as the host program makes it: the module is loaded
// once and stays loaded, each run starts it with the return's path, its key string and the host's command
// line, and ends when the module posts that the interview finished or was closed; the module is then shut
// down, which writes the return. The module supports being started again in the same process.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <string>

#include "varloCGT.h"

class THostSession : public QObject {
    Q_OBJECT
public:
    struct Settings {
        QString library;              // the module's path
        QString args;                 // the host command line after its program name ("/V", "SUPPORTZ")
        std::int32_t position = 2004; // the screen the interview starts at
    };

    explicit THostSession(Settings settings, QObject* parent = nullptr);
    // A run still going is shut down, so that the answers reach the file.
    ~THostSession() override;

    // Starts the module on the return with the host's window as its owner, at `position` (0: the settings'
    // screen). Empty when the module runs, else why it could not be started (nothing was run then).
    QString Start(QWidget* hostWindow, const QString& file, const std::string& key,
                  std::int32_t position = 0);
    bool Running() const { return running_; }
    // The module takes a path of at most 255 bytes; a longer one would name another file.
    static bool PathFits(const QString& file);
    static QString PathTooLongText();
    // Shuts the module down now (the user left the host while the module ran, or a held run is over); emits
    // Ended with the notification received meanwhile, if any.
    void Finish();
    // While held, the module's notification is only recorded and the run goes on until Finish: a scripted
    // run ends when its script does.
    void HoldEnd(bool hold) { hold_ = hold; }
    // The notification received in this run, 0 while none.
    int Notified() const { return notified_; }

    const QString& File() const { return file_; }

signals:
    // notification: VARLO_NOTIFY_FINISHED, VARLO_NOTIFY_CLOSED or 0 when the host ended the run itself;
    // saved: the module's shut-down completed.
    void Ended(int notification, int failedScreen, bool saved);

protected:
    bool event(QEvent* e) override;

private:
    QString Load();
    void End(int notification);

    Settings settings_;
    void* handle_ = nullptr;
    GetFailedScreenIndexFn getFailedScreenIndex_ = nullptr;
    CheckVersionFn checkVersion_ = nullptr;
    FreeDLLResourcesFn freeResources_ = nullptr;
    RunCGTModuleFn run_ = nullptr;
    bool running_ = false;
    bool hold_ = false;
    int notified_ = 0;
    QPointer<QWidget> host_;
    QString file_;
};
