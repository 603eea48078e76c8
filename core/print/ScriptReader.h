#pragma once
// Reads a print-form script: sections of a header record "!" and N further records, each 18 bytes, text
// records followed by a 16-bit length and that many bytes ending in a 0 byte. Every count and length is
// checked against the bytes that remain; on the first inconsistency the reader keeps the sections read
// completely before it and says where it stopped, and the script counts as damaged.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "print/ScriptRecord.h"

namespace varlo {

struct ScriptSection {
    SectionHeader header;
    ScriptRecord headerRecord;
    std::vector<ScriptRecord> records;
};

struct PrintScript {
    std::vector<ScriptSection> sections;
    bool damaged = false;
    std::size_t stoppedAt = 0; // byte offset of the section that could not be read (damaged only)
    std::string problem;       // why it stopped (damaged only)
};

[[nodiscard]] PrintScript ReadPrintScript(std::span<const std::uint8_t> bytes);

// Whether a record of this kind carries a text suffix, given the kind of the last record before it that
// is not "#", "@", "A" or "F" (0 when there is none).
bool CarriesText(char kind, char lastDrawingKind);

} // namespace varlo
