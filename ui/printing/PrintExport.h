#pragma once
// Built pages to files: one PDF of every page, or one 96-dpi PNG per page. The body is centred on A4.

#include <QString>
#include <QStringList>

#include "print/TXReport.h"

namespace varlo {

// creator: the program named in the PDF as the one that made it.
bool WriteReportPdf(TXReport& report, const QString& path, const QString& creator, QString* error);
// Writes DIR/page-N.png for every page; the names written go to files.
bool WriteReportPngs(TXReport& report, const QString& dir, QStringList* files, QString* error);

} // namespace varlo
