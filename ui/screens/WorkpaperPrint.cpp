#include "screens/WorkpaperPrint.h"

namespace varlo {

bool WorkpaperPrinting() { return false; }

bool PrintWorkpaper(QWidget*, std::string_view, const FieldTable&, const TVariableManager&) { return false; }

} // namespace varlo
