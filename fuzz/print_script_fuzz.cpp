// Print-form script bytes through the reader, the page builder, the fill step and the drawing of every
// page, and back through the decompiler and the compiler.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "print/DrawField.h"
#include "print/RecordingCanvas.h"
#include "print/ScriptSource.h"
#include "print/TXReport.h"

using namespace varlo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes(data, data + size);
    static FieldTable fields = [] {
        FieldTable t;
        t.SetFieldStr(397, "Jane Q Citizen");
        t.SetFieldVal(1135, Extended{4385});
        t.SetFieldLst(803, {"a", "b", "c", "d"});
        t.SetFieldLst(1105, {"1", "2"});
        return t;
    }();
    TVariableManager variables;
    TXReport report(fields, variables, {});
    report.UnitFactor = 0.1;
    report.OnDrawField = MakeDrawField(fields);
    (void)report.AddScriptBytes(bytes, 1, 255);
    // Fill only odd pages, so the drawing handler meets field records too.
    for (int page = 1; page <= report.PageCount(); page += 2) report.FillForm(page);
    DeviceMetrics device;
    for (int page = 1; page <= report.PageCount() && page <= 8; ++page) {
        RecordingCanvas canvas;
        report.DrawPage(page, canvas, device, false, 1.5);
    }
    CompileResult again = CompilePrintScript(DecompilePrintScript(bytes));
    (void)again;
    return 0;
}
