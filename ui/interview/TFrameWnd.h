#pragma once
// The interview frame: title, navigator and worksheet panel on the left, the current question screen in
// the middle, the button bar below. It moves the interview position, asks the registry for each screen,
// loads and stores the screen's fields, runs the screen's validation and next handlers, keeps the history
// for Prev, and ends the run when a position has no screen.

#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "interview/ScreenTable.h"
#include "interview/TChildForm.h"

namespace varlo {

class TFrameOwner;
class TInterviewSession;
class TAnnouncer;
class TNavigatorFrame;
class TNavigatorItem;
class TSupportTools;
class TWorksheetPanel;

class TFrameWnd : public QWidget {
    Q_OBJECT
public:
    using NextHandler = std::function<void(QObject* sender)>;
    // Vetoes by clearing the module's validation-passed flag (and setting action to 0).
    using ValidationHandler = std::function<void(QObject* sender, int& action)>;

    TFrameWnd(TInterviewSession& module, TFrameOwner& owner, QWidget* parent);
    ~TFrameWnd() override;

    TInterviewSession& Module() const { return module_; }
    // The panel the screens are shown in.
    QWidget* ClientPanel() const { return clientPanel_; }
    TFrameOwner& Owner() const { return owner_; }

    // --- the interview position
    void ShowCurrentScreen();
    bool Validate();
    void HighlightCurrent();
    // The navigator's selection: moves the interview to the item's screen after the screen had its say.
    void SelectItem(TNavigatorItem& item);
    void SetFailedScreen(std::int32_t id) { failedScreenIndex_ = id; }
    std::int32_t FailedScreenIndex() const { return failedScreenIndex_; }
    TChildForm* CurrentScreen() const { return screen_; }
    bool GoingBack() const { return goingBack_; }

    // --- what the current screen registers in its show handler
    void SetNextHandler(NextHandler handler) { nextHandler_ = std::move(handler); }
    void SetValidationHandler(ValidationHandler handler) { validationHandler_ = std::move(handler); }
    bool HasNextHandler() const { return static_cast<bool>(nextHandler_); }
    bool HasValidationHandler() const { return static_cast<bool>(validationHandler_); }
    // Screens that answer Yes or No end their handler by posting this to the frame.
    void PostShowScreen();
    // The focus commit for any button of the frame or the screen: false when the focused control refused
    // to let go (it has said why). Invokable, so a scripted replay presses screen buttons as a user would.
    Q_INVOKABLE bool CommitFocusTo(QWidget* button) { return FocusCommit(button); }

    // --- buttons
    void BtnNextClick();
    void BtnYesNoClick(QPushButton* sender);
    void BtnPrevClick();
    void BtnCancelClick();
    void BtnIntHelpClick();
    // F1: help on the focused part of the frame (the worksheet panel), else on the screen, as More.
    void HelpOnFocus();
    QPushButton* NextButton() const { return btnNext_; }
    QPushButton* PrevButton() const { return btnPrev_; }
    QPushButton* YesButton() const { return btnYes_; }
    QPushButton* NoButton() const { return btnNo_; }
    QPushButton* MoreButton() const { return btnIntHelp_; }
    QPushButton* CloseButton() const { return btnCancel_; }
    TNavigatorFrame* Navigator() const { return navigator_; }
    void ShowNavigator(bool visible);

    // A jump or link of a marked-up label: an address opens through the shell, a jump opens its help topic.
    void ActivateJump(int jump, const std::string& address);
    // Alt+H in accessibility mode: the links of the screen in a list.
    void ShowLinksDialog();

    // Before a save: the screen's answers into the fields and the current worksheet stored (worksheet mode
    // goes on).
    void StoreScreen();

    // --- leaving: the close of the module; false when the user chose to stay. A screen whose validation
    // refuses asks whether to close anyway; the answers on it are kept either way.
    bool LeaveForClose();
    // Once the screen is left for a close: when the return's capital gains figures are no longer those its
    // answers give, offers to go to the choice table to update them. True when the close goes on; false
    // when the choice table is shown instead.
    bool OfferFiguresUpdate();
    static constexpr std::string_view kStaleFiguresText =
        "Your capital gains figures on the return are not up to date. Go to the end of the interview to update "
        "them? (Yes goes to the choice table; No closes and keeps the old figures.)";
    // After the host has been told the run ended, or after shut-down, nothing acts any more.
    void DisableButtons();
    void Shutdown();

