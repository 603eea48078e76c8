#include "interview/TWorksheetPanel.h"

#include <QLabel>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "interview/TChildForm.h"
#include "interview/TFrameWnd.h"
#include "interview/TImportTradesForm.h"
#include "interview/TWorksheetPickList.h"
#include "interview/TInterviewSession.h"
#include "platform/Guarded.h"
#include "platform/PlatformServices.h"
#include "platform/QtText.h"

namespace varlo {

TWorksheetPanel::TWorksheetPanel(TFrameWnd& frame, QWidget* parent) : QWidget(parent), frame_(frame) {
    setObjectName(QStringLiteral("ActionPanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    wsheetHdrLbl_ = new QLabel(tr("Existing worksheets"), this);
    wsheetHdrLbl_->setObjectName(QStringLiteral("WsheetHdrLbl"));
    lstPickList_ = new TWorksheetPickList(this);
    lstPickList_->setObjectName(QStringLiteral("lstPickList"));
    lstPickList_->setAccessibleName(tr("Existing worksheets"));
    wsheetHdrLbl_->setBuddy(lstPickList_);
    btnRemove_ = new QPushButton(tr("Delete"), this);
    btnRemove_->setObjectName(QStringLiteral("btnRemove"));
    btnImport_ = new QPushButton(tr("Import trades\u2026"), this);
    btnImport_->setObjectName(QStringLiteral("btnImport"));
    btnImport_->setAccessibleDescription(tr("Adds a share worksheet for every parcel sold in the year, from a "
                                            "broker's trade file, after a preview"));
    btnImport_->hide();
    layout->addWidget(wsheetHdrLbl_);
    layout->addWidget(lstPickList_);
    // The panel is too narrow for both captions on one row: Import sits right under Delete.
    layout->addWidget(btnRemove_);
    layout->addWidget(btnImport_);
    connect(lstPickList_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        GuardedVoid("PickListClick", [&] { PickListClick(lstPickList_->row(item)); });
    });
    // A double click opens the entry as a click does; its first click has usually opened it already.
    connect(lstPickList_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        int row = lstPickList_->row(item);
        if (row + 1 != pickIndex_) GuardedVoid("PickListClick", [&] { PickListClick(row); });
    });
    lstPickList_->installEventFilter(this);
    connect(btnRemove_, &QPushButton::clicked, this,
            [this] { GuardedVoid("BtnRemoveClick", [&] { BtnRemoveClick(); }); });
    connect(btnImport_, &QPushButton::clicked, this,
            [this] { GuardedVoid("BtnImportClick", [&] { BtnImportClick(); }); });
    hide();
}

Worksheets& TWorksheetPanel::Sheets() const { return frame_.Module().Sheets(); }

// The screen whose controls are loaded and stored along with the worksheet; nullptr when none shows.
static TChildForm* ShowingScreen(TFrameWnd& frame) {
    return frame.Module().screenShowing ? frame.CurrentScreen() : nullptr;
}

Worksheets::StoreResult TWorksheetPanel::StoreCurrentWorksheet() {
    Worksheets& sheets = Sheets();
    TChildForm* screen = ShowingScreen(frame_);
    // Only a screen that registers an asset can stand for an abandoned one; other asset screens (check
    // boxes, grids, results) keep the worksheet whatever they show.
    Worksheets::BlankTest blank;
    if (screen && screen->RegistersAsset()) blank = [screen] { return screen->EditControlsBlank(); };
    return sheets.StoreWorksheet(sheets.CurrentKind(), sheets.CurrentNumber(), blank);
}

void TWorksheetPanel::OpenWorksheetNew(int kind) {
    Worksheets& sheets = Sheets();
    sheets.SetCurrent(kind, 0);
    sheets.ClearWorksheetBlocks();
    sheets.EnsureWorksheetList(kind);
    worksheetNames_ = sheets.WorksheetNames(kind);
    SelectWorksheet(static_cast<int>(worksheetNames_.size()) + 1);
    FillPickList();
}

void TWorksheetPanel::OpenWorksheet(int kind, int number) {
    Worksheets& sheets = Sheets();
    sheets.SetCurrent(kind, number);
    sheets.ClearWorksheetBlocks();
    sheets.EnsureWorksheetList(kind);
    worksheetNames_ = sheets.WorksheetNames(kind);
    SelectWorksheet(number);
    FillPickList();
}

void TWorksheetPanel::SelectWorksheet(int number) {
    Worksheets& sheets = Sheets();
    int kind = sheets.CurrentKind();
    sheets.LoadWorksheet(kind, number);
    sheets.SetCurrent(kind, number);
    if (TChildForm* screen = ShowingScreen(frame_)) {
        screen->LoadControls();
        screen->FormShow();
    }
}

void TWorksheetPanel::RebuildPickList() {
    worksheetNames_ = Sheets().WorksheetNames(Sheets().CurrentKind());
    lstPickList_->clear();
    for (const std::string& name : worksheetNames_) lstPickList_->addItem(ToQString(name));
    lstPickList_->addItem(QString::fromLatin1(kCreateNewWorksheet));
}

void TWorksheetPanel::FillPickList() {
    lstPickList_->clear();
    if (TChildForm* screen = ShowingScreen(frame_)) {
        screen->StoreControls();
        (void)StoreCurrentWorksheet();
    }
    RebuildPickList();
    int current = Sheets().CurrentNumber();
    lstPickList_->setCurrentRow(std::clamp(current - 1, 0, lstPickList_->count() - 1));
    pickIndex_ = lstPickList_->currentRow() + 1;
}

void TWorksheetPanel::EndWorksheetMode() {
    Worksheets& sheets = Sheets();
    if (sheets.CurrentKind() != 0) (void)StoreCurrentWorksheet();
    sheets.ClearWorksheetBlocks();
    hide();
    btnImport_->hide();
    worksheetNames_.clear();
    sheets.SetCurrent(0, 0);
}

void TWorksheetPanel::PickListClick(int row) {
    if (!frame_.Idle() || row < 0) return;
    TChildForm* screen = ShowingScreen(frame_);
    if (screen && !frame_.Validate()) {
        lstPickList_->setCurrentRow(pickIndex_ - 1);
        return;
    }
    int clicked = row + 1;
    if (screen) {
        screen->StoreControls();
        int current = Sheets().CurrentNumber();
        // When the store dropped the current (blank) worksheet, the later ones moved up by one.
        if (StoreCurrentWorksheet() == Worksheets::StoreResult::DroppedAsBlank && clicked > current) --clicked;
    }
    pickIndex_ = clicked;
    SelectWorksheet(pickIndex_);
    FillPickList();
    // The screen takes the focus on its first box, so the keyboard goes on where a click would.
    if (screen) frame_.FocusShownScreen();
}

// From the keyboard the arrows only move the highlight; Enter or Space opens the highlighted worksheet as a
// click does. Leaving the list without opening puts the highlight back on the worksheet the form holds, so
// the list never shows one worksheet while the screen holds another.
bool TWorksheetPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched != lstPickList_) return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        bool open = key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier;
        if (open && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space)) {
            int row = lstPickList_->currentRow();
            GuardedVoid("PickListClick", [&] { PickListClick(row); });
            return true;
        }
    }
    if (event->type() == QEvent::FocusOut && pickIndex_ > 0 && lstPickList_->currentRow() != pickIndex_ - 1)
        lstPickList_->setCurrentRow(pickIndex_ - 1);
    return QWidget::eventFilter(watched, event);
}

