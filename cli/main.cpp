// varlo-cgt: support and test tool for return data files. Nothing in it needs a display.
//
//   varlo-cgt new FILE --key KEY [--position N]   write an empty return
//   varlo-cgt dump FILE --key KEY [--json]        print the position, history, every field with data and
//                                                 whether the capital gains figures are up to date
//   varlo-cgt load FILE --key KEY                 write the return given as JSON on standard input
//   varlo-cgt digest TEXT                         print the 16-byte key digest of TEXT in hexadecimal
//   varlo-cgt calc FILE --key KEY --worksheet KIND:NUMBER [--json] [--store]
//                                                 recalculate one asset worksheet and print its results
//   varlo-cgt recalc FILE --key KEY [--auto-choices | --lowest]
//                                                 recalculate the year: every asset, the choice table,
//                                                 the schedule and the return totals
//   varlo-cgt schedule FILE --key KEY [--json]    print the CGT schedule and the return totals
//   varlo-cgt import FILE --key KEY --trades CSV [--match fifo|lifo|hifo|mincgt|lowest] [--dry-run]
//                                                 share worksheets from a broker's trade file (ImportVerb.cpp)
//   varlo-cgt print FILE --key KEY --form NAME [--worksheet KIND:NUMBER] (--pdf OUT.pdf | --png DIR)
//                                                 render a print form to PDF or to PNG pages
//
// Exit status: 0 success, 1 usage error, 2 a file (or the JSON input) could not be read or written,
// 4 the choice table refused to be left (its message is printed, nothing is written);
// a failure prints one line on standard error.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "ImportVerb.h"
#include "base/Cp1252.h"
#include "base/Hex.h"
#include "base/Json.h"
#include "base/DecimalText.h"
#include "cgt/AutoChoices.h"
#include "cgt/CalculationReport.h"
#include "cgt/CgtSchedule.h"
#include "cgt/FiguresCheck.h"
#include "cgt/ChoiceTable.h"
#include "cgt/LowestChoices.h"
#include "cgt/ScheduleReport.h"
#include "cgt/WorksheetCalculation.h"
#include "store/DataFile.h"
#include "store/KeyDigest.h"
#include "store/ReturnJson.h"
#include "store/TripleDes.h"
#include "print/Workpapers.h"
#include "PrintEngine.h"

using namespace varlo;

namespace {

constexpr int kOk = 0, kUsage = 1, kFileError = 2, kRefused = 4;

void Usage() {
    std::fprintf(stderr,
                 "usage: varlo-cgt VERB [ARGS]\n"
                 "verbs:\n"
                 "  new FILE --key KEY [--position N]   write an empty return (field 1 holds KEY)\n"
                 "  dump FILE --key KEY [--json]        print the return; --json as one JSON object\n"
                 "  load FILE --key KEY                 write the return read as JSON from standard input\n"
                 "  digest TEXT                         print the key digest of TEXT in hexadecimal\n"
                 "  calc FILE --key KEY --worksheet KIND:NUMBER [--json] [--store]\n"
                 "                                      recalculate one asset worksheet and print every\n"
                 "                                      field it stores; --store writes them to the file\n"
                 "  recalc FILE --key KEY [--auto-choices | --lowest]\n"
                 "                                      recalculate every asset, the choice table (with\n"
                 "                                      --auto-choices as \"Let Varlo make all choices\",\n"
                 "                                      with --lowest the lowest net capital gain),\n"
                 "                                      the schedule and the return totals; write the file\n"
                 "  schedule FILE --key KEY [--json]    print the CGT schedule and the return totals\n"
                 "%s"
                 "  print FILE --key KEY --form NAME [--worksheet KIND:NUMBER] (--pdf OUT.pdf | --png DIR)\n"
                 "                                      render a print form (CGTWSHT, CGTASSET, CGTNASS,\n"
                 "                                      CGTCHOICE, CGTCHOICEOLD, CGTDISEV, SCHEDCGT) to a\n"
                 "                                      PDF or to one 96-dpi PNG per page\n"
                 "  help                                this text\n",
                 kImportUsage);
}

int Fail(int status, const std::string& message) {
    std::fprintf(stderr, "varlo-cgt: %s\n", message.c_str());
    return status;
}

// The command line's options after the verb: one file, --key, and the verb's own switches.
struct Options {
    std::string file;
    std::optional<std::string> key;
    std::optional<std::int32_t> position;
    bool json = false;
};

std::optional<Options> ParseOptions(const std::vector<std::string>& args, bool allowPosition, bool allowJson) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--key" && i + 1 < args.size()) {
            o.key = Utf8ToCp1252(args[++i]);
        } else if (a == "--position" && allowPosition && i + 1 < args.size()) {
            const std::string& v = args[++i];
            char* end = nullptr;
            long n = std::strtol(v.c_str(), &end, 10);
            if (v.empty() || *end || n < INT32_MIN || n > INT32_MAX) return std::nullopt;
            o.position = static_cast<std::int32_t>(n);
        } else if (a == "--json" && allowJson) {
            o.json = true;
        } else if (!a.starts_with("--") && o.file.empty()) {
            o.file = a;
        } else {
            return std::nullopt;
        }
    }
    if (o.file.empty() || !o.key) return std::nullopt;
    return o;
}

