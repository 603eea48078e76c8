#pragma once
// The preview: the pages of a report one at a time as a picture, with zoom, paging, keys, and printing of
// all pages or a typed page range. It owns the report and destroys it when it closes.

#include <QDialog>
#include <QLabel>
#include <QPrinter>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>
#include <functional>
#include <memory>

#include "print/PreviewRules.h"
#include "print/TXReport.h"

namespace varlo {

class TAnnouncer;

class TTaxEdit;

class TPreviewForm final : public QDialog {
    Q_OBJECT
public:
    // The printer the print button prints on; nullptr when the system has none. Tests put a PDF printer
    // (or none) in place with ScopedPrinter.
    using PrinterFactory = std::function<std::unique_ptr<QPrinter>()>;
    class ScopedPrinter {
    public:
        explicit ScopedPrinter(PrinterFactory factory);
        ~ScopedPrinter();

    private:
        PrinterFactory saved_;
    };

    TPreviewForm(std::unique_ptr<TXReport> report, QWidget* parent = nullptr);
    ~TPreviewForm() override;

    static constexpr const char* kPrinterNotSet = "Printer is not set. Cannot print.";
    static constexpr const char* kNoPrinterPdfHint =
        "To keep the workpapers as a file, use the Save as PDF button beside Print.";

    QToolButton* btnPrint = nullptr;
    QToolButton* btnSavePdf = nullptr;
    QRadioButton* AllBtn = nullptr;
    QRadioButton* PagesBtn = nullptr;
    TTaxEdit* TaxEdit1 = nullptr;
    QToolButton *btnPageWidth = nullptr, *btnAllPage = nullptr;
    QToolButton *btnFirst = nullptr, *btnPrev = nullptr, *btnNext = nullptr, *btnLast = nullptr;
    QLabel* MaxPage = nullptr;
    QToolButton* BtnExit = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QLabel* Image1 = nullptr;
    TAnnouncer* Announcer = nullptr;
    QWidget* ToolBar = nullptr;

    TXReport& Report() { return *report_; }
    double Zoom() const { return zoom_; }
    int CurrentPage() const { return page_; }
    bool Printing() const { return printing_; }

    // The name the PDF file is offered under (without ".pdf").
    void SetDocumentName(const QString& name) { documentName_ = name; }
    void btnPrintClick();
    // Asks for a file name, then writes every page to it as a PDF.
    void btnSavePdfClick();
    // The same PDF as the command line's print writes; false with the reason when it cannot be written.
    bool SavePdf(const QString& path, QString* error);
    void ShowPage(int page);
    void SetZoom(double zoom);
    // A click on the picture at a point of it (left zooms in, right out).
    void Image1MouseDown(Qt::MouseButton button, QPoint at);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void Redraw();
    bool HandleKey(int key);
    DeviceMetrics ScreenMetrics() const;

    std::unique_ptr<TXReport> report_;
    PrinterPage printerPage_;
    double zoom_ = 1.0;
    double pixelsPerMm_ = 96 / 25.4;
    int page_ = 1;
    bool printing_ = false;
    bool shown_ = false;
    QString documentName_ = QStringLiteral("workpapers");
};

// The screen print flow for one of the print forms ("CGTWSHT", "CGTASSET", "CGTNASS", and the year's
// forms "CGTCHOICE", "CGTCHOICEOLD", "CGTDISEV", "SCHEDCGT"). The caller first stores its screen's
// controls into the fields, so the printout shows what the screen shows; the report is built from the
// fields as they stand (for the asset forms the asset must be in the current-worksheet blocks), filled,
// and previewed modally; the user prints from the preview. Afterwards the caller stores the worksheet
// and opens it again as it does after any modal window. A form the module does not carry, or one with
// nothing to print (no trust distributions, say), shows a message instead of the preview and returns false.
bool PrintWorksheetForm(QWidget* parent, std::string_view formName, const FieldTable& fields,
                        const TVariableManager& variables);

} // namespace varlo
