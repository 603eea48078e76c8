#include "interview/TChildForm.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCheckBox>
#include <QScrollBar>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <cstdlib>

#include "controls/TComboBoxAccessible.h"
#include "controls/TFieldBinding.h"
#include "controls/TReviewLabel.h"
#include "controls/TTaxEdit.h"
#include "controls/TTextLbl.h"
#include "controls/TXGrid.h"
#include "interview/TFrameWnd.h"
#include "interview/TInterviewSession.h"
#include "platform/PlatformServices.h"
#include "platform/QtText.h"
#include "text/TVariableManager.h"
#include "text/TextLblLinks.h"

namespace varlo {

namespace {

// A screen is a named panel for a reader: the frame names it after its title and question, and a reader
// entering it with the focus says that name before the control, so a new screen is heard on arrival.
QAccessibleInterface* ScreenAccessible(const QString& key, QObject* object) {
    if (key != QLatin1String("varlo::TChildForm")) return nullptr;
    auto* screen = qobject_cast<QWidget*>(object);
    return screen ? new QAccessibleWidget(screen, QAccessible::Grouping) : nullptr;
}

// The widget inside area that Tab reaches after from, or null when Tab leaves the area.
QWidget* NextStopInside(const QScrollArea& area, QWidget* from) {
    for (QWidget* w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain()) {
        if (!area.widget()->isAncestorOf(w)) return nullptr;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(area.widget()) && w->isEnabled()) return w;
    }
    return nullptr;
}

// A scroll box follows the keyboard: the control that takes the focus is scrolled into view, and the last
// stop inside it shows the end of the box too, so the text after its last control is not left below.
void FollowFocus(QScrollArea& area) {
    QObject::connect(qApp, &QApplication::focusChanged, &area, [&area](QWidget*, QWidget* now) {
        if (!now || !area.widget() || !area.widget()->isAncestorOf(now)) return;
        area.ensureWidgetVisible(now, 10, 10);
        if (!NextStopInside(area, now)) area.verticalScrollBar()->setValue(area.verticalScrollBar()->maximum());
    });
}

// A caption as a screen reader should say it: one line, no padding, no trailing colon.
QString CaptionWords(QString text) {
    text.replace(QLatin1String("&&"), QString(QChar(1))).remove(QLatin1Char('&')).replace(QChar(1), QLatin1Char('&'));
    text = text.simplified();
    while (text.endsWith(QLatin1Char(':'))) text.chop(1);
    return text.trimmed();
}

// A figure box in a table of figures drawn with labels: the caption of its row (the nearest label left of it
// on its line) and of its column (the nearest narrow label above it), as the reader needs both to place it.
QString FigureName(const QWidget& box) {
    const QWidget* parent = box.parentWidget();
    if (!parent) return {};
    const QRect at = box.geometry();
    const QLabel* row = nullptr;
    const QLabel* column = nullptr;
    for (const QLabel* label : parent->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (CaptionWords(label->text()).isEmpty()) continue;
        const QRect l = label->geometry();
        if (std::abs(l.center().y() - at.center().y()) < 12 && l.right() <= at.left() + 4 &&
            (!row || l.right() > row->geometry().right()))
            row = label;
        // A column's caption is about as wide as its boxes; a paragraph above is not one.
        if (l.bottom() <= at.top() + 2 && l.left() <= at.center().x() && l.right() >= at.center().x() &&
            l.width() <= 2 * at.width() && (!column || l.bottom() > column->geometry().bottom()))
            column = label;
    }
    QStringList parts;
    if (row) parts << CaptionWords(row->text());
    if (column) parts << CaptionWords(column->text());
    return parts.join(QStringLiteral(", "));
}

// A screen reader's review of the screen reads a box by its text, and an empty one by its name: an empty
// figure's name says that it is blank, so the figure read after it on its line is not taken for its own.
void NameFigure(TTaxEdit& box, const QString& name) {
    auto name_it = [&box, name] {
        box.setAccessibleName(box.text().isEmpty() ? name + QStringLiteral(", blank") : name);
    };
    name_it();
    QObject::connect(&box, &QLineEdit::textChanged, &box, name_it);
}

// The marked-up label left of a box whose lines span the box's line: the question the box answers.
const TTextLbl* QuestionBeside(const QWidget& box) {
    const QWidget* parent = box.parentWidget();
    if (!parent) return nullptr;
    const QRect at = box.geometry();
    const TTextLbl* best = nullptr;
    const TTextLbl* above = nullptr;
    for (const TTextLbl* label : parent->findChildren<TTextLbl*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QRect l = label->geometry();
        if (label->plainText().trimmed().isEmpty()) continue;
        // Some screens set the boxes under their question, indented: the nearest question over the box.
        if (l.top() < at.top() && l.left() <= at.left() && l.right() >= at.center().x() &&
            (!above || l.top() > above->geometry().top()))
            above = label;
        if (l.right() > at.left() || l.top() > at.center().y() || l.bottom() < at.top()) continue;
        if (!best || l.right() > best->geometry().right()) best = label;
    }
    return best ? best : above;
}

} // namespace

