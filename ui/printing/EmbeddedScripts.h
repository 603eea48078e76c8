#pragma once
// The seven print-form scripts compiled by the build and embedded in the module.

#include "print/TXReport.h"

namespace varlo {

// Reads ":/scripts/NAME.bin"; nullopt for a name the module does not carry.
ScriptSourceFn EmbeddedScripts();

} // namespace varlo
