/*
 * Shows a built report as a zoomable picture of one page, with a bar to move between pages, fit
 * the page, print chosen pages and save a PDF. The constructor asks the printer factory for a
 * printer to learn the page size and unprintable edges, then sets the report's margins and fit
 * factor from them. Redraw paints the current page at the zoom through a reading canvas, so a
 * screen reader gets the page's text as well as the picture. Printing runs inside one call with a
 * progress dialog, and printing_ blocks closing, keys and a second print while it lasts.
 */
#include "printing/TPreviewForm.h"

#include <QApplication>
#include <QBitmap>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

#include "controls/TAnnouncer.h"
#include "controls/TTaxEdit.h"
#include "help/HelpTopic.h"
#include "platform/ModuleHelp.h"
#include "platform/Guarded.h"
#include "platform/PlatformServices.h"
#include "platform/QtText.h"
#include "print/ReadingCanvas.h"
#include "print/Workpapers.h"
#include "printing/EmbeddedScripts.h"
#include "printing/PrintExport.h"
#include "printing/TFPrinting.h"
#include "printing/TQtCanvas.h"

namespace varlo {
namespace {

// One printer factory serves the whole process. By default it makes a high-resolution printer, or
// returns nullptr when the system lists no printers. ScopedPrinter swaps the factory and later
// restores it.
TPreviewForm::PrinterFactory& Factory() {
    static TPreviewForm::PrinterFactory factory = []() -> std::unique_ptr<QPrinter> {
        if (QPrinterInfo::availablePrinterNames().isEmpty()) return nullptr;
        return std::make_unique<QPrinter>(QPrinter::HighResolution);
    };
    return factory;
}

// The printer's page and the parts of it the printer cannot print on, in millimetres.
PrinterPage PageOf(QPrinter* printer) {
    // With no printer, p is returned as default-constructed, and exists is not set here.
    PrinterPage p;
    if (!printer) return p;
    QPageLayout layout = printer->pageLayout();
    QRectF full = layout.fullRect(QPageLayout::Millimeter);
    QRectF paint = layout.paintRect(QPageLayout::Millimeter);
    p.exists = true;
    p.landscape = layout.orientation() == QPageLayout::Landscape;
    p.widthMm = full.width();
    p.heightMm = full.height();
    // Each edge is the gap between the full page and the printable rectangle; for example, a full
    // left of 0 and a paint left of 4.2 gives 4.2 mm.
    p.nonPrintableLeft = paint.left() - full.left();
    p.nonPrintableTop = paint.top() - full.top();
    p.nonPrintableRight = full.right() - paint.right();
    p.nonPrintableBottom = full.bottom() - paint.bottom();
    return p;
}

// Adapts a QPrinter to the report's PrintJob. Its metrics are fixed at construction from the
// printer's logical dpi and unprintable edges. Begin opens the painter and creates the canvas, so
// Canvas is only usable after Begin succeeds.
class QtPrintJob final : public PrintJob {
public:
    explicit QtPrintJob(QPrinter& printer) : printer_(printer) {
        PrinterPage page = PageOf(&printer);
        // A 1200-dpi printer gives 1200 / 25.4, about 47.2 pixels per mm.
        metrics_.pixelsPerMmX = printer.logicalDpiX() / 25.4;
        metrics_.pixelsPerMmY = printer.logicalDpiY() / 25.4;
        metrics_.printer = true;
        // Only the left and top unprintable edges are passed on to the metrics.
        metrics_.nonPrintableLeftMm = page.nonPrintableLeft;
        metrics_.nonPrintableTopMm = page.nonPrintableTop;
    }
    bool Begin() override {
        if (!painter_.begin(&printer_)) return false;
        canvas_ = std::make_unique<TQtCanvas>(painter_);
        return true;
    }
    void NewPage() override { printer_.newPage(); }
    PrintCanvas& Canvas() override { return *canvas_; }
    const DeviceMetrics& Metrics() const override { return metrics_; }
    void End() override { painter_.end(); }
    // The printer job is aborted first, and the painter is ended only if Begin had started it.
    void Abort() override {
        printer_.abort();
        if (painter_.isActive()) painter_.end();
    }

private:
    QPrinter& printer_;
    QPainter painter_;
    std::unique_ptr<TQtCanvas> canvas_;
    DeviceMetrics metrics_;
};

// A magnifying glass.
QCursor MagnifyCursor() {
    // The hotspot 11,11 is the centre of the lens circle (3 + 16 / 2), so a click lands where the
    // glass is centred.
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(QRectF(3, 3, 16, 16));
    p.setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(18, 18, 28, 28);
    return QCursor(picture, 11, 11);
}

// A button of the bar, which Tab reaches and a reader names in words (the arrows drawn on some are not).
QToolButton* Tool(QWidget* parent, const char* name, const QString& text, const QString& hint, const QString& spoken = {}) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(hint);
    // StrongFocus lets both Tab and a click give the button the focus.
    b->setFocusPolicy(Qt::StrongFocus);
    // A button given no spoken text keeps the accessible name Qt takes from its text.
    if (!spoken.isEmpty()) b->setAccessibleName(spoken);
    return b;
}

} // namespace