int BoundField(const QObject* control) {
    bool ok = false;
    int tag = control->property("Tag").toInt(&ok);
    return ok && FieldTable::ValidField(tag) ? tag : 0;
}

// Built in the panel it is shown in: moving a finished screen there would resolve every control's font and
// palette a second time.
TChildForm::TChildForm(TFrameWnd& frame) : QWidget(frame.ClientPanel()), frame_(frame) {
    InstallComboBoxAccessibility();
    static const bool named = (QAccessible::installFactory(ScreenAccessible), true);
    (void)named;
    setAttribute(Qt::WA_DeleteOnClose, false);
}

TInterviewSession& TChildForm::Module() const { return frame_.Module(); }

FieldTable& TChildForm::Fields() const { return frame_.Module().Fields(); }

QList<QWidget*> TChildForm::Components() const { return findChildren<QWidget*>(); }

void TChildForm::LoadControls() {
    BeforeLoad();
    FieldTable& fields = Fields();
    for (QWidget* control : Components()) {
        if (auto* label = qobject_cast<TTextLbl*>(control)) {
            label->OnJumpClick = [this](TTextLbl&, int jump, const std::string& address) {
                Frame().ActivateJump(jump, address);
            };
        }
        if (int n = BoundField(control); n && !control->property("LoadWhenShown").toBool())
            WithFieldBinding(*control, [&](TFieldBinding& b) { b.LoadField(fields, n); });
    }
    if (Module().Sheets().CurrentKind() != 0 && !viewsWorksheet_) worksheetMark_ = true;
}

void TChildForm::LoadControl(QWidget& control) {
    if (int n = BoundField(&control)) WithFieldBinding(control, [&](TFieldBinding& b) { b.LoadField(Fields(), n); });
}

void TChildForm::StoreControls() {
    FieldTable& fields = Fields();
    for (QWidget* control : Components()) {
        int n = BoundField(control);
        if (n == 0 || control->property("ShowOnly").toBool()) continue;
        WithFieldBinding(*control, [&](TFieldBinding& b) { b.StoreField(fields, n); });
    }
}

void TChildForm::MarkShowOnly() {
    for (QWidget* control : Components())
        if (BoundField(control) != 0) control->setProperty("ShowOnly", true);
}

bool TChildForm::EditControlsBlank() const {
    for (QWidget* control : Components()) {
        // The screen's own edit boxes count, not the editors inside a grid or a drop-down list.
        auto* edit = qobject_cast<QLineEdit*>(control);
        if (!edit || (!qobject_cast<TTaxEdit*>(edit) && BoundField(edit) == 0)) continue;
        QString text = edit->text();
        if (!text.trimmed().isEmpty() && text != QLatin1String("  /  /    ")) return false;
    }
    return true;
}

bool TChildForm::RegistersAsset() const {
    for (QWidget* control : Components()) {
        if (BoundField(control) != 710) continue;
        if (qobject_cast<QLineEdit*>(control) || qobject_cast<QComboBox*>(control)) return true;
    }
    return false;
}

std::string TChildForm::AttentionText() const {
    for (TTextLbl* label : findChildren<TTextLbl*>())
        if (label->Kind() == TTextLbl::tlkAttention && label->isVisibleTo(this)) return FromQString(label->plainText());
    return {};
}

