#include "interview/TFrameWnd.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "controls/TAnnouncer.h"
#include "controls/TFocusCommit.h"
#include "help/HelpTopic.h"
#include "controls/THeadingLabel.h"
#include "controls/TTextLbl.h"
#include "controls/TTextLblAccessible.h"
#include "controls/TTextLblLink.h"
#include "cgt/FiguresCheck.h"
#include "interview/AccessibilityAids.h"
#include "interview/InterviewRoute.h"
#include "interview/TFrameOwner.h"
#include "interview/THyperlinksForm.h"
#include "interview/TInterviewSession.h"
#include "interview/TNavigatorFrame.h"
#include "interview/TSupportTools.h"
#include "interview/TTextDialog.h"
#include "interview/TWorksheetPanel.h"
#include "platform/Guarded.h"
#include "platform/PlatformServices.h"
#include "platform/PostedMessages.h"
#include "platform/QtText.h"

namespace varlo {
namespace {

constexpr int kLeftPanelWidth = 180;
constexpr int kTitleHeight = 28;
constexpr int kButtonBarHeight = 40;

// Positions, sizes and fonts of a screen's controls scaled by num/den.
void ScaleWidget(QWidget& w, int num, int den) {
    for (QWidget* child : w.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        QRect g = child->geometry();
        child->setGeometry(g.x() * num / den, g.y() * num / den, g.width() * num / den, g.height() * num / den);
        QFont f = child->font();
        if (f.pixelSize() > 0)
            f.setPixelSize(std::clamp(f.pixelSize() * num / den, 8, 48));
        else
            f.setPointSizeF(std::clamp(f.pointSizeF() * num / den, 6.0, 36.0));
        child->setFont(f);
        ScaleWidget(*child, num, den);
    }
}

// A tab stop that only shows something: a scroll box around a screen's text, a read-only box. Enter does
// nothing there, so a screen never opens on one.
bool OnlyShows(const QWidget& w) {
    if (auto* edit = qobject_cast<const QLineEdit*>(&w)) return edit->isReadOnly();
    if (auto* text = qobject_cast<const QPlainTextEdit*>(&w)) return text->isReadOnly();
    if (auto* text = qobject_cast<const QTextEdit*>(&w)) return text->isReadOnly();
    return qobject_cast<const QScrollArea*>(&w) != nullptr;
}

// The first control of the screen in tab order that takes input (in accessibility mode the question
// labels, which come first in reading order, count as well). A label's help word is a stop but no answer:
// a screen never opens on one.
QWidget* FirstControl(QWidget& screen) {
    for (QWidget* w = screen.nextInFocusChain(); w && w != &screen; w = w->nextInFocusChain()) {
        if (screen.isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(&screen) &&
            w->isEnabled() && !OnlyShows(*w) && !qobject_cast<TTextLblLink*>(w))
            return w;
    }
    return nullptr;
}

void FocusFirstControl(QWidget& screen) {
    if (QWidget* w = FirstControl(screen)) w->setFocus(Qt::TabFocusReason);
}

QPoint OnScreen(const QWidget& w, const QWidget& screen) { return w.mapTo(&screen, QPoint(0, 0)); }

// The help words of the labels are stops in their label's place: right after the label where the label is
// a stop itself (accessibility mode), else just before the control that follows the label in reading
// order (the last control's place when none follows), so Tab meets a question's help word on its way to
// the question's box.
void PlaceLinkStops(QWidget& screen) {
    std::vector<QWidget*> stops;
    for (QWidget* w = screen.nextInFocusChain(); w && w != &screen; w = w->nextInFocusChain())
        if (screen.isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(&screen) &&
            !qobject_cast<TTextLblLink*>(w) && std::find(stops.begin(), stops.end(), w) == stops.end())
            stops.push_back(w);
    std::vector<TTextLbl*> labels;
    for (TTextLbl* label : screen.findChildren<TTextLbl*>())
        if (!label->LinkStops().empty()) labels.push_back(label);
    std::vector<ControlBox> labelBoxes;
    for (TTextLbl* label : labels) labelBoxes.push_back({OnScreen(*label, screen).y(), OnScreen(*label, screen).x()});
    for (int i : ReadingOrder(labelBoxes)) {
        TTextLbl* label = labels[i];
        if (label->TabStop()) {
            label->ChainLinkStops();
            continue;
        }
        std::vector<ControlBox> boxes{{OnScreen(*label, screen).y(), OnScreen(*label, screen).x()}};
        for (QWidget* w : stops) boxes.push_back({OnScreen(*w, screen).y(), OnScreen(*w, screen).x()});
        std::vector<int> order = ReadingOrder(boxes);
        if (order.size() < 2) continue;
        auto at = std::find(order.begin(), order.end(), 0);
        if (at + 1 == order.end()) {
            label->ChainLinkStops(stops[order[order.size() - 2] - 1]);
            continue;
        }
        QWidget* next = stops[*(at + 1) - 1];
        // setTabOrder passes over widgets that take no focus: the stop before the next control is the anchor.
        const std::vector<TTextLblLink*>& own = label->LinkStops();
        QWidget* before = next->previousInFocusChain();
        while (before != next && (before->focusPolicy() == Qt::NoFocus ||
                                  std::find(own.begin(), own.end(), before) != own.end()))
            before = before->previousInFocusChain();
        if (before != next) label->ChainLinkStops(before);
    }
}

} // namespace

// The kept screens go first: they refer to the frame and the module while they are destroyed.
TFrameWnd::~TFrameWnd() { keptHolder_.reset(); }

TFrameWnd::TFrameWnd(TInterviewSession& module, TFrameOwner& owner, QWidget* parent)
    : QWidget(parent), module_(module), owner_(owner) {
    setObjectName(QStringLiteral("FrameWnd"));

    titleLabel_ = new THeadingLabel(this);
    announcer_ = new TAnnouncer(this);
    titleLabel_->setObjectName(QStringLiteral("TitleLabel"));
    titleLabel_->setAlignment(Qt::AlignCenter);
    titleLabel_->setAutoFillBackground(true);
    titleLabel_->setStyleSheet(
        QStringLiteral("background-color: rgb(212, 134, 37); color: white; font: bold 16px 'Arial';"));

    leftPanel_ = new QWidget(this);
    leftPanel_->setObjectName(QStringLiteral("LeftPanel"));
    auto* left = new QVBoxLayout(leftPanel_);
    left->setContentsMargins(4, 4, 4, 4);
    navigator_ = new TNavigatorFrame(leftPanel_);
    navigator_->Initialise(TCGTNavigatorData::Instance());
    navigator_->SetOnSelectItem([this](TNavigatorFrame&, TNavigatorItem& item) { SelectItem(item); });
    left->addWidget(navigator_, 1);
    worksheetPanel_ = new TWorksheetPanel(*this, leftPanel_);
    left->addWidget(worksheetPanel_, 1);
    left->addStretch(0);
    screenIdLabel_ = new QLabel(leftPanel_);
    screenIdLabel_->setObjectName(QStringLiteral("ScreenIdLabel"));
    left->addWidget(screenIdLabel_);
    navigator_->hide();

    clientPanel_ = new QWidget(this);
    clientPanel_->setObjectName(QStringLiteral("ClientPanel"));

    buttonPanel_ = new QWidget(this);
    buttonPanel_->setObjectName(QStringLiteral("ButtonPanel"));
    auto* buttons = new QHBoxLayout(buttonPanel_);
    buttons->setContentsMargins(4, 4, 4, 4);
    supportTools_ = new TSupportTools(*this, *buttonPanel_, *buttons, *screenIdLabel_);
    buttons->addStretch();
    btnIntHelp_ = AddButton(buttonPanel_, "BtnIntHelp", tr("&More"), tr("Read more on this item."));
    btnYes_ = AddButton(buttonPanel_, "BtnYes", tr("&Yes"),
                        tr("Click here if your answer to the question(s) asked on the screen is Yes."));
    btnNo_ = AddButton(buttonPanel_, "BtnNo", tr("&No"),
                       tr("Click here if your answer to the question(s) asked on the screen is No."));
    btnPrev_ = AddButton(buttonPanel_, "BtnPrev", tr("&Prev"),
                         tr("Backtrack the interview to the screen previously viewed."));
    btnNext_ = AddButton(buttonPanel_, "BtnNext", tr("&Next"), tr("Proceeds to the next stage of the interview."));
    btnCancel_ = AddButton(buttonPanel_, "BtnCancel", tr("&Close"), tr("Leave the interview process."));
    for (QPushButton* b : {btnIntHelp_, btnYes_, btnNo_, btnPrev_, btnNext_, btnCancel_}) buttons->addWidget(b);
    btnYes_->hide();
    btnNo_->hide();

    auto on = [this](QPushButton* b, const char* where, auto fn) {
        connect(b, &QPushButton::clicked, this, [where, fn] { GuardedVoid(where, fn); });
    };
    on(btnNext_, "BtnNextClick", [this] { BtnNextClick(); });
    on(btnPrev_, "BtnPrevClick", [this] { BtnPrevClick(); });
    on(btnYes_, "BtnYesClick", [this] { BtnYesNoClick(btnYes_); });
    on(btnNo_, "BtnNoClick", [this] { BtnYesNoClick(btnNo_); });
    on(btnCancel_, "BtnCancelClick", [this] { BtnCancelClick(); });
    on(btnIntHelp_, "BtnIntHelpClick", [this] { BtnIntHelpClick(); });
    LayoutControls();
}

QPushButton* TFrameWnd::AddButton(QWidget* parent, const char* name, const QString& caption, const QString& hint) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    button->setAccessibleDescription(hint);
    // Enter presses the focused button, as Space does.
    button->setAutoDefault(true);
    return button;
}