// Saves the current factory and installs the given one; the destructor puts the saved one back, so
// nested scopes unwind in reverse order.
TPreviewForm::ScopedPrinter::ScopedPrinter(PrinterFactory factory) : saved_(Factory()) { Factory() = std::move(factory); }
TPreviewForm::ScopedPrinter::~ScopedPrinter() { Factory() = std::move(saved_); }

// The form owns the report. Its widgets are built and wired first, and the printer's page sets the
// report's margins and fit before anything is drawn.
TPreviewForm::TPreviewForm(std::unique_ptr<TXReport> report, QWidget* parent)
    : QDialog(parent), report_(std::move(report)) {
    setObjectName(QStringLiteral("PreviewForm"));
    setWindowTitle("Preview");
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint | Qt::WindowMaximizeButtonHint);
    resize(640, 480);
    ToolBar = new QWidget(this);
    btnPrint = Tool(ToolBar, "btnPrint", "&Print", "Click this button to print your return");
    btnSavePdf = Tool(ToolBar, "btnSavePdf", "&Save as PDF\u2026", "Save every page as a PDF file");
    AllBtn = new QRadioButton("&All", ToolBar);
    PagesBtn = new QRadioButton("Pa&ges", ToolBar);
    AllBtn->setChecked(true);
    TaxEdit1 = new TTaxEdit(ToolBar);
    TaxEdit1->setValidChars(" ,,,0..9,-,+");
    TaxEdit1->setToolTip("To select individual page number to print please type the following: eg. 1,2,4,7  or 1-4,7-9 etc.");
    TaxEdit1->setFixedWidth(90);
    TaxEdit1->setAccessibleName("Pages to print");
    // Through the event filter, any key typed here except Tab and Shift+Tab selects Pages.
    TaxEdit1->installEventFilter(this);
    btnPageWidth = Tool(ToolBar, "btnPageWidth", "Width", "Makes the visible width of the current page fit inside the window",
                        "Page width");
    btnAllPage = Tool(ToolBar, "btnAllPage", "Page", "Makes the current page fit inside the window", "Whole page");
    btnFirst = Tool(ToolBar, "btnFirst", "|<", "Display the first page", "First page");
    btnPrev = Tool(ToolBar, "btnPrev", "<", "Display the previous page", "Previous page");
    btnNext = Tool(ToolBar, "btnNext", ">", "Display the next page", "Next page");
    btnLast = Tool(ToolBar, "btnLast", ">|", "Display the last page", "Last page");
    // "###" holds the place until Redraw writes "N of M".
    MaxPage = new QLabel("###", ToolBar);
    BtnExit = Tool(ToolBar, "BtnExit", "&Close", "Close preview");
    auto* bar = new QHBoxLayout(ToolBar);
    bar->setContentsMargins(4, 2, 4, 2);
    for (QWidget* w : std::initializer_list<QWidget*>{btnPrint, btnSavePdf, AllBtn, PagesBtn, TaxEdit1, btnPageWidth, btnAllPage,
                                                      btnFirst, btnPrev, btnNext, btnLast, MaxPage})
        bar->addWidget(w);
    bar->addStretch(1);
    bar->addWidget(BtnExit);

    // F1 opens the print preview topic, but not while printing is under way.
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] {
        if (!printing_) ShowModuleHelpTopic(kHelpPrintPreview);
    });

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ScrollBox1->setFocusPolicy(Qt::NoFocus);
    Image1 = new QLabel;
    Image1->installEventFilter(this);
    // The page takes the focus so that a reader, which cannot see the picture, reads its text (Redraw).
    Image1->setObjectName("PageImage");
    Image1->setFocusPolicy(Qt::StrongFocus);
    ScrollBox1->setWidget(Image1);
    // Keys pressed on the page rise to the scroll area, where the event filter sends them to
    // HandleKey before the scroll area's own scrolling runs.
    ScrollBox1->installEventFilter(this);
    Announcer = new TAnnouncer(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar);
    layout->addWidget(ScrollBox1, 1);

    // act runs each button's slot inside GuardedVoid under the one name "TPreviewForm".
    auto act = [this](QToolButton* b, auto fn) {
        connect(b, &QToolButton::clicked, this, [fn] { GuardedVoid("TPreviewForm", fn); });
    };
    act(btnPrint, [this] { btnPrintClick(); });
    act(btnSavePdf, [this] { btnSavePdfClick(); });
    act(btnFirst, [this] { ShowPage(1); });
    // ShowPage clamps its argument, so Prev on page 1 or Next on the last page only redraws the
    // same page.
    act(btnPrev, [this] { ShowPage(page_ - 1); });
    act(btnNext, [this] { ShowPage(page_ + 1); });
    act(btnLast, [this] { ShowPage(report_->PageCount()); });
    act(btnPageWidth, [this] {
        // The fit-width zoom comes from the scroll area's width, the page width in mm and screen
        // pixels per mm; the view then returns to the top left.
        SetZoom(PageWidthZoom(ScrollBox1->width(), printerPage_.widthMm, pixelsPerMm_));
        ScrollBox1->horizontalScrollBar()->setValue(0);
        ScrollBox1->verticalScrollBar()->setValue(0);
    });
    act(btnAllPage, [this] {
        SetZoom(WholePageZoom(ScrollBox1->width(), ScrollBox1->height(), printerPage_.widthMm, printerPage_.heightMm,
                              pixelsPerMm_));
        ScrollBox1->horizontalScrollBar()->setValue(0);
        ScrollBox1->verticalScrollBar()->setValue(0);
    });
    act(BtnExit, [this] { close(); });
    // All clears the typed pages; typing again reselects Pages.
    connect(AllBtn, &QRadioButton::clicked, this, [this] { TaxEdit1->clear(); });

    // A factory that is empty, or one that returns nullptr, gives PageOf a null printer and so the
    // default page.
    std::unique_ptr<QPrinter> printer = Factory() ? Factory()() : nullptr;
    printerPage_ = PageOf(printer.get());
    PreviewMargins margins = ComputePreviewMargins(printerPage_);
    report_->LeftMargin = margins.left;
    report_->TopMargin = margins.top;
    report_->FitFactor = margins.fit;
    // On a 96-dpi screen this is 96 / 25.4, about 3.78 pixels per mm.
    pixelsPerMm_ = logicalDpiX() / 25.4;
}

