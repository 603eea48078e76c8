/*
 * Drives the module's Qt windows from a line script, one command per line, acting and checking as
 * a person at the screen would and stopping at the first mismatch. Run installs the object as an
 * application event filter, and RunLines hands each line to Step and then lets posted events land
 * through Settle. Modal windows block inside the click that opens them, so commands queue what to
 * do in members (the save, preview, open-file and answer state), and eventFilter acts on each such
 * window from a zero-delay timer once it shows. The import preview runs the following script lines
 * inside its own loop through RunInDialog, sharing the cursor next_ with the outer loop.
 */
#include "Replay.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>
#include <utility>

Replay::Replay(QStringList lines, std::function<bool()> finished, QString folder)
    : lines_(std::move(lines)), finished_(std::move(finished)), folder_(std::move(folder)) {}

// Splits on LF only; the CR that a CR LF script leaves at the end of each line is removed when
// RunLines trims the line.
QStringList Replay::Lines(const QString& script) { return script.split(QLatin1Char('\n')); }

QString Replay::Unescape(const QString& text) {
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\\') && i + 1 < text.size()) {
            // The escape letter's position in "rnt\\" picks the character at the same position in
            // the replacement string: 'n' is at 1, which gives LF.
            int at = QStringLiteral("rnt\\").indexOf(text[i + 1]);
            if (at >= 0) {
                out += QStringLiteral("\r\n\t\\")[at];
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// Types any text, one key a character. ASCII goes through QTest's own key table (it gives a key code, and
// a shifted letter or symbol as a keyboard would); anything else, which that table cannot take, is a key
// carrying the character's text, as an input method or a national keyboard delivers it.
void Replay::TypeText(QWidget* target, const QString& text) {
    // Working on code points sends a character outside the Basic Multilingual Plane, which is two
    // UTF-16 units in a QString, as one key.
    for (char32_t cp : text.toUcs4()) {
        if (cp < 0x80) {
            QTest::keyClick(target, static_cast<char>(cp));
            continue;
        }
        QString typed = QString::fromUcs4(&cp, 1);
        QString upper = typed.toUpper();
        // Qt's key codes for letters are the uppercase characters, so é is sent as the key of É
        // with the text é; a character whose uppercase form runs to more than one unit gets key 0
        // and travels by its text alone.
        auto key = static_cast<Qt::Key>(upper.size() == 1 ? upper.front().unicode() : 0);
        QTest::sendKeyEvent(QTest::Click, target, key, typed, Qt::NoModifier);
    }
}

Replay::~Replay() { qApp->removeEventFilter(this); }

void Replay::Listen() { qApp->installEventFilter(this); }

// The filter goes in before the first line, so every window the script opens, modal ones included,
// is seen at its Show.
bool Replay::Run() {
    Listen();
    return RunLines(nullptr);
}

// Blank lines and lines starting with # are skipped. A call nested inside a modal dialog advances
// the same cursor, so once the dialog closes the outer call resumes after the line that closed it.
// Returns false with failure_ set at the first failing line, true when the lines run out or the
// given dialog is no longer visible.
bool Replay::RunLines(QWidget* dialog) {
    while (next_ < lines_.size()) {
        if (dialog && !dialog->isVisible()) return true; // closed by the line before: the rest runs outside
        const int at = next_++;
        QString line = lines_[at].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        // dialogFailed_ means the failing line ran inside a nested dialog and failure_ already
        // carries its line number; the exchange also clears the flag, so a later failure is
        // prefixed as usual.
        if (!Step(line)) {
            // A line inside a dialog that this one opened has said where it failed.
            if (!std::exchange(dialogFailed_, false)) failure_ = QStringLiteral("line %1: %2").arg(at + 1).arg(failure_);
            return false;
        }
        Settle();
        // ActInPreview sets previewProblem_ from a timer, so it shows only after Settle and is
        // reported against the line whose action opened the preview.
        if (!previewProblem_.isEmpty()) {
            failure_ = QStringLiteral("line %1: %2").arg(at + 1).arg(previewProblem_);
            return false;
        }
    }
    return true;
}

// The preview is modal: its exec() runs inside the click that opened it. The script's next lines run
// inside it too, until one closes it; the click then returns and the script goes on after that line.
bool Replay::ImportTrades(const QString& file) {
    QWidget* frame = Frame();
    QWidget* panel = frame ? frame->findChild<QWidget*>(QStringLiteral("ActionPanel")) : nullptr;
    auto* b = panel ? panel->findChild<QAbstractButton*>(QStringLiteral("btnImport"), Qt::FindDirectChildrenOnly)
                    : nullptr;
    if (!b || !b->isVisible() || !b->isEnabled()) return Fail(QStringLiteral("the Import trades button is not available"));
    // A relative trade-file name is decoded and then resolved against folder_, not against the
    // current directory.
    QString path = QDir(folder_).absoluteFilePath(Unescape(file));
    if (!QFileInfo(path).isFile()) return Fail(QStringLiteral("no trade file %1").arg(path));
    bool committed = false;
    // CommitFocusTo is looked up by name on the frame, and invokeMethod returns false when there
    // is no such method; committed says whether the focused control let the focus move to the
    // button.
    if (!QMetaObject::invokeMethod(frame, "CommitFocusTo", Q_RETURN_ARG(bool, committed), Q_ARG(QWidget*, b)))
        return Fail(QStringLiteral("the module's window is not there"));
    // eventFilter reads these while the click below runs: openFile_ for the file dialog, inDialog_
    // and dialogShown_ for the import preview.
    openFile_ = path;
    openDone_ = false;
    inDialog_ = true;
    dialogShown_ = false;
    dialogFailed_ = false;
    // The click returns only after the modal file dialog and preview have closed, with the nested
    // script lines already run. A refused focus commit opens nothing, and the openDone_ check
    // below then fails.
    if (committed) b->click();
    // Cleared so that a file dialog or preview opening later, outside an import, is not acted on.
    openFile_.clear();
    inDialog_ = false;
    // A nested line has already written failure_ with its own line number, so nothing is written
    // over it.
    if (dialogFailed_) return false;
    if (!openDone_) return Fail(QStringLiteral("the file dialog did not open"));
    if (!dialogShown_) return Fail(QStringLiteral("the import preview did not open"));
    return true;
}

// Emptying openFile_ makes eventFilter's test on it fail, so a second file dialog is left alone.
void Replay::ActInOpenDialog(QWidget* dialog) {
    auto* files = qobject_cast<QFileDialog*>(dialog);
    if (!files) return;
    openDone_ = true;
    files->selectFile(std::exchange(openFile_, QString()));
    static_cast<QDialog*>(files)->accept(); // as its Open button does
}

// Runs from the zero-delay timer posted at the preview's Show, so it executes within the preview's
// modal loop. Swapping dialog_ makes ScreenControl search the dialog for the nested lines, and
// restoring it lets nested dialogs unwind in order; the QPointer turns null if a line deletes the
// dialog.
void Replay::RunInDialog(QWidget* dialog) {
    QPointer<QWidget> guard(dialog);
    QPointer<QWidget> outer = std::exchange(dialog_, guard);
    bool ok = RunLines(dialog);
    dialog_ = outer;
    // Lines that ran out with the preview still up would leave its exec blocking the import's
    // click, so this counts as a failure and the dialog is rejected below.
    if (ok && guard && guard->isVisible()) ok = Fail(QStringLiteral("the script ends with the import preview open"));
    if (ok) return;
    // Tells ImportTrades and the outer RunLines that failure_ already names the failing line;
    // rejecting the dialog ends its exec, so the import's click can return.
    dialogFailed_ = true;
    if (auto* d = qobject_cast<QDialog*>(guard.data())) d->reject();
}

bool Replay::Fail(const QString& why) {
    failure_ = why;
    return false;
}

// Lets posted messages (the show-screen message, notifications) take effect.
void Replay::Settle() {
    for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
}

// Top-level widgets are searched first and then every widget, so a MainForm embedded in another
// window is found as well; the first match wins.
QWidget* Replay::MainForm() const {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("MainForm")) return w;
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == QLatin1String("MainForm")) return w;
    return nullptr;
}

