#include "module/TModule.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include "controls/TTextLbl.h"
#include "interview/TFrameWnd.h"
#include "module/TMainForm.h"
#include "module/TNotesForm.h"
#include "platform/PlatformServices.h"
#include "text/RegisterTextVariables.h"

namespace varlo {

TModule::TModule() {
    fields_.SetBadTagReporter([this](int n, std::string_view operation) {
        if (!switches_.support) return;
        ShowMessage(BadFieldTagText(fields_, n, sheets_.CurrentKind(), operation), MsgIcon::Error);
    });
    dataFile_.SetReviewExchange(&reviews_);
}

TModule::~TModule() {
    // The frame and the main window go with the module; the host may already have taken them with its window.
    delete mainForm_.data();
    if (TTextLbl::ModuleVariables() == &variables_) TTextLbl::SetModuleVariables(nullptr);
}

TMainForm* TModule::MainForm() const { return mainForm_; }

TFrameWnd* TModule::Frame() const { return mainForm_ ? mainForm_->Frame() : nullptr; }

std::int32_t TModule::FailedScreenIndex() const {
    TFrameWnd* frame = Frame();
    return frame ? frame->FailedScreenIndex() : 0;
}

void TModule::Run(const ModuleStartArgs& args) {
    hostWindow_ = args.hostWindow;
    commandLine_ = args.commandLine;
    notifyTarget_ = args.notifyTarget;
    variables_.Clear();
    RegisterTextVariables(variables_, [](const std::string& name) {
        return Platform().settings->ReadString("Client", name, std::string());
    });
    TTextLbl::SetModuleVariables(&variables_);
    position_.history.clear();
    fields_.ClearAllFields();
    keyString_ = args.keyString;
    fields_.SetFieldStr(1, keyString_);
    dataFilePath_ = args.dataFile;
    SetReturnFolder(QFileInfo(QFile::decodeName(dataFilePath_.c_str())).absolutePath());
    // The reader clears the table first, so field 1 then holds the file's key. It has told the user of
    // any failure; the interview starts on what it could read.
    (void)dataFile_.ReadDataFile(dataFilePath_, keyString_, *Platform().messages);
    QCoreApplication::processEvents();

    mainForm_ = new TMainForm(*this, hostWindow_);
    currentFileName = dataFilePath_;
    // Caption and placement come before the window shows, so that it never appears with the host's title
    // or at another size for a moment.
    mainForm_->UpdateCaption();
    if (args.maximised & 0xFF)
        mainForm_->setWindowState(Qt::WindowMaximized);
    else if (args.minimised & 0xFF)
        mainForm_->setWindowState(Qt::WindowMinimized);
    else
        mainForm_->setWindowState(Qt::WindowNoState);
    // The window keeps its fixed size; only the placement takes effect.
    mainForm_->move(args.left, args.top);
    mainForm_->resize(args.width, args.height);
    mainForm_->LayoutFrame();
    mainForm_->show();
    // The interview is where the user works now: its window takes the keys, with or without a window manager.
    mainForm_->activateWindow();
    position_.SetFromScreenId(args.position);
    screenShowing = false;
    mainForm_->Frame()->ShowCurrentScreen();
}

bool TModule::Shutdown() {
    if (shutDown_) return true;
    // Notes left open are stored with the rest of the return, as closing them would.
    if (TNotesForm* notes = mainForm_ ? mainForm_->Notes() : nullptr) notes->close();
    if (SaveDataFile().Failed()) return false;
    shutDown_ = true;
    if (mainForm_) mainForm_->Shutdown();
    fields_.Release();
    position_.history.clear();
    position_.history.shrink_to_fit();
    if (TFrameWnd* frame = Frame()) frame->close();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return true;
}

WriteResult TModule::SaveDataFile() { return SaveDataFile(dataFilePath_); }

WriteResult TModule::SaveDataFile(const std::string& path) {
    return dataFile_.WriteDataFile(path, *Platform().messages, switches_.support);
}

} // namespace varlo
