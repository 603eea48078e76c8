#include "print/Workpapers.h"

#include "print/DrawField.h"

namespace varlo {

const std::vector<WorkpaperForm>& WorkpaperForms() {
    static const std::vector<WorkpaperForm> kForms = {
        // Only the forms whose every section depends on a table can come out empty.
        {"CGTWSHT", "CGT worksheet", true, true, {}},
        {"CGTASSET", "Asset register", true, true, {}},
        {"CGTNASS", "Non-assessable payments worksheet", true, true, {}},
        {"CGTCHOICE", "Choice table summary", false, false,
         "There are no capital gains or losses in the choice table to print."},
        {"CGTCHOICEOLD", "Choice table summary (one page)", false, false, {}},
        {"CGTDISEV", "Trust distributions and short form CGT events", false, false,
         "There are no trust distributions to print."},
        {"SCHEDCGT", "CGT schedule", false, false, {}},
    };
    return kForms;
}

const WorkpaperForm* FindWorkpaperForm(std::string_view name) {
    for (const WorkpaperForm& f : WorkpaperForms())
        if (f.name == name) return &f;
    return nullptr;
}

AddScriptResult BuildWorkpaper(TXReport& report, std::string_view name) {
    const WorkpaperForm* form = FindWorkpaperForm(name);
    report.OnDrawField = MakeDrawField(report.Fields());
    report.EditAsField = false;
    report.UnitFactor = 0.1;
    AddScriptResult r = report.AddScript(name, 1, form && form->firstSectionOnly ? 1 : 255);
    for (int page = 1; page <= report.PageCount(); ++page) report.FillForm(page);
    return r;
}

std::optional<std::string_view> NothingToPrint(const TXReport& report, std::string_view name) {
    if (report.PageCount() > 0) return std::nullopt;
    const WorkpaperForm* form = FindWorkpaperForm(name);
    if (form && !form->nothingToPrint.empty()) return form->nothingToPrint;
    return std::string_view("There is nothing to print on this form.");
}

} // namespace varlo