// Messages of the store go to standard error instead of a window.
class StderrMessages final : public MessageService {
public:
    MsgResult Show(const MessageRequest& request) override {
        std::fprintf(stderr, "varlo-cgt: %s\n", Cp1252ToUtf8(request.text).c_str());
        return request.defaultButton;
    }
    std::optional<std::string> InputBox(std::string_view, std::string_view, std::string_view) override {
        return std::nullopt;
    }
};

class SilentMessages final : public MessageService {
public:
    MsgResult Show(const MessageRequest& request) override { return request.defaultButton; }
    std::optional<std::string> InputBox(std::string_view, std::string_view, std::string_view) override {
        return std::nullopt;
    }
};

int New(const Options& o) {
    std::error_code ec;
    if (std::filesystem::exists(o.file, ec))
        return Fail(kUsage, o.file + ": exists already; new does not replace a return");
    FieldTable fields;
    InterviewPosition position;
    position.SetFromScreenId(o.position.value_or(0));
    fields.SetFieldStr(1, *o.key);
    DataFile data(fields, position);
    StderrMessages messages;
    WriteResult r = data.WriteDataFile(o.file, messages, false);
    if (r.Failed()) return Fail(kFileError, o.file + ": " + r.status.Describe());
    return kOk;
}

// A return read from its file, with the data file that writes it back.
struct LoadedReturn {
    FieldTable fields;
    InterviewPosition position;
    DataFile data{fields, position};
};

// Reads the file of the options; nullptr (after saying why on standard error) when it cannot be read.
std::unique_ptr<LoadedReturn> ReadReturn(const Options& o) {
    auto loaded = std::make_unique<LoadedReturn>();
    SilentMessages silent;
    if (loaded->data.ReadDataFile(o.file, *o.key, silent) != kReadComplete) {
        (void)Fail(kFileError, o.file + ": " + loaded->data.ReadProblem());
        return nullptr;
    }
    return loaded;
}

// Standard output a piece at a time, keeping back the last `held` bytes: what the dump ends with, which the
// figures verdict goes before in the JSON form.
class HeldBackOutput {
public:
    explicit HeldBackOutput(std::size_t held) : held_(held) {}
    void Write(std::string_view piece) {
        if (piece.size() >= held_) {
            Put(tail_);
            Put(piece.substr(0, piece.size() - held_));
            tail_.assign(piece.substr(piece.size() - held_));
            return;
        }
        tail_ += piece;
        if (tail_.size() > held_) {
            Put(std::string_view(tail_).substr(0, tail_.size() - held_));
            tail_.erase(0, tail_.size() - held_);
        }
    }
    const std::string& Tail() const { return tail_; }
    static void Put(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }

private:
    std::size_t held_;
    std::string tail_;
};