void TFrameWnd::LayoutControls() {
    titleLabel_->setGeometry(0, 0, width(), kTitleHeight);
    int middle = std::max(0, height() - kTitleHeight - kButtonBarHeight);
    leftPanel_->setGeometry(0, kTitleHeight, kLeftPanelWidth, middle);
    clientPanel_->setGeometry(kLeftPanelWidth, kTitleHeight, std::max(0, width() - kLeftPanelWidth), middle);
    buttonPanel_->setGeometry(0, height() - kButtonBarHeight, width(), kButtonBarHeight);
    if (screen_) screen_->setGeometry(clientPanel_->rect());
}

void TFrameWnd::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    GuardedVoid("TFrameWnd::resizeEvent", [&] {
        LayoutControls();
        Rescale();
    });
}

void TFrameWnd::Rescale() {
    if (!initialClientSize_.isValid() || initialClientSize_.isEmpty()) return;
    QSize now = clientPanel_->size();
    int num = now.width(), den = initialClientSize_.width();
    if (static_cast<long long>(now.height()) * den < static_cast<long long>(num) * initialClientSize_.height()) {
        num = now.height();
        den = initialClientSize_.height();
    }
    if (den <= 0 ||
        static_cast<long long>(num) * scaleDenominator_ == static_cast<long long>(scaleNumerator_) * den)
        return;
    scaleNumerator_ = num;
    scaleDenominator_ = den;
    if (!module_.screenShowing) return;
    rebuild_ = true;
    PostShowScreen();
}

