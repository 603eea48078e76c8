// The GUI half of varlo-cgt print: a font and a painter need a Qt application, which only this module
// starts, so the tool's other verbs never load the GUI libraries.
#include <QGuiApplication>

#include "PrintEngine.h"
#include "print/Workpapers.h"
#include "printing/EmbeddedScripts.h"
#include "printing/PrintExport.h"
#include "text/RegisterTextVariables.h"

using namespace varlo;

extern "C" __attribute__((visibility("default"))) bool VarloRenderWorkpaper(FieldTable& fields, const std::string& form,
                                                                           const std::string& pdf, const std::string& png,
                                                                           int argc, char** argv, std::string& error) {
    static_assert(std::is_same_v<decltype(&VarloRenderWorkpaper), RenderWorkpaperFn>);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's own notes (a missing runtime folder, a painter that could not start) are not this tool's
    // messages: a failure is reported once, by the tool.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QGuiApplication app(argc, argv);
    TVariableManager variables;
    RegisterTextVariables(variables, [](const std::string&) { return std::string(); });
    TXReport report(fields, variables, EmbeddedScripts());
    AddScriptResult built = BuildWorkpaper(report, form);
    if (!built.Ok()) {
        error = built.message;
        return false;
    }
    if (std::optional<std::string_view> nothing = NothingToPrint(report, form)) {
        error = std::string(*nothing);
        return false;
    }
    QString why;
    bool written =
        pdf.empty() ? WriteReportPngs(report, QString::fromStdString(png), nullptr, &why)
                    : WriteReportPdf(report, QString::fromStdString(pdf), QStringLiteral("varlo-cgt"), &why);
    if (!written) error = why.toStdString();
    return written;
}
