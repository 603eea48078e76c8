#pragma once
// The module-wide state of one run, from RunCGTModule to FreeDLLResources, and the two lifecycle
// procedures themselves. The C entry points only translate their arguments and guard the boundary.

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <string>

#include "interview/TInterviewSession.h"
#include "store/DataFile.h"

namespace varlo {

class TMainForm;
class TFrameWnd;

struct ModuleStartArgs {
    QWidget* hostWindow = nullptr;
    QObject* notifyTarget = nullptr;
    std::string dataFile;
    std::string keyString;
    std::string commandLine;
    std::int32_t position = 0;
    std::int32_t left = 0, top = 0, width = 0, height = 0;
    std::int32_t maximised = 0, minimised = 0;
};

class TModule : public TInterviewSession {
public:
    TModule();
    ~TModule();
    TModule(const TModule&) = delete;
    TModule& operator=(const TModule&) = delete;

    // The start-up steps, in order: text variables, field table, key string, data file, main window,
    // position, first screen, window placement.
    void Run(const ModuleStartArgs& args);
    // The shut-down steps: write the data file, release the table, the history and the frame. True when
    // every step completed; a second call does nothing. A failed write stops before anything is released
    // (the previous file is intact), so a later call can try again.
    bool Shutdown();
    // Writes the table to the data file given at start; after shut-down it does nothing.
    // Writes the return to the file given at start (shut-down) or to another (the Save button).
    WriteResult SaveDataFile();
    WriteResult SaveDataFile(const std::string& path);
    bool IsLodged() const { return dataFile_.IsLodged(); }
    bool IsShutDown() const { return shutDown_; }

    std::int32_t FailedScreenIndex() const;

    QObject* NotifyTarget() const { return notifyTarget_; }
    QWidget* HostWindow() const { return hostWindow_; }
    const std::string& CommandLine() const { return commandLine_; }
    const std::string& DataFilePath() const { return dataFilePath_; }
    std::string currentFileName;

    TMainForm* MainForm() const;
    TFrameWnd* Frame() const;

private:
    DataFile dataFile_{fields_, position_};
    QPointer<QObject> notifyTarget_;
    QPointer<QWidget> hostWindow_;
    std::string commandLine_;
    std::string keyString_;
    std::string dataFilePath_;
    QPointer<TMainForm> mainForm_;
    bool shutDown_ = false;
};

// The first screen of the interview, where a host starts by default.
inline constexpr std::int32_t kFirstScreenId = 2004;

} // namespace varlo