TTextLbl* TChildForm::QuestionLabel() const {
    TTextLbl* top = nullptr;
    for (TTextLbl* label : findChildren<TTextLbl*>()) {
        if (label == reviewLabel_ || !label->isVisibleTo(this) || label->plainText().isEmpty()) continue;
        QPoint at = label->mapTo(this, QPoint(0, 0)), best = top ? top->mapTo(this, QPoint(0, 0)) : QPoint();
        if (!top || at.y() < best.y() || (at.y() == best.y() && at.x() < best.x())) top = label;
    }
    return top;
}

void TChildForm::AfterCreate() {
    reviewLabel_ = new TReviewLabel(this);
    reviewLabel_->setObjectName(QStringLiteral("ReviewLabel"));
    reviewLabel_->hide();
    SetReviewVisible(Module().Reviews().NeedsReview(FromQString(ScreenName())));
    const TVariableManager& variables = Module().Variables();
    auto expand = [&](const QString& text) { return ToQString(variables.ExpandVariables(FromQString(text))); };
    for (QWidget* control : Components()) {
        if (auto* label = qobject_cast<QLabel*>(control))
            label->setText(expand(label->text()));
        else if (auto* edit = qobject_cast<TTaxEdit*>(control))
            edit->setToolTip(expand(edit->toolTip()));
    }
    // A screen reader names each control after the label that stands for it, unless the form named it.
    for (QLabel* label : findChildren<QLabel*>()) {
        QWidget* buddy = label->buddy();
        if (!buddy) continue;
        auto* edit = qobject_cast<TTaxEdit*>(buddy);
        bool named = edit ? edit->HasOwnAccessibleName() : !buddy->accessibleName().isEmpty();
        if (named) continue;
        buddy->setAccessibleName(CaptionWords(label->text()));
    }
    // A drop-down list with a marked-up label beside it, which cannot be a buddy: the label names the list and
    // a reader finds the label from it.
    for (QComboBox* combo : findChildren<QComboBox*>()) {
        const TTextLbl* label = QuestionBeside(*combo);
        if (!label) continue;
        combo->setProperty(kLabelledByProperty, QVariant::fromValue<QObject*>(const_cast<TTextLbl*>(label)));
        if (combo->accessibleName().isEmpty()) combo->setAccessibleName(CaptionWords(label->plainText()));
    }
    // Figures that are only read leave the tab order (a reader still finds them in the screen) and are named
    // by their row and column, not by the kind of amount they all share. Inside a scroll box they stay
    // stops: the keyboard has no other way to scroll to them.
    auto inScrollBox = [this](const QWidget& w) {
        for (QWidget* p = w.parentWidget(); p && p != this; p = p->parentWidget())
            if (qobject_cast<QScrollArea*>(p)) return true;
        return false;
    };
    for (TTaxEdit* edit : findChildren<TTaxEdit*>()) {
        if (!edit->isReadOnly()) continue;
        edit->setFocusPolicy(inScrollBox(*edit) ? Qt::TabFocus : Qt::NoFocus);
        if (edit->HasOwnAccessibleName()) continue;
        if (QString name = FigureName(*edit); !name.isEmpty()) NameFigure(*edit, name);
    }
    // A Yes or No box beside its question: the box keeps its short name and carries the question, which a
    // reader says with it, so a pair of answers is never just "Yes" and "No".
    for (QAbstractButton* box : findChildren<QAbstractButton*>()) {
        if (!qobject_cast<QCheckBox*>(box) && !qobject_cast<QRadioButton*>(box)) continue;
        const QString answer = CaptionWords(box->text());
        if (answer != QLatin1String("Yes") && answer != QLatin1String("No")) continue;
        if (!box->accessibleDescription().isEmpty()) continue;
        if (const TTextLbl* question = QuestionBeside(*box)) box->setAccessibleDescription(question->plainText().simplified());
    }
    // A frame's title is its controls' name for a reader too: no blanks round it (none show).
    for (QGroupBox* group : findChildren<QGroupBox*>())
        if (group->title() != group->title().trimmed()) group->setTitle(group->title().trimmed());
    // Enter presses the focused button of a screen, as it does the frame's.
    for (QPushButton* button : findChildren<QPushButton*>()) button->setAutoDefault(true);
    // A scroll box is a frame round controls, not a stop of its own.
    for (QScrollArea* area : findChildren<QScrollArea*>()) {
        area->setFocusPolicy(Qt::NoFocus);
        FollowFocus(*area);
    }
}

void TChildForm::SetReviewVisible(bool visible) {
    if (reviewLabel_) reviewLabel_->setVisible(visible);
}

