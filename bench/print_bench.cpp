// Building and drawing the CGT worksheet's page into a PDF, against drawing the same texts, rectangles
// and lines with QPainter directly into the same kind of device in the same process.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cstdlib>
#include <variant>

#include "cgt/AssetCalculation.h"
#include "cgt/PaymentsWorksheet.h"
#include "platform/QtText.h"
#include "print/Workpapers.h"
#include "printing/EmbeddedScripts.h"
#include "printing/TQtCanvas.h"

using namespace varlo;

namespace {

// Built once, on the first call, by the static's initialising lambda; every benchmark and
// iteration then reads the same filled table.
FieldTable& ShareSale() {
    static FieldTable t = [] {
        FieldTable f;
        f.SetFieldStr(397, "Jane Q Citizen");
        f.SetFieldStr(396, "10/08/2005");
        f.SetFieldStr(710, "Westfarmers Ltd ordinary shares");
        f.SetFieldStr(714, "SN");
        f.SetFieldStr(726, "15/08/1997");
        f.SetFieldStr(739, "20/05/2005");
        f.SetFieldVal(742, Extended{13500});
        StringList costs;
        // The list is flat: each of the 20 passes adds the same eight strings, 160 strings in all.
        for (int i = 0; i < 20; ++i)
            for (const char* text : {"2 - Incidental costs", "15/08/1998", "", "brokerage", "120.00", "", "", ""})
                costs.push_back(text);
        f.SetFieldLst(737, costs);
        // Payments are stored before CalculateAsset runs, so the asset calculation sees a table
        // that already holds them.
        StorePaymentsWorksheet(f, CalculatePayments(f, 451));
        StoreAssetCalculation(f, CalculateAsset(f, TCalcForm::cfStandard));
        return f;
    }();
    return t;
}

// An A4 portrait PDF with no margins at 600 dpi, written into memory. The buffer is declared
// before the writer, so it is built first and destroyed last, and the writer's pointer always
// refers to a live buffer.
struct PdfTarget {
    QBuffer buffer;
    QPdfWriter writer{&buffer};
    PdfTarget() {
        buffer.open(QIODevice::WriteOnly);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        // This resolution must match the 600 / 25.4 (about 23.62) pixels per millimetre in
        // Metrics, or the page is laid out at one scale and drawn at another.
        writer.setResolution(600);
    }
    DeviceMetrics Metrics() const {
        DeviceMetrics d;
        d.pixelsPerMmX = d.pixelsPerMmY = 600 / 25.4;
        d.printer = true;
        return d;
    }
};

// What a page draws, kept as Qt objects ready to paint.
class CaptureCanvas final : public PrintCanvas {
public:
    struct OpRect { QRect r; };
    struct OpLine { QLine l; };
    struct OpFill { QRect r; QColor c; };
    struct OpText { QPoint at; QString text; QFont font; };
    // Operations are kept in the order the page drew them, and the baseline replays them in that
    // order.
    std::vector<std::variant<OpRect, OpLine, OpFill, OpText>> ops;

