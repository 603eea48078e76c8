// Drives the built module the way a host does: dlopen, the four entry points, posted notifications.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>
#include <string>

#include "varloCGT.h"

namespace {

struct Library {
    void* handle = dlopen(VARLO_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    template <typename Fn>
    Fn Get(const char* name) {
        return reinterpret_cast<Fn>(dlsym(handle, name));
    }
};

Library& Module() {
    static Library library;
    return library;
}

class Receiver : public QObject {
public:
    std::vector<int> received;
    bool insideRun = false;
    bool deliveredInsideRun = false;

protected:
    bool event(QEvent* e) override {
        int type = static_cast<int>(e->type());
        if (type != VARLO_NOTIFY_FINISHED && type != VARLO_NOTIFY_CLOSED) return QObject::event(e);
        received.push_back(type);
        if (insideRun) deliveredInsideRun = true;
        return true;
    }
};

std::basic_string<unsigned char> Pascal(const std::string& s) {
    std::basic_string<unsigned char> out(1, static_cast<unsigned char>(s.size()));
    out.append(reinterpret_cast<const unsigned char*>(s.data()), s.size());
    return out;
}

} // namespace

TEST(Host, ModuleExportsExactlyTheFourEntryPoints) {
    ASSERT_NE(Module().handle, nullptr) << dlerror();
    for (const char* name : {"GetFailedScreenIndex", "CheckVersion", "FreeDLLResources", "RunCGTModule"})
        EXPECT_NE(dlsym(Module().handle, name), nullptr) << name;
    // Nothing of the module's own code is visible from outside.
    EXPECT_EQ(dlsym(Module().handle, "_ZN5varlo7TModule3RunERKNS_15ModuleStartArgsE"), nullptr);
    // nm comes with binutils, which the test setup installs; without it this check must not pass unseen.
    QProcess nm;
    nm.start("nm", {"-D", "--defined-only", VARLO_MODULE_PATH});
    ASSERT_TRUE(nm.waitForFinished(10000)) << "nm did not run: " << nm.errorString().toStdString();
    ASSERT_EQ(nm.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(nm.exitCode(), 0) << nm.readAllStandardError().toStdString();
    QStringList exported;
    for (const QString& line :
         QString::fromUtf8(nm.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
        QStringList parts = line.split(' ', Qt::SkipEmptyParts);
        if (parts.size() == 3 && parts[1] == "T") exported << parts[2];
    }
    exported.sort();
    EXPECT_EQ(exported,
              QStringList({"CheckVersion", "FreeDLLResources", "GetFailedScreenIndex", "RunCGTModule"}));
}

TEST(Host, CheckVersionComparesTheLow16Bits) {
    auto check = Module().Get<CheckVersionFn>("CheckVersion");
    ASSERT_NE(check, nullptr);
    struct Case {
        int32_t version;
        int16_t result;
    } cases[] = {{1, 0}, {2, -1}, {0, 1}, {65537, 0}, {-1, 1}, {0x7FFF, -1}, {0x8001, 1}, {0x10002, -1}};
    for (auto c : cases) EXPECT_EQ(check(c.version), c.result) << c.version;
}

TEST(Host, WalkingSkeletonRunsAndShutsDown) {
    auto run = Module().Get<RunCGTModuleFn>("RunCGTModule");
    auto failed = Module().Get<GetFailedScreenIndexFn>("GetFailedScreenIndex");
    auto freeResources = Module().Get<FreeDLLResourcesFn>("FreeDLLResources");
    ASSERT_TRUE(run && failed && freeResources);
    EXPECT_EQ(failed(), 0) << "before the interview has run off its last screen";

    QTemporaryDir dir;
    QWidget hostWindow;
    Receiver receiver;
    auto file = Pascal((dir.path() + "/RETURN.TAX").toStdString());
    auto key = Pascal("12345");
    auto commandLine = Pascal("host.exe /V");
    receiver.insideRun = true;
    run(&hostWindow, &receiver, file.c_str(), key.c_str(), commandLine.c_str(), 2008, 10, 20, 100, 100, 0, 0);
    receiver.insideRun = false;
    EXPECT_FALSE(receiver.deliveredInsideRun) << "notifications must be posted, not sent";

    QWidget* mainForm = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "MainForm") mainForm = w;
    ASSERT_NE(mainForm, nullptr);
    EXPECT_TRUE(mainForm->isVisible());
    EXPECT_EQ(mainForm->size(), QSize(800, 575)) << "the window keeps its fixed size";
    EXPECT_EQ(mainForm->parentWidget(), &hostWindow);

    QCoreApplication::processEvents();
    EXPECT_EQ(receiver.received, (std::vector<int>{VARLO_NOTIFY_FINISHED}));
    EXPECT_EQ(failed(), 2008);
    EXPECT_EQ(freeResources(), 1);
    EXPECT_EQ(freeResources(), 1) << "a second shut-down touches nothing";
    EXPECT_EQ(failed(), 2008);

    // A host may start the module again; the new run starts afresh.
    receiver.received.clear();
    run(nullptr, &receiver, file.c_str(), key.c_str(), commandLine.c_str(), 2108, 0, 0, 800, 575, 1, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(failed(), 2108);
    EXPECT_EQ(receiver.received, (std::vector<int>{VARLO_NOTIFY_FINISHED}));
    EXPECT_EQ(freeResources(), 1);
}

// The installed host and the build tree's replay driver take the same command line through the same
// session; only the driver replays. The cases run in turn in one folder.
TEST(Host, HostProgramReportsTheRun) {
    const QString host = VARLO_HOST_PATH, replay = VARLO_REPLAY_PATH;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Paths of exactly the module's limit and one over it: the first runs, the second is refused whole.
    auto pathOf = [&](int length) {
        QString base = dir.filePath("long-");
        return base + QString(length - base.size() - 4, QChar('x')) + ".TAX";
    };
    const QString fits = pathOf(255), over = pathOf(256);
    struct Case {
        QString program;
        QStringList args;
        int status;
        QString out, err;
        QString script = {};
    } cases[] = {
        {replay, {"--replay", "script.txt", "--position", "2108", "RETURN.TAX"}, 0,
         "notification: finished (1131)\nfailed screen index: 2108", "", "# no screen there\nwait-finished\n"},
        {replay, {"--replay", "script.txt", "RETURN.TAX"}, 3, "shut-down: completed",
         "line 3: expected screen 2005, shown 2004", "\nexpect-screen 2004\nexpect-screen 2005\n"},
        {replay, {"--replay", "script.txt", "RETURN.TAX"}, 3, "", "line 1: unknown command \"jump\"", "jump 2004\n"},
        {replay, {"--replay", "missing.txt", "RETURN.TAX"}, 2, "", "cannot read the replay script"},
        // The lines after import-trades run inside the modal preview: a failure there names its own line and
        // closes the preview, as does a script that ends with it open; a trade file is looked for beside the
        // script.
        {replay, {"--replay", "script.txt", "--position", "2009", "RETURN.TAX"}, 3, "shut-down: completed",
         "line 3: ChoiceList has 0 rows, no row 0",
         "import-trades " VARLO_REPLAY_DIR "/import_lowest.csv\nexpect-item WorksheetList 0 EX 200 units bought "
         "15/05/2002, sold 15/04/2005: cost $4,000.00, proceeds $6,000\nexpect-item ChoiceList 0 x\n"},
        {replay, {"--replay", "script.txt", "--position", "2009", "RETURN.TAX"}, 3, "shut-down: completed",
         "the script ends with the import preview open", "import-trades " VARLO_REPLAY_DIR "/import_lowest.csv\n"},
        {replay, {"--replay", "script.txt", "--position", "2009", "RETURN.TAX"}, 3, "", "line 1: no trade file " + dir.filePath("nosuch.csv"),
         "import-trades nosuch.csv\n"},
        {replay, {"--replay", "script.txt"}, 1, "", "--replay needs a return FILE"},
        // The installed host has no replay driver.
        {host, {"--replay", "script.txt", "RETURN.TAX"}, 1, "", "Unknown option 'replay'"},
        {host, {"--position", "2008", "RETURN.TAX"}, 0, "failed screen index: 2008\nshut-down: completed", ""},
        {host, {"--position", "2108", "--key", "1", "SECOND.TAX"}, 0, "failed screen index: 2108", ""},
        // A screenshot of the first screen ends the run, which writes the return.
        {host, {"--key", "1", "--screenshot", "shot.png", "SHOT.TAX"}, 0,
         "screenshot: shot.png\nnotification: none\nshut-down: completed", ""},
        {host, {"--lib", "/nonexistent/libvarloCGT.so", "RETURN.TAX"}, 2, "", "cannot be loaded"},
        {host, {"--position", "2008", fits}, 0, "failed screen index: 2008", ""},
        {host, {"--position", "2008", over}, 2, "", "longer than 255 characters"},
        // Without a return the start window opens; a key without a return is a usage error.
        {host, {"--screenshot", "start.png"}, 0, "screenshot: start.png", ""},
        {host, {"--key", "1"}, 1, "", "varlo: --key needs a return FILE\nUsage: varlo [options] [FILE]"},
        // A return opened from the desktop asks its number in the start window, never on the command line.
        {host, {"--ask-key", "--screenshot", "ask.png", "RETURN.TAX"}, 0, "screenshot: ask.png", ""},
        {host, {"--ask-key", "--key", "1", "RETURN.TAX"}, 1, "", "--ask-key asks the key"},
        {host, {"--ask-key", "--screenshot", "long.png", over}, 0, "screenshot: long.png", ""},
        {host, {"--position", "x", "RETURN.TAX"}, 1, "", "--position takes a screen number"},
        {host, {"--position", "2008", "--position", "2108", "RETURN.TAX"}, 1, "", "--position is given twice"},
        {host, {"--unknown", "RETURN.TAX"}, 1, "", "Unknown option 'unknown'"},
        {host, {"RETURN.TAX", "SECOND.TAX"}, 1, "", "one return at a time"},
        {host, {"--gallery", "pictures"}, 1, "", "Unknown option 'gallery'"},
        // Asking for the usage or the version is no error, and the answer goes to standard output under the
        // name a person types.
        {host, {"--help"}, 0, "Usage: varlo [options] [FILE]", ""},
        {host, {"-h", "RETURN.TAX"}, 0, "Usage: varlo [options] [FILE]", ""},
        {host, {"--version"}, 0, "varlo 1.0\n", ""},
        {replay, {"--help"}, 0, "Usage: varlo-replay [options] [FILE]", ""},
    };
    for (const auto& c : cases) {
        if (!c.script.isEmpty()) {
            QFile script(dir.filePath("script.txt"));
            ASSERT_TRUE(script.open(QIODevice::WriteOnly));
            script.write(c.script.toUtf8());
        }
        QProcess program;
        program.setWorkingDirectory(dir.path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        program.setProcessEnvironment(env);
        program.start(c.program, c.args);
        const std::string what = QFileInfo(c.program).fileName().toStdString() + " " + c.args.join(' ').toStdString();
        ASSERT_TRUE(program.waitForFinished(30000)) << what;
        QString out = QString::fromUtf8(program.readAllStandardOutput());
        QString err = QString::fromUtf8(program.readAllStandardError());
        EXPECT_EQ(program.exitCode(), c.status) << what << "\n" << err.toStdString();
        EXPECT_TRUE(out.contains(c.out)) << what << "\n" << out.toStdString();
        EXPECT_TRUE(err.contains(c.err)) << what << "\n" << err.toStdString();
        // Cut to the module's limit, the path would name another file, which the module would write.
        EXPECT_FALSE(QFile::exists(over.left(255)) || QFile::exists(over)) << what;
    }
    EXPECT_TRUE(QFile::exists(fits)) << "the module writes a return whose path is just within its limit";
}

TEST(Host, ReplaysLeaveTheReturnOnDisk) {
    struct Case {
        const char* script;
        QString out;
        QString file;     // the return to dump afterwards
        QStringList json; // what its dump holds
        QStringList absent = {};        // what its dump must not hold
        const char* before = nullptr;   // the return RETURN.TAX holds before the run, as JSON
        const char* fixture = nullptr;  // or a return loaded from this JSON file in the replay folder
        int position = 0;               // the screen the host starts at; 0 for the first
    } cases[] = {
        {"prior_year_losses.replay", "notification: closed (1132)\nshut-down: completed",
         "RETURN.TAX",
         {"\"920\": {\"type\": \"dtCurrency\", \"value\": \"1500\"",
          "\"921\": {\"type\": \"dtCurrency\", \"value\": \"700\"", "\"history\": [2004, 2125, 2005, 2126, 2006]"}},
        {"zero_loss.replay",
         "notification: none\nshut-down: completed",
         "RETURN.TAX",
         {"\"921\": {\"type\": \"dtCurrency\", \"value\": \"250\""},
         {"\"920\""}},
        {"no_losses.replay",
         "message: Data exists for this item\\n\\nAre you sure you want to delete it?",
         "RETURN.TAX",
         {"\"history\": [2004, 2125, 2126]"},
         {"\"175\"", "\"920\"", "\"921\""},
         R"({"section": 20, "subScreen": 4, "history": [], "fields": {"1": {"type": "dtSmallStr", "value": "42"},
             "175": {"type": "dtCurrency", "value": "300"}}})"},
        {"save_and_notes.replay",
         "notification: closed (1132)",
         "MINE.TAX",
         {"\"399\": {\"type\": \"dtList\", \"lines\": [\"Ask about the shares\", \"bought in March\"]}"}},
        {"asset_shares.replay", "notification: closed (1132)", "RETURN.TAX",
         {"{\"number\": 1, \"field\": 737, \"type\": \"dtList\", \"lines\": [\"1 - Purchase/Acquisition cost\", "
          "\"15/03/1998\", \"\", \"Purchase price\", \"10000.00\", \"\", \"\", \"\", \"2B - Incidentals re specific CGT "
          "event\", \"01/03/2005\", \"\", \"Brokerage on sale\", \"30.00\"",
          "{\"number\": 1, \"field\": 714, \"type\": \"dtSmallStr\", \"value\": \"SA\"}",
          "{\"number\": 1, \"field\": 710, \"type\": \"dtString\", \"value\": \"Bhp Shares\"}"}},
        {"asset_trusts.replay", "notification: closed (1132)", "RETURN.TAX",
         {"{\"number\": 1, \"field\": 714, \"type\": \"dtSmallStr\", \"value\": \"UN\"}",
          "{\"number\": 1, \"field\": 737, \"type\": \"dtList\", \"lines\": [\"1 - Purchase/Acquisition cost\", "
          "\"01/07/2000\", \"\", \"Units\", \"5000.00\""}},
        {"asset_real_estate.replay", "notification: closed (1132)", "RETURN.TAX",
         {"{\"number\": 1, \"field\": 739, \"type\": \"dtString\", \"value\": \"21/09/1999\"}",
          "{\"number\": 1, \"field\": 741, \"type\": \"dtCheckbox\", \"checked\": true}",
          "{\"number\": 1, \"field\": 742, \"type\": \"dtCurrency\", \"value\": \"150000\"",
          "{\"number\": 1, \"field\": 721, \"type\": \"dtCheckbox\", \"checked\": true}",
          "{\"number\": 1, \"field\": 1100, \"type\": \"dtSmallStr\", \"value\": \"A1\"}"}},
        {"asset_depreciating.replay", "notification: closed (1132)", "RETURN.TAX",
         {"{\"number\": 1, \"field\": 1197, \"type\": \"dtCheckbox\", \"checked\": true}",
          "{\"number\": 1, \"field\": 711, \"type\": \"dtNumeric\", \"value\": \"80\"",
          "{\"number\": 1, \"field\": 715, \"type\": \"dtCurrency\", \"value\": \"20000\"",
          "{\"number\": 1, \"field\": 714, \"type\": \"dtSmallStr\", \"value\": \"ON\"}"}},
        {"asset_personal_use.replay", "notification: closed (1132)", "RETURN.TAX",
         {"{\"number\": 1, \"field\": 714, \"type\": \"dtSmallStr\", \"value\": \"A \"}",
          "{\"number\": 1, \"field\": 720, \"type\": \"dtCheckbox\", \"checked\": true}",
          "{\"number\": 1, \"field\": 723, \"type\": \"dtCheckbox\", \"checked\": true}",
          "{\"number\": 1, \"field\": 742, \"type\": \"dtCurrency\", \"value\": \"12000\""}},
        {"asset_other.replay", "notification: closed (1132)", "RETURN.TAX",
         {"{\"number\": 1, \"field\": 746, \"type\": \"dtCheckbox\", \"checked\": true}",
          "{\"number\": 1, \"field\": 714, \"type\": \"dtSmallStr\", \"value\": \"G \"}",
          "{\"number\": 1, \"field\": 742, \"type\": \"dtCurrency\", \"value\": \"100000\""}},
                {"no_categories.replay", "notification: closed (1132)", "RETURN.TAX",
         {"\"588\": {\"type\": \"dtNumeric\", \"value\": \"13\"",
          "\"history\": [2004, 2125, 2126, 2006, 2018, 2031, 2042, 2052, 2062, 2072, 2096, 2101]"}},
        {"help_more.replay", "notification: closed (1132)", "RETURN.TAX",
         {"\"history\": [2004, 2125, 2126, 2006, 2007, 2102, 2103]"}},
        {"keep_shares.replay", "notification: closed (1132)", "RETURN.TAX",
         {"\"value\": \"BHP shares\"", "\"588\": {\"type\": \"dtNumeric\", \"value\": \"1\""},
         {}, nullptr, "share_worksheet.json", 2006},
        {"delete_shares.replay", "notification: closed (1132)", "RETURN.TAX",
         {"\"588\": {\"type\": \"dtNumeric\", \"value\": \"1\""}, {"\"1202\"", "BHP shares"}, nullptr,
         "share_worksheet.json", 2006},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        QProcess host;
        host.setWorkingDirectory(dir.path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        host.setProcessEnvironment(env);
        if (c.before || c.fixture) {
            QProcess load;
            load.setWorkingDirectory(dir.path());
            if (c.fixture) load.setStandardInputFile(QString(VARLO_REPLAY_DIR) + "/" + c.fixture);
            load.start(VARLO_CGT_PATH, {"load", "RETURN.TAX", "--key", "42"});
            if (c.before) load.write(c.before);
            load.closeWriteChannel();
            ASSERT_TRUE(load.waitForFinished(30000));
            ASSERT_EQ(load.exitCode(), 0) << load.readAllStandardError().toStdString();
        }
        QStringList args = {"--key", "42", "--replay", QString(VARLO_REPLAY_DIR) + "/" + c.script};
        if (c.position) args << "--position" << QString::number(c.position);
        host.start(VARLO_REPLAY_PATH, args << "RETURN.TAX");
        ASSERT_TRUE(host.waitForFinished(60000)) << c.script;
        QString out = QString::fromUtf8(host.readAllStandardOutput());
        QString err = QString::fromUtf8(host.readAllStandardError());
        EXPECT_EQ(host.exitCode(), 0) << c.script << "\n" << err.toStdString();
        EXPECT_TRUE(out.contains(c.out)) << c.script << "\n" << out.toStdString();
        if (c.file.isEmpty()) continue;
        QProcess dump;
        dump.setWorkingDirectory(dir.path());
        dump.start(VARLO_CGT_PATH, {"dump", c.file, "--key", "42", "--json"});
        ASSERT_TRUE(dump.waitForFinished(30000));
        QString json = QString::fromUtf8(dump.readAllStandardOutput());
        EXPECT_EQ(dump.exitCode(), 0) << c.script;
        for (const QString& part : c.json) EXPECT_TRUE(json.contains(part)) << c.script << "\n" << json.toStdString();
        for (const QString& part : c.absent)
            EXPECT_FALSE(json.contains(part)) << c.script << "\n" << json.toStdString();
    }
}

// Replays on a year prepared in the file, from the introduction to the choice table to the end: the return
// totals the screens leave are those `varlo-cgt recalc --auto-choices` computes on a copy of the same file, or
// for choices typed by hand, the figure worked by hand in tests/cli/recalc/WORKING.md.
TEST(Host, TableReplaysAgreeWithTheCommandLine) {
    struct Case {
        const char* script;
        const char* fixture; // a return for varlo-cgt load started at 2102, or nullptr for a new return
                             // started at the first screen, copied for recalc after the replay
        bool likeRecalc;     // compare with recalc (--auto-choices, or the choices flag below)
        const char* net;     // field 1578 afterwards
        const char* carried; // field 175, the net capital losses carried forward, afterwards
        const char* choices = "--auto-choices";
    } cases[] = {
        // $8,000 - ($5,000 + $30) = $2,970 held over a year, halved by the discount.
        {"share_sale_road.replay", nullptr, true, "1485", "0"},
        {"let_varlo_choose.replay", "/one_share.json", true, "1500", "0"},
        {"let_varlo_choose.replay", "/../cli/recalc/kathleen.json", true, "1260", "0"},
        // The same at the keyboard alone.
        {"choose_by_keys.replay", "/../cli/recalc/kathleen.json", true, "1260", "0"},
        {"small_business.replay", "/../cli/recalc/small_business.json", true, "1000", "0"},
        {"manual_choices.replay", "/../cli/recalc/year.json", false, "3840", "0"},
        // Shares that cost $1,000 and brought nothing, and $200 of other losses from earlier years: no gain,
        // and $1,200 carried forward.
        {"let_varlo_choose.replay", "/../cli/recalc/loss_only.json", true, "0", "1200"},
        // Lyn's year: the lowest choices leave 387 (the fixed order 473) and every loss applied.
        {"lowest.replay", "/../cli/recalc/lyn.json", true, "387", "0", "--lowest"},
        // Trades imported in the lowest order on the registration screen: the choice table finds the $500 the
        // preview promised, as recalc --lowest does on the same file.
        {"import_lowest.replay", nullptr, true, "500", "0", "--lowest"},
    };
    auto run = [](const QString& dir, const QString& program, const QStringList& args, const QString& input = {}) {
        QProcess p;
        p.setWorkingDirectory(dir);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        if (!input.isEmpty()) p.setStandardInputFile(input);
        p.start(program, args);
        p.waitForFinished(60000);
        return std::make_pair(p.exitCode(), QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()));
    };
    // A field's figure as the dump shows it; the dump leaves out an amount of 0.
    auto figure = [](const QString& json, int n) {
        QRegularExpression re(QStringLiteral("\"%1\": \\{[^}]*\"value\": \"([^\"]*)\"").arg(n));
        QRegularExpressionMatch match = re.match(json);
        return match.hasMatch() ? match.captured(1).toStdString() : std::string("0");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture ? c.fixture : c.script);
        QTemporaryDir dir;
        if (c.fixture) {
            QString fixture = QString(VARLO_REPLAY_DIR) + c.fixture;
            for (const char* file : {"RETURN.TAX", "COPY.TAX"})
                ASSERT_EQ(run(dir.path(), VARLO_CGT_PATH, {"load", file, "--key", "77"}, fixture).first, 0);
        }
        QStringList args = {"--key", "77", "--replay", QString(VARLO_REPLAY_DIR) + "/" + c.script, "RETURN.TAX"};
        if (c.fixture) args = QStringList{"--position", "2102"} + args;
        auto [status, out] = run(dir.path(), VARLO_REPLAY_PATH, args);
        ASSERT_EQ(status, 0) << out.toStdString();
        EXPECT_TRUE(out.contains("notification: finished (1131)\nfailed screen index: 2201")) << out.toStdString();
        if (!c.fixture) {
            ASSERT_TRUE(QFile::copy(dir.filePath("RETURN.TAX"), dir.filePath("COPY.TAX")));
        }
        if (c.likeRecalc) {
            ASSERT_EQ(run(dir.path(), VARLO_CGT_PATH, {"recalc", "COPY.TAX", "--key", "77", c.choices}).first, 0);
        }
        QString screens = run(dir.path(), VARLO_CGT_PATH, {"dump", "RETURN.TAX", "--key", "77", "--json"}).second;
        QString command = run(dir.path(), VARLO_CGT_PATH, {"dump", "COPY.TAX", "--key", "77", "--json"}).second;
        EXPECT_FALSE(out.contains("editing failed")) << out.toStdString();
        EXPECT_EQ(figure(screens, 1578), c.net);
        EXPECT_EQ(figure(screens, 175), c.carried);
        // The year as the screens left it is the year worked again from its answers: nothing stale.
        EXPECT_TRUE(screens.contains("\"figures\": {\"upToDate\": true")) << screens.toStdString();
        if (!c.likeRecalc) continue;
        for (int n : {1578, 1579, 175, 174, 169}) EXPECT_EQ(figure(screens, n), figure(command, n)) << n;
    }
}

// Replays that start at an asset screen of a prepared return (loaded with varlo-cgt load), whose shown
// figures are checked against varlo-cgt calc on the same return.
TEST(Host, ReplaysOnAPreparedReturn) {
    struct Case {
        const char* script;
        const char* fixture; // tests/replay/FIXTURE, or nullptr for a new return
        int position;
        QString out;
        QStringList dump;     // what the return's dump holds afterwards
        QString worksheet = {}; // KIND:NUMBER for varlo-cgt calc
        QStringList calc = {};  // what calc prints for it
        const char* pdfForm = nullptr; // the replay saved workpapers.pdf from the preview of this form
    } cases[] = {
        {"shares_payments.replay", "payments.json", 2015, "notification: closed (1132)",
         {"\"field\": 1155, \"type\": \"dtCurrency\", \"value\": \"500\"",
          "\"field\": 1132, \"type\": \"dtCurrency\", \"value\": \"2600\""},
         "451:1", {"\"1155\": \"500\"", "\"1157\": \"474\"", "\"1132\": \"2600\"", "\"1135\": \"2600\""}},
        {"deferral_payment.replay", "payments.json", 2014, "notification: closed (1132)",
         {"\"field\": 721, \"type\": \"dtCheckbox\", \"checked\": true"},
         "451:1", {"\"1155\": \"500\"", "\"1157\": \"474\"", "\"1132\": \"2600\"", "\"1135\": \"2600\""}},
        {"deferral_no_payment.replay", "published.json", 2014, "notification: closed (1132)",
         {"\"field\": 721, \"type\": \"dtCheckbox\", \"checked\": true"},
         "451:1", {"\"1138\": \"800\"", "\"1137\": \"1550\""}},
        {"sonya.replay", "published.json", 2016, "notification: closed (1132)",
         {"\"field\": 1138, \"type\": \"dtCurrency\", \"value\": \"800\""}, "451:1", {"\"1138\": \"800\"", "\"1137\": \"1550\""}},
        {"andrew.replay", "published.json", 2029, "notification: closed (1132)",
         {"\"field\": 1132, \"type\": \"dtCurrency\", \"value\": \"309\""}, "452:1",
         {"\"1131\": \"1286\"", "\"1132\": \"309\"", "\"1135\": \"320\""}},
        {"val.replay", "published.json", 2040, "notification: closed (1132)",
         {"\"field\": 1135, \"type\": \"dtCurrency\", \"value\": \"52500\""}, "454:1",
         {"\"1131\": \"187396\"", "\"1132\": \"27604\"", "\"1134\": \"162500\"", "\"1135\": \"52500\""}},
        {"other_receipt.replay", nullptr, 2097, "notification: closed (1132)",
         {"\"field\": 1141, \"type\": \"dtCurrency\", \"value\": \"50\"", "\"field\": 714, \"type\": \"dtSmallStr\", \"value\": \"ON\""},
         "462:1", {"\"1141\": \"50\"", "\"1196\": true"}},
        {"legal_time_registration.replay", nullptr, 2009, "notification: closed (1132)",
         {"\"field\": 728, \"type\": \"dtCheckbox\", \"checked\": true"}},
        {"focus_at_start.replay", nullptr, 2007, "notification: closed (1132)",
         {"\"field\": 710, \"type\": \"dtSmallStr\", \"value\": \"Shop Co\""}},
        {"pick_list_keys.replay", "share_worksheet.json", 2009, "notification: closed (1132)",
         {"\"field\": 710, \"type\": \"dtString\", \"value\": \"BHP shares\""}},
        {"grid_refusal.replay", "published.json", 2011, "notification: closed (1132)",
         {"\"20/08/2004\", \"\", \"Brokerage on sale\", \"30.00\""}},
        {"print_preview.replay", "published.json", 2016, "notification: closed (1132)", {}, "451:1", {}, "CGTWSHT"},
        // The figures left stale by a change, kept on No; worked out again through the choice table on Yes.
        {"stale_figures.replay", "one_share_done.json", 2013, "notification: closed (1132)",
         {"\"1578\": {\"type\": \"dtCurrency\", \"value\": \"1500\"", "\"upToDate\": false",
          "\"field\": 742, \"type\": \"dtCurrency\", \"value\": \"9000\""}},
        {"stale_figures_update.replay", "one_share_done.json", 2013, "notification: closed (1132)",
         {"\"1578\": {\"type\": \"dtCurrency\", \"value\": \"2000\"", "\"upToDate\": true"}},
        // Close on the choice table with a choice missing: asked, then closed on Yes.
        {"close_anyway.replay", "year_unchosen.json", 2102, "notification: closed (1132)",
         {"\"upToDate\": false"}},
        {"event_dates.replay", "published.json", 2038, "notification: closed (1132)",
         {"{\"number\": 1, \"field\": 739, \"type\": \"dtString\", \"value\": \"01/07/2004\"}"}},
        {"unheld_characters.replay", nullptr, 2004, "notification: closed (1132)",
         {"\"Café Zürich – mega  parcel\""}, {}, {}},
        {"shares_payment_entry.replay", "published.json", 2012, "notification: closed (1132)",
         {"\"field\": 738, \"type\": \"dtList\", \"lines\": [\"01/08/2004\", \"\", \"\", \"150\"",
          "\"field\": 748, \"type\": \"dtSmallStr\", \"value\": \"G1\""}},
    };
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    auto run = [&](const QString& dir, const QString& program, const QStringList& args, const QString& input = {}) {
        QProcess p;
        p.setWorkingDirectory(dir);
        p.setProcessEnvironment(env);
        p.start(program, args);
        if (!input.isEmpty()) {
            QFile in(input);
            EXPECT_TRUE(in.open(QIODevice::ReadOnly));
            p.write(in.readAll());
        }
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(60000)) << args.join(' ').toStdString();
        EXPECT_EQ(p.exitCode(), 0) << args.join(' ').toStdString() << "\n" << p.readAllStandardError().toStdString();
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        QTemporaryDir dir;
        if (c.fixture)
            run(dir.path(), VARLO_CGT_PATH, {"load", "RETURN.TAX", "--key", "42"},
                QString(VARLO_REPLAY_DIR) + "/" + c.fixture);
        QString out = run(dir.path(), VARLO_REPLAY_PATH,
                          {"--key", "42", "--position", QString::number(c.position), "--replay",
                           QString(VARLO_REPLAY_DIR) + "/" + c.script, "RETURN.TAX"});
        EXPECT_TRUE(out.contains(c.out)) << out.toStdString();
        QString dump = run(dir.path(), VARLO_CGT_PATH, {"dump", "RETURN.TAX", "--key", "42", "--json"});
        for (const QString& part : c.dump) EXPECT_TRUE(dump.contains(part)) << part.toStdString() << "\n" << dump.toStdString();
        if (c.worksheet.isEmpty()) continue;
        if (c.pdfForm) {
            // The preview's PDF reads as the one the command line prints.
            run(dir.path(), VARLO_CGT_PATH,
                {"print", "RETURN.TAX", "--key", "42", "--form", c.pdfForm, "--worksheet", c.worksheet, "--pdf", "cli.pdf"});
            QString saved = run(dir.path(), "pdftotext", {"-layout", "workpapers.pdf", "-"});
            EXPECT_TRUE(saved.contains("Tulip Ltd")) << saved.toStdString();
            EXPECT_EQ(saved, run(dir.path(), "pdftotext", {"-layout", "cli.pdf", "-"}));
        }
        QString calc = run(dir.path(), VARLO_CGT_PATH, {"calc", "RETURN.TAX", "--key", "42", "--worksheet", c.worksheet, "--json"});
        for (const QString& part : c.calc) EXPECT_TRUE(calc.contains(part)) << part.toStdString() << "\n" << calc.toStdString();
    }
}

