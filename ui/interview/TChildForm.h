#pragma once
// The base of every question screen. A screen is a Designer form whose bound controls carry the number of
// their field in a "Tag" property; the frame loads the fields into them before showing the screen and
// stores them back when it leaves. A screen's own code is only its handlers: FormShow registers the next
// handler (and a validation handler when the screen checks its answers).

#include <QComboBox>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <string>
#include <vector>

#include "base/MessageService.h"
#include "base/ScreenRefusal.h"
#include "interview/AccessibilityAids.h"

namespace varlo {

class TFrameWnd;
class TInterviewSession;
class TReviewLabel;
class TTextLbl;
class FieldTable;

class TChildForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool ShowNextButton MEMBER showNextButton)
    Q_PROPERTY(bool ShowPrevButton MEMBER showPrevButton)
    Q_PROPERTY(bool ShowYesButton MEMBER showYesButton)
    Q_PROPERTY(bool ShowNoButton MEMBER showNoButton)
    Q_PROPERTY(int HelpContext MEMBER helpContext)
public:
    explicit TChildForm(TFrameWnd& frame);

    bool showNextButton = false;
    bool showPrevButton = false;
    bool showYesButton = false;
    bool showNoButton = false;
    int helpContext = 0;
    // In accessibility mode the frame rebuilds the tab order unless the screen manages its tab stops itself.
    bool accessibilityReordering = true;

    // The key of the screen in the review registry: the class name the screen table gives it.
    QString ScreenName() const { return screenName_; }
    void SetScreenName(const QString& name) { screenName_ = name; }

    // Run once the form is built: the review note, and the text variables in captions and hints.
    void AfterCreate();
    void SetReviewVisible(bool visible);
    TReviewLabel* ReviewLabel() const { return reviewLabel_; }
    // Every jump, then every link, of the screen's marked-up labels in control order.
    std::vector<LinkEntry> LinkEntries() const;
    // Accessibility mode: labels read out and reachable by Tab.
    void PrepareLabelsForAccessibility();

    // Field values into the bound controls; marks the screen as a worksheet screen when one is current.
    void LoadControls();
    // Run by LoadControls before it reads the fields: a screen that computes the fields it shows does it
    // here, so that its controls are loaded once, with the computed values.
    virtual void BeforeLoad() {}
    // One bound control from its field: how a screen loads a control it marked LoadWhenShown, which the
    // screen's load passes over.
    void LoadControl(QWidget& control);
    // Bound control values into the fields.
    void StoreControls();
    // A screen of computed results: its bound controls show their fields and never write them back (that
    // would fill empty fields with zeros, and copy back what was just loaded).
    void MarkShowOnly();
    // Set while a worksheet was current at load: the main window refuses to save from such a screen.
    bool WorksheetMark() const { return worksheetMark_; }
    // A screen that opens a worksheet only to show it (the schedule) leaves nothing half entered: saving
    // from it is allowed, and the worksheet is not stored back for a save.
    void MarkWorksheetViewed() { viewsWorksheet_ = true; }
    bool WorksheetViewed() const { return viewsWorksheet_; }
    // True when every numeric or text edit control holds nothing but blanks or the empty date mask.
    bool EditControlsBlank() const;
    // True when an editable control is bound to the worksheet's name field (710): the screen registers
    // an asset, so a blank one means the user abandoned it.
    bool RegistersAsset() const;

    // The screen's question: its topmost visible marked-up label with text (the review note aside).
    TTextLbl* QuestionLabel() const;

    // The plain text of the first visible attention label; empty when there is none.
    std::string AttentionText() const;

    // Run when the user closes the interview from this screen, before its controls are stored: a screen
    // whose answers live elsewhere than its bound fields keeps them there too.
    virtual void KeepForClose() {}

    // The show handler: runs when the frame shows the screen, after the controls are loaded.
    virtual void FormShow() {}
    // A screen that is built once and shown again (a large form whose shows differ only in their figures):
    // the frame keeps it while other screens show, and runs ShowAgain, not the constructor, before each
    // later show's load. ShowAgain does what the constructor did for the return as it stands now.
    virtual bool KeptBetweenShows() const { return false; }
    virtual void ShowAgain() {}
    // Whether the frame shows the screen and answers for it as the screen table says, where the screen
    // registers no next handler of its own. Forms do; a bare screen is left to its own handlers.
    virtual bool FollowsScreenTable() const { return false; }

    // Message boxes of the screens. kind: 0 warning, 1 error, 2 information, 3 question, other none.
    // Buttons as a set of the Mb* flags; the result is the button pressed (MrOk 1 ... MrNo 7).
    enum { MbYes = 1, MbNo = 2, MbOK = 4, MbCancel = 8, MbAbort = 16, MbRetry = 32, MbIgnore = 64 };
    enum { MrOk = 1, MrCancel = 2, MrAbort = 3, MrRetry = 4, MrIgnore = 5, MrYes = 6, MrNo = 7 };
    int ScreenMessage(const std::string& text, int kind, int buttons);
    void ScreenInfo(const std::string& text) { ScreenMessage(text, 2, MbOK); }
    // A validation's answer: a refusal is shown with ScreenInfo, the focus goes to its control (and cell)
    // and leaving the screen is vetoed. A question is asked Yes/No: Yes lets the user leave, No refuses as
    // above. True when leaving was refused.
    bool Refuse(const Validation& refusal);

    // Type-ahead in a drop-down list: call from the list's key handling; true when the key was consumed.
    static bool TypeAhead(QComboBox& combo, int key, const QString& text, QString& prefix);

protected:
    TFrameWnd& Frame() const { return frame_; }
    TInterviewSession& Module() const;
    FieldTable& Fields() const;
    // The screen's controls in component order: every descendant, depth first in creation order.
    QList<QWidget*> Components() const;

private:
    TFrameWnd& frame_;
    TReviewLabel* reviewLabel_ = nullptr;
    bool worksheetMark_ = false;
    bool viewsWorksheet_ = false;
    QString screenName_;
};

// The field a control is bound to: its "Tag" when that is a valid field number, else 0.
int BoundField(const QObject* control);

} // namespace varlo