void TWorksheetPanel::BtnRemoveClick() {
    if (!frame_.Idle()) return;
    MessageRequest question{"Are you sure you want to delete the selected worksheet?", std::string(kApplicationTitle),
                            MsgIcon::None, MsgButtons::YesNo, MsgResult::No};
    Worksheets& sheets = Sheets();
    if (Platform().messages->Show(question) != MsgResult::Yes) {
        if (TChildForm* screen = ShowingScreen(frame_)) {
            screen->StoreControls();
            (void)StoreCurrentWorksheet();
        }
        return;
    }
    // The worksheet goes without a store first, so one click never removes two worksheets.
    pickIndex_ = lstPickList_->currentRow() + 1;
    sheets.DeleteWorksheet(sheets.CurrentKind(), pickIndex_);
    RebuildPickList();
    if (pickIndex_ > lstPickList_->count()) pickIndex_ = lstPickList_->count();
    SelectWorksheet(pickIndex_);
    lstPickList_->setCurrentRow(pickIndex_ - 1);
}

void TWorksheetPanel::BtnImportClick() {
    if (!frame_.Idle()) return;
    QString path = Platform().files->OpenFileName(tr("Import trades"), tr("Trade files (*.csv *.txt);;All files (*)"));
    if (path.isEmpty()) return;
    // What the screen shows is stored first, so the preview checks against every worksheet there is.
    Worksheets& sheets = Sheets();
    TChildForm* screen = ShowingScreen(frame_);
    if (screen) {
        screen->StoreControls();
        if (StoreCurrentWorksheet() == Worksheets::StoreResult::DroppedAsBlank)
            sheets.SetCurrent(sheets.CurrentKind(), sheets.WorksheetCount(sheets.CurrentKind()) + 1);
    }
    TImportTradesForm preview(path, frame_.Module().Fields(), this);
    if (preview.exec() != QDialog::Accepted) {
        SelectWorksheet(sheets.CurrentNumber());
        FillPickList();
        return;
    }
    const int kind = sheets.CurrentKind();
    const int current = sheets.CurrentNumber();
    const bool onNewEntry = current > sheets.WorksheetCount(kind);
    (void)ApplyTradeImport(frame_.Module().Fields(), sheets, preview.Plan());
    // The import leaves the blocks empty: the worksheet that was shown comes back, or the new entry, now
    // below the imported worksheets.
    sheets.SetCurrent(kind, current);
    SelectWorksheet(onNewEntry ? sheets.WorksheetCount(kind) + 1 : current);
    FillPickList();
    if (screen) screen->setFocus();
}

} // namespace varlo
