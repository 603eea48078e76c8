#pragma once
// A scripted interview on the module's real widgets. The host finds the module's windows through the
// shared widget tree, presses buttons, types into controls, answers message boxes and checks screens
// and fields, line by line.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

class QMessageBox;
class QWidget;

class Replay : public QObject {
public:
    // `finished` tells whether the module has posted its notification; files the script names (a trade
    // file to import) are found from `folder`, the script's own, unless absolute.
    Replay(QStringList lines, std::function<bool()> finished, QString folder = {});
    // Boxes shown until then (the module's shut-down included) are answered too.
    ~Replay() override;

    // Starts answering message boxes (and printing them) before the script runs, so that a box the module
    // shows while it starts is answered too.
    void Listen();
    // Runs every line; false at the first failure, with Failure() saying which line and what differed.
    bool Run();
    QString Failure() const { return failure_; }

    // Splits the script's text into lines (comments and blank lines are kept as empty entries so
    // line numbers stay right).
    static QStringList Lines(const QString& script);
    // TEXT arguments: \r, \n and \t escapes.
    static QString Unescape(const QString& text);
    // Types the text into the widget key by key, whatever its characters.
    static void TypeText(QWidget* target, const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Runs the lines from next_ on; inside a dialog only while the dialog stays open.
    bool RunLines(QWidget* dialog);
    bool Step(const QString& line);
    // import-trades: the open dialog is given the file, and the script goes on inside the preview.
    bool ImportTrades(const QString& file);
    void ActInOpenDialog(QWidget* dialog);
    void RunInDialog(QWidget* dialog);
    bool Fail(const QString& why);
    void Settle();
    QWidget* MainForm() const;
    QWidget* Frame() const;
    QWidget* ScreenControl(const QString& name) const;
    bool Press(const QString& button);
    // Where a person's keys go: the focused widget, else the active window, else the module's window.
    QWidget* KeyTarget() const;
    // The name of the control with the focus (a table for its cell editor).
    QString FocusedName() const;
    // The most presses of Tab that tab-to makes.
    static constexpr int kMaxTabs = 400;
    bool Key(const QString& chord);
    // Runs the save dialog's part once it shows (see save-typed and save-picked).
    void ActInSaveBox(QWidget* box);
    void AnswerBox(QMessageBox* box);
    // Runs the queued preview action in a preview that has just shown, then closes it.
    void ActInPreview(QWidget* preview);

    QStringList lines_;
    int next_ = 0; // the line to run next
    std::function<bool()> finished_;
    QString folder_;
    std::deque<QString> answers_;
    QString lastMessage_;
    QString lastMessageOver_; // the window the last message box was shown above
    QString previewAction_;   // what to do in the next preview: "print" or "save-pdf"
    QString previewFile_;     // the file the save dialog is given
    QString previewProblem_;  // why the preview action could not be done
    QString saveName_; // the name to give the save dialog when it opens
    enum class SaveAction { None, SetName, Type, Pick } saveAction_ = SaveAction::None;
    QString saveProblem_; // why the save dialog could not be used as the script said
    QString openFile_;             // the file the next open dialog is given
    bool openDone_ = false;        // the open dialog took it
    bool inDialog_ = false;        // the next import preview that opens runs the following lines
    bool dialogShown_ = false;     // it opened
    QPointer<QWidget> dialog_;     // the dialog whose lines run now: its controls are found first
    bool dialogFailed_ = false;    // a line inside it failed (failure_ says which)
    QString failure_;
};
