// The trade import: the shares registration screen with its "Import trades…" button, and the preview of a
// clean file and of a file with faults (import-*.png).
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "cgt/AssetVocabulary.h"
#include "gallery/Gallery.h"
#include "interview/TFrameWnd.h"
#include "interview/TImportTradesForm.h"
#include "module/TMainForm.h"
#include "module/TModule.h"

namespace {

using namespace varlo;

QString WriteFile(const QTemporaryDir& folder, const char* name, const char* text) {
    QString path = folder.filePath(QString::fromLatin1(name));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(text);
    return path;
}

void RenderImport(const QString& dir) {
    TModule module;
    ModuleStartArgs args;
    args.commandLine = Options().commandLine;
    args.position = 2009;
    module.Run(args);
    module.Frame()->kindForScreens = ckShares;
    module.Position().SetFromScreenId(2009);
    module.Frame()->ShowCurrentScreen();
    QApplication::processEvents();
    SaveWidgetPng(*module.MainForm(), dir, QStringLiteral("import-registration"));

    QTemporaryDir folder;
    QString clean = WriteFile(folder, "trades.csv",
                              "Trade Date,Code,Action,Quantity,Price,Brokerage,Name\n"
                              "15/08/2002,LNG,Buy,1000,5.00,20.00,Long Co Ltd\n"
                              "01/03/2004,LNG,Buy,500,6.10,15.00,Long Co Ltd\n"
                              "15/09/2004,LNG,Sell,-1200,8.00,30.00,Long Co Ltd\n"
                              "20/10/2004,SHT,Buy,300,3.40,10.00,Short Co Ltd\n"
                              "20/01/2005,SHT,Sell,300,3.0025,10.00,Short Co Ltd\n"
                              "01/03/2005,LNG,Buy,100,9.00,10.00,Long Co Ltd\n"
                              "05/07/2005,LNG,Sell,100,9.50,10.00,Long Co Ltd\n");
    TImportTradesForm preview(clean, module.Fields(), module.MainForm());
    SaveWidgetPng(preview, dir, QStringLiteral("import-preview"));
    QString faulty = WriteFile(folder, "faults.csv",
                               "Date,Code,Type,Qty,Price\n01/08/2004,ABC,Hold,100,1.00\n31/09/2004,ABC,B,100,1.00\n"
                               "01/10/2004,ABC,S,50,1.20\n01/10/2004,XYZ,B,\"1,000\",\n");
    TImportTradesForm faults(faulty, module.Fields(), module.MainForm());
    SaveWidgetPng(faults, dir, QStringLiteral("import-preview-faults"));
}

} // namespace

VARLO_GALLERY_PAGE(ImportTrades, RenderImport);