    // Pen, brush, font and text measuring go through a real TQtCanvas on the same painter, so
    // layout uses the device's true font metrics. SetPainter must be called before any Text call,
    // because Text dereferences painter_.
    explicit CaptureCanvas(QPainter& painter) : qt_(painter) {}
    void SetPen(CanvasColor c, int w, TPenStyle s) override { qt_.SetPen(c, w, s); }
    void SetBrush(CanvasColor c, TBrushStyle s) override { qt_.SetBrush(c, s); }
    void SetFont(const CanvasFont& f) override { qt_.SetFont(f); }
    void Rectangle(const CanvasRect& r) override { ops.push_back(OpRect{Q(r)}); }
    // Ellipses, round rectangles, polygons, clears and pictures record nothing, so the baseline
    // replays only rectangles, lines, fills and text.
    void Ellipse(const CanvasRect&) override {}
    void RoundRect(const CanvasRect&, int, int) override {}
    void Polygon(const std::vector<CanvasPoint>&) override {}
    void Line(int x1, int y1, int x2, int y2) override { ops.push_back(OpLine{QLine(x1, y1, x2, y2)}); }
    void Clear(CanvasColor) override {}
    void FillRect(const CanvasRect& r, CanvasColor c) override { ops.push_back(OpFill{Q(r), QColor(c.r, c.g, c.b)}); }
    // The current font is read from the painter, where SetFont put it. The point is moved down by
    // that font's ascent on the device, so a y given as the top of the text becomes the baseline
    // that QPainter::drawText(QPoint, ...) expects. The clip rectangle is ignored.
    void Text(int x, int y, std::string_view text, const CanvasRect*) override {
        QFont font = qt_painter().font();
        ops.push_back(OpText{QPoint(x, y + QFontMetrics(font, qt_painter().device()).ascent()), ToQString(text), font});
    }
    void Picture(std::string_view, const CanvasRect&) override {}
    int TextWidth(std::string_view t) const override { return qt_.TextWidth(t); }
    int TextHeight() const override { return qt_.TextHeight(); }
    int TextAscent() const override { return qt_.TextAscent(); }
    void SetPainter(QPainter* p) { painter_ = p; }

private:
    // Edges become width and height: left 10 and right 50 give a width of 40.
    static QRect Q(const CanvasRect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }
    QPainter& qt_painter() { return *painter_; }
    TQtCanvas qt_;
    QPainter* painter_ = nullptr;
};

// Baseline: the page's texts, rectangles and lines painted straight from a prepared list.
void BM_PainterDirectBaseline(benchmark::State& state) {
    TVariableManager variables;
    // Untimed setup: the page is built and drawn once into a throwaway PDF, only to capture its
    // operations.
    TXReport report(ShareSale(), variables, EmbeddedScripts());
    (void)BuildWorkpaper(report, "CGTWSHT");
    PdfTarget capture;
    QPainter capturePainter(&capture.writer);
    CaptureCanvas canvas(capturePainter);
    canvas.SetPainter(&capturePainter);
    report.DrawPage(1, canvas, capture.Metrics(), true, 1.0);
    // The capture painter is ended before the loop, so each timed pass paints only on its own
    // target.
    capturePainter.end();
    for (auto _ : state) {
        // A fresh target in each pass, so every iteration produces a whole PDF from empty.
        PdfTarget target;
        QPainter p(&target.writer);
        // Only a black pen is set. Pens and brushes are not captured, so rectangles are replayed
        // with this pen and the painter's default brush.
        p.setPen(Qt::black);
        for (const auto& op : canvas.ops) {
            if (auto* r = std::get_if<CaptureCanvas::OpRect>(&op)) p.drawRect(r->r);
            else if (auto* l = std::get_if<CaptureCanvas::OpLine>(&op)) p.drawLine(l->l);
            else if (auto* f = std::get_if<CaptureCanvas::OpFill>(&op)) p.fillRect(f->r, f->c);
            else if (auto* t = std::get_if<CaptureCanvas::OpText>(&op)) {
                p.setFont(t->font);
                p.drawText(t->at, t->text);
            }
        }
        p.end();
        benchmark::DoNotOptimize(target.buffer.size());
    }
    state.counters["ops"] = static_cast<double>(canvas.ops.size());
}
BENCHMARK(BM_PainterDirectBaseline)->Unit(benchmark::kMillisecond);

// The engine: the script read and built, the fields filled, the page drawn through the canvas.
void BM_BuildAndDrawWorksheetPdf(benchmark::State& state) {
    TVariableManager variables;
    ScriptSourceFn scripts = EmbeddedScripts();
    for (auto _ : state) {
        // The report is built, and the workpaper with it, inside every iteration, so the timing
        // includes work the baseline does once outside its loop.
        TXReport report(ShareSale(), variables, scripts);
        (void)BuildWorkpaper(report, "CGTWSHT");
        PdfTarget target;
        QPainter p(&target.writer);
        TQtCanvas canvas(p);
        report.DrawPage(1, canvas, target.Metrics(), true, 1.0);
        p.end();
        benchmark::DoNotOptimize(target.buffer.size());
    }
}
BENCHMARK(BM_BuildAndDrawWorksheetPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // With overwrite 0, offscreen is used only when QT_QPA_PLATFORM is unset. It must be set
    // before the application object exists, because that is when Qt chooses the platform plugin.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    // The Qt application is constructed first and removes the arguments it recognises, so the
    // benchmark library parses only what remains.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
