#pragma once
// The preview of a trade import: the share worksheets it will create, the parcels still held, what it
// leaves out and every fault with its line. Import stays disabled while the file has faults; the order
// in which sales take parcels can be changed here and the preview follows.

#include <QDialog>
#include <memory>

#include "import/TradeImport.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace varlo {

class TImportTradesForm : public QDialog {
    Q_OBJECT
public:
    // Plans the file against the return's fields (which it only reads).
    TImportTradesForm(const QString& csvPath, const FieldTable& fields, QWidget* parent);
    ~TImportTradesForm() override;

    const TradeImportPlan& Plan() const { return *plan_; }
    QComboBox* OrderComboBox() const { return cbOrder_; }
    QListWidget* WorksheetList() const { return lstWorksheets_; }
    QListWidget* HeldList() const { return lstHeld_; }
    QListWidget* NoteList() const { return lstNotes_; }
    QListWidget* FaultList() const { return lstFaults_; }
    QListWidget* ChoiceList() const { return lstChoice_; }
    QPushButton* ImportButton() const { return btnImport_; }

private:
    void Replan();
    QListWidget* AddList(const char* name, QLabel*& heading);

    QString csvPath_;
    const FieldTable& fields_;
    std::unique_ptr<TradeImportPlan> plan_;
    QLabel* lblSummary_ = nullptr;
    QComboBox* cbOrder_ = nullptr;
    QLabel* lblWorksheets_ = nullptr;
    QLabel* lblHeld_ = nullptr;
    QLabel* lblNotes_ = nullptr;
    QLabel* lblFaults_ = nullptr;
    QLabel* lblChoice_ = nullptr;
    QListWidget* lstWorksheets_ = nullptr;
    QListWidget* lstHeld_ = nullptr;
    QListWidget* lstNotes_ = nullptr;
    QListWidget* lstFaults_ = nullptr;
    QListWidget* lstChoice_ = nullptr;
    QPushButton* btnImport_ = nullptr;
};

} // namespace varlo