QWidget* Replay::Frame() const {
    QWidget* main = MainForm();
    return main ? main->findChild<QWidget*>(QStringLiteral("FrameWnd")) : nullptr;
}

QWidget* Replay::ScreenControl(const QString& name) const {
    // While a modal dialog's lines run, its controls are the only ones a person can reach.
    if (dialog_) return dialog_->findChild<QWidget*>(name);
    // Outside a dialog the search goes from the frame to its ClientPanel and then to the named
    // descendant; a missing level at any point gives nullptr.
    QWidget* frame = Frame();
    QWidget* panel = frame ? frame->findChild<QWidget*>(QStringLiteral("ClientPanel")) : nullptr;
    return panel ? panel->findChild<QWidget*>(name) : nullptr;
}

// Focus events reach a control only in the active window; a replay types as a user at the screen would.
static void ActivateWindowOf(QWidget* w) {
    // Activation is awaited for up to one second; a window that never becomes active does not fail
    // the step.
    QWidget* window = w ? w->window() : nullptr;
    if (!window || window->isActiveWindow()) return;
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window, 1000);
}

// Maps a script word to an object name: frame buttons are searched under Frame(), Save and Notes
// under MainForm(). Example: "press More" looks for BtnIntHelp in the frame; an unknown word
// leaves objectName empty and fails.
bool Replay::Press(const QString& button) {
    static const std::pair<const char*, const char*> kFrameButtons[] = {
        {"Next", "BtnNext"}, {"Prev", "BtnPrev"}, {"Yes", "BtnYes"},
        {"No", "BtnNo"},     {"More", "BtnIntHelp"}, {"Close", "BtnCancel"}};
    static const std::pair<const char*, const char*> kMainButtons[] = {{"Save", "SaveBtn"}, {"Notes", "NotesBtn"}};
    QWidget* owner = nullptr;
    QString objectName;
    for (auto [word, name] : kFrameButtons)
        if (button == QLatin1String(word)) owner = Frame(), objectName = QLatin1String(name);
    for (auto [word, name] : kMainButtons)
        if (button == QLatin1String(word)) owner = MainForm(), objectName = QLatin1String(name);
    if (objectName.isEmpty()) return Fail(QStringLiteral("unknown button \"%1\"").arg(button));
    auto* b = owner ? owner->findChild<QAbstractButton*>(objectName) : nullptr;
    if (!b) return Fail(QStringLiteral("the %1 button does not exist").arg(button));
    if (!b->isVisible() || !b->isEnabled()) return Fail(QStringLiteral("the %1 button is not available").arg(button));
    b->click();
    return true;
}