TPreviewForm::~TPreviewForm() = default;

DeviceMetrics TPreviewForm::ScreenMetrics() const {
    DeviceMetrics d;
    d.pixelsPerMmX = logicalDpiX() / 25.4;
    d.pixelsPerMmY = logicalDpiY() / 25.4;
    // fewColours is set for displays below 16 bits per pixel, such as an 8-bit one.
    d.fewColours = depth() < 16;
    return d;
}

void TPreviewForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the first show sets the cursors, fits the width and opens page 1; a later show keeps
    // the page and the zoom.
    if (shown_) return;
    shown_ = true;
    setCursor(Qt::ArrowCursor);
    Image1->setCursor(MagnifyCursor());
    // zoom_ is set directly, not through SetZoom, so that only ShowPage draws.
    zoom_ = PageWidthZoom(ScrollBox1->width(), printerPage_.widthMm, pixelsPerMm_);
    ShowPage(1);
    Image1->setFocus(Qt::OtherFocusReason);
}

void TPreviewForm::Redraw() {
    // The picture size is the page in mm times pixels per mm times the zoom; for example, 210 ×
    // 3.78 × 1.5 gives about 1191 pixels wide.
    QSize size(qRound(printerPage_.widthMm * pixelsPerMm_ * zoom_), qRound(printerPage_.heightMm * pixelsPerMm_ * zoom_));
    QImage image(size, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
    image.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
    image.fill(Qt::white);
    QStringList lines;
    // With no pages the picture stays white and the description empty, while page_ is 1, so the
    // label reads "1 of 0".
    if (report_->PageCount() > 0) {
        QPainter painter(&image);
        TQtCanvas canvas(painter);
        ReadingCanvas reading(canvas);
        // The screen passes false and the current zoom, where print and export pass true and 1.0.
        report_->DrawPage(page_, reading, ScreenMetrics(), false, zoom_);
        for (const std::string& line : reading.Lines()) lines << ToQString(line);
    }
    Image1->setPixmap(QPixmap::fromImage(image));
    Image1->resize(size);
    MaxPage->setText(QString("%1 of %2").arg(page_).arg(report_->PageCount()));
    // What a reader says of the page: which page it is, then its text in reading order.
    Image1->setAccessibleName(QString("Page %1 of %2").arg(page_).arg(report_->PageCount()));
    Image1->setAccessibleDescription(lines.join(QLatin1Char('\n')));
}

void TPreviewForm::ShowPage(int page) {
    const int before = page_;
    // The page is clamped to 1..PageCount with 1 as the floor: with 5 pages, ShowPage(0) gives 1
    // and ShowPage(9) gives 5.
    page_ = std::clamp(page, 1, std::max(1, report_->PageCount()));
    Redraw();
    // The focus stays where it was (a button, or the page), so the new page is said.
    if (isVisible() && page_ != before) Announcer->Announce(Image1->accessibleName());
}

void TPreviewForm::SetZoom(double zoom) {
    // The zoom is never set below kMinZoom, and every change redraws the whole page.
    zoom_ = std::max(zoom, kMinZoom);
    Redraw();
}

void TPreviewForm::Image1MouseDown(Qt::MouseButton button, QPoint at) {
    if (printing_ || (button != Qt::LeftButton && button != Qt::RightButton)) return;
    // The click is kept as a fraction of the old picture, guarded against a zero size, so the same
    // spot can be found after zooming.
    double fx = Image1->width() ? double(at.x()) / Image1->width() : 0;
    double fy = Image1->height() ? double(at.y()) / Image1->height() : 0;
    SetZoom(ClickZoom(zoom_, button == Qt::LeftButton));
    QScrollBar* h = ScrollBox1->horizontalScrollBar();
    QScrollBar* v = ScrollBox1->verticalScrollBar();
    // ScrollToFraction turns the fraction back into a scroll position on the resized picture.
    h->setValue(ScrollToFraction(Image1->width(), fx, ScrollBox1->viewport()->width()));
    v->setValue(ScrollToFraction(Image1->height(), fy, ScrollBox1->viewport()->height()));
}

bool TPreviewForm::HandleKey(int key) {
    QScrollBar* v = ScrollBox1->verticalScrollBar();
    QScrollBar* h = ScrollBox1->horizontalScrollBar();
    // One step is a viewport height less one line step, so a line of the old view stays in sight.
    int step = ScrollBox1->viewport()->height() - v->singleStep();
    switch (key) {
    case Qt::Key_PageUp:
        // At the top, PageUp moves to the previous page and shows its bottom; otherwise it scrolls
        // up one step. PageDown mirrors this at the bottom of the page.
        if (v->value() <= v->minimum() && page_ > 1) {
            ShowPage(page_ - 1);
            // This is set after ShowPage, because Redraw resizes the picture and with it the
            // scroll range.
            v->setValue(v->maximum());
        } else {
            v->setValue(v->value() - step);
        }
        return true;
    case Qt::Key_PageDown:
        if (v->value() >= v->maximum() && page_ < report_->PageCount()) {
            ShowPage(page_ + 1);
            v->setValue(v->minimum());
        } else {
            v->setValue(v->value() + step);
        }
        return true;
    case Qt::Key_Home:
        h->setValue(0);
        return true;
    case Qt::Key_End:
        // setValue clamps the value to the bar's maximum, so this reaches the far right.
        h->setValue(ScrollBox1->width());
        return true;
    case Qt::Key_Up:
        v->setValue(v->value() - v->singleStep());
        return true;
    case Qt::Key_Down:
        v->setValue(v->value() + v->singleStep());
        return true;
    default:
        return false;
    }
}

bool TPreviewForm::eventFilter(QObject* watched, QEvent* event) {
    // Every press on the page is consumed here, and Image1MouseDown ignores all buttons but left
    // and right.
    if (watched == Image1 && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        GuardedVoid("TPreviewForm::Image1MouseDown", [&] { Image1MouseDown(mouse->button(), mouse->position().toPoint()); });
        return true;
    }
    if (watched == TaxEdit1 && event->type() == QEvent::KeyPress) {
        int key = static_cast<QKeyEvent*>(event)->key();
        // Returning false lets the edit still receive the key.
        if (key != Qt::Key_Tab && key != Qt::Key_Backtab) PagesBtn->setChecked(true);
        return false;
    }
    if (watched == ScrollBox1 && event->type() == QEvent::KeyPress && !printing_)
        return HandleKey(static_cast<QKeyEvent*>(event)->key());
    return QDialog::eventFilter(watched, event);
}

void TPreviewForm::keyPressEvent(QKeyEvent* event) {
    // While the page edit has the focus, keys go to the edit, so Home, End and the arrows move its
    // text cursor.
    if (!printing_ && !TaxEdit1->hasFocus() && HandleKey(event->key())) return;
    // Escape is swallowed during printing so that QDialog does not close the form.
    if (event->key() == Qt::Key_Escape && printing_) return;
    // Enter presses the focused button of the bar, as Space does.
    if (auto* tool = qobject_cast<QToolButton*>(focusWidget());
        tool && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !printing_) {
        tool->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TPreviewForm::btnPrintClick() {
    if (printing_) return;
    std::unique_ptr<QPrinter> printer = Factory() ? Factory()() : nullptr;
    if (!printer) {
        ShowMessage(std::string(kPrinterNotSet) + "\r\n\r\n" + kNoPrinterPdfHint, MsgIcon::Information);
        return;
    }
    // A real printer is chosen in the desktop's print dialog, which can also print to a file; the pages are
    // chosen here, with All or Pages.
    if (printer->outputFormat() == QPrinter::NativeFormat) {
        QPrintDialog dialog(printer.get(), this);
        // The dialog's own page range is turned off because All or Pages decides the pages.
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        if (dialog.exec() != QDialog::Accepted) return;
    }
    std::set<int> pages;
    if (PagesBtn->isChecked()) {
        std::string typed = FromQString(TaxEdit1->text());
        std::optional<std::set<int>> parsed = ParsePageRange(typed);
        // An unparsable range shows an error naming the text and the page count, and nothing
        // prints.
        if (!parsed) {
            ShowMessage(PageRangeError(typed, report_->PageCount()), MsgIcon::Error);
            return;
        }
        pages = *parsed;
    } else {
        // All means pages 1 to PageCount, capped at kMaxPrintPage.
        for (int p = 1; p <= std::min(report_->PageCount(), kMaxPrintPage); ++p) pages.insert(p);
    }
    printer->setDocName(ToQString(kApplicationTitle) + " workpapers");
    // From here until the end, printing_ blocks close, Escape, F1, page clicks, keys and any new
    // print or save.
    printing_ = true;
    ToolBar->setEnabled(false);
    auto* progress = new TFPrinting(*report_, this);
    progress->setAttribute(Qt::WA_DeleteOnClose);
    progress->show();
    QtPrintJob job(*printer);
    // The job is on the stack and must outlive Print. The callback pumps events so that the
    // progress dialog updates and its Cancel can be clicked during this call.
    GuardedVoid("TPreviewForm::Print", [&] { report_->Print(pages, job, [] { QCoreApplication::processEvents(); }); });
    progress->close();
    printing_ = false;
    ToolBar->setEnabled(true);
}

void TPreviewForm::btnSavePdfClick() {
    if (printing_) return;
    QFileDialog dialog(this, "Save as PDF");
    dialog.setObjectName(QStringLiteral("SavePdfDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter("PDF files (*.pdf)");
    dialog.setDefaultSuffix("pdf");
    // Beside the return, where "Import trades…" opens too.
    QString folder = ReturnFolder();
    dialog.setDirectory(folder.isEmpty() ? QDir::home() : QDir(folder));
    // The suggested file name is the document name set by SetDocumentName.
    dialog.selectFile(documentName_ + ".pdf");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    QString path = dialog.selectedFiles().front();
    QString error;
    if (!SavePdf(path, &error)) {
        ShowMessage(FromQString(error), MsgIcon::Error);
        return;
    }
    ShowMessage("The workpapers were saved in " + FromQString(QDir::toNativeSeparators(path)) + ".", MsgIcon::Information);
}

bool TPreviewForm::SavePdf(const QString& path, QString* error) {
    // The file is the one the command line prints: centred on A4, unscaled. The preview's own fit to the
    // printer comes back afterwards.
    const double left = report_->LeftMargin, top = report_->TopMargin, fit = report_->FitFactor;
    // The wait cursor is put back before any error message is shown.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool written = WriteReportPdf(*report_, path, ToQString(kApplicationTitle), error);
    QApplication::restoreOverrideCursor();
    // All three values return whether or not the write succeeded, and Redraw repaints the page
    // with them.
    report_->LeftMargin = left;
    report_->TopMargin = top;
    report_->FitFactor = fit;
    Redraw();
    return written;
}

void TPreviewForm::closeEvent(QCloseEvent* event) {
    if (printing_) {
        // Closing during a print is refused, and the window stays open.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TPreviewForm::reject() {
    if (!printing_) QDialog::reject();
}

// Builds the named form's workpaper with the embedded scripts. A build error or an empty result is
// shown as a message and returns false; otherwise the preview opens modally and true comes back
// once it closes.
bool PrintWorksheetForm(QWidget* parent, std::string_view formName, const FieldTable& fields,
                        const TVariableManager& variables) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto report = std::make_unique<TXReport>(fields, variables, EmbeddedScripts());
    AddScriptResult built = BuildWorkpaper(*report, formName);
    QApplication::restoreOverrideCursor();
    if (!built.Ok()) {
        ShowMessage(built.message, MsgIcon::Error);
        return false;
    }
    // An empty preview would look broken: say instead that there is nothing.
    if (std::optional<std::string_view> nothing = NothingToPrint(*report, formName)) {
        ShowMessage(std::string(*nothing), MsgIcon::Information);
        return false;
    }
    // The preview takes ownership of the report, and exec blocks until the preview closes.
    TPreviewForm preview(std::move(report), parent);
    preview.SetDocumentName(ToQString(std::string(formName)));
    preview.exec();
    return true;
}

} // namespace varlo
