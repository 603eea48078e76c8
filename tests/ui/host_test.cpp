// Drives the built module the way a host does: dlopen, the four entry points, posted notifications.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <QApplication>
#include <QFile>
#include <QProcess>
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

TEST(Host, HostProgramReportsTheRun) {
    struct Case {
        QStringList args;
        int status;
        QString out, err;
        QString script = {};
    } cases[] = {
        {{"--replay", "script.txt", "--position", "2108", "RETURN.TAX"}, 0,
         "notification: finished (1131)\nfailed screen index: 2108", "", "# no screen there\nwait-finished\n"},
        {{"--replay", "script.txt", "RETURN.TAX"}, 3, "shut-down: completed", "line 3: expected screen 2005, shown 2004",
         "\nexpect-screen 2004\nexpect-screen 2005\n"},
        {{"--replay", "script.txt", "RETURN.TAX"}, 3, "", "line 1: unknown command \"jump\"", "jump 2004\n"},
        {{"--replay", "missing.txt", "RETURN.TAX"}, 2, "", "cannot read the replay script"},
        {{"--position", "2008", "RETURN.TAX"}, 0, "failed screen index: 2008\nshut-down: completed", ""},
        {{"--position", "2108", "--key", "1", "SECOND.TAX"}, 0, "failed screen index: 2108", ""},
        {{"--position", "2008", "--screenshot", "shot.png", "RETURN.TAX"}, 0, "failed screen index: 2008", ""},
        {{"--lib", "/nonexistent/libvarloCGT.so", "RETURN.TAX"}, 2, "", "cannot load the module"},
        {{}, 1, "", "usage:"},
        {{"--position", "x", "RETURN.TAX"}, 1, "", "usage:"},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        QProcess host;
        host.setWorkingDirectory(dir.path());
        if (!c.script.isEmpty()) {
            QFile script(dir.filePath("script.txt"));
            ASSERT_TRUE(script.open(QIODevice::WriteOnly));
            script.write(c.script.toUtf8());
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        host.setProcessEnvironment(env);
        host.start(VARLO_HOST_PATH, c.args);
        ASSERT_TRUE(host.waitForFinished(30000)) << c.args.join(' ').toStdString();
        QString out = QString::fromUtf8(host.readAllStandardOutput());
        QString err = QString::fromUtf8(host.readAllStandardError());
        EXPECT_EQ(host.exitCode(), c.status) << c.args.join(' ').toStdString() << "\n" << err.toStdString();
        EXPECT_TRUE(out.contains(c.out)) << out.toStdString();
        EXPECT_TRUE(err.contains(c.err)) << err.toStdString();
    }
}

TEST(Host, ReplaysLeaveTheReturnOnDisk) {
    struct Case {
        const char* script;
        QString out;
        QString file;     // the return to dump afterwards
        QStringList json; // what its dump holds
        QStringList absent = {};      // fields its dump must not hold
        const char* before = nullptr; // the return RETURN.TAX holds before the run, as JSON
    } cases[] = {
        {"prior_year_losses.replay",
         "notification: finished (1131)\nfailed screen index: 2006\nshut-down: completed",
         "RETURN.TAX",
         {"\"920\": {\"type\": \"dtCurrency\", \"value\": \"1500\"",
          "\"921\": {\"type\": \"dtCurrency\", \"value\": \"700\"", "\"history\": [2004, 2125, 2005, 2126]"}},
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
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        QProcess host;
        host.setWorkingDirectory(dir.path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        host.setProcessEnvironment(env);
        if (c.before) {
            QProcess load;
            load.setWorkingDirectory(dir.path());
            load.start(VARLO_CGT_PATH, {"load", "RETURN.TAX", "--key", "42"});
            load.write(c.before);
            load.closeWriteChannel();
            ASSERT_TRUE(load.waitForFinished(30000));
            ASSERT_EQ(load.exitCode(), 0) << load.readAllStandardError().toStdString();
        }
        host.start(VARLO_HOST_PATH,
                   {"--key", "42", "--replay", QString(VARLO_REPLAY_DIR) + "/" + c.script, "RETURN.TAX"});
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