// Whether the stored capital gains figures are still those the answers give, as the module asks on Close: a
// last line of the text, a last member of the JSON object (which `load` passes over).
int Dump(const Options& o) {
    std::unique_ptr<LoadedReturn> loaded = ReadReturn(o);
    if (!loaded) return kFileError;
    FieldTable& fields = loaded->fields;
    InterviewPosition& position = loaded->position;
    // Written as it is made (UTF-8 already): a large return's dump runs to megabytes.
    if (!o.json) {
        DumpReturnText(fields, position, HeldBackOutput::Put);
        // The check works the year on a table of its own; this one is not needed after the text, so it is
        // handed over rather than copied.
        HeldBackOutput::Put(Cp1252ToUtf8(FiguresCheckText(CheckReturnFigures(std::move(fields)))));
        return kOk;
    }
    // The object ends "\n}\n"; the verdict is its last member.
    constexpr std::string_view kEnd = "\n}\n";
    HeldBackOutput out(kEnd.size());
    DumpReturnJson(fields, position, [&out](std::string_view piece) { out.Write(piece); });
    FiguresCheck check = CheckReturnFigures(std::move(fields));
    if (out.Tail() == kEnd) HeldBackOutput::Put(",\n  " + FiguresCheckJson(check));
    HeldBackOutput::Put(out.Tail());
    return kOk;
}

// Standard input whole, read in blocks: a character at a time through the C++ stream costs more than the parse of
// a large return. nullopt when it could not be read.
std::optional<std::string> ReadStandardInput() {
    std::string input;
    char block[64 * 1024];
    while (std::size_t n = std::fread(block, 1, sizeof block, stdin)) input.append(block, n);
    if (std::ferror(stdin)) return std::nullopt;
    return input;
}

// Writes exactly what the JSON holds, so a dump loads back to the same plain bytes.
int Load(const Options& o) {
    std::optional<std::string> input = ReadStandardInput();
    if (!input) return Fail(kFileError, "standard input: could not be read");
    std::string error;
    std::optional<JsonValue> json = ParseJson(*input, error);
    if (!json) return Fail(kFileError, "standard input: " + error);
    FieldTable fields;
    InterviewPosition position;
    if (!LoadReturnJson(*json, fields, position, error)) return Fail(kFileError, "standard input: " + error);
    std::vector<std::uint8_t> bytes = WritePlain(fields, position); // enciphered where they stand
    CipherResult cipher = EncipherCountedInPlace(TripleDes(DeriveDataFileKey(*o.key)), bytes);
    if (!cipher.Ok()) return Fail(kFileError, o.file + ": " + cipher.problem);
    FileStatus saved = SaveFileAtomically(o.file, bytes);
    if (!saved.Ok()) return Fail(kFileError, o.file + ": " + saved.Describe());
    return kOk;
}

// Writes the return back, or says why not.
int WriteBack(DataFile& data, const std::string& file) {
    StderrMessages messages;
    WriteResult w = data.WriteDataFile(file, messages, false);
    if (w.outcome == WriteResult::Outcome::Locked) return Fail(kFileError, file + ": lodged; nothing stored");
    if (w.outcome != WriteResult::Outcome::Written) return Fail(kFileError, file + ": " + w.status.Describe());
    return kOk;
}

