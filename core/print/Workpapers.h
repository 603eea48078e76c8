#pragma once
// The seven print forms the module carries and how a report is made from one: the three workpapers of an
// asset (its worksheet must be in the blocks), and the year's forms (choice table summaries, trust and
// short form tables, the CGT schedule, whose worksheet 469:1 must be in the blocks).

#include <optional>
#include <string_view>
#include <vector>

#include "print/TXReport.h"

namespace varlo {

struct WorkpaperForm {
    std::string_view name;
    std::string_view title;
    bool assetForm;      // prints the asset worksheet in the blocks
    bool firstSectionOnly; // the screens build section 1 only
    // What the user is told instead of an empty preview, a blank page or no file; empty for a form that
    // always prints something.
    std::string_view nothingToPrint;
};

const std::vector<WorkpaperForm>& WorkpaperForms();
const WorkpaperForm* FindWorkpaperForm(std::string_view name);

// Sets the report up as the printing screens do (field drawing handler, "E" drawn as "S", unit 0.1 mm),
// builds the form and fills every page with the field values.
[[nodiscard]] AddScriptResult BuildWorkpaper(TXReport& report, std::string_view name);

// The message for a built report that has nothing to print (not one page), or nothing when it has pages.
// The preview and `varlo-cgt print` both ask here, so they refuse alike.
std::optional<std::string_view> NothingToPrint(const TXReport& report, std::string_view name);

// The body of a page without non-printable margins (a PDF, a picture) is centred on A4.
inline constexpr int kA4WidthMm = 210, kA4HeightMm = 297;
inline constexpr int kExportLeftMargin = 15, kExportTopMargin = (kA4HeightMm - 275) / 2;

} // namespace varlo
