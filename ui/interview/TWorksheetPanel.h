#pragma once
// The worksheet panel on the left of the frame: the assets of the current kind in a pick list, an entry
// for a new one and Delete. It keeps the current worksheet in the blocks while an asset's screens show.

#include <QWidget>
#include <string>
#include <vector>

#include "store/Worksheets.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace varlo {

class TFrameWnd;

class TWorksheetPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kCreateNewWorksheet = "** Create new worksheet **";

    TWorksheetPanel(TFrameWnd& frame, QWidget* parent);

    void OpenWorksheetNew(int kind);
    void OpenWorksheet(int kind, int number);
    void SelectWorksheet(int number);
    void FillPickList();
    void EndWorksheetMode();
    void PickListClick(int row);
    void BtnRemoveClick();
    // Share trades from a file: a preview, then worksheets added after the existing ones.
    void BtnImportClick();
    // Stores the current worksheet; the blank test applies only on a screen that registers an asset.
    Worksheets::StoreResult StoreCurrentWorksheet();

    QListWidget* PickList() const { return lstPickList_; }
    QPushButton* RemoveButton() const { return btnRemove_; }
    // Shown by the shares registration screen only; hidden again when worksheet mode ends.
    QPushButton* ImportButton() const { return btnImport_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RebuildPickList();
    Worksheets& Sheets() const;

    TFrameWnd& frame_;
    QLabel* wsheetHdrLbl_ = nullptr;
    QListWidget* lstPickList_ = nullptr;
    QPushButton* btnRemove_ = nullptr;
    QPushButton* btnImport_ = nullptr;
    std::vector<std::string> worksheetNames_;
    int pickIndex_ = 0;
};

} // namespace varlo