void TFrameWnd::PostShowScreen() { PostModuleMessage(this, kMsgShowScreen); }

void TFrameWnd::ShowRoute(const ScreenInfo& route) {
    if (route.AnswersYesNo()) {
        btnYes_->show();
        btnNo_->show();
    }
    if (route.pattern == spAnotherEvent) returning = false;
    if (route.hidePrev) btnPrev_->hide();
    if (route.hideWorksheetPanel) worksheetPanel_->hide();
    if (route.showNavigator) ShowNavigator(true);
}

void TFrameWnd::FollowRoute(QObject* sender) {
    TAnswer answer = sender == btnYes_ ? TAnswer::anYes : sender == btnNo_ ? TAnswer::anNo : TAnswer::anNext;
    InterviewPosition& pos = module_.Position();
    RouteStep step = RouteAnswer(pos.ScreenId(), answer, goingBack_, module_.Fields());
    if (!step.acts) {
        // Nothing will be shown, so the answer buttons must stay usable.
        btnYes_->setEnabled(true);
        btnNo_->setEnabled(true);
        return;
    }
    // A category's worksheets may be deleted: the frame must not go on holding one of them.
    if (step.ClearsFields() && module_.Sheets().CurrentKind() != 0) EndWorksheetMode();
    ApplyRouteFields(step, module_.Fields(), *Platform().messages);
    if (step.worksheetKind != 0) kindForScreens = step.worksheetKind;
    if (step.target != 0) pos.SetFromScreenId(step.target);
    if (step.postShow) PostShowScreen();
}

bool TFrameWnd::FocusCommit(QWidget* button) {
    QWidget* focused = QApplication::focusWidget();
    if (focused == button) return true;
    if (auto* committer = dynamic_cast<TFocusCommit*>(focused); committer && !committer->CommitFocus())
        return false;
    button->setFocus(Qt::OtherFocusReason);
    return true;
}