// verb is the first word and rest everything after it; arg1 is the first word of rest and
// afterArg1 what follows it. Example: "type txtName John Smith" gives verb type, arg1 txtName and
// afterArg1 "John Smith".
bool Replay::Step(const QString& line) {
    QString verb = line.section(QLatin1Char(' '), 0, 0);
    QString rest = line.section(QLatin1Char(' '), 1);
    QString arg1 = rest.section(QLatin1Char(' '), 0, 0);
    QString afterArg1 = rest.section(QLatin1Char(' '), 1);

    if (verb == QLatin1String("expect-screen")) {
        int shown = 0;
        QWidget* main = MainForm();
        // currentScreenId is invoked by name on MainForm; an arg1 that is not a number compares as
        // 0.
        if (!main || !QMetaObject::invokeMethod(main, "currentScreenId", Q_RETURN_ARG(int, shown)))
            return Fail(QStringLiteral("the module's window is not there"));
        if (shown != arg1.toInt()) return Fail(QStringLiteral("expected screen %1, shown %2").arg(arg1).arg(shown));
        return true;
    }
    if (verb == QLatin1String("expect-help")) {
        QWidget* help = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("HelpWindow") && w->isVisible()) help = w;
        if (!help) return Fail(QStringLiteral("the help window is not open"));
        int shown = help->property("Topic").toInt();
        if (shown != arg1.toInt()) return Fail(QStringLiteral("expected help topic %1, shown %2").arg(arg1).arg(shown));
        return true;
    }
    if (verb == QLatin1String("press")) return Press(arg1);
    if (verb == QLatin1String("type")) {
        QWidget* w = ScreenControl(arg1);
        if (!w) return Fail(QStringLiteral("no control named %1 on the screen").arg(arg1));
        ActivateWindowOf(w);
        // Selecting all makes the typed text replace the old value; with nothing to type, Delete
        // clears the selection, because typing no characters would leave the old text. The closing
        // Tab moves the focus on, as a user leaving the field would.
        w->setFocus(Qt::TabFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->selectAll();
        QString text = Unescape(afterArg1);
        if (auto* edit = qobject_cast<QLineEdit*>(w); edit && text.isEmpty()) QTest::keyClick(w, Qt::Key_Delete);
        TypeText(w, text);
        QTest::keyClick(w, Qt::Key_Tab);
        return true;
    }
    // The click is made only when the state differs; the second test catches a button that a click
    // does not change, such as an auto-exclusive radio button asked to uncheck.
    if (verb == QLatin1String("check") || verb == QLatin1String("uncheck")) {
        auto* b = qobject_cast<QAbstractButton*>(ScreenControl(arg1));
        if (!b) return Fail(QStringLiteral("no check box or radio button named %1").arg(arg1));
        bool want = verb == QLatin1String("check");
        if (b->isChecked() != want) b->click();
        if (b->isChecked() != want) return Fail(QStringLiteral("%1 did not change").arg(arg1));
        return true;
    }
    // The first item whose text starts with the given text wins, so "select list B" picks the
    // first item beginning with B, and an empty text matches item 0 of any non-empty list.
    if (verb == QLatin1String("select")) {
        auto* combo = qobject_cast<QComboBox*>(ScreenControl(arg1));
        if (!combo) return Fail(QStringLiteral("no drop-down list named %1").arg(arg1));
        QString text = Unescape(afterArg1);
        for (int i = 0; i < combo->count(); ++i) {
            if (combo->itemText(i).startsWith(text)) {
                combo->setFocus();
                combo->setCurrentIndex(i);
                return true;
            }
        }
        return Fail(QStringLiteral("%1 has no item starting with \"%2\"").arg(arg1, text));
    }
    // The line reads "cell grid column row text", with both numbers zero-based: "cell grid 2 5
    // 100" types 100 into column 2 of row 5, and the words after the row are joined back with
    // spaces.
    if (verb == QLatin1String("cell")) {
        auto* view = qobject_cast<QAbstractItemView*>(ScreenControl(arg1));
        QStringList parts = afterArg1.split(QLatin1Char(' '));
        if (!view || parts.size() < 2) return Fail(QStringLiteral("no grid named %1").arg(arg1));
        ActivateWindowOf(view);
        int row = parts[1].toInt(), rows = view->model()->rowCount();
        // A row equal to rowCount asks for a new row. An empty grid has no last row to Tab from,
        // so its row 0 fails as a missing cell.
        if (row == rows && rows > 0) {
            // Just past the last row: Tab in the last editable cell appends one, as a user would.
            int last = -1;
            // If the invoke fails, last stays -1 and the step fails.
            QMetaObject::invokeMethod(view, "LastEditableColumn", Q_RETURN_ARG(int, last));
            if (last < 0) return Fail(QStringLiteral("%1 has no cell Tab stops in").arg(arg1));
            view->setFocus();
            view->setCurrentIndex(view->model()->index(rows - 1, last));
            // The cell's editor has the focus and hands the key to its grid.
            QWidget* focused = QApplication::focusWidget();
            QTest::keyClick(focused && view->isAncestorOf(focused) ? focused : view, Qt::Key_Tab);
            if (view->model()->rowCount() != rows + 1) return Fail(QStringLiteral("%1 did not add a row").arg(arg1));
        }
        QModelIndex index = view->model()->index(row, parts[0].toInt());
        if (!index.isValid()) return Fail(QStringLiteral("%1 has no cell %2 %3").arg(arg1, parts[0], parts[1]));
        view->setFocus();
        view->setCurrentIndex(index);
        // A plain item view opens its editor now; a grid shows its own cell editor for the current cell.
        if (index.flags() & Qt::ItemIsEditable) view->edit(index);
        // The focused widget counts as the editor only when it lies inside the grid; otherwise the
        // grid's first QLineEdit child is used, and with neither the keys go to the grid itself.
        QWidget* editor = QApplication::focusWidget();
        // In a window that is not active nothing has the focus: the grid's own cell editor takes the keys.
        if (!editor || !view->isAncestorOf(editor)) editor = view->findChild<QLineEdit*>();
        if (auto* edit = qobject_cast<QLineEdit*>(editor)) edit->selectAll();
        TypeText(editor ? editor : view, Unescape(parts.mid(2).join(QLatin1Char(' '))));
        QTest::keyClick(editor ? editor : view, Qt::Key_Return);
        return true;
    }
    // The focus must be on the grid or inside it, and the current index must match "column row"; a
    // null key target fails the focus test.
    if (verb == QLatin1String("expect-cell")) {
        auto* view = qobject_cast<QAbstractItemView*>(ScreenControl(arg1));
        QStringList parts = afterArg1.split(QLatin1Char(' '));
        if (!view || parts.size() != 2) return Fail(QStringLiteral("no grid named %1").arg(arg1));
        QWidget* focused = KeyTarget();
        if (focused != view && !view->isAncestorOf(focused)) return Fail(QStringLiteral("%1 does not have the focus").arg(arg1));
        QModelIndex current = view->currentIndex();
        if (current.column() != parts[0].toInt() || current.row() != parts[1].toInt())
            return Fail(QStringLiteral("the current cell of %1 is %2 %3, expected %4")
                            .arg(arg1)
                            .arg(current.column())
                            .arg(current.row())
                            .arg(afterArg1));
        return true;
    }
    if (verb == QLatin1String("click")) {
        auto* b = qobject_cast<QAbstractButton*>(ScreenControl(arg1));
        if (!b) return Fail(QStringLiteral("no button named %1 on the screen").arg(arg1));
        if (!b->isVisible() || !b->isEnabled()) return Fail(QStringLiteral("the %1 button is not available").arg(arg1));
        if (dialog_) { // a dialog's own button: the screen's focus commit is not involved
            b->click();
            return true;
        }
        // Outside a dialog the click goes through the frame's CommitFocusTo first; a frame without
        // that method fails the step.
        bool committed = false;
        if (!QMetaObject::invokeMethod(Frame(), "CommitFocusTo", Q_RETURN_ARG(bool, committed), Q_ARG(QWidget*, b)))
            return Fail(QStringLiteral("the module's window is not there"));
        // A refusal by the focused control cancels the click, as it would for a user.
        if (committed) b->click();
        return true;
    }
    if (verb == QLatin1String("expect-text")) {
        QWidget* w = ScreenControl(arg1);
        if (!w) return Fail(QStringLiteral("no control named %1 on the screen").arg(arg1));
        QString shown;
        // The text is read from the first kind that fits: line edit, combo box (its current text),
        // button, label, then any widget with a plainText property.
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            shown = edit->text();
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            shown = combo->currentText();
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            shown = button->text();
        else if (auto* label = qobject_cast<QLabel*>(w))
            shown = label->text();
        else if (QVariant plain = w->property("plainText"); plain.isValid())
            shown = plain.toString();
        else
            return Fail(QStringLiteral("%1 shows no text").arg(arg1));
        QString expected = Unescape(afterArg1);
        if (shown != expected) return Fail(QStringLiteral("%1 shows \"%2\", expected \"%3\"").arg(arg1, shown, expected));
        return true;
    }
    if (verb == QLatin1String("expect-item")) {
        // The row is zero-based and must be a number inside the list; the text after it is
        // unescaped and compared exactly.
        auto* list = qobject_cast<QListWidget*>(ScreenControl(arg1));
        if (!list) return Fail(QStringLiteral("no list named %1").arg(arg1));
        bool number = false;
        int row = afterArg1.section(QLatin1Char(' '), 0, 0).toInt(&number);
        if (!number || row < 0 || row >= list->count())
            return Fail(QStringLiteral("%1 has %2 rows, no row %3").arg(arg1).arg(list->count()).arg(afterArg1.section(QLatin1Char(' '), 0, 0)));
        QString shown = list->item(row)->text(), expected = Unescape(afterArg1.section(QLatin1Char(' '), 1));
        if (shown != expected)
            return Fail(QStringLiteral("%1 row %2 shows \"%3\", expected \"%4\"").arg(arg1).arg(row).arg(shown, expected));
        return true;
    }
    if (verb == QLatin1String("import-trades")) return ImportTrades(rest);
    if (verb == QLatin1String("expect-shown") || verb == QLatin1String("expect-hidden")) {
        QWidget* w = ScreenControl(arg1);
        // A control that ScreenControl does not find is looked for anywhere under the frame;
        // isVisible is false when the control or any of its ancestors is hidden.
        if (!w) w = Frame() ? Frame()->findChild<QWidget*>(arg1) : nullptr;
        if (!w) return Fail(QStringLiteral("no control named %1").arg(arg1));
        bool want = verb == QLatin1String("expect-shown");
        if (w->isVisible() != want) return Fail(QStringLiteral("%1 is %2").arg(arg1, want ? "hidden" : "shown"));
        return true;
    }
    // The step queues what to do in the save box and presses Save. ActInSaveBox resets saveAction_
    // to None when it acts, so acted is true only if the box was handled before Save's click
    // returned. A name missing from the box's list leaves saveProblem_, which fails the step.
    if (verb == QLatin1String("save-as") || verb == QLatin1String("save-typed") || verb == QLatin1String("save-picked")) {
        saveName_ = Unescape(rest);
        saveAction_ = verb == QLatin1String("save-as")      ? SaveAction::SetName
                      : verb == QLatin1String("save-typed") ? SaveAction::Type
                                                            : SaveAction::Pick;
        saveProblem_.clear();
        bool ok = Press(QStringLiteral("Save"));
        bool acted = saveAction_ == SaveAction::None;
        saveAction_ = SaveAction::None;
        if (ok && !acted) return Fail(QStringLiteral("the save dialog did not open"));
        if (ok && !saveProblem_.isEmpty()) return Fail(saveProblem_);
        return ok;
    }
    if (verb == QLatin1String("key")) return Key(rest);
    if (verb == QLatin1String("keys")) {
        QWidget* target = KeyTarget();
        if (!target) return Fail(QStringLiteral("no window takes keys"));
        TypeText(target, Unescape(rest));
        return true;
    }
    if (verb == QLatin1String("tab-to")) {
        // Tab, as a keyboard user goes on, until the named control has the focus.
        for (int presses = 0; presses < kMaxTabs; ++presses) {
            // The test comes before each press, so a control that already has the focus needs
            // none, and one last test follows the final press.
            if (FocusedName() == rest) return true;
            QWidget* target = KeyTarget();
            if (!target) return Fail(QStringLiteral("no window takes keys"));
            QTest::keyClick(target, Qt::Key_Tab);
            QCoreApplication::processEvents();
        }
        if (FocusedName() == rest) return true;
        return Fail(QStringLiteral("%1 presses of Tab never reach %2").arg(kMaxTabs).arg(rest));
    }
    if (verb == QLatin1String("expect-focus")) {
        QString name = FocusedName();
        if (name != rest) return Fail(QStringLiteral("the focus is on \"%1\", expected %2").arg(name, rest));
        return true;
    }
    // Opens the notes with their button and settles events so the form exists, then overwrites the
    // memo's whole text and closes the form through CloseBtn if it has one.
    if (verb == QLatin1String("notes")) {
        if (!Press(QStringLiteral("Notes"))) return false;
        Settle();
        QWidget* main = MainForm();
        QWidget* notes = main ? main->findChild<QWidget*>(QStringLiteral("NotesForm")) : nullptr;
        auto* memo = notes ? notes->findChild<QPlainTextEdit*>(QStringLiteral("NotesMemo")) : nullptr;
        if (!memo) return Fail(QStringLiteral("the notes did not open"));
        memo->setFocus();
        memo->selectAll();
        memo->insertPlainText(Unescape(rest));
        if (auto* close = notes->findChild<QPushButton*>(QStringLiteral("CloseBtn"))) close->click();
        return true;
    }
    if (verb == QLatin1String("answer")) {
        static const QStringList kAnswers = {"OK", "Cancel", "Yes", "No"};
        if (!kAnswers.contains(arg1)) return Fail(QStringLiteral("unknown answer \"%1\"").arg(arg1));
        // Answers are used in order: each message box that shows takes the oldest.
        answers_.push_back(arg1);
        return true;
    }
    if (verb == QLatin1String("preview")) {
        // Queued: the next preview that opens does this and closes (it opens modally, from a click).
        if (arg1 == QLatin1String("save-pdf") && !afterArg1.isEmpty()) {
            // QFileInfo resolves a relative name against the current directory, not against
            // folder_.
            previewFile_ = QFileInfo(Unescape(afterArg1)).absoluteFilePath();
        } else if (arg1 != QLatin1String("print")) {
            return Fail(QStringLiteral("unknown preview action \"%1\"").arg(rest));
        }
        previewAction_ = arg1;
        return true;
    }
    if (verb == QLatin1String("expect-message-over")) {
        if (lastMessageOver_ != rest)
            return Fail(QStringLiteral("the last message was shown over \"%1\", expected %2").arg(lastMessageOver_, rest));
        return true;
    }
    if (verb == QLatin1String("expect-message")) {
        // Message boxes break lines with LF where the texts have CR LF or a lone CR.
        QString text = Unescape(rest);
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        if (lastMessage_ != text) return Fail(QStringLiteral("expected message \"%1\", last was \"%2\"").arg(text, lastMessage_));
        return true;
    }
    // The topic is matched by its exact text, not case-sensitively, at any depth of the tree; the
    // first match is clicked at its centre, as a mouse would.
    if (verb == QLatin1String("navigate")) {
        QWidget* frame = Frame();
        auto* tree = frame ? frame->findChild<QTreeWidget*>(QStringLiteral("NavigatorTree")) : nullptr;
        if (!tree || !tree->isVisible()) return Fail(QStringLiteral("the navigator is not showing"));
        auto rows = tree->findItems(rest, Qt::MatchFixedString | Qt::MatchRecursive);
        if (rows.isEmpty()) return Fail(QStringLiteral("the navigator has no topic \"%1\"").arg(rest));
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(rows.first()).center());
        return true;
    }
    if (verb == QLatin1String("pick")) {
        QWidget* frame = Frame();
        auto* list = frame ? frame->findChild<QListWidget*>(QStringLiteral("lstPickList")) : nullptr;
        // The entry number is one-based: "pick 1" clicks item 0.
        int n = arg1.toInt();
        if (!list || !list->isVisible()) return Fail(QStringLiteral("the worksheet pick list is not showing"));
        if (n < 1 || n > list->count()) return Fail(QStringLiteral("the pick list has no entry %1").arg(arg1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(n - 1)).center());
        return true;
    }
    if (verb == QLatin1String("expect-field")) {
        QString value;
        QWidget* main = MainForm();
        if (!main || !QMetaObject::invokeMethod(main, "fieldAsText", Q_RETURN_ARG(QString, value), Q_ARG(int, arg1.toInt())))
            return Fail(QStringLiteral("the module's window is not there"));
        QString expected = Unescape(afterArg1);
        if (value != expected)
            return Fail(QStringLiteral("field %1 is \"%2\", expected \"%3\"").arg(arg1, value, expected));
        return true;
    }
    // finished_ is polled for up to ten seconds, with waits for events of at most 50 ms, so the
    // module keeps running meanwhile.
    if (verb == QLatin1String("wait-finished")) {
        QElapsedTimer timer;
        timer.start();
        while (!finished_() && timer.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        return finished_() ? true : Fail(QStringLiteral("the module did not finish"));
    }
    return Fail(QStringLiteral("unknown command \"%1\"").arg(verb));
}

