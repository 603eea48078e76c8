#pragma once
// The print-form engine: turns print-form scripts into pages (sections, conditions, page blocks, table
// rows repeated for every row of a list field, page breaks, variables in texts), fills the field records
// of a page with the field values, and draws a page record by record on a canvas.
//
// Field records of the table formats read their list cell: 32 and 33 the cell at the record's column of
// the row the engine tagged it with (33 an amount), 34 the same, or in the totals block the total of the
// column over every row.

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "print/PrintCanvas.h"
#include "print/ScriptReader.h"
#include "store/FieldTable.h"
#include "text/TVariableManager.h"

namespace varlo {

// Where the script bytes come from (the module's embedded scripts, or files in tests).
using ScriptSourceFn = std::function<std::optional<std::vector<std::uint8_t>>(std::string_view name)>;

// The device a page is drawn on.
struct DeviceMetrics {
    double pixelsPerMmX = 96.0 / 25.4;
    double pixelsPerMmY = 96.0 / 25.4;
    bool printer = false;              // zoom ignored, font scale 1, no background fill
    double nonPrintableLeftMm = 0;     // printers only
    double nonPrintableTopMm = 0;
    bool fewColours = false;           // a display of fewer than 16 bits: silver background
};

enum class TAddScriptStatus { asOk, asMissing, asDamaged };

struct AddScriptResult {
    TAddScriptStatus status = TAddScriptStatus::asOk;
    std::string message; // for asMissing and asDamaged
    bool Ok() const { return status == TAddScriptStatus::asOk; }
};

// One record of a built page, with the layout of the section it came from.
struct PageRecord {
    ScriptRecord record;
    char layout = 'A';
};

struct PrintPage {
    SectionHeader header;
    std::vector<PageRecord> records;
};

// The field drawing handler: draws "S" and "1" records (and "@" after another kind) in the rectangle.
struct FieldDrawContext {
    const ScriptRecord& record;
    CanvasRect rect;
    double fontScale;
    double xScale, yScale; // device units per script unit
    PrintCanvas& canvas;
};
using DrawFieldFn = std::function<void(const FieldDrawContext&)>;

// The printer side of a print run.
class PrintJob {
public:
    virtual ~PrintJob() = default;
    virtual bool Begin() = 0;
    virtual void NewPage() = 0;
    virtual PrintCanvas& Canvas() = 0;
    virtual const DeviceMetrics& Metrics() const = 0;
    virtual void End() = 0;
    virtual void Abort() = 0;
};

class TXReport {
public:
    static constexpr int kStartPosition = 5360;
    static constexpr int kPageLimit = 2680;
    static constexpr int kPageTopHeight = 90;

    TXReport(const FieldTable& fields, const TVariableManager& variables, ScriptSourceFn scripts)
        : fields_(fields), variables_(variables), scripts_(std::move(scripts)) {}

    // Builds sections first..last (1-based, inclusive) of the named script onto the end of the pages. A
    // damaged script builds the sections read completely before the damage and says so.
    AddScriptResult AddScript(std::string_view name, int first, int last);
    // Builds from bytes already at hand.
    AddScriptResult AddScriptBytes(std::span<const std::uint8_t> bytes, int first, int last);

    // Replaces every field record of the page by a text record holding the field's text (1-based page).
    void FillForm(int page);

    // Draws the page (clamped to 1..PageCount) on the canvas. clear false fills the background first.
    void DrawPage(int page, PrintCanvas& canvas, const DeviceMetrics& device, bool clear, double zoom);

    // Prints the pages of the set (1..255) that exist, NumbOfCopies times. progress runs after each page
    // (the window's pending events); the cancel flag it may set stops the loop and aborts the job.
    // False when nothing was printed to the end.
    bool Print(const std::set<int>& pages, PrintJob& job, const std::function<void()>& progress = {});

    void Clear();
    int PageCount() const { return static_cast<int>(pages_.size()); }
    int CurrentPage() const { return currentPage_; }
    int PrintingPage() const { return printingPage_; }
    // Pages drawn on the printer by the last Print.
    int PagesPrinted() const { return pagesPrinted_; }
    const PrintPage& Page(int page) const { return pages_.at(static_cast<std::size_t>(page - 1)); }

    const FieldTable& Fields() const { return fields_; }
    void Cancel() { cancel_ = true; }
    bool Cancelled() const { return cancel_; }

    double UnitFactor = 1.0;   // mm per script unit
    double FitFactor = 1.0;    // extra scale on both axes (the preview fits the body to the printable height)
    int LeftMargin = 0, TopMargin = 0, RightMargin = 0, BottomMargin = 0; // mm
    int NumbOfCopies = 1;
    bool EditAsField = true;   // false: "E" records are drawn as "S"
    DrawFieldFn OnDrawField;

private:
    void StartPage(const SectionHeader& header, bool pageTop);
    void Copy(const ScriptRecord& r, char layout, int rowMark);

    const FieldTable& fields_;
    const TVariableManager& variables_;
    ScriptSourceFn scripts_;
    std::vector<PrintPage> pages_;
    std::vector<ScriptRecord> pageBlock_; // the last "B" block met
    int position_ = kStartPosition;
    int currentPage_ = 0;
    int printingPage_ = 0;
    int pagesPrinted_ = 0;
    bool cancel_ = false;
};

// The text a field record prints: format 7 the sign, 8 the list one per line, 9 one column of the list
// one per line, 32..34 a table cell, otherwise the display text without a leading "-".
std::string FieldRecordText(const FieldTable& fields, const ScriptRecord& r);

// The rows of a list split into rows of `entries` texts: (count − 1) div entries + 1, 0 for no texts; an
// entries count of 0 counts as 1.
int ListRows(std::size_t count, int entries);

// The colours of the engine's black, white and grey rendering.
CanvasColor BrushColour(int index);
CanvasColor PenColour(int index);
CanvasColor TextBackground(int index);
CanvasColor TextColour(int index);

} // namespace varlo