// A person at the keyboard on first use: each replay sends keys and clicks the way a person does, in a
// folder prepared as the case says, and the folder holds exactly the files it should afterwards.
TEST(Host, FirstUseReplays) {
    struct Case {
        const char* script;
        std::vector<std::pair<QString, QByteArray>> files; // written before the run ("" = a new return)
        QStringList out;                                   // lines of standard output
        QStringList after;                                 // the folder afterwards, sorted
        QStringList returns = {};                          // files that must be returns readable with the key
    } cases[] = {
        {"notes_focus.replay", {}, {"notification: closed (1132)"}, {"RETURN.TAX"}},
        {"keyboard_only.replay", {}, {"notification: closed (1132)"}, {"RETURN.TAX"}},
        {"save_existing_name.replay",
         {{"run7.tax", ""}},
         {"message: File exists - Overwrite?"},
         {"MINE.TAX", "RETURN.TAX", "run7.BAK", "run7.tax"},
         {"run7.tax", "MINE.TAX"}},
        {"unreadable_start.replay",
         {{"RETURN.TAX", "not a return at all"}},
         {"message: Unable to open file - ",
          "message: The file could not be read: the key does not decipher it, or it is not a return file. It will "
          "be kept unchanged as RETURN.TAX.unreadable.1 when your return is first saved."},
         {"RETURN.TAX", "RETURN.TAX.unreadable.1"},
         {"RETURN.TAX"}},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        for (const auto& [name, bytes] : c.files) {
            if (bytes.isEmpty()) {
                QProcess create;
                create.start(VARLO_CGT_PATH, {"new", dir.filePath(name), "--key", "42"});
                ASSERT_TRUE(create.waitForFinished(30000));
                ASSERT_EQ(create.exitCode(), 0) << name.toStdString();
                continue;
            }
            QFile file(dir.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        QProcess host;
        host.setWorkingDirectory(dir.path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        host.setProcessEnvironment(env);
        host.start(VARLO_REPLAY_PATH,
                   {"--key", "42", "--replay", QString(VARLO_REPLAY_DIR) + "/" + c.script, "RETURN.TAX"});
        ASSERT_TRUE(host.waitForFinished(60000)) << c.script;
        QString out = QString::fromUtf8(host.readAllStandardOutput());
        QString err = QString::fromUtf8(host.readAllStandardError());
        EXPECT_EQ(host.exitCode(), 0) << c.script << "\n" << err.toStdString() << out.toStdString();
        for (const QString& line : c.out) EXPECT_TRUE(out.contains(line)) << c.script << "\n" << out.toStdString();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name).join(' ').toStdString(),
                  c.after.join(' ').toStdString())
            << c.script;
        for (const QString& name : c.returns) {
            QProcess dump;
            dump.start(VARLO_CGT_PATH, {"dump", dir.filePath(name), "--key", "42"});
            ASSERT_TRUE(dump.waitForFinished(30000));
            EXPECT_EQ(dump.exitCode(), 0) << c.script << ": " << name.toStdString();
        }
        if (QString(c.script) == "unreadable_start.replay") {
            QFile kept(dir.filePath("RETURN.TAX.unreadable.1"));
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.readAll(), QByteArray("not a return at all"));
        }
    }
}