    // --- asset worksheets (the panel keeps them; the screens ask the frame)
    int kindForScreens = 0;
    bool returning = false;
    int returningNumber = 0;
    void OpenWorksheetNew(int kind);
    void OpenWorksheet(int kind, int number);
    void SelectWorksheet(int number);
    void FillPickList();
    void EndWorksheetMode();
    void ShowWorksheetPanel(bool visible);
    QListWidget* PickList() const;
    QPushButton* RemoveButton() const;
    QPushButton* ImportButton() const;

    // The shown screen's first control that takes input gets the focus (unless the focus is on the screen
    // already); without one, Yes or Next.
    void FocusShownScreen();
    void AnnounceScreen();
    // The shown screen's title, and its question when withQuestion.
    QString ScreenWords(bool withQuestion) const;
    // The section title a screen draws under its question ("HeadingLbl"), if shown.
    QWidget* SectionHeading() const;

    // No show is under way and the run has not ended: buttons and lists may act.
    bool Idle() const { return !disabled_ && !busy_; }

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QPushButton* AddButton(QWidget* parent, const char* name, const QString& caption, const QString& hint);
    void LayoutControls();
    void Rescale();
    // Runs the focused control's leave checks and gives the button the focus; false when refused.
    bool FocusCommit(QWidget* button);
    // Validate for a close: a refusal is asked about ("Close anyway?") instead of shown; true to close.
    bool ValidateForClose();
    // Leaves the current screen: store, end worksheet mode, free, clear the handlers.
    void LeaveScreen();
    // The shown screen's question becomes a heading, and Yes, No and Next describe themselves with it before
    // their hint.
    void DescribeAnswerButtons();
    // Accessibility mode: the screen's reading order follows its layout, row by row.
    void PrepareForAccessibility(TChildForm& screen);
    void RaiseInReadingOrder(QWidget& screen);
    // F6, Shift+F6 and (in accessibility mode) F8 on a table of the screen; true when handled.
    bool TableKey(QWidget& table, int key, Qt::KeyboardModifiers modifiers);
    void RestorePreviousPosition();
    // What the screen table says the frame shows with a screen (answer buttons, navigator, Prev, ...).
    void ShowRoute(const ScreenInfo& route);
    // The next handler of a screen that has none of its own: the screen table's route.
    void FollowRoute(QObject* sender);

    TInterviewSession& module_;
    TFrameOwner& owner_;
    QLabel* titleLabel_ = nullptr;
    TAnnouncer* announcer_ = nullptr;
    QPointer<QWidget> focusAfterShow_; // where the focus was once the last screen was shown
    QLabel* screenIdLabel_ = nullptr;
    QWidget* leftPanel_ = nullptr;
    TNavigatorFrame* navigator_ = nullptr;
    TWorksheetPanel* worksheetPanel_ = nullptr;
    QWidget* clientPanel_ = nullptr;
    QWidget* buttonPanel_ = nullptr;
    QPushButton* btnIntHelp_ = nullptr;
    QPushButton* btnYes_ = nullptr;
    QPushButton* btnNo_ = nullptr;
    QPushButton* btnPrev_ = nullptr;
    QPushButton* btnNext_ = nullptr;
    QPushButton* btnCancel_ = nullptr;
    TSupportTools* supportTools_ = nullptr;

    QPointer<TChildForm> screen_;
    // Screens kept between their shows, by screen ID, parked in a holder that is never shown: out of the
    // panel, so neither a reader nor a search by name meets them. The scale they were laid out at must still
    // hold for them to show again (the accessibility mode is the run's, so it always does).
    struct KeptScreen {
        QPointer<TChildForm> screen;
        std::pair<int, int> scale{1, 1};
    };
    // The kept screen of the ID, back in the panel and made ready for its load; nullptr when there is none
    // that fits.
    TChildForm* ShowKeptScreen(std::int32_t screenId);
    void KeepScreen(TChildForm& screen);
    // The ID of the screen showing, and the scale it was laid out at.
    std::int32_t shownScreenId_ = 0;
    std::pair<int, int> shownScale_{1, 1};
    std::unique_ptr<QWidget> keptHolder_;
    std::map<std::int32_t, KeptScreen> kept_;
    NextHandler nextHandler_;
    ValidationHandler validationHandler_;
    std::int32_t previousSection_ = -1;
    std::int32_t previousSubScreen_ = -1;
    bool goingBack_ = false;
    bool rebuild_ = false;
    std::int32_t failedScreenIndex_ = 0;
    int scaleNumerator_ = 1;
    int scaleDenominator_ = 1;
    QSize initialClientSize_;
    bool screenScaled_ = false;
    bool busy_ = false;
    bool disabled_ = false;
};

} // namespace varlo
