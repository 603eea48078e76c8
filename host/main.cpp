// varlo-host: a small stand-in for the tax-return program. It loads the capital gains module, starts it on a
// return's data file, waits for the module to say the interview has ended, shuts it down and reports.
//
//   varlo-host [--key KEY] [--position N] [--args "..."] [--lib PATH] [--screenshot PNG] [--replay SCRIPT] FILE
//   varlo-host --gallery DIR [--args "..."] [FILE]   (renders every screen and dialog to PNG files in DIR)
//   varlo-host [--ask-key] [--position N] [--args "..."] [--lib PATH] [--screenshot PNG] [FILE]
//              (the start window: without FILE, or with --ask-key, which asks the tax file number for FILE)
//
// Exit status: 0 the module ran and shut down, 1 usage error, 2 the module could not be loaded or speaks
// another interface version, 3 the module's shut-down failed or a replay line failed.

#include <dlfcn.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <QFile>

#include "ModulePath.h"
#include "Replay.h"
#include "TStartWindow.h"
#include "varloCGT.h"

namespace {

struct Options {
    std::string key;
    std::int32_t position = 2004;
    std::string args;
    std::string library;
    std::string screenshot;
    std::string replay;
    std::string file;
    bool askKey = false;
    bool help = false;
};

void Usage(std::FILE* out = stderr) {
    std::fprintf(out, "usage: varlo-host [--key KEY] [--position N] [--args \"...\"] [--lib PATH] "
                         "[--screenshot PNG] [--replay SCRIPT] FILE\n"
                         "       varlo-host [--ask-key] [--position N] [--args \"...\"] [--lib PATH] "
                         "[--screenshot PNG] [FILE]\n"
                         "       varlo-host --gallery DIR [--args \"...\"] [FILE]\n");
}

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--key" || a == "--position" || a == "--args" || a == "--lib" || a == "--screenshot" ||
            a == "--replay") {
            const char* v = value();
            if (!v) return std::nullopt;
            if (a == "--key") o.key = v;
            if (a == "--args") o.args = v;
            if (a == "--lib") o.library = v;
            if (a == "--screenshot") o.screenshot = v;
            if (a == "--replay") o.replay = v;
            if (a == "--position") {
                char* end = nullptr;
                long n = std::strtol(v, &end, 10);
                if (!*v || *end) return std::nullopt;
                o.position = static_cast<std::int32_t>(n);
            }
        } else if (a == "--ask-key") {
            o.askKey = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
            return o;
        } else if (!a.empty() && a[0] == '-' && a != "-") {
            return std::nullopt;
        } else if (o.file.empty()) {
            o.file = a;
        } else {
            return std::nullopt;
        }
    }
    // Without a return the start window asks for one and its key; a key or a script needs a return.
    if ((o.file.empty() || o.askKey) && (!o.key.empty() || !o.replay.empty())) return std::nullopt;
    return o;
}

// One length byte, then at most 255 characters.
std::basic_string<unsigned char> LengthPrefixed(const std::string& text) {
    std::basic_string<unsigned char> out;
    std::size_t n = std::min<std::size_t>(text.size(), 255);
    out.push_back(static_cast<unsigned char>(n));
    out.append(reinterpret_cast<const unsigned char*>(text.data()), n);
    return out;
}

struct Module {
    void* handle = nullptr;
    GetFailedScreenIndexFn getFailedScreenIndex = nullptr;
    CheckVersionFn checkVersion = nullptr;
    FreeDLLResourcesFn freeResources = nullptr;
    RunCGTModuleFn run = nullptr;
};

bool Load(const std::string& path, Module& m) {
    m.handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m.handle) {
        std::fprintf(stderr, "varlo-host: cannot load the module %s: %s\n", path.c_str(), dlerror());
        return false;
    }
    m.getFailedScreenIndex = reinterpret_cast<GetFailedScreenIndexFn>(dlsym(m.handle, "GetFailedScreenIndex"));
    m.checkVersion = reinterpret_cast<CheckVersionFn>(dlsym(m.handle, "CheckVersion"));
    m.freeResources = reinterpret_cast<FreeDLLResourcesFn>(dlsym(m.handle, "FreeDLLResources"));
    m.run = reinterpret_cast<RunCGTModuleFn>(dlsym(m.handle, "RunCGTModule"));
    if (!m.getFailedScreenIndex || !m.checkVersion || !m.freeResources || !m.run) {
        std::fprintf(stderr, "varlo-host: %s is not the capital gains module (an entry point is missing)\n",
                     path.c_str());
        return false;
    }
    return true;
}

// Receives the module's notifications; they arrive through the event loop because the module posts them.
// Normally the first one ends the run at once; during a replay it is only recorded and the run ends when
// the script does.
class NotificationTarget : public QObject {
public:
    NotificationTarget(Module& module, bool deferred) : module_(module), deferred_(deferred) {}
    int status = 0;
    int received = 0;
    bool Done() const { return done_; }

