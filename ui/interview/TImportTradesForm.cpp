#include "interview/TImportTradesForm.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "help/HelpTopic.h"
#include "platform/ModuleHelp.h"
#include "platform/QtText.h"

namespace varlo {

TImportTradesForm::TImportTradesForm(const QString& csvPath, const FieldTable& fields, QWidget* parent)
    : QDialog(parent), csvPath_(csvPath), fields_(fields) {
    setObjectName(QStringLiteral("ImportTradesForm"));
    setWindowTitle(tr("Import trades"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);

    lblSummary_ = new QLabel(this);
    lblSummary_->setObjectName(QStringLiteral("SummaryLbl"));
    lblSummary_->setWordWrap(true);
    layout->addWidget(lblSummary_);

    auto* orderRow = new QHBoxLayout;
    auto* orderLabel = new QLabel(tr("&Sales take parcels:"), this);
    cbOrder_ = new QComboBox(this);
    cbOrder_->setObjectName(QStringLiteral("OrderComboBox"));
    // In the order of TMatchOrder.
    cbOrder_->addItems({tr("First bought, first sold"), tr("Last bought, first sold"), tr("Highest cost first"),
                        tr("Lowest taxable gain first"), tr("Lowest net capital gain (whole year)")});
    orderLabel->setBuddy(cbOrder_);
    orderRow->addWidget(orderLabel);
    orderRow->addWidget(cbOrder_, 1);
    layout->addLayout(orderRow);

    lstFaults_ = AddList("FaultList", lblFaults_);
    lstWorksheets_ = AddList("WorksheetList", lblWorksheets_);
    lstHeld_ = AddList("HeldList", lblHeld_);
    lstNotes_ = AddList("NoteList", lblNotes_);
    lstChoice_ = AddList("ChoiceList", lblChoice_);

    btnImport_ = new QPushButton(tr("&Import"), this);
    btnImport_->setObjectName(QStringLiteral("btnImport"));
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnImport_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* help = new QPushButton(tr("&Help"), this);
    help->setObjectName(QStringLiteral("btnHelp"));
    help->setAutoDefault(false);
    connect(help, &QPushButton::clicked, this, [] { ShowModuleHelpTopic(kHelpImportPreview); });
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, help, &QPushButton::click);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(help);
    buttons->addStretch();
    buttons->addWidget(btnImport_);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    connect(cbOrder_, &QComboBox::currentIndexChanged, this, [this] { Replan(); });
    Replan();
    resize(800, 520);
}

TImportTradesForm::~TImportTradesForm() = default;

QListWidget* TImportTradesForm::AddList(const char* name, QLabel*& heading) {
    heading = new QLabel(this);
    auto* list = new QListWidget(this);
    list->setObjectName(QString::fromLatin1(name));
    heading->setBuddy(list);
    layout()->addWidget(heading);
    layout()->addWidget(list);
    return list;
}

void TImportTradesForm::Replan() {
    auto order = static_cast<TMatchOrder>(std::max(0, cbOrder_->currentIndex()));
    plan_ = std::make_unique<TradeImportPlan>(PlanTradeImportFile(csvPath_.toStdString(), order, fields_));
    const TradeImportPlan& plan = *plan_;

    auto fill = [](QListWidget* list, QLabel* heading, const QString& title, const std::vector<std::string>& lines) {
        list->clear();
        for (const std::string& line : lines) list->addItem(ToQString(line));
        QString text = title.arg(lines.size());
        heading->setText(text);
        list->setAccessibleName(QString(text).remove(QLatin1Char('&')));
        // An empty list has nothing to visit; it stays out of the tab order and out of the way.
        heading->setVisible(!lines.empty());
        list->setVisible(!lines.empty());
    };
    fill(lstFaults_, lblFaults_, tr("&Faults to correct in the file (%1):"), FaultLines(plan));
    fill(lstWorksheets_, lblWorksheets_, tr("&Worksheets to create (%1):"), WorksheetLines(plan));
    fill(lstHeld_, lblHeld_, tr("Parcels still &held (%1):"), HeldLines(plan));
    fill(lstNotes_, lblNotes_, tr("&Left out (%1):"), NoteLines(plan));
    // The lowest order's record: the parcels each sale took, and the year's figure against the fixed orders.
    fill(lstChoice_, lblChoice_, tr("Why these &parcels (%1):"), ChoiceLines(plan));
    for (QListWidget* list : {lstFaults_, lstWorksheets_, lstHeld_, lstNotes_, lstChoice_})
        if (list->count() > 0) list->setCurrentRow(0);

    QString file = QDir::toNativeSeparators(csvPath_);
    if (!plan.Importable()) {
        lblSummary_->setText(tr("%1 cannot be imported: nothing will be written until every fault below is "
                                "corrected in the file.")
                                 .arg(file));
    } else if (plan.worksheets.empty()) {
        lblSummary_->setText(tr("%1 holds no sale in the income year: there is nothing to import.").arg(file));
    } else {
        // No translation is loaded, so a "%n ...(s)" text would be shown as it stands: the plural is chosen here.
        int count = static_cast<int>(plan.worksheets.size());
        lblSummary_->setText(count == 1
                                 ? tr("%1: Import adds 1 share worksheet to the return.").arg(file)
                                 : tr("%1: Import adds %2 share worksheets to the return.")
                                       .arg(file, QString::number(count)));
    }
    bool importable = plan.Importable() && !plan.worksheets.empty();
    btnImport_->setEnabled(importable);
    btnImport_->setDefault(importable);
    btnImport_->setAccessibleDescription(importable ? QString() : lblSummary_->text());
}

} // namespace varlo
