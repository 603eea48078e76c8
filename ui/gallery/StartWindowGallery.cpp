// The host's start window with a few recent returns, and its tax file number dialog refusing a number.
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "TRecentReturns.h"
#include "TStartWindow.h"
#include "TTaxFileNumberDialog.h"
#include "gallery/Gallery.h"
#include "access/ReturnAccess.h"

namespace {

void RenderStartWindow(const QString& dir) {
    QTemporaryDir work;
    QSettings settings(work.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    TRecentReturns recent(settings);
    for (const char* name : {"SMITH-2005.TAX", "JONES-2005.TAX", "SMITH-2004-AMENDED.TAX"}) {
        QString path = work.filePath(QString::fromLatin1(name));
        (void)varlo::CreateEmptyReturn(QFile::encodeName(path).toStdString(), "123456782", 0);
        recent.Add(path);
    }
    TStartWindow window({QStringLiteral("libvarloCGT.so"), {}, 2004}, &settings);
    varlo::SaveWidgetPng(window, dir, QStringLiteral("start-window"));

    QString file = work.filePath(QStringLiteral("SMITH-2005.TAX"));
    window.SetFileChooser([file](QWidget*, TStartWindow::Choose) { return file; });
    window.OpenReturn();
    TTaxFileNumberDialog* dialog = window.KeyDialog();
    if (!dialog) return;
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("TfnEdit"));
    QTest::keyClicks(edit, QStringLiteral("876 543 210"));
    dialog->accept();
    varlo::SaveWidgetPng(*dialog, dir, QStringLiteral("start-window-wrong-number"));
    dialog->reject();
}

} // namespace

VARLO_GALLERY_PAGE(StartWindow, RenderStartWindow);