// Sees the Show of every object in the application, and each case acts only while its queued state
// is set. The action runs from a zero-delay timer, so the window has finished showing and, if
// modal, its own loop is running; the QPointer skips a window deleted before then. The event
// itself always goes on to its target.
bool Replay::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("frmSaveBox") &&
        saveAction_ != SaveAction::None) {
        QPointer<QWidget> box(static_cast<QWidget*>(watched));
        QTimer::singleShot(0, this, [this, box] {
            if (box) ActInSaveBox(box);
        });
    }
    if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("PreviewForm") &&
        !previewAction_.isEmpty()) {
        QPointer<QWidget> preview(static_cast<QWidget*>(watched));
        QTimer::singleShot(0, this, [this, preview] {
            if (preview) ActInPreview(preview);
        });
    }
    if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("SavePdfDialog") &&
        !previewFile_.isEmpty()) {
        QPointer<QFileDialog> dialog(qobject_cast<QFileDialog*>(watched));
        QString file = std::exchange(previewFile_, QString());
        QTimer::singleShot(0, this, [dialog, file] {
            if (!dialog) return;
            dialog->selectFile(file);
            static_cast<QDialog*>(dialog.data())->accept(); // as the dialog's Save button does
        });
    }
    // Any other file dialog that shows while an import waits for its file is taken as the import's
    // open dialog.
    if (event->type() == QEvent::Show && qobject_cast<QFileDialog*>(watched) && !openFile_.isEmpty() && !openDone_ &&
        watched->objectName() != QLatin1String("SavePdfDialog")) {
        QPointer<QWidget> dialog(static_cast<QWidget*>(watched));
        QTimer::singleShot(0, this, [this, dialog] {
            if (dialog) ActInOpenDialog(dialog);
        });
    }
    if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("ImportTradesForm") && inDialog_ &&
        !dialogShown_) {
        // Set at once, so another Show of the preview during the same import does not start a
        // second nested run.
        dialogShown_ = true;
        QPointer<QWidget> dialog(static_cast<QWidget*>(watched));
        QTimer::singleShot(0, this, [this, dialog] {
            if (dialog) RunInDialog(dialog);
        });
    }
    // Every message box is answered, with a queued answer or otherwise, so a modal box does not
    // hold the script waiting for a person.
    if (event->type() == QEvent::Show) {
        if (auto* box = qobject_cast<QMessageBox*>(watched)) {
            QPointer<QMessageBox> guard(box);
            QTimer::singleShot(0, this, [this, guard] {
                if (guard) AnswerBox(guard);
            });
        }
    }
    return QObject::eventFilter(watched, event);
}