bool TFrameWnd::Validate() {
    if (!validationHandler_) return true;
    int action = 2;
    module_.validationPassed = true;
    validationHandler_(this, action);
    if (!module_.validationPassed) {
        module_.validationPassed = true;
        return false;
    }
    validationHandler_ = nullptr;
    return true;
}

void TFrameWnd::HighlightCurrent() {
    if (navigator_->isVisibleTo(this)) navigator_->SelectItemByScreenID(module_.Position().ScreenId());
}

void TFrameWnd::RestorePreviousPosition() {
    module_.Position().section = previousSection_;
    module_.Position().subScreen = previousSubScreen_;
    HighlightCurrent();
}

void TFrameWnd::LeaveScreen() {
    if (screen_) screen_->StoreControls();
    if (module_.Sheets().CurrentKind() != 0) EndWorksheetMode();
    if (screen_ && screen_->KeptBetweenShows())
        KeepScreen(*screen_);
    else
        delete screen_.data();
    screen_ = nullptr;
    validationHandler_ = nullptr;
    module_.screenShowing = false;
    navigator_->hide();
    worksheetPanel_->hide();
}

void TFrameWnd::KeepScreen(TChildForm& screen) {
    if (!keptHolder_) {
        keptHolder_ = std::make_unique<QWidget>();
        // With the panel's font and palette, moving a screen between the two resolves nothing anew.
        keptHolder_->setFont(clientPanel_->font());
        keptHolder_->setPalette(clientPanel_->palette());
    }
    screen.hide();
    screen.setParent(keptHolder_.get());
    // A screen ID's kept form is taken out of the list whenever that ID shows, so the slot is free here.
    kept_[shownScreenId_] = {&screen, shownScale_};
}

TChildForm* TFrameWnd::ShowKeptScreen(std::int32_t screenId) {
    auto it = kept_.find(screenId);
    if (it == kept_.end()) return nullptr;
    KeptScreen slot = it->second;
    kept_.erase(it);
    if (!slot.screen) return nullptr;
    if (slot.scale != std::pair{scaleNumerator_, scaleDenominator_}) {
        delete slot.screen.data();
        return nullptr;
    }
    TChildForm* screen = slot.screen;
    screen->setParent(clientPanel_);
    screen->SetReviewVisible(module_.Reviews().NeedsReview(FromQString(screen->ScreenName())));
    screen->ShowAgain();
    return screen;
}

