#pragma once
// The small progress dialog shown while pages go to the printer: "Printing page N", a little animation
// of three pictures and Cancel, which stops the print after the page being drawn.

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace varlo {

class TXReport;

class TFPrinting final : public QDialog {
    Q_OBJECT
public:
    TFPrinting(TXReport& report, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* Animate1 = nullptr;
    QPushButton* CancelBtn = nullptr;
    QTimer Timer1;
    int Frame() const { return frame_; }

    // One tick: the next picture and, once past the first page, the page being printed.
    void Timer1Timer();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    TXReport& report_;
    int frame_ = 0;
};

} // namespace varlo
