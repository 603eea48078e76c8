#pragma once
// The window a person meets when the host starts without a return: a new return, an existing one, or one of
// the returns opened last. Once the tax file number is accepted the module runs on the return exactly as it
// does from the command line, with this window as the host's window; when the module ends the window comes
// back with the start page.

#include <QMainWindow>
#include <QPointer>
#include <QSettings>
#include <functional>
#include <memory>

#include "THostSession.h"
#include "TRecentReturns.h"
#include "TTaxFileNumberDialog.h"

class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTextBrowser;

class TStartWindow : public QMainWindow {
    Q_OBJECT
public:
    enum class Choose { NewReturn, OpenReturn };
    // Asks for a file name; empty when the person cancels. The standard file dialogs by default.
    using FileChooser = std::function<QString(QWidget* parent, Choose what)>;

    // settings keeps the recent list (the user's own settings when null).
    TStartWindow(THostSession::Settings session, QSettings* settings = nullptr, QWidget* parent = nullptr);
    ~TStartWindow() override;

    // Shows the window and runs the event loop until it is closed; with a file it asks that return's tax file
    // number at once (a return opened from the desktop); with a screenshot path it saves the window as first
    // shown and returns. The exit status of the program.
    static int Run(THostSession::Settings session, const QString& screenshot = {}, const QString& file = {});

    void SetFileChooser(FileChooser chooser) { chooser_ = std::move(chooser); }

    // The tax file number dialog while it asks; null otherwise.
    TTaxFileNumberDialog* KeyDialog() const { return keyDialog_; }
    THostSession& Session() { return *session_; }
    QString Status() const;
    // What the page shown while the module runs says.
    QString RunningText() const;
    // F1 and the Help button: the start window's topic, in a viewer that stays until closed.
    QTextBrowser* ShowHelp();

    void NewReturn();
    void OpenReturn();
    void OpenRecent();
    // Asks the tax file number of this return, then runs the module on it.
    void OpenFile(const QString& file);

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void AskKey(const QString& file, bool isNew);
    void StartModule(const QString& file, const std::string& key, bool isNew);
    void ModuleEnded(int notification, int failedScreen, bool saved);
    void FillRecent(const QString& current = {});
    void SetStatus(const QString& text);

    std::unique_ptr<QSettings> ownSettings_;
    QSettings* settings_ = nullptr;
    TRecentReturns recent_;
    THostSession* session_ = nullptr;
    FileChooser chooser_;

    QStackedWidget* pages_ = nullptr;
    QPushButton* newButton_ = nullptr;
    QPushButton* openButton_ = nullptr;
    QListWidget* recentList_ = nullptr;
    QPushButton* openRecentButton_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* running_ = nullptr;
    QPointer<TTaxFileNumberDialog> keyDialog_;
    QPointer<QTextBrowser> help_;
};