void TFrameWnd::ShowCurrentScreen() {
    if (disabled_) return;
    if (busy_) {
        // A show requested while another is under way runs once that one has finished.
        PostShowScreen();
        return;
    }
    busy_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{busy_};

    InterviewPosition& pos = module_.Position();
    if (rebuild_) {
        rebuild_ = false;
    } else {
        bool moved =
            (module_.screenShowing && pos.section != previousSection_) || pos.subScreen != previousSubScreen_;
        if (moved && !Validate()) {
            RestorePreviousPosition();
            // Yes and No wait for another answer (they were disabled while this one was on its way).
            btnYes_->setEnabled(true);
            btnNo_->setEnabled(true);
            return;
        }
    }
    nextHandler_ = nullptr;
    if (module_.screenShowing) LeaveScreen();
    if (previousSection_ > 0 && previousSection_ != pos.section) module_.Fields().SetDataChanged(true);
    btnYes_->hide();
    btnNo_->hide();
    btnCancel_->show();
    btnPrev_->show();

    std::int32_t screenId = pos.ScreenId();
    screenScaled_ = false;
    if (std::int32_t shown = RedirectScreenId(screenId); shown != screenId) {
        pos.SetFromScreenId(shown);
        screenId = shown;
    }

    screen_ = ShowKeptScreen(screenId);
    const bool shownAgain = screen_ != nullptr;
    if (!shownAgain) screen_ = module_.Registry().CreateScreen(screenId, *this);
    shownScreenId_ = screenId;
    if (!screen_) {
        SetFailedScreen(screenId);
        if (owner_.CloseQuery(this)) owner_.CloseHandler(btnYes_);
        return;
    }

    module_.screenShowing = true;
    bool moved = pos.section != previousSection_ || pos.subScreen != previousSubScreen_;
    if (!goingBack_ && moved) pos.history.push_back(screenId);
    goingBack_ = false;
    previousSection_ = pos.section;
    previousSubScreen_ = pos.subScreen;
    screenIdLabel_->setText(QStringLiteral("Screen %1").arg(screenId));

    btnYes_->setVisible(screen_->showYesButton);
    btnNo_->setVisible(screen_->showNoButton);
    btnNext_->setVisible(screen_->showNextButton);
    btnPrev_->setVisible(screen_->showPrevButton);
    btnIntHelp_->show();
    btnNext_->setVisible(!screen_->showNoButton);
    btnYes_->setEnabled(true);
    btnNo_->setEnabled(true);

    screen_->LoadControls();
    for (QAbstractItemView* table : screen_->findChildren<QAbstractItemView*>()) table->installEventFilter(this);
    // A screen shown again was prepared and scaled when it was built, at the scale that still holds.
    if (module_.Switches().accessibility && !shownAgain) PrepareForAccessibility(*screen_);
    screen_->setParent(clientPanel_);
    screen_->setGeometry(clientPanel_->rect());
    if (!initialClientSize_.isValid()) initialClientSize_ = clientPanel_->size();
    if (scaleNumerator_ != scaleDenominator_) {
        if (!shownAgain) ScaleWidget(*screen_, scaleNumerator_, scaleDenominator_);
        screenScaled_ = true;
    }
    shownScale_ = {scaleNumerator_, scaleDenominator_};

    screen_->show();
    const ScreenInfo* route = screen_->FollowsScreenTable() ? FindScreenInfo(screenId) : nullptr;
    if (route) ShowRoute(*route);
    screen_->FormShow();
    if (!screen_) return;
    if (route && route->Routed() && !nextHandler_) nextHandler_ = [this](QObject* sender) { FollowRoute(sender); };
    screen_->raise();
    QCoreApplication::processEvents();
    if (!screen_) return; // the screen went away while events were processed

    if (!screen_->windowTitle().isEmpty()) titleLabel_->setText(screen_->windowTitle());
    btnNext_->setVisible(!btnNo_->isVisibleTo(this));
    HighlightCurrent();

    DescribeAnswerButtons();
    PlaceLinkStops(*screen_);
    // A reader entering the screen with the focus says the screen's name first: its title, and its question
    // unless the question's own label is where the focus goes (accessibility mode). Named before the focus
    // moves, as a reader reads the name it was last told of.
    QWidget* focused = window()->focusWidget();
    QWidget* arriving = screen_->isAncestorOf(focused) ? focused : FirstControl(*screen_);
    TTextLbl* question = screen_->QuestionLabel();
    screen_->setAccessibleName(ScreenWords(!question || arriving != question));
    FocusShownScreen();
    AnnounceScreen();
    // The marked-up labels draw again at the size the shown screen gave them; the rest is painted already.
    for (TTextLbl* label : screen_->findChildren<TTextLbl*>()) label->update();
}

void TFrameWnd::DescribeAnswerButtons() {
    TTextLbl* label = screen_->QuestionLabel();
    if (label) label->setProperty(kAccessibleHeadingProperty, true);
    if (auto* section = qobject_cast<TTextLbl*>(SectionHeading())) section->setProperty(kAccessibleHeadingProperty, true);
    // Labels take no focus outside accessibility mode: the buttons that answer carry the question, so that
    // a screen reader focusing one reads what it answers.
    QString question = label ? label->plainText() : QString();
    for (QPushButton* b : {btnYes_, btnNo_, btnNext_}) {
        QString hint = b->toolTip();
        b->setAccessibleDescription(question.isEmpty() ? hint : question + QLatin1Char(' ') + hint);
    }
}

QString TFrameWnd::ScreenWords(bool withQuestion) const {
    QString words = titleLabel_->text().simplified();
    TTextLbl* question = screen_->QuestionLabel();
    QString asked = question ? question->plainText().simplified() : QString();
    if (withQuestion && !asked.isEmpty() && asked != words)
        words = words.isEmpty() ? asked : words + QStringLiteral(". ") + asked;
    // A section's title under the asset's name (2010, 2012, 2013) is the screen's name as much as the
    // question above it: a reader whose focus goes straight to a box would otherwise never hear it.
    if (QWidget* section = SectionHeading(); section && withQuestion && section != question) {
        const auto* marked = qobject_cast<TTextLbl*>(section);
        const auto* plain = qobject_cast<QLabel*>(section);
        const QString title = (marked ? marked->plainText() : plain ? plain->text() : QString()).simplified();
        if (!title.isEmpty() && !words.contains(title))
            words = words.isEmpty() ? title : words + QStringLiteral(". ") + title;
    }
    return words;
}

