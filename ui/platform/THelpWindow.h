#pragma once
// The help viewer: a window beside the interview (never modal) with the contents, an index of topic titles
// and a word search on the left, the topic on the right, and Back and Forward. It shows the module's own
// topics unless a help file lies beside the host, whose anchors are named by context number.

#include <QUrl>
#include <QWidget>
#include <functional>

class QAbstractButton;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextBrowser;
class QTreeWidget;

namespace varlo {

class THelpWindow : public QWidget {
    Q_OBJECT
    // The topic shown: its context number, 0 for the contents, -1 for a page that is neither.
    Q_PROPERTY(int Topic READ Topic)
public:
    explicit THelpWindow(QWidget* parent);
    ~THelpWindow() override;

    // Shows the topic from the help file when that file exists, else from the module's own topics.
    // False only when neither can show it.
    bool ShowTopic(const QString& file, int context);
    // The module's own topic (0: the contents); a number without a topic shows the contents.
    void ShowEmbedded(int context);
    int Topic() const { return topic_; }
    // Fills the search tab's list with the topics holding every word, best first.
    void Search(const QString& words);

    QTextBrowser* Browser() const { return browser_; }
    QTabWidget* Tabs() const { return tabs_; }
    QTreeWidget* ContentsTree() const { return contents_; }
    QListWidget* IndexList() const { return index_; }
    QLineEdit* SearchEdit() const { return searchEdit_; }
    QListWidget* SearchResults() const { return results_; }
    QAbstractButton* BackButton() const { return back_; }
    QAbstractButton* ForwardButton() const { return forward_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildContents();
    void BuildIndex();
    void SourceChanged(const QUrl& url);
    void LinkClicked(const QUrl& link);
    void SaveGeometry();
    void RestoreGeometry();

    QTabWidget* tabs_ = nullptr;
    QTreeWidget* contents_ = nullptr;
    QListWidget* index_ = nullptr;
    QLineEdit* searchEdit_ = nullptr;
    QListWidget* results_ = nullptr;
    QTextBrowser* browser_ = nullptr;
    // Tells a screen reader the link the keyboard is on (the topic's description).
    std::function<void()> sayLink_;
    QAbstractButton* back_ = nullptr;
    QAbstractButton* forward_ = nullptr;
    int topic_ = -1;
};

} // namespace varlo
