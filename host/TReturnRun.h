#pragma once
// One return run from the command line: a host window for the module to own, the session that starts it on
// the return, and the report of how the run ended on standard output ("notification: ...", "failed screen
// index: N", "shut-down: completed"), which scripts and tests read.

#include <QMainWindow>
#include <QString>
#include <string>

#include "THostSession.h"

class TReturnRun : public QObject {
public:
    explicit TReturnRun(THostSession::Settings settings);
    ~TReturnRun() override;

    THostSession& Session() { return *session_; }
    // Starts the module on the return; false (the reason on standard error) when it could not start.
    bool Start(const QString& file, const std::string& key);
    // Saves the module's window as first shown; false when it could not be saved.
    bool SaveScreenshot(const QString& path);
    // Ends the run if it still goes on, and the exit status: failureStatus, else 0 when the module's
    // shut-down completed and 3 when it failed.
    int Finish(int failureStatus = 0);
    bool Ended() const { return ended_; }
    int Status() const { return status_; }
    // When set, the first end of the run leaves the event loop with the exit status.
    void ExitOnEnd(bool exit) { exitOnEnd_ = exit; }

private:
    void Report(int notification, int failedScreen, bool saved);

    QMainWindow window_;
    THostSession* session_ = nullptr;
    bool ended_ = false;
    bool exitOnEnd_ = true;
    int status_ = 0;
    int failureStatus_ = 0;
};