QWidget* TFrameWnd::SectionHeading() const {
    auto* section = screen_ ? screen_->findChild<QWidget*>(QStringLiteral("HeadingLbl")) : nullptr;
    return section && section->isVisibleTo(screen_) ? section : nullptr;
}

void TFrameWnd::AnnounceScreen() {
    // A reader says the screen's name when the focus enters it from a control it still knows outside it
    // (Next or Yes of the frame). It says nothing new when the focus stays on that control (Yes after
    // Yes, even if a pressed button held the focus in between), nor anything of the screen when the control
    // it knew went away with the last screen: there the screen is announced.
    QWidget* focused = window()->focusWidget();
    QWidget* before = focusAfterShow_;
    // (A frame's answer button that takes the focus carries the question in its description.)
    const bool entered = before && !clientPanel_->isAncestorOf(before) && before != focused && focused;
    focusAfterShow_ = focused;
    if (!entered) announcer_->Announce(ScreenWords(true));
}

void TFrameWnd::FocusShownScreen() {
    // The window's own focus widget, not the application's: it holds while the window is not active yet
    // and is what gets the keys once it is.
    QWidget* focused = window()->focusWidget();
    if (!screen_->isAncestorOf(focused)) FocusFirstControl(*screen_);
    focused = window()->focusWidget();
    if (module_.Switches().accessibility || screen_->isAncestorOf(focused)) return;
    if (btnYes_->isVisibleTo(this) && btnYes_->isEnabled()) {
        btnYes_->setFocus();
    } else if (btnNext_->isVisibleTo(this)) {
        btnNext_->setEnabled(true);
        btnNext_->setFocus();
    }
}

void TFrameWnd::BtnNextClick() {
    if (disabled_ || busy_ || !FocusCommit(btnNext_)) return;
    if (nextHandler_) {
        nextHandler_(btnNext_);
        // A next handler refuses the way a validation handler does: the screen stays as it is.
        if (!module_.validationPassed) {
            module_.validationPassed = true;
            return;
        }
    } else {
        module_.Position().subScreen += 1;
    }
    btnNext_->setEnabled(false);
    ShowCurrentScreen();
    btnNext_->setEnabled(!disabled_);
    btnPrev_->setEnabled(!disabled_);
}

void TFrameWnd::BtnYesNoClick(QPushButton* sender) {
    if (disabled_ || busy_ || !sender->isEnabled() || !FocusCommit(sender)) return;
    // Until the posted show-screen message is handled, a second answer must not run the handler again.
    btnYes_->setEnabled(false);
    btnNo_->setEnabled(false);
    if (nextHandler_) nextHandler_(sender);
    btnNext_->setEnabled(true);
}

void TFrameWnd::BtnPrevClick() {
    if (disabled_ || busy_ || !FocusCommit(btnPrev_)) return;
    auto& history = module_.Position().history;
    std::int32_t removed = 0;
    if (!StepBack(module_.Position(), removed)) return;
    goingBack_ = true;
    ShowCurrentScreen();
    // A vetoed Prev leaves the history and the flag as they were.
    if (goingBack_) {
        history.push_back(removed);
        goingBack_ = false;
    }
}

void TFrameWnd::BtnCancelClick() {
    if (disabled_ || busy_ || !FocusCommit(btnCancel_)) return;
    if (owner_.CloseQuery(this) && OfferFiguresUpdate()) owner_.CloseHandler(btnCancel_);
}

void TFrameWnd::BtnIntHelpClick() {
    if (disabled_) return;
    owner_.ShowHelpTopic(screen_ ? screen_->helpContext : 0);
}

void TFrameWnd::HelpOnFocus() {
    // F1 in the worksheet list or its buttons is help on them, not on the screen beside them.
    QWidget* focus = QApplication::focusWidget();
    if (!disabled_ && worksheetPanel_ && focus && worksheetPanel_->isAncestorOf(focus)) {
        owner_.ShowHelpTopic(kHelpWorksheetPanel);
        return;
    }
    BtnIntHelpClick();
}

void TFrameWnd::SelectItem(TNavigatorItem& item) {
    if (disabled_ || busy_) return;
    if (btnNext_->isVisibleTo(this) && nextHandler_) nextHandler_(navigator_);
    if (module_.screenShowing && !Validate()) {
        RestorePreviousPosition();
        return;
    }
    validationHandler_ = nullptr;
    if (item.fScreenId != 0) {
        nextHandler_ = nullptr;
        module_.Position().SetFromScreenId(item.fScreenId);
    }
    btnYes_->hide();
    btnNo_->hide();
    btnNext_->setEnabled(true);
    ShowCurrentScreen();
}