// The queued action is taken once. When Print or Save as PDF has been clicked the preview is
// closed, so the click that opened it modally can return; a missing button is left in
// previewProblem_ for RunLines.
void Replay::ActInPreview(QWidget* preview) {
    QString action = std::exchange(previewAction_, QString());
    const char* button = action == QLatin1String("print") ? "btnPrint" : "btnSavePdf";
    if (auto* b = preview->findChild<QAbstractButton*>(QLatin1String(button)))
        b->click();
    else
        previewProblem_ = QStringLiteral("the preview has no button %1").arg(QLatin1String(button));
    if (preview) preview->close();
}

// Keeps the text and the parent window's name for the expect-message checks, and prints the text
// on one output line with LF shown as \n, flushed at once.
void Replay::AnswerBox(QMessageBox* box) {
    lastMessage_ = box->text();
    QWidget* over = box->parentWidget() ? box->parentWidget()->window() : nullptr;
    lastMessageOver_ = over ? over->objectName() : QString();
    QString shown = lastMessage_;
    shown.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    std::printf("message: %s\n", shown.toUtf8().constData());
    std::fflush(stdout);
    // The queued answer's button is used when the box has it, otherwise the default button,
    // otherwise the first button; a box with no buttons is rejected. Example: a queued Yes on a
    // box with only OK uses up the answer and clicks OK.
    QAbstractButton* button = box->defaultButton();
    if (!answers_.empty()) {
        QString answer = answers_.front();
        answers_.pop_front();
        QMessageBox::StandardButton wanted = answer == QLatin1String("OK")       ? QMessageBox::Ok
                                             : answer == QLatin1String("Cancel") ? QMessageBox::Cancel
                                             : answer == QLatin1String("Yes")    ? QMessageBox::Yes
                                                                                 : QMessageBox::No;
        if (QAbstractButton* b = box->button(wanted)) button = b;
    }
    if (!button && !box->buttons().isEmpty()) button = box->buttons().first();
    if (button)
        button->click();
    else
        box->reject();
}

