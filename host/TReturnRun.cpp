/*
 * Ties a bare main window to one host session for a command-line run. Start shows the window and
 * starts the module under it. The session's Ended signal reaches Report, which prints the outcome
 * lines and settles the exit status. Finish, or the destructor, shuts down a run still going.
 */
#include "TReturnRun.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <cstdio>

TReturnRun::TReturnRun(THostSession::Settings settings)
    : session_(new THostSession(std::move(settings), this)) {
    // A main window, so that a screen reader finds an application frame.
    window_.setWindowTitle(QStringLiteral("Varlo tax return"));
    connect(session_, &THostSession::Ended, this, &TReturnRun::Report);
}

TReturnRun::~TReturnRun() {
    // The module's windows belong to the host window: shut the module down while they still exist.
    disconnect(session_, nullptr, this, nullptr);
    if (session_->Running()) session_->Finish();
}

bool TReturnRun::Start(const QString& file, const std::string& key) {
    window_.setCentralWidget(
        new QLabel(QStringLiteral("Item 17 Capital gains: the capital gains module is open for %1.")
                       .arg(QDir::toNativeSeparators(file))));
    window_.show();
    QString problem = session_->Start(&window_, file, key);
    if (problem.isEmpty()) return true;
    std::fprintf(stderr, "varlo: %s\n", qPrintable(problem));
    return false;
}

bool TReturnRun::SaveScreenshot(const QString& path) {
    // A few rounds of queued events let the module's first screen show and lay out before it is
    // grabbed.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    bool saved = false;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Only a visible top-level widget named MainForm is grabbed, and the first one that saves
        // is kept.
        if (w->objectName() != QLatin1String("MainForm") || !w->isVisible()) continue;
        saved = w->grab().save(path);
        if (saved) break;
    }
    if (saved)
        std::printf("screenshot: %s\n", qPrintable(path));
    else
        std::fprintf(stderr, "varlo: cannot save the screenshot %s\n", qPrintable(path));
    return saved;
}

int TReturnRun::Finish(int failureStatus) {
    // Once the run has ended, the status is settled: a later call neither shuts down again nor
    // changes it.
    if (ended_) return status_;
    failureStatus_ = failureStatus;
    // While the session runs, its Finish emits Ended at once, so Report has set status_ by the
    // time it is returned here.
    session_->Finish();
    return status_;
}

void TReturnRun::Report(int notification, int failedScreen, bool saved) {
    if (notification == VARLO_NOTIFY_FINISHED) {
        std::printf("notification: finished (%d)\n", notification);
        std::printf("failed screen index: %d\n", failedScreen);
    } else if (notification == VARLO_NOTIFY_CLOSED) {
        std::printf("notification: closed (%d)\n", notification);
    } else {
        std::printf("notification: none\n");
    }
    std::printf("shut-down: %s\n", saved ? "completed" : "failed");
    std::fflush(stdout);
    ended_ = true;
    // A failure status passed to Finish wins over the shut-down's result: Finish(3) after a
    // completed shut-down still gives 3, and a failed shut-down with no failure status gives 3.
    status_ = failureStatus_ ? failureStatus_ : saved ? 0 : 3;
    if (exitOnEnd_) QCoreApplication::exit(status_);
}
