#pragma once
// Support mode's tools in the frame's button bar: Jump, the scan one sub-screen back and forward, the
// screen dump, the field list (Tags) and the last screens visited. Hidden unless support mode is on.

#include <QObject>
#include <QPointer>

class QBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace varlo {

class TFrameWnd;

class TSupportTools : public QObject {
    Q_OBJECT
public:
    // Adds the buttons to the bar's layout; a double click on the screen number lists the last screens.
    TSupportTools(TFrameWnd& frame, QWidget& buttonBar, QBoxLayout& layout, QLabel& screenIdLabel);

    void JumpClick();
    void ScanForward();
    void ScanBack();
    void ShowPreviousScreens();
    void DumpScreen();
    void ShowTags();
    void SetEnabled(bool enabled);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    TFrameWnd& frame_;
    QLabel& screenIdLabel_;
    QPushButton* jumpBtn_ = nullptr;
    QPushButton* btnBack_ = nullptr;
    QPushButton* btnScan_ = nullptr;
    QPushButton* btnDump_ = nullptr;
    QPushButton* btnPrint_ = nullptr;
    QPushButton* btnInternals_ = nullptr;
    QPointer<QWidget> tagsWindow_;
};

} // namespace varlo