void Replay::ActInSaveBox(QWidget* box) {
    // saveAction_ is reset before anything else, and that reset is how the save step learns the
    // box was reached; a box lacking any of the three controls is then left untouched.
    SaveAction action = saveAction_;
    saveAction_ = SaveAction::None;
    auto* name = box->findChild<QLineEdit*>(QStringLiteral("FileNameEdit"));
    auto* save = box->findChild<QPushButton*>(QStringLiteral("SaveBtn"));
    auto* files = box->findChild<QListWidget*>(QStringLiteral("FileList"));
    if (!name || !save || !files) return;
    switch (action) {
    case SaveAction::SetName:
        name->setText(saveName_);
        save->click();
        break;
    case SaveAction::Type:
        // As a person types on arrival: into whatever has the focus, then Enter.
        if (QWidget* target = box->focusWidget()) {
            QTest::keyClicks(target, saveName_);
            QTest::keyClick(target, Qt::Key_Return);
        }
        break;
    case SaveAction::Pick: {
        // Only an exact, case-sensitive name matches; with no match the problem is recorded and
        // the box closed.
        auto rows = files->findItems(saveName_, Qt::MatchFixedString | Qt::MatchCaseSensitive);
        if (rows.isEmpty()) {
            saveProblem_ = QStringLiteral("the save dialog lists no file %1").arg(saveName_);
            box->close();
            break;
        }
        QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(rows.first()).center());
        QTest::keyClick(files, Qt::Key_Return);
        break;
    }
    case SaveAction::None: break;
    }
}