void TFrameWnd::ShowNavigator(bool visible) {
    navigator_->setVisible(visible);
    if (visible) HighlightCurrent();
}

void TFrameWnd::StoreScreen() {
    if (!module_.screenShowing || !screen_) return;
    screen_->StoreControls();
    if (module_.Sheets().CurrentKind() != 0 && !screen_->WorksheetViewed())
        (void)worksheetPanel_->StoreCurrentWorksheet();
}

namespace {

// Holds back the refusal a validation shows, so that Close can ask about it instead; any question the
// validation asks still reaches the user.
class RefusalCatcher final : public MessageService {
public:
    explicit RefusalCatcher(MessageService& user) : user_(user) {}
    MsgResult Show(const MessageRequest& request) override {
        if (request.buttons != MsgButtons::Ok) {
            asked_ = true;
            return user_.Show(request);
        }
        held_.push_back(request);
        return MsgResult::Ok;
    }
    std::optional<std::string> InputBox(std::string_view caption, std::string_view prompt,
                                        std::string_view initial) override {
        return user_.InputBox(caption, prompt, initial);
    }
    // The user answered a question of the screen's own: their answer stands.
    bool Asked() const { return asked_; }
    const std::vector<MessageRequest>& Held() const { return held_; }

private:
    MessageService& user_;
    std::vector<MessageRequest> held_;
    bool asked_ = false;
};

} // namespace

bool TFrameWnd::ValidateForClose() {
    if (!validationHandler_) return true;
    MessageService& user = *Platform().messages;
    RefusalCatcher catcher(user);
    bool passed = false;
    {
        ScopedPlatform held{PlatformServices{&catcher}};
        passed = Validate();
    }
    if (passed) {
        // A note the screen shows on the way out is no refusal: the user still sees it.
        for (const MessageRequest& note : catcher.Held()) user.Show(note);
        return true;
    }
    if (catcher.Asked() || catcher.Held().empty()) return false;
    // The refusal has already put the focus on what it names; No leaves it there.
    MessageRequest ask;
    ask.text = "This screen is not complete: " + catcher.Held().front().text +
               " Close anyway? What you entered on it is kept.";
    ask.icon = MsgIcon::Question;
    ask.buttons = MsgButtons::YesNo;
    ask.defaultButton = MsgResult::Yes;
    if (user.Show(ask) != MsgResult::Yes) return false;
    validationHandler_ = nullptr;
    return true;
}

bool TFrameWnd::LeaveForClose() {
    if (!module_.screenShowing) return true;
    if (!ValidateForClose()) return false;
    nextHandler_ = nullptr;
    if (screen_) screen_->KeepForClose();
    LeaveScreen();
    return true;
}

bool TFrameWnd::OfferFiguresUpdate() {
    if (CheckReturnFigures(module_.Fields()).UpToDate()) return true;
    MessageRequest ask;
    ask.text = std::string(kStaleFiguresText);
    ask.icon = MsgIcon::Question;
    ask.buttons = MsgButtons::YesNo;
    // Close was asked for: the key that answers at once does that.
    ask.defaultButton = MsgResult::No;
    if (Platform().messages->Show(ask) != MsgResult::Yes) return true;
    module_.Position().SetFromScreenId(kChoiceTableScreen);
    btnNext_->setEnabled(true);
    ShowCurrentScreen();
    return false;
}

void TFrameWnd::DisableButtons() {
    disabled_ = true;
    for (QPushButton* b : {btnIntHelp_, btnYes_, btnNo_, btnPrev_, btnNext_, btnCancel_, RemoveButton()})
        b->setEnabled(false);
    supportTools_->SetEnabled(false);
}

void TFrameWnd::Shutdown() { DisableButtons(); }

bool TFrameWnd::event(QEvent* e) {
    if (e->type() == kMsgShowScreen) {
        GuardedVoid("ShowCurrentScreen", [&] { ShowCurrentScreen(); });
        return true;
    }
    return Guarded("TFrameWnd::event", true, [&] { return QWidget::event(e); });
}

void TFrameWnd::ActivateJump(int jump, const std::string& address) {
    if (!address.empty()) {
        TTextLbl::OpenWebLink(address);
        return;
    }
    owner_.ShowHelpTopic(jump);
}

