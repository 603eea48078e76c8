#pragma once
// The module's top-level window: fixed size, the button bar above the interview frame, the close query
// and the close handler that tell the host the run has ended.

#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "interview/TFrameOwner.h"
#include "platform/PlatformServices.h"

namespace varlo {

class TModule;
class TFrameWnd;
class TNotesForm;

class TMainForm : public QWidget, public TFrameOwner {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 800;
    static constexpr int kClientHeight = 575;
    static constexpr int kSpeedPanelHeight = 32;

    TMainForm(TModule& module, QWidget* appWindow);
    ~TMainForm() override;

    TFrameWnd* Frame() const { return frame_; }

    // Leaving the module from a question screen runs the screen's validation and stores its answers
    // first; false when the screen keeps the user.
    bool CloseQuery(QObject* sender) override;
    // Posts the closed notification when sender is this window or the frame's Close button, otherwise
    // the finished notification; at most once per run, after which the frame's buttons are disabled.
    void CloseHandler(QObject* sender) override;
    bool HostNotified() const { return notified_; }
    // The help file of a name (ModuleHelpFileName).
    static std::string HelpFileName(const std::string& name);
    // Opens the topic of that context number in the module's help file (0: its contents).
    void ShowHelpTopic(int context) override;
    // Support mode's Jump makes every button of the bar visible.
    void ShowAllButtons() override;

    // The Save button: stores the screen's answers, asks for a name and writes the return there.
    void SaveReturn();
    // The timer's save: silent, to the current file; nothing while a screen could refuse to be left.
    void AutoSave(const std::string& fileName);
    // One minute of the automatic-save timer.
    void TimerTick();
    int TimerMinutes() const { return minutes_; }
    // Chooses the file to save to; the save dialog unless a test puts its own chooser in place.
    std::function<QString(const QString& folder, const QString& name)> chooseSaveFile;

    void HelpBtnClick();
    void CalculBtnClick();
    void NotesBtnClick();
    // F9 in accessibility mode.
    void ShowShortcutKeys();
    QPushButton* SpeedButton(const char* name) const;
    TNotesForm* Notes() const;

    // For a host that drives the module in a replay: the shown screen's ID (0 when none) and a field's
    // display text, reachable by name through the meta-object system.
    Q_INVOKABLE int currentScreenId() const;
    Q_INVOKABLE QString fieldAsText(int field) const;
    void UpdateCaption();
    // The frame fills the client area below the button bar.
    void LayoutFrame();
    // After shut-down the window stays until the library is unloaded but acts on nothing.
    void Shutdown();

    static constexpr const char* kCompleteSectionText = "You must complete this section before saving.";

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    TModule& module_;
    TFrameWnd* frame_ = nullptr;
    QWidget* speedPanel_ = nullptr;
    bool Write(const std::string& path);
    void FirstTick();

    bool shutDown_ = false;
    bool notified_ = false;
    std::unique_ptr<ModuleTimer> timer_;
    int minutes_ = 0;
    bool laidOut_ = false;
    QPointer<TNotesForm> notes_;
};

} // namespace varlo