QString Replay::FocusedName() const {
    // Example: when the table's focusProxy is the cell editor that has the focus, the table's name
    // is returned. The walk keeps comparing ancestors with the widget just adopted, so a chain of
    // proxies resolves to the outermost.
    QWidget* focused = KeyTarget();
    // A control that hands its focus on (a table to its cell editor) answers for the one that has it.
    for (QWidget* w = focused ? focused->parentWidget() : nullptr; w; w = w->parentWidget())
        if (w->focusProxy() == focused) focused = w;
    return focused ? focused->objectName() : QString();
}

// The focused widget if there is one; else the active window's focus widget, or the window itself.
// With no active window MainForm stands in, and nullptr comes back only when none of these exists.
QWidget* Replay::KeyTarget() const {
    if (QWidget* focused = QApplication::focusWidget()) return focused;
    QWidget* window = QApplication::activeWindow();
    if (!window) window = MainForm();
    if (!window) return nullptr;
    return window->focusWidget() ? window->focusWidget() : window;
}

bool Replay::Key(const QString& chord) {
    // Takes one chord in PortableText form, such as Ctrl+S; unparsable text, or two chords such as
    // "Ctrl+K, Ctrl+S", fails, and the modifiers are sent with the key.
    QKeySequence sequence = QKeySequence::fromString(chord, QKeySequence::PortableText);
    if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown)
        return Fail(QStringLiteral("unknown key \"%1\"").arg(chord));
    QWidget* target = KeyTarget();
    if (!target) return Fail(QStringLiteral("no window takes keys"));
    QKeyCombination key = sequence[0];
    QTest::keyClick(target, key.key(), key.keyboardModifiers());
    // A button pressed by its shortcut shows itself pressed for a moment before it clicks.
    QTest::qWait(150);
    return true;
}
