// varlo: the desktop program. Without a return, or with --ask-key, it opens the start window; with --key it
// starts the capital gains module on the return at once and reports how the run ended. Every run goes
// through THostSession, so the command line and the start window load the module and pass the return the
// same way.
//
// Exit status: 0 the module ran and shut down (or the start window was closed), 1 usage error, 2 the module
// could not be started on the return (not loaded, another interface version, a path it cannot take) or a
// screenshot could not be saved, 3 the module's shut-down failed.

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "HostOptions.h"
#include "ModulePath.h"
#include "TReturnRun.h"
#include "TStartWindow.h"

namespace {

bool HasDisplay() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

} // namespace

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    HostCommandLine line = ParseHostCommandLine(arguments, QStringLiteral("varlo"), false);
    switch (line.outcome) {
    case HostCommandLine::Outcome::Help:
    case HostCommandLine::Outcome::Version:
        std::fputs(qPrintable(line.text), stdout);
        return 0;
    case HostCommandLine::Outcome::Usage:
        std::fputs(qPrintable(line.text), stderr);
        return 1;
    case HostCommandLine::Outcome::Run:
        break;
    }
    HostOptions& o = line.options;
    if (!HasDisplay()) {
        std::fprintf(stderr, "varlo: no display; run it under xvfb-run or set QT_QPA_PLATFORM=offscreen\n");
        return 2;
    }
    QApplication app(argc, argv);
    THostSession::Settings settings{o.library.isEmpty() ? DefaultModulePath() : o.library, o.args,
                                    o.position};
    if (o.file.isEmpty() || o.askKey) return TStartWindow::Run(settings, o.screenshot, o.file);

    TReturnRun run(settings);
    if (!run.Start(o.file, o.key.value_or(std::string()))) return 2;
    if (!o.screenshot.isEmpty()) {
        bool saved = run.SaveScreenshot(o.screenshot);
        if (run.Ended()) return run.Status(); // the run ended before its window could be drawn
        // The picture is what was asked for: the module is shut down, which writes the return.
        return run.Finish(saved ? 0 : 2);
    }
    int status = app.exec();
    // The person closed the host's own window while the module ran: shut it down all the same, so that the
    // answers reach the data file.
    if (!run.Ended()) status = run.Finish();
    return status;
}
