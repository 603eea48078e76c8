#pragma once
// The print path of varlo-cgt. Rendering needs the GUI libraries, which every other verb does without: they
// live in a module beside the tool (libvarlo-cgt-print.so), loaded only when a form is printed.

#include <string>

#include "store/FieldTable.h"

namespace varlo {

// The entry point the module exports.
inline constexpr const char* kRenderWorkpaperSymbol = "VarloRenderWorkpaper";
using RenderWorkpaperFn = bool (*)(FieldTable& fields, const std::string& form, const std::string& pdf,
                                   const std::string& png, int argc, char** argv, std::string& error);

// Renders the print form `form` of the table to a PDF (pdf) or to PNG pages in a folder (png), through the
// module found beside the running program. False with the reason in `error` when it cannot.
bool RenderWorkpaper(FieldTable& fields, const std::string& form, const std::string& pdf, const std::string& png,
                     int argc, char** argv, std::string& error);

} // namespace varlo
