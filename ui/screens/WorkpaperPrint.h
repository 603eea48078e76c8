#pragma once
// The one place the screens' print buttons reach the print forms ("CGTWSHT", "CGTASSET", "CGTNASS"): while
// the print forms are not part of the build the buttons show disabled and printing does nothing.

#include <string_view>

class QWidget;

namespace varlo {

class FieldTable;
class TVariableManager;

bool WorkpaperPrinting();
// Builds, fills and previews the form for the asset in the blocks; false when nothing was printed.
bool PrintWorkpaper(QWidget* parent, std::string_view formName, const FieldTable& fields,
                    const TVariableManager& variables);

} // namespace varlo
