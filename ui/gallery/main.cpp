// varlo-gallery DIR [--args "..."] [--file FILE] [PAGE...]: renders every gallery page (or the named ones)
// to PNG files in DIR.
#include <QApplication>
#include <QDir>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "gallery/Gallery.h"

namespace varlo {

std::vector<GalleryPage>& GalleryPages() {
    static std::vector<GalleryPage> pages;
    return pages;
}

static GalleryOptions g_options;
const GalleryOptions& Options() { return g_options; }

bool SaveWidgetPng(QWidget& widget, const QString& dir, const QString& name) {
    widget.ensurePolished();
    if (!widget.isVisible()) widget.show();
    QApplication::processEvents();
    return widget.grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

} // namespace varlo

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const std::string first = argc >= 2 ? argv[1] : "";
    // An option where the folder belongs (--help) would otherwise become a folder of that name.
    if (first.empty() || first[0] == '-') {
        std::fprintf(stderr, "usage: varlo-gallery DIR [--args \"...\"] [--file FILE] [PAGE...]\n");
        return first == "--help" || first == "-h" ? 0 : 1;
    }
    QString dir = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(dir)) {
        std::fprintf(stderr, "varlo-gallery: cannot create %s\n", argv[1]);
        return 2;
    }
    QStringList wanted;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        if ((a == "--args" || a == "--file") && i + 1 < argc) {
            (a == "--args" ? varlo::g_options.commandLine : varlo::g_options.dataFile) =
                a == "--args" ? "varlo-host " + std::string(argv[++i]) : std::string(argv[++i]);
            continue;
        }
        wanted << QString::fromLocal8Bit(argv[i]);
    }
    int rendered = 0;
    for (const auto& page : varlo::GalleryPages()) {
        if (!wanted.isEmpty() && !wanted.contains(QString::fromLatin1(page.name))) continue;
        page.render(dir);
        std::printf("%s\n", page.name);
        ++rendered;
    }
    if (rendered == 0) std::fprintf(stderr, "varlo-gallery: no page rendered\n");
    return rendered ? 0 : 1;
}