// Recalculates one asset worksheet as its calculation screens would (the payments worksheet first for
// shares and trust interests with payments), prints every field the calculation stores and, with --store,
// writes them into the worksheet and the file.
int Calc(const std::vector<std::string>& args) {
    std::vector<std::string> rest;
    std::optional<std::pair<int, int>> worksheet;
    bool store = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--store") {
            store = true;
        } else if (args[i] == "--worksheet" && i + 1 < args.size()) {
            int kind = 0, number = 0;
            char tail = 0;
            if (std::sscanf(args[++i].c_str(), "%d:%d%c", &kind, &number, &tail) != 2) return Usage(), kUsage;
            worksheet = {kind, number};
        } else {
            rest.push_back(args[i]);
        }
    }
    std::optional<Options> o = ParseOptions(rest, false, true);
    if (!o || !worksheet) return Usage(), kUsage;
    std::unique_ptr<LoadedReturn> loaded = ReadReturn(*o);
    if (!loaded) return kFileError;
    FieldTable& fields = loaded->fields;
    DataFile& data = loaded->data;
    Worksheets worksheets(fields);
    auto [kind, number] = *worksheet;
    RecalcResult r = RecalculateWorksheet(fields, worksheets, kind, number, store);
    if (r.status == TRecalcStatus::rsNoCalculation)
        return Fail(kUsage, "worksheet kind " + std::to_string(kind) + " has no calculation");
    if (r.status == TRecalcStatus::rsNoWorksheet)
        return Fail(kUsage, o->file + ": no worksheet " + std::to_string(number) + " of kind " + std::to_string(kind));
    std::string out = o->json ? CalculationJson(r.calc) : Cp1252ToUtf8(CalculationText(r.calc));
    std::fwrite(out.data(), 1, out.size(), stdout);
    if (!store) return kOk;
    return WriteBack(data, o->file);
}

// The year as leaving the choice table forward computes it: every asset recalculated, the table built and
// recomputed (after the automatic choices when asked), validated, the choices stored, the schedule and the
// return totals computed. A refusal prints the table's message and writes nothing.
int Recalc(const std::vector<std::string>& args) {
    std::vector<std::string> rest;
    bool autoChoices = false, lowest = false;
    for (const std::string& a : args) {
        if (a == "--auto-choices")
            autoChoices = true;
        else if (a == "--lowest")
            lowest = true;
        else
            rest.push_back(a);
    }
    if (autoChoices && lowest) return Usage(), kUsage;
    std::optional<Options> o = ParseOptions(rest, false, false);
    if (!o) return Usage(), kUsage;
    std::unique_ptr<LoadedReturn> loaded = ReadReturn(*o);
    if (!loaded) return kFileError;
    FieldTable& fields = loaded->fields;
    DataFile& data = loaded->data;
    Worksheets worksheets(fields);
    LowestResult lowestResult;
    if (std::optional<TableRefusal> refusal = lowest ? RecalculateYearLowest(fields, worksheets, lowestResult)
                                                     : RecalculateYear(fields, worksheets, autoChoices)) {
        std::string message = refusal->message;
        for (char& c : message)
            if (c == '\r') c = '\n';
        std::fprintf(stderr, "varlo-cgt: %s\n", Cp1252ToUtf8(message).c_str());
        return kRefused;
    }
    if (int status = WriteBack(data, o->file); status != kOk) return status;
    std::string totals = Cp1252ToUtf8(ReturnTotalsText(fields));
    if (lowest) totals += Cp1252ToUtf8(LowestReport(lowestResult)) + "\n";
    std::fwrite(totals.data(), 1, totals.size(), stdout);
    return kOk;
}

int Schedule(const Options& o) {
    std::unique_ptr<LoadedReturn> loaded = ReadReturn(o);
    if (!loaded) return kFileError;
    FieldTable& fields = loaded->fields;
    std::string out = o.json ? ScheduleJson(fields) : Cp1252ToUtf8(ScheduleText(fields));
    std::fwrite(out.data(), 1, out.size(), stdout);
    return kOk;
}

