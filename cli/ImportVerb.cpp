/*
 * Runs the command-line import verb: it parses the arguments, reads the return with the key, plans
 * a trade import from the broker's CSV in the chosen match order, applies it and saves the file
 * unless --dry-run is given, then prints the plan's report. A refused plan prints its fault lines
 * and stops before any write. Messages go through a service that answers each request with its
 * default button and each input box with nothing, so the verb never waits on a person. Text
 * crosses between UTF-8 on the command line and Cp1252 in the return.
 */
#include "ImportVerb.h"

#include <cstdio>
#include <optional>

#include "base/Cp1252.h"
#include "base/MessageService.h"
#include "import/TradeImport.h"
#include "store/DataFile.h"
#include "store/FieldTable.h"
#include "store/InterviewPosition.h"
#include "store/Worksheets.h"

namespace varlo {
namespace {

// Exit statuses: 0 on success, 1 for bad arguments, 2 for any failure while reading, planning or
// writing.
constexpr int kOk = 0, kUsage = 1, kFileError = 2;

class QuietMessages final : public MessageService {
public:
    MsgResult Show(const MessageRequest& request) override { return request.defaultButton; }
    std::optional<std::string> InputBox(std::string_view, std::string_view, std::string_view) override {
        return std::nullopt;
    }
};

// Returns the status it is given, so callers can report and exit in one statement with return
// Fail(...).
int Fail(int status, const std::string& message) {
    std::fprintf(stderr, "varlo-cgt: %s\n", message.c_str());
    return status;
}

// Report lines come from the plan in Cp1252 and are converted to UTF-8 for the terminal.
void Print(const std::string& line) { std::printf("%s\n", Cp1252ToUtf8(line).c_str()); }

} // namespace

const char* const kImportUsage =
    "  import FILE --key KEY --trades CSV [--match fifo|lifo|hifo|mincgt|lowest] [--dry-run]\n"
    "                                      add a share worksheet for every parcel sold in the year\n"
    "                                      from a broker's trade file; --dry-run writes nothing;\n"
    "                                      lowest: the parcels that give the year's lowest net\n"
    "                                      capital gain (then recalc --lowest makes the choices)\n";

int ImportVerb(const std::vector<std::string>& args) {
    std::string file, csv;
    std::optional<std::string> key;
    TMatchOrder order = moFifo;
    bool dryRun = false;
    // A flag that takes a value matches only when another argument follows it; a trailing "--key"
    // falls through to the usage error. The first argument without "--" is the file, and a second
    // such argument is also a usage error.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        bool hasValue = i + 1 < args.size();
        if (a == "--key" && hasValue) {
            // The key is converted from UTF-8 to Cp1252 before ReadDataFile compares it with the
            // return.
            key = Utf8ToCp1252(args[++i]);
        } else if (a == "--trades" && hasValue) {
            csv = args[++i];
        } else if (a == "--match" && hasValue) {
            std::optional<TMatchOrder> named = MatchOrderNamed(args[++i]);
            if (!named) return Fail(kUsage, "--match takes fifo, lifo, hifo, mincgt or lowest");
            order = *named;
        } else if (a == "--dry-run") {
            dryRun = true;
        } else if (!a.starts_with("--") && file.empty()) {
            file = a;
        } else {
            return Fail(kUsage, "usage:\n" + std::string(kImportUsage));
        }
    }
    // An empty --trades value counts as missing, but an empty --key still counts as given, because
    // key is an optional that was set.
    if (file.empty() || !key || csv.empty()) return Fail(kUsage, "usage:\n" + std::string(kImportUsage));

    FieldTable fields;
    InterviewPosition position;
    DataFile data(fields, position);
    QuietMessages quiet;
    if (data.ReadDataFile(file, *key, quiet) != kReadComplete) return Fail(kFileError, file + ": " + data.ReadProblem());

    TradeImportPlan plan = PlanTradeImportFile(csv, order, fields);
    // On refusal each fault is printed with the CSV's name, and the return is left untouched
    // because it was only read into memory.
    if (!plan.Importable()) {
        for (const std::string& line : FaultLines(plan)) (void)Fail(kFileError, csv + ": " + Cp1252ToUtf8(line));
        return Fail(kFileError, csv + ": refused; nothing written");
    }
    Worksheets worksheets(fields);
    // The count is taken before the import, so numbering starts after the existing worksheets:
    // with 3 already stored, the report begins at worksheet 4. A dry run shows the numbers a real
    // import would use.
    int number = worksheets.WorksheetCount(kShareWorksheetKind) + 1;
    // The file is saved only when something was applied; a zero count skips the write and still
    // prints the report.
    if (!dryRun && ApplyTradeImport(fields, worksheets, plan) != 0) {
        WriteResult w = data.WriteDataFile(file, quiet, false);
        if (w.outcome == WriteResult::Outcome::Locked) return Fail(kFileError, file + ": lodged; nothing stored");
        if (w.outcome != WriteResult::Outcome::Written) return Fail(kFileError, file + ": " + w.status.Describe());
    }
    for (const std::string& line : WorksheetLines(plan)) Print("worksheet " + std::to_string(number++) + ": " + line);
    for (const std::string& line : HeldLines(plan)) Print("held: " + line);
    for (const std::string& line : NoteLines(plan)) Print("note: " + line);
    for (const std::string& line : ChoiceLines(plan)) Print("lowest: " + line);
    // The report above reads the same either way; this says the file was left alone.
    if (dryRun) Print("Nothing was written (dry run).");
    return kOk;
}

} // namespace varlo
