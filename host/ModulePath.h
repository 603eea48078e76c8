#pragma once
#include <QString>

// Where the host finds the module: beside itself (the build tree), else in the package's private library
// folder relative to the installed program.
QString DefaultModulePath();
