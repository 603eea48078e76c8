/*
 * Shows a progress dialog tied to a report that is printing. A half-second timer steps a
 * three-picture animation and updates the page label from the report's printing page. Cancel asks
 * the report to cancel. Showing the dialog restarts the animation at its first picture, and
 * closing it stops the timer.
 */
#include "printing/TFPrinting.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "platform/Guarded.h"
#include "print/TXReport.h"

namespace varlo {
namespace {

// A sheet going into a printer, in three steps.
QPixmap AnimationFrame(int frame) {
    QPixmap picture(48, 48);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setPen(Qt::black);
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(4, 24, 40, 18);
    p.setBrush(Qt::white);
    // Frames 0, 1 and 2 put the sheet at y 4, 11 and 18, sliding it down into the printer body
    // drawn from y 24.
    int y = 4 + frame * 7;
    p.drawRect(12, y, 24, 22);
    for (int line = 0; line < 3; ++line) p.drawLine(16, y + 6 + 5 * line, 32, y + 6 + 5 * line);
    return picture;
}

} // namespace

TFPrinting::TFPrinting(TXReport& report, QWidget* parent) : QDialog(parent), report_(report) {
    setWindowTitle("Printing");
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    Label1 = new QLabel("Printing page 1", this);
    Animate1 = new QLabel(this);
    Animate1->setPixmap(AnimationFrame(0));
    CancelBtn = new QPushButton("Cancel", this);
    auto* row = new QHBoxLayout;
    row->addWidget(Animate1);
    row->addWidget(Label1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(CancelBtn, 0, Qt::AlignHCenter);
    Timer1.setInterval(500);
    connect(&Timer1, &QTimer::timeout, this, [this] { GuardedVoid("TFPrinting::Timer1Timer", [this] { Timer1Timer(); }); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { report_.Cancel(); });
}

void TFPrinting::Timer1Timer() {
    // frame_ cycles 1, 2, 3, 1 and so on: from 0 after show, 0 % 3 + 1 gives 1 and shows picture
    // 0; from 3 it wraps back to 1.
    frame_ = frame_ % 3 + 1;
    Animate1->setPixmap(AnimationFrame(frame_ - 1));
    // While page 1 prints, the label keeps the constructor's text, so it changes only once
    // printing is past the first page.
    if (report_.PrintingPage() > 1) Label1->setText(QString("Printing page %1").arg(report_.PrintingPage()));
}

void TFPrinting::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    frame_ = 0;
    Timer1.start();
    // Ticking at once shows the first picture without waiting half a second.
    Timer1Timer();
}

void TFPrinting::closeEvent(QCloseEvent* event) {
    Timer1.stop();
    QDialog::closeEvent(event);
}

} // namespace varlo