std::vector<LinkEntry> TChildForm::LinkEntries() const {
    std::vector<LinkEntry> entries;
    for (TTextLbl* label : findChildren<TTextLbl*>()) {
        // A jump drawn over two lines is one entry.
        for (const LabelLink& link : JoinLinkPieces(label->Layout())) {
            if (link.kind == LabelLink::lkJump) entries.push_back({LinkEntry::lkJump, link.target, {}, link.caption});
            if (link.kind == LabelLink::lkWeb) entries.push_back({LinkEntry::lkLink, 0, link.url, link.caption});
        }
    }
    DropBlankLinks(entries);
    return entries;
}

void TChildForm::PrepareLabelsForAccessibility() {
    for (TTextLbl* label : findChildren<TTextLbl*>()) {
        label->setMode(TTextLbl::tlmVisionImpaired);
        if (label == reviewLabel_ || accessibilityReordering) label->setTabStop(true);
    }
}

int TChildForm::ScreenMessage(const std::string& text, int kind, int buttons) {
    MessageRequest request;
    request.text = text;
    switch (kind) {
    case 0: request.icon = MsgIcon::Warning; break;
    case 1: request.icon = MsgIcon::Error; break;
    case 2: request.icon = MsgIcon::Information; break;
    case 3: request.icon = MsgIcon::Question; break;
    default: request.icon = MsgIcon::None; break;
    }
    auto has = [&](int set) { return (buttons & set) == set; };
    if (has(MbYes | MbNo | MbCancel))
        request.buttons = MsgButtons::YesNoCancel, request.defaultButton = MsgResult::Yes;
    else if (has(MbYes | MbNo))
        request.buttons = MsgButtons::YesNo, request.defaultButton = MsgResult::Yes;
    else if (has(MbOK | MbCancel))
        request.buttons = MsgButtons::OkCancel;
    else if (has(MbRetry | MbCancel))
        request.buttons = MsgButtons::RetryCancel, request.defaultButton = MsgResult::Retry;
    else if (has(MbAbort | MbRetry | MbIgnore))
        request.buttons = MsgButtons::AbortRetryIgnore, request.defaultButton = MsgResult::Abort;
    switch (Platform().messages->Show(request)) {
    case MsgResult::Cancel: return MrCancel;
    case MsgResult::Abort: return MrAbort;
    case MsgResult::Retry: return MrRetry;
    case MsgResult::Ignore: return MrIgnore;
    case MsgResult::Yes: return MrYes;
    case MsgResult::No: return MrNo;
    default: return MrOk;
    }
}

bool TChildForm::Refuse(const Validation& refusal) {
    if (!refusal) return false;
    if (refusal->question) {
        if (ScreenMessage(refusal->message, 3, MbYes | MbNo) == MrYes) return false;
    } else {
        ScreenInfo(refusal->message);
    }
    if (auto* control = findChild<QWidget*>(QString::fromStdString(refusal->control))) {
        auto* grid = qobject_cast<TXGrid*>(control);
        if (grid && refusal->row >= 0 && refusal->column >= 0) grid->FocusCell(refusal->column, refusal->row);
        if (auto* box = qobject_cast<TTaxEdit*>(control)) box->SelectAllOnArrival();
        control->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->selectAll();
    }
    Module().validationPassed = false;
    return true;
}

bool TChildForm::TypeAhead(QComboBox& combo, int key, const QString& text, QString& prefix) {
    auto findPrefix = [&](const QString& p) {
        for (int i = 0; i < combo.count(); ++i)
            if (combo.itemText(i).startsWith(p, Qt::CaseInsensitive)) return i;
        return -1;
    };
    bool printable = !text.isEmpty() && text.at(0).unicode() >= 32;
    if (printable) {
        prefix += text;
        int found = findPrefix(prefix);
        if (found >= 0 || prefix.size() == 1) {
            combo.setCurrentIndex(found);
            if (found < 0) prefix.clear();
        } else {
            prefix = text;
            combo.setCurrentIndex(findPrefix(prefix));
        }
        if (combo.currentIndex() < 0 && combo.isEditable()) combo.setEditText(QString());
        return true;
    }
    if (key == Qt::Key_Backspace) {
        prefix.clear();
        combo.setCurrentIndex(-1);
    }
    combo.hidePopup();
    return true;
}

} // namespace varlo
