/*
 * Writes a built report to files, either as one 600-dpi PDF of zero-margin A4 portrait pages or as
 * one 96-dpi PNG per page. Both first set the report's export margins and a fit factor of 1, which
 * overwrites the report's own layout. A caller that goes on showing the report must put its values
 * back, as the preview does.
 */
#include "printing/PrintExport.h"

#include <QDir>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "print/Workpapers.h"
#include "printing/TQtCanvas.h"

namespace varlo {

namespace {

// The report's earlier margins and fit factor are not kept here.
void CentreOnA4(TXReport& report) {
    report.LeftMargin = kExportLeftMargin;
    report.TopMargin = kExportTopMargin;
    report.FitFactor = 1.0;
}

} // namespace

bool WriteReportPdf(TXReport& report, const QString& path, const QString& creator, QString* error) {
    QPdfWriter writer(path);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    // At 600 dpi the device metrics come to 600 / 25.4, about 23.6 pixels per millimetre.
    writer.setResolution(600);
    writer.setCreator(creator);
    QPainter painter;
    // A path that cannot be opened returns before the report's margins are changed.
    if (!painter.begin(&writer)) {
        if (error) *error = path + ": cannot be written";
        return false;
    }
    CentreOnA4(report);
    DeviceMetrics device;
    device.pixelsPerMmX = device.pixelsPerMmY = writer.resolution() / 25.4;
    device.printer = true;
    TQtCanvas canvas(painter);
    for (int page = 1; page <= report.PageCount(); ++page) {
        // A new page is started before every page but the first, so no blank page is left at the
        // end.
        if (page > 1) writer.newPage();
        report.DrawPage(page, canvas, device, true, 1.0);
    }
    // A write that fails only at the finish is also reported as an error.
    if (!painter.end()) {
        if (error) *error = path + ": cannot be written";
        return false;
    }
    return true;
}

bool WriteReportPngs(TXReport& report, const QString& dir, QStringList* files, QString* error) {
    if (!QDir().mkpath(dir)) {
        if (error) *error = dir + ": cannot be made";
        return false;
    }
    CentreOnA4(report);
    constexpr double kDpi = 96;
    DeviceMetrics device;
    device.pixelsPerMmX = device.pixelsPerMmY = kDpi / 25.4;
    // At 96 dpi there are about 3.78 pixels per mm, so the image is the A4 size in millimetres
    // times 3.78.
    QSize size(qRound(kA4WidthMm * device.pixelsPerMmX), qRound(kA4HeightMm * device.pixelsPerMmY));
    for (int page = 1; page <= report.PageCount(); ++page) {
        QImage image(size, QImage::Format_RGB32);
        // 96 / 0.0254 is about 3780 dots per metre, so each PNG records its 96 dpi.
        image.setDotsPerMeterX(qRound(kDpi / 0.0254));
        image.setDotsPerMeterY(qRound(kDpi / 0.0254));
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setRenderHint(QPainter::TextAntialiasing, true);
            TQtCanvas canvas(painter);
            report.DrawPage(page, canvas, device, true, 1.0);
        }
        QString file = QDir(dir).filePath(QString("page-%1.png").arg(page));
        // A failed save stops at that page, and the files already written stay on disk and in
        // files.
        if (!image.save(file, "PNG")) {
            if (error) *error = file + ": cannot be written";
            return false;
        }
        if (files) files->append(file);
    }
    return true;
}

} // namespace varlo