void TFrameWnd::ShowLinksDialog() {
    if (!screen_ || disabled_) return;
    THyperlinksForm dialog(screen_->LinkEntries(), this);
    if (dialog.exec() != QDialog::Accepted || !dialog.Chosen()) return;
    ActivateJump(dialog.Chosen()->target, dialog.Chosen()->address);
}

void TFrameWnd::PrepareForAccessibility(TChildForm& screen) {
    screen.PrepareLabelsForAccessibility();
    if (!screen.accessibilityReordering) return;
    // The controls lying directly on the screen, in their current tab order.
    std::vector<QWidget*> controls;
    for (QWidget* w = screen.nextInFocusChain(); w && w != &screen; w = w->nextInFocusChain())
        if (w->parentWidget() == &screen && (w->focusPolicy() & Qt::TabFocus) &&
            std::find(controls.begin(), controls.end(), w) == controls.end())
            controls.push_back(w);
    std::vector<ControlBox> boxes;
    for (QWidget* w : controls) boxes.push_back({w->y(), w->x()});
    std::vector<int> order = ReadingOrder(boxes);
    for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(controls[order[i - 1]], controls[order[i]]);
    RaiseInReadingOrder(screen);
}

void TFrameWnd::RaiseInReadingOrder(QWidget& screen) {
    // A screen reader walks the children in their stacking order: make it the reading order, prompts that
    // take no focus included (the controls do not overlap, so nothing changes on screen).
    QList<QWidget*> children = screen.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    std::vector<ControlBox> boxes;
    for (QWidget* w : children) boxes.push_back({w->y(), w->x()});
    for (int i : ReadingOrder(boxes)) children[i]->raise();
}

bool TFrameWnd::TableKey(QWidget& table, int key, Qt::KeyboardModifiers modifiers) {
    if (key == Qt::Key_F6 && (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier)) {
        bool forward = modifiers == Qt::NoModifier;
        // Past every control inside the table, to the next (or previous) one that can take the focus.
        QWidget* w = &table;
        do {
            w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        } while (w && w != &table &&
                 (table.isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus) || !w->isVisible() || !w->isEnabled()));
        if (w && w != &table) w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    if (key == Qt::Key_F8 && modifiers == Qt::NoModifier && module_.Switches().accessibility) {
        auto* view = qobject_cast<QAbstractItemView*>(&table);
        QString heading;
        if (view && view->model())
            heading = view->model()->headerData(view->currentIndex().column(), Qt::Horizontal).toString();
        std::unique_ptr<TTextDialog> dialog(TTextDialog::ColumnDescription(
            FromQString(heading), screen_ ? screen_->AttentionText() : std::string(), this));
        dialog->exec();
        return true;
    }
    return false;
}

bool TFrameWnd::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress && qobject_cast<QAbstractItemView*>(watched)) {
        auto* key = static_cast<QKeyEvent*>(e);
        return Guarded("TableKey", false,
                       [&] { return TableKey(*static_cast<QWidget*>(watched), key->key(), key->modifiers()); });
    }
    return QWidget::eventFilter(watched, e);
}

void TFrameWnd::closeEvent(QCloseEvent* e) {
    GuardedVoid("TFrameWnd::closeEvent", [&] {
        // Ending worksheet mode stores nothing once the table is released.
        if (module_.Sheets().CurrentKind() != 0) EndWorksheetMode();
        delete screen_.data();
        module_.screenShowing = false;
        e->accept();
    });
}

// --- asset worksheets

void TFrameWnd::OpenWorksheetNew(int kind) { worksheetPanel_->OpenWorksheetNew(kind); }
void TFrameWnd::OpenWorksheet(int kind, int number) { worksheetPanel_->OpenWorksheet(kind, number); }
void TFrameWnd::SelectWorksheet(int number) { worksheetPanel_->SelectWorksheet(number); }
void TFrameWnd::FillPickList() { worksheetPanel_->FillPickList(); }
void TFrameWnd::EndWorksheetMode() { worksheetPanel_->EndWorksheetMode(); }
void TFrameWnd::ShowWorksheetPanel(bool visible) { worksheetPanel_->setVisible(visible); }
QListWidget* TFrameWnd::PickList() const { return worksheetPanel_->PickList(); }
QPushButton* TFrameWnd::RemoveButton() const { return worksheetPanel_->RemoveButton(); }
QPushButton* TFrameWnd::ImportButton() const { return worksheetPanel_->ImportButton(); }

} // namespace varlo
