// The help window at its contents, at every topic, and with a search's results, as help-N.png.
#include <QApplication>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTabWidget>

#include "gallery/Gallery.h"
#include "platform/THelpLibrary.h"
#include "platform/THelpWindow.h"

namespace {

using namespace varlo;

void RenderHelp(const QString& dir) {
    // The gallery's windows come and go; the user's remembered help window stays where it was.
    QStandardPaths::setTestModeEnabled(true);
    THelpWindow help(nullptr);
    help.resize(820, 600);
    help.show();
    std::vector<int> contexts = THelpLibrary::Embedded().Contexts();
    contexts.insert(contexts.begin(), 0);
    for (int context : contexts) {
        help.ShowEmbedded(context);
        QApplication::processEvents();
        SaveWidgetPng(help, dir, context == 0 ? QStringLiteral("help-contents") : QStringLiteral("help-%1").arg(context));
    }
    help.Tabs()->setCurrentIndex(2);
    help.SearchEdit()->setText(QStringLiteral("main residence"));
    QApplication::processEvents();
    SaveWidgetPng(help, dir, QStringLiteral("help-search"));
    help.close();
}

} // namespace

VARLO_GALLERY_PAGE(Help, RenderHelp);
