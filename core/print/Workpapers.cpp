#include "print/Workpapers.h"

#include "print/DrawField.h"

namespace varlo {

const std::vector<WorkpaperForm>& WorkpaperForms() {
    static const std::vector<WorkpaperForm> kForms = {
        {"CGTWSHT", "CGT worksheet", true, true},
        {"CGTASSET", "Asset register", true, true},
        {"CGTNASS", "Non-assessable payments worksheet", true, true},
        {"CGTCHOICE", "Choice table summary", false, false},
        {"CGTCHOICEOLD", "Choice table summary (one page)", false, false},
        {"CGTDISEV", "Trust distributions and short form CGT events", false, false},
        {"SCHEDCGT", "CGT schedule", false, false},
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

} // namespace varlo