    // Reports the notification, shuts the module down and returns the exit status.
    int Finish(int failureStatus = 0) {
        if (done_) return status;
        done_ = true;
        if (received == VARLO_NOTIFY_FINISHED) {
            std::printf("notification: finished (%d)\n", received);
            std::printf("failed screen index: %d\n", module_.getFailedScreenIndex());
        } else if (received == VARLO_NOTIFY_CLOSED) {
            std::printf("notification: closed (%d)\n", received);
        } else {
            std::printf("notification: none\n");
        }
        uint8_t ok = module_.freeResources();
        std::printf("shut-down: %s\n", ok ? "completed" : "failed");
        std::fflush(stdout);
        status = failureStatus ? failureStatus : ok ? 0 : 3;
        return status;
    }

protected:
    bool event(QEvent* e) override {
        int type = static_cast<int>(e->type());
        if (type != VARLO_NOTIFY_FINISHED && type != VARLO_NOTIFY_CLOSED) return QObject::event(e);
        if (received == 0) received = type;
        if (!deferred_) QCoreApplication::exit(Finish());
        return true;
    }

private:
    Module& module_;
    bool deferred_ = false;
    bool done_ = false;
};

// The module's window as it first shows, once its first screen is painted.
void SaveScreenshot(const std::string& path) {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() != QLatin1String("MainForm") || !w->isVisible()) continue;
        if (w->grab().save(QString::fromStdString(path)))
            std::printf("screenshot: %s\n", path.c_str());
        else
            std::fprintf(stderr, "varlo-host: cannot save the screenshot %s\n", path.c_str());
    }
}

bool HasDisplay() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

} // namespace

// The gallery is drawn by varlo-gallery, which lives beside the host and links the module's widgets.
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
    // varlo-host --gallery DIR [FILE]  becomes  varlo-gallery DIR [--args ...] [--file FILE]
    if (free.empty() || free.size() > 2) {
        Usage();
        return 1;
    }
    args.insert(args.begin() + 1, free[0]);
    if (free.size() == 2) {
        args.push_back("--file");
        args.push_back(free[1]);
    }
    std::vector<char*> raw;
    for (auto& a : args) raw.push_back(a.data());
    raw.push_back(nullptr);
    execv(gallery.c_str(), raw.data());
    std::fprintf(stderr, "varlo-host: cannot start %s\n", gallery.c_str());
    return 2;
}

int main(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "--gallery") return RunGallery(argc, argv);
    auto options = ParseOptions(argc, argv);
    // Asking for the usage is no error.
    if (options && options->help) {
        Usage(stdout);
        return 0;
    }
    if (!options) {
        Usage();
        return 1;
    }
    if (!HasDisplay()) {
        std::fprintf(stderr, "varlo-host: no display; run it under xvfb-run or set QT_QPA_PLATFORM=offscreen\n");
        return 2;
    }
    QApplication app(argc, argv);

    if (options->library.empty()) options->library = DefaultModulePath().toStdString();
    if (options->file.empty() || options->askKey)
        return TStartWindow::Run({QString::fromLocal8Bit(options->library.c_str()),
                                  QString::fromLocal8Bit(options->args.c_str()), options->position},
                                 QString::fromLocal8Bit(options->screenshot.c_str()),
                                 QString::fromLocal8Bit(options->file.c_str()));
    Module module;
    if (!Load(options->library, module)) return 2;
    int16_t version = module.checkVersion(VARLO_CGT_INTERFACE_VERSION);
    if (version != 0) {
        std::fprintf(stderr, "varlo-host: the module speaks another interface version (CheckVersion(1) = %d)\n",
                     version);
        return 2;
    }

    // A main window, so that a screen reader finds an application frame.
    QMainWindow hostWindow;
    hostWindow.setWindowTitle(QStringLiteral("Varlo tax return"));
    hostWindow.setCentralWidget(new QLabel(QStringLiteral("Item 17 Capital gains: the capital gains module is open for %1.")
                                               .arg(QString::fromLocal8Bit(options->file.c_str()))));
    hostWindow.show();

    QStringList script;
    if (!options->replay.empty()) {
        QFile file(QString::fromLocal8Bit(options->replay.c_str()));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "varlo-host: cannot read the replay script %s\n", options->replay.c_str());
            return 2;
        }
        script = Replay::Lines(QString::fromUtf8(file.readAll()));
    }
    NotificationTarget target(module, !options->replay.empty());
    // The replay answers the boxes the module shows while it starts, too.
    std::optional<Replay> replay;
    if (!options->replay.empty()) {
        replay.emplace(script, [&] { return target.received != 0; });
        replay->Listen();
    }
    std::string dataFile = QFileInfo(QString::fromLocal8Bit(options->file.c_str())).absoluteFilePath().toStdString();
    auto file = LengthPrefixed(dataFile);
    auto key = LengthPrefixed(options->key);
    auto commandLine = LengthPrefixed("varlo-host " + options->args);
    module.run(&hostWindow, &target, file.c_str(), key.c_str(), commandLine.c_str(), options->position, 0, 0, 800,
               575, 0, 0);
    if (!options->screenshot.empty()) {
        SaveScreenshot(options->screenshot);
        if (target.Done()) return target.status; // the run ended while the window was drawn
    }
    if (!options->replay.empty()) {
        QTimer::singleShot(0, [&] {
            bool ok = replay->Run();
            if (!ok)
                std::fprintf(stderr, "varlo-host: replay %s: %s\n", options->replay.c_str(),
                             replay->Failure().toUtf8().constData());
            QCoreApplication::exit(target.Finish(ok ? 0 : 3));
        });
    }
    int status = app.exec();
    // The user closed the host's own window while the module ran: shut it down all the same, so that the
    // answers reach the data file.
    if (!target.Done()) status = target.Finish();
    std::fflush(stdout);
    return status;
}
