#include "platform/ModuleHelp.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QShortcut>

#include "platform/Guarded.h"
#include "platform/PlatformServices.h"
#include "platform/QtText.h"

namespace varlo {

std::string ModuleHelpFileName(const std::string& name) {
    QDir dir(QCoreApplication::applicationDirPath());
    std::string withYear = "varlo" + name + "2005.html", plain = "varlo" + name + ".html";
    for (const std::string& candidate : {withYear, plain}) {
        QString path = dir.absoluteFilePath(ToQString(candidate));
        if (QFileInfo::exists(path)) return FromQString(path);
    }
    return withYear;
}

void ShowModuleHelpTopic(int context) {
    std::string file = ModuleHelpFileName("cgt");
    bool shown = context > 0 ? Platform().help->ShowTopic(file, context) : Platform().help->ShowContents(file);
    if (!shown)
        ShowMessage("The help for this program is not installed: " + file + " was not found.", MsgIcon::Information);
}

void HelpOnF1(QWidget* window, int context) {
    auto* key = new QShortcut(QKeySequence(Qt::Key_F1), window);
    QObject::connect(key, &QShortcut::activated, window,
                     [context] { GuardedVoid("HelpOnF1", [&] { ShowModuleHelpTopic(context); }); });
}

} // namespace varlo