// A parcel entered through the share screens and the same parcel imported from a trade file give the same
// worksheet records: the import enters exactly what a person would. Only the description's capitals differ,
// since the description box capitalises each word typed.
TEST(Host, ImportedWorksheetHoldsWhatTheScreensStore) {
    QTemporaryDir dir;
    auto run = [&](const QString& program, const QStringList& args) {
        QProcess p;
        p.setWorkingDirectory(dir.path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.start(program, args);
        p.waitForFinished(60000);
        return std::make_pair(p.exitCode(), p.readAllStandardOutput() + p.readAllStandardError());
    };
    auto [status, out] = run(VARLO_REPLAY_PATH, {"--key", "77", "--replay",
                                               QString(VARLO_REPLAY_DIR) + "/import_like_screens.replay", "SCREENS.TAX"});
    ASSERT_EQ(status, 0) << out.toStdString();
    QFile csv(dir.filePath("trades.csv"));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("Date,Code,Type,Qty,Amount,Brokerage\n15/08/2002,LNG,B,1000,5000,20\n15/09/2004,LNG,S,1000,8000,30\n");
    csv.close();
    ASSERT_EQ(run(VARLO_CGT_PATH, {"new", "IMPORT.TAX", "--key", "77"}).first, 0);
    auto imported = run(VARLO_CGT_PATH, {"import", "IMPORT.TAX", "--key", "77", "--trades", "trades.csv"});
    ASSERT_EQ(imported.first, 0) << imported.second.toStdString();

    auto records = [&](const char* file) {
        QByteArray json = run(VARLO_CGT_PATH, {"dump", file, "--key", "77", "--json"}).second;
        QJsonArray list = QJsonDocument::fromJson(json)["fields"]["1202"]["records"].toArray();
        QStringList lines;
        for (const QJsonValue& r : list) {
            QJsonObject record = r.toObject();
            if (record["field"].toInt() == 710) record["value"] = record["value"].toString().toLower();
            lines << QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact));
        }
        return lines;
    };
    QStringList screens = records("SCREENS.TAX");
    EXPECT_GT(screens.size(), 10);
    EXPECT_EQ(records("IMPORT.TAX").join('\n').toStdString(), screens.join('\n').toStdString());
}
