// varlo-replay: the host as the build tree's tests and scripts drive it. It takes the host's command line and
// runs the return through the same session, plus
//   --replay SCRIPT   a scripted interview on the module's real windows; the run ends when the script does
//   --gallery DIR [--args "..."] [FILE]   every screen and dialog drawn to PNG files in DIR (varlo-gallery)
// It links Qt Test, which the installed program does not need, and is never installed.
//
// Exit status: as the host's, and 3 when a replay line failed.

#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "HostOptions.h"
#include "ModulePath.h"
#include "Replay.h"
#include "TReturnRun.h"
#include "TStartWindow.h"

namespace {

// The gallery is drawn by varlo-gallery, which lives beside this program and links the module's widgets:
// varlo-replay --gallery DIR [FILE]  becomes  varlo-gallery DIR [--args ...] [--file FILE]
int RunGallery(int argc, char** argv) {
    std::string self = argv[0];
    std::string dir = self.find('/') == std::string::npos ? "." : self.substr(0, self.rfind('/'));
    std::string gallery = dir + "/varlo-gallery";
    std::vector<std::string> free, args = {gallery};
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--args" && i + 1 < argc) {
            args.push_back(a);
            args.push_back(argv[++i]);
        } else {
            free.push_back(a);
        }
    }
    if (free.empty() || free.size() > 2) {
        std::fprintf(stderr, "usage: varlo-replay --gallery DIR [--args \"...\"] [FILE]\n");
        return 1;
    }
    args.insert(args.begin() + 1, free[0]);
    if (free.size() == 2) {
        args.push_back("--file");
        args.push_back(free[1]);
    }
    std::vector<char*> raw;
    for (auto& a : args)
        raw.push_back(a.data());
    raw.push_back(nullptr);
    execv(gallery.c_str(), raw.data());
    std::fprintf(stderr, "varlo-replay: cannot start %s\n", gallery.c_str());
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "--gallery") return RunGallery(argc, argv);
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    HostCommandLine line = ParseHostCommandLine(arguments, QStringLiteral("varlo-replay"), true);
    if (line.outcome != HostCommandLine::Outcome::Run) {
        bool error = line.outcome == HostCommandLine::Outcome::Usage;
        std::fputs(qPrintable(line.text), error ? stderr : stdout);
        return error ? 1 : 0;
    }
    HostOptions& o = line.options;
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    THostSession::Settings settings{o.library.isEmpty() ? DefaultModulePath() : o.library, o.args,
                                    o.position};
    if (o.file.isEmpty() || o.askKey) return TStartWindow::Run(settings, o.screenshot, o.file);

    QStringList script;
    if (!o.replay.isEmpty()) {
        QFile file(o.replay);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "varlo-replay: cannot read the replay script %s\n", qPrintable(o.replay));
            return 2;
        }
        script = Replay::Lines(QString::fromUtf8(file.readAll()));
    }
    TReturnRun run(settings);
    // The module's notification is only recorded while the script runs; the run ends when the script does.
    std::optional<Replay> replay;
    if (!o.replay.isEmpty()) {
        run.Session().HoldEnd(true);
        run.ExitOnEnd(false);
        replay.emplace(script, [&] { return run.Session().Notified() != 0; }, QFileInfo(o.replay).absolutePath());
        // Boxes the module shows while it starts are answered too.
        replay->Listen();
    }
    if (!run.Start(o.file, o.key.value_or(std::string()))) return 2;
    if (!o.screenshot.isEmpty()) {
        bool saved = run.SaveScreenshot(o.screenshot);
        if (run.Ended()) return run.Status();
        // Without a script the picture is all; with one, the script goes on from the first screen.
        if (!saved || !replay) return run.Finish(saved ? 0 : 2);
    }
    if (replay) {
        // Inside the event loop, as a person's clicks would come.
        QTimer::singleShot(0, [&] {
            bool ok = replay->Run();
            if (!ok)
                std::fprintf(stderr, "varlo-replay: replay %s: %s\n", qPrintable(o.replay),
                             qPrintable(replay->Failure()));
            QCoreApplication::exit(run.Finish(ok ? 0 : 3));
        });
    }
    int status = app.exec();
    if (!run.Ended()) status = run.Finish();
    return status;
}
