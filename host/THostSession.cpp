#include "THostSession.h"

#include <dlfcn.h>

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <optional>

namespace {

// One length byte, then the text; none for a text longer than a length byte can say, which would otherwise
// reach the module cut short.
std::optional<std::basic_string<unsigned char>> LengthPrefixed(const std::string& text) {
    if (text.size() > 255) return std::nullopt;
    std::basic_string<unsigned char> out;
    out.push_back(static_cast<unsigned char>(text.size()));
    out.append(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    return out;
}

} // namespace

THostSession::THostSession(Settings settings, QObject* parent)
    : QObject(parent), settings_(std::move(settings)) {}

THostSession::~THostSession() {
    if (running_) Finish();
}

QString THostSession::Load() {
    if (handle_) return {};
    QByteArray path = QFile::encodeName(settings_.library);
    void* handle = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return tr("The capital gains module cannot be loaded: %1").arg(QString::fromLocal8Bit(dlerror()));
    getFailedScreenIndex_ = reinterpret_cast<GetFailedScreenIndexFn>(dlsym(handle, "GetFailedScreenIndex"));
    checkVersion_ = reinterpret_cast<CheckVersionFn>(dlsym(handle, "CheckVersion"));
    freeResources_ = reinterpret_cast<FreeDLLResourcesFn>(dlsym(handle, "FreeDLLResources"));
    run_ = reinterpret_cast<RunCGTModuleFn>(dlsym(handle, "RunCGTModule"));
    if (!getFailedScreenIndex_ || !checkVersion_ || !freeResources_ || !run_)
        return tr("%1 is not the capital gains module.").arg(settings_.library);
    if (checkVersion_(VARLO_CGT_INTERFACE_VERSION) != 0)
        return tr("The capital gains module at %1 speaks another interface version.").arg(settings_.library);
    // Kept loaded for the life of the process: the module supports a fresh run without unloading.
    handle_ = handle;
    return {};
}

bool THostSession::PathFits(const QString& file) {
    return QFile::encodeName(QFileInfo(file).absoluteFilePath()).size() <= 255;
}

QString THostSession::PathTooLongText() {
    return tr(
        "The return's full path is longer than 255 characters, which the capital gains module cannot take. "
        "Move the return to a folder with a shorter path.");
}

QString THostSession::Start(QWidget* hostWindow, const QString& file, const std::string& key,
                            std::int32_t position) {
    if (running_) return tr("The capital gains module is already open.");
    auto path = LengthPrefixed(QFile::encodeName(QFileInfo(file).absoluteFilePath()).toStdString());
    if (!path) return PathTooLongText();
    auto keyString = LengthPrefixed(key);
    if (!keyString)
        return tr("The key is longer than 255 characters, which the capital gains module cannot take.");
    // The module sees the host's command line under the host's historical program name.
    std::string line = "varlo-host";
    if (!settings_.args.isEmpty()) line += " " + settings_.args.toLocal8Bit().toStdString();
    auto commandLine = LengthPrefixed(line);
    if (!commandLine)
        return tr(
            "The module's arguments are longer than the 255 characters the capital gains module can take.");
    if (QString problem = Load(); !problem.isEmpty()) return problem;
    file_ = QFileInfo(file).absoluteFilePath();
    running_ = true;
    notified_ = 0;
    host_ = hostWindow;
    run_(hostWindow, this, path->c_str(), keyString->c_str(), commandLine->c_str(),
         position ? position : settings_.position, 0, 0, 800, 575, 0, 0);
    return {};
}

void THostSession::Finish() {
    if (running_) End(notified_);
}

void THostSession::End(int notification) {
    running_ = false;
    int failed = notification == VARLO_NOTIFY_FINISHED ? getFailedScreenIndex_() : 0;
    bool saved = freeResources_() != 0;
    // The module's windows stay open after its shut-down until it is unloaded or started again; the host
    // keeps it loaded, so it puts them away itself, as a host closing its own window would.
    if (host_)
        for (QWidget* w : host_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->isWindow() && w->isVisible()) w->hide();
    emit Ended(notification, failed, saved);
}

bool THostSession::event(QEvent* e) {
    int type = static_cast<int>(e->type());
    if (type != VARLO_NOTIFY_FINISHED && type != VARLO_NOTIFY_CLOSED) return QObject::event(e);
    // The module posts; a late second notification of a run already ended is ignored.
    if (!running_ || notified_) return true;
    notified_ = type;
    if (!hold_) End(type);
    return true;
}