// Renders one print form as the screens would build it: the asset's worksheet recalculated into the
// blocks first; the schedule's worksheet loaded for SCHEDCGT; the choice table's rows for its summaries.
int Print(const std::vector<std::string>& args, int argc, char** argv) {
    std::vector<std::string> rest;
    std::optional<std::pair<int, int>> worksheet;
    std::string form, pdf, png;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        bool hasValue = i + 1 < args.size();
        if (a == "--form" && hasValue) {
            form = args[++i];
        } else if (a == "--pdf" && hasValue) {
            pdf = args[++i];
        } else if (a == "--png" && hasValue) {
            png = args[++i];
        } else if (a == "--worksheet" && hasValue) {
            int kind = 0, number = 0;
            char tail = 0;
            if (std::sscanf(args[++i].c_str(), "%d:%d%c", &kind, &number, &tail) != 2) return Usage(), kUsage;
            worksheet = {kind, number};
        } else {
            rest.push_back(a);
        }
    }
    std::optional<Options> o = ParseOptions(rest, false, false);
    if (!o || form.empty() || pdf.empty() == png.empty()) return Usage(), kUsage;
    const WorkpaperForm* what = FindWorkpaperForm(form);
    if (!what) return Fail(kUsage, "unknown form \"" + form + "\"");
    if (what->assetForm && !worksheet) return Fail(kUsage, form + " prints an asset: give --worksheet KIND:NUMBER");
    std::unique_ptr<LoadedReturn> loaded = ReadReturn(*o);
    if (!loaded) return kFileError;
    FieldTable& fields = loaded->fields;
    Worksheets worksheets(fields);
    if (!fields.FieldHasData(803) && (form == "CGTCHOICE" || form == "CGTCHOICEOLD")) {
        // The choice table screen saves its rows into 803 when it is left; build them as it would.
        ChoiceTable table;
        table.Build(fields, worksheets);
        table.Recompute(fields);
        fields.SetFieldLst(803, table.Grid().ToList());
    }
    if (!worksheet && form == "SCHEDCGT" && worksheets.WorksheetCount(kScheduleKind) >= 1) worksheet = {kScheduleKind, 1};
    if (worksheet) {
        auto [kind, number] = *worksheet;
        if (number < 1 || number > worksheets.WorksheetCount(kind))
            return Fail(kUsage, o->file + ": no worksheet " + std::to_string(number) + " of kind " + std::to_string(kind));
        if (KindCalculation(kind) == TKindCalculation::kcNone)
            worksheets.LoadWorksheet(kind, number);
        else
            (void)RecalculateWorksheet(fields, worksheets, kind, number, false);
    }

    std::string error;
    bool written = RenderWorkpaper(fields, form, pdf, png, argc, argv, error);
    if (!written) return Fail(kFileError, error);
    return kOk;
}

} // namespace

static int RunVerb(int argc, char** argv) {
    if (argc < 2) {
        Usage();
        return kUsage;
    }
    std::string verb = argv[1];
    std::vector<std::string> args(argv + 2, argv + argc);
    if (verb == "help" || verb == "--help" || verb == "-h") {
        Usage();
        return kOk;
    }
    if (verb == "digest") {
        if (args.size() != 1) return Usage(), kUsage;
        std::printf("%s\n", ToHex(KeyDigest(Utf8ToCp1252(args[0]), 16)).c_str());
        return kOk;
    }
    if (verb == "calc") return Calc(args);
    if (verb == "recalc") return Recalc(args);
    if (verb == "import") return ImportVerb(args);
    if (verb == "print") return Print(args, argc, argv);
    if (verb == "schedule") {
        std::optional<Options> o = ParseOptions(args, false, true);
        if (!o) return Usage(), kUsage;
        return Schedule(*o);
    }
    if (verb == "new" || verb == "dump" || verb == "load") {
        std::optional<Options> o = ParseOptions(args, verb == "new", verb == "dump");
        if (!o) return Usage(), kUsage;
        if (verb == "new") return New(*o);
        if (verb == "dump") return Dump(*o);
        return Load(*o);
    }
    std::fprintf(stderr, "varlo-cgt: unknown verb \"%s\"\n", verb.c_str());
    Usage();
    return kUsage;
}

int main(int argc, char** argv) {
    int status = RunVerb(argc, argv);
    // Output that never arrived (a full disk, a closed pipe) is a failure, not a success with less said.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        int cause = errno;
        std::fprintf(stderr, "varlo-cgt: standard output could not be written: %s\n", std::strerror(cause));
        if (status == kOk) status = kFileError;
    }
    return status;
}
