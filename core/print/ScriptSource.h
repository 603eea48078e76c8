#pragma once
// The readable form of a print-form script, one record a line, which the build compiles into the byte
// format and which a script's bytes decompile back into (so a diff shows what changed):
//
//   section 1 condition 0 layout A height 0 keep 0      a section; its record count is counted
//   A brush 15 solid pen 1 0 solid                      brush colour and style, pen colour, width, style
//   F bg 1 font Arial size 16 style bold colour 15 mode 2 [spacing 0]
//   R 0 0 1850 2750                                     also # L C D 1: left top right bottom
//   T "Capital gains tax worksheet"                     T [dx dy] "text" [boxed OPTIONS]
//   @ 1300 0 ["Date:"]                                  the text only after a "T"
//   S 397 [entries 50] [column 0] [format 0] [frame 0x01] [mark 11]     (E likewise)
//   P x1 y1 x2 y2     I dx dy percent "name"     J number
//   B height 68 ... b     H height 375 ... h     K height 35 ... k
//   G height 40 list 803 entries 21 [min 0] [suppress 0] ... g
//
// "//" starts a comment. Texts are in double quotes with \r \n \" \\ and \xNN; the source is UTF-8 and
// the bytes Windows-1252. The compiler refuses what the reader or the engine could not use: unpaired
// blocks, coordinates off the page, entries per row 0 where a list is split by it, field records while
// text mode 6 is in force.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace varlo {

struct CompileResult {
    std::vector<std::uint8_t> bytes;
    std::string error; // "line N: why"; empty on success
    bool Ok() const { return error.empty(); }
};

[[nodiscard]] CompileResult CompilePrintScript(std::string_view source);

// The source of a script's bytes; a damaged script gives what was read and a comment saying where it
// stopped.
std::string DecompilePrintScript(const std::vector<std::uint8_t>& bytes);

} // namespace varlo
