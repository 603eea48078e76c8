#include "interview/TSupportTools.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <cmath>

#include "base/DecimalText.h"
#include "interview/InterviewRoute.h"
#include "interview/TFrameWnd.h"
#include "interview/TFrameOwner.h"
#include "interview/TInterviewSession.h"
#include "platform/Guarded.h"
#include "platform/PlatformServices.h"
#include "platform/QtText.h"

namespace varlo {

TSupportTools::TSupportTools(TFrameWnd& frame, QWidget& buttonBar, QBoxLayout& layout, QLabel& screenIdLabel)
    : QObject(&frame), frame_(frame), screenIdLabel_(screenIdLabel) {
    auto add = [&](const char* name, const QString& caption, const QString& hint, const char* where, auto fn) {
        auto* b = new QPushButton(caption, &buttonBar);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        b->setAccessibleDescription(hint);
        b->setMaximumWidth(48);
        b->setVisible(frame_.Module().Switches().support);
        layout.addWidget(b);
        if (fn) connect(b, &QPushButton::clicked, this, [where, fn] { GuardedVoid(where, fn); });
        return b;
    };
    using Fn = std::function<void()>;
    jumpBtn_ = add("JumpBtn", tr("&Jump"), QString(), "JumpClick", Fn([this] { JumpClick(); }));
    jumpBtn_->setMaximumWidth(60);
    btnBack_ = add("btnBack", QStringLiteral("<<"), tr("Load previous screen"), "ScanBack", Fn([this] { ScanBack(); }));
    btnScan_ = add("btnScan", QStringLiteral(">>"), tr("Load next screen "), "ScanForward", Fn([this] { ScanForward(); }));
    btnDump_ = add("btnDump", QStringLiteral("*"), tr("Dump screen to file"), "DumpScreen", Fn([this] { DumpScreen(); }));
    // Shown in support mode, with no action of its own.
    btnPrint_ = add("btnPrint", QStringLiteral("#"), tr("Print Screen"), "", Fn());
    btnInternals_ = add("btnInternals", tr("Tags"), QString(), "ShowTags", Fn([this] { ShowTags(); }));
    screenIdLabel_.installEventFilter(this);
}

void TSupportTools::SetEnabled(bool enabled) {
    for (QPushButton* b : {jumpBtn_, btnBack_, btnScan_, btnDump_, btnPrint_, btnInternals_}) b->setEnabled(enabled);
}

bool TSupportTools::eventFilter(QObject* watched, QEvent* e) {
    if (watched == &screenIdLabel_ && e->type() == QEvent::MouseButtonDblClick && frame_.Module().Switches().support) {
        GuardedVoid("ShowPreviousScreens", [&] { ShowPreviousScreens(); });
        return true;
    }
    return QObject::eventFilter(watched, e);
}

void TSupportTools::JumpClick() {
    if (!frame_.Idle()) return;
    auto answer = Platform().messages->InputBox("Jump", "Enter screen number to jump to: ", "");
    if (!answer || answer->empty()) return;
    auto number = ParseDecimal(*answer);
    if (!number || *number != Truncate(*number) || std::fabs(*number) > 2147483647.0L) {
        ShowMessage("'" + *answer + "' is not a valid integer value", MsgIcon::Error);
        return;
    }
    frame_.Owner().ShowAllButtons();
    auto low16 = static_cast<std::uint16_t>(static_cast<std::int64_t>(*number) & 0xFFFF);
    frame_.Module().Position().SetFromScreenId(low16);
    frame_.YesButton()->hide();
    frame_.NoButton()->hide();
    frame_.NextButton()->setEnabled(true);
    frame_.ShowCurrentScreen();
}

void TSupportTools::ScanForward() {
    if (!frame_.Idle()) return;
    varlo::ScanForward(frame_.Module().Position());
    frame_.ShowCurrentScreen();
}

void TSupportTools::ScanBack() {
    if (!frame_.Idle()) return;
    varlo::ScanBack(frame_.Module().Position());
    frame_.ShowCurrentScreen();
}

void TSupportTools::ShowPreviousScreens() {
    std::string text = "The last 10 screens are: \r\n\r\n";
    const auto& history = frame_.Module().Position().history;
    int shown = 0;
    for (auto it = history.rbegin(); it != history.rend() && shown < 10; ++it, ++shown)
        text += "\r\n" + std::to_string(*it);
    ShowMessage(text);
}

void TSupportTools::DumpScreen() {
    QString name = QStringLiteral("VARLO%1.bmp").arg(frame_.Module().Position().ScreenId(), 4, 10, QLatin1Char('0'));
    QString path = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(name);
    if (!frame_.grab().save(path, "BMP")) {
        ShowMessage("Unable to save the screen image to the file " + FromQString(path), MsgIcon::Error);
        return;
    }
    ShowMessage("Screen image saved to the file " + FromQString(path), MsgIcon::Information);
}

void TSupportTools::ShowTags() {
    if (!tagsWindow_) {
        auto* table = new QTableWidget(FieldTable::kFieldCount, 3, &frame_);
        table->setWindowFlag(Qt::Window);
        table->setAttribute(Qt::WA_DeleteOnClose);
        table->setWindowTitle(tr("Fields"));
        table->setHorizontalHeaderLabels({tr("Field"), tr("Type"), tr("Text")});
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->verticalHeader()->hide();
        table->horizontalHeader()->setStretchLastSection(true);
        table->resize(520, 600);
        tagsWindow_ = table;
    }
    auto* table = static_cast<QTableWidget*>(tagsWindow_.data());
    const FieldTable& fields = frame_.Module().Fields();
    for (int n = 1; n <= FieldTable::kFieldCount; ++n) {
        table->setItem(n - 1, 0, new QTableWidgetItem(QString::number(n)));
        table->setItem(n - 1, 1, new QTableWidgetItem(ToQString(DataTypeName(fields.FieldType(n)))));
        table->setItem(n - 1, 2, new QTableWidgetItem(ToQString(fields.FieldAsText(n))));
    }
    table->show();
    table->raise();
    table->activateWindow();
}

} // namespace varlo
