#include "platform/THelpWindow.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/PlatformServices.h"
#include "platform/THelpLibrary.h"
#include "platform/THelpTopicAccessible.h"

namespace varlo {
namespace {

constexpr int kTopicRole = Qt::UserRole;

QUrl EmbeddedUrl(int context) { return QUrl(QStringLiteral("qrc") + THelpLibrary::ResourcePath(context)); }

// The embedded topic a URL shows, or -1.
int EmbeddedTopic(const QUrl& url) {
    if (url.scheme() != QLatin1String("qrc")) return -1;
    QString path = url.path();
    if (!path.startsWith(QLatin1String("/help/"))) return -1;
    QString name = path.mid(6);
    if (name == QLatin1String("contents.html")) return 0;
    int topic = HelpLinkTopic(name.toStdString());
    return topic > 0 ? topic : -1;
}

QListWidgetItem* TopicItem(int context, QListWidget* list) {
    auto* item = new QListWidgetItem(THelpLibrary::Embedded().Title(context), list);
    item->setData(kTopicRole, context);
    return item;
}

// Topic pages read better with some air and the program's own colours for links.
const char* const kStyleSheet = "h1 { font-size: x-large; margin-bottom: 8px; }"
                                "h2 { font-size: large; margin-top: 14px; }"
                                "p, li { margin-bottom: 6px; }"
                                "table { margin-top: 4px; margin-bottom: 8px; }"
                                "td, th { padding: 2px 8px 2px 2px; text-align: left; vertical-align: top; }"
                                "a { color: #0000c0; }";

// The help window is a frame to a screen reader, as any application window is.
QAccessibleInterface* HelpWindowAccessible(const QString& className, QObject* object) {
    if (className != QLatin1String("varlo::THelpWindow")) return nullptr;
    auto* window = qobject_cast<QWidget*>(object);
    return window ? new QAccessibleWidget(window, QAccessible::Window) : nullptr;
}

} // namespace

THelpWindow::THelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    static const bool factoryInstalled = (QAccessible::installFactory(HelpWindowAccessible), true);
    (void)factoryInstalled;
    InstallHelpTopicAccessibility();
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Varlo Help"));
    setAttribute(Qt::WA_DeleteOnClose, false);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("HelpTabs"));
    // The tab widget takes the focus, so a reader needs its name; each tab keeps its own name and Alt letter.
    tabs_->setAccessibleName(QStringLiteral("Contents, index and search"));

    contents_ = new QTreeWidget(tabs_);
    contents_->setObjectName(QStringLiteral("HelpContents"));
    contents_->setAccessibleName(QStringLiteral("Contents"));
    contents_->setHeaderHidden(true);
    BuildContents();
    tabs_->addTab(contents_, QStringLiteral("&Contents"));

    index_ = new QListWidget(tabs_);
    index_->setObjectName(QStringLiteral("HelpIndex"));
    index_->setAccessibleName(QStringLiteral("Index of topics"));
    BuildIndex();
    tabs_->addTab(index_, QStringLiteral("&Index"));

    auto* searchPage = new QWidget(tabs_);
    auto* searchLabel = new QLabel(QStringLiteral("Wor&ds to find:"), searchPage);
    searchEdit_ = new QLineEdit(searchPage);
    searchEdit_->setObjectName(QStringLiteral("HelpSearchEdit"));
    searchEdit_->setAccessibleName(QStringLiteral("Words to find"));
    searchLabel->setBuddy(searchEdit_);
    results_ = new QListWidget(searchPage);
    results_->setObjectName(QStringLiteral("HelpSearchResults"));
    results_->setAccessibleName(QStringLiteral("Topics found"));
    auto* searchLayout = new QVBoxLayout(searchPage);
    searchLayout->setContentsMargins(4, 4, 4, 4);
    searchLayout->addWidget(searchLabel);
    searchLayout->addWidget(searchEdit_);
    searchLayout->addWidget(results_);
    tabs_->addTab(searchPage, QStringLiteral("&Search"));

    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("HelpBrowser"));
    browser_->setOpenLinks(false);
    browser_->setOpenExternalLinks(false);
    browser_->document()->setDefaultStyleSheet(QString::fromLatin1(kStyleSheet));
    // A caret the arrow keys move, as in a document: a screen reader reads the line or word it moves over,
    // and reads all from it.
    browser_->setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);

    auto* backButton = new QToolButton(this);
    backButton->setObjectName(QStringLiteral("HelpBack"));
    backButton->setText(QStringLiteral("&Back"));
    backButton->setToolTip(QStringLiteral("The topic shown before this one (Alt+Left)"));
    backButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    backButton->setEnabled(false);
    back_ = backButton;
    auto* forwardButton = new QToolButton(this);
    forwardButton->setObjectName(QStringLiteral("HelpForward"));
    forwardButton->setText(QStringLiteral("For&ward"));
    forwardButton->setToolTip(QStringLiteral("The topic you went back from (Alt+Right)"));
    forwardButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    forwardButton->setEnabled(false);
    forward_ = forwardButton;
    auto* homeButton = new QToolButton(this);
    homeButton->setObjectName(QStringLiteral("HelpHome"));
    homeButton->setText(QStringLiteral("C&ontents page"));
    homeButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (QToolButton* b : {backButton, forwardButton, homeButton}) b->setFocusPolicy(Qt::StrongFocus);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(4, 4, 4, 0);
    bar->addWidget(backButton);
    bar->addWidget(forwardButton);
    bar->addWidget(homeButton);
    bar->addStretch();

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("HelpSplitter"));
    splitter->addWidget(tabs_);
    splitter->addWidget(browser_);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({260, 560});
    splitter->setChildrenCollapsible(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addLayout(bar);
    layout->addWidget(splitter);

    setTabOrder(tabs_, contents_);
    setTabOrder(contents_, browser_);
    setTabOrder(browser_, backButton);
    setTabOrder(backButton, forwardButton);
    setTabOrder(forwardButton, homeButton);

    connect(backButton, &QToolButton::clicked, browser_, &QTextBrowser::backward);
    connect(forwardButton, &QToolButton::clicked, browser_, &QTextBrowser::forward);
    connect(homeButton, &QToolButton::clicked, this, [this] { ShowEmbedded(0); });
    connect(browser_, &QTextBrowser::backwardAvailable, backButton, &QToolButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forwardButton, &QToolButton::setEnabled);
    connect(browser_, &QTextBrowser::sourceChanged, this, &THelpWindow::SourceChanged);
    connect(browser_, &QTextBrowser::anchorClicked, this, &THelpWindow::LinkClicked);
    // The text browser does not expose its links one by one: the link Tab selects becomes the topic's
    // description, which a screen reader says as it changes, and the selection its text.
    auto sayLink = [this] {
        const QTextCursor cursor = browser_->textCursor();
        QString link;
        if (cursor.hasSelection()) {
            QTextCursor first(browser_->document());
            first.setPosition(cursor.selectionStart() + 1);
            if (first.charFormat().isAnchor()) link = cursor.selectedText().simplified();
        }
        const QString description = link.isEmpty() ? QString() : QStringLiteral("Link: ") + link;
        if (browser_->accessibleDescription() == description) return;
        browser_->setAccessibleDescription(description);
        if (link.isEmpty()) return;
        // A reader says a description change only as a message it may drop; the link selected is said as
        // the selection of the text it is reading.
        QAccessibleTextSelectionEvent selected(browser_, cursor.selectionStart(), cursor.selectionEnd());
        selected.setCursorPosition(cursor.position());
        QAccessible::updateAccessibility(&selected);
    };
    connect(browser_, &QTextEdit::selectionChanged, this, sayLink);
    connect(browser_, &QTextEdit::cursorPositionChanged, this, sayLink);
    // Tab selects the next link without either signal: the link is told once the key is handled.
    browser_->installEventFilter(this);
    sayLink_ = sayLink;
    auto* goBack = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this);
    connect(goBack, &QShortcut::activated, browser_, &QTextBrowser::backward);
    auto* goForward = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Right), this);
    connect(goForward, &QShortcut::activated, browser_, &QTextBrowser::forward);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    auto open = [this](int context) {
        if (context >= 0) ShowEmbedded(context);
    };
    connect(contents_, &QTreeWidget::itemActivated, this,
            [open](QTreeWidgetItem* item) { open(item->data(0, kTopicRole).toInt()); });
    connect(contents_, &QTreeWidget::itemClicked, this,
            [open](QTreeWidgetItem* item) { open(item->data(0, kTopicRole).toInt()); });
    for (QListWidget* list : {index_, results_}) {
        connect(list, &QListWidget::itemActivated, this,
                [open](QListWidgetItem* item) { open(item->data(kTopicRole).toInt()); });
        connect(list, &QListWidget::itemClicked, this,
                [open](QListWidgetItem* item) { open(item->data(kTopicRole).toInt()); });
    }
    connect(searchEdit_, &QLineEdit::textChanged, this, &THelpWindow::Search);
    connect(searchEdit_, &QLineEdit::returnPressed, this, [this] {
        if (results_->count() == 0) return;
        results_->setCurrentRow(0);
        results_->setFocus();
    });
    // Alt+C, Alt+I and Alt+S choose a tab and put the keyboard in it.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 0) contents_->setFocus();
        if (index == 1) index_->setFocus();
        if (index == 2) searchEdit_->setFocus();
    });
    RestoreGeometry();
}

THelpWindow::~THelpWindow() = default;

void THelpWindow::BuildContents() {
    const THelpLibrary& library = THelpLibrary::Embedded();
    auto* top = new QTreeWidgetItem(contents_, {QStringLiteral("Contents page")});
    top->setData(0, kTopicRole, 0);
    for (const HelpContentsGroup& group : library.Contents()) {
        auto* item = new QTreeWidgetItem(contents_, {QString::fromLatin1(group.title.c_str())});
        item->setData(0, kTopicRole, -1);
        item->setToolTip(0, item->text(0));
        for (int context : group.topics) {
            auto* child = new QTreeWidgetItem(item, {library.Title(context)});
            child->setData(0, kTopicRole, context);
            child->setToolTip(0, child->text(0));
        }
    }
}

void THelpWindow::BuildIndex() {
    const THelpLibrary& library = THelpLibrary::Embedded();
    std::vector<int> contexts = library.Contexts();
    std::stable_sort(contexts.begin(), contexts.end(), [&](int a, int b) {
        return library.Title(a).compare(library.Title(b), Qt::CaseInsensitive) < 0;
    });
    for (int context : contexts) TopicItem(context, index_);
}

bool THelpWindow::ShowTopic(const QString& file, int context) {
    QFileInfo info(file);
    if (!file.isEmpty() && info.isFile() && info.isReadable()) {
        QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
        if (context > 0) url.setFragment(QString::number(context));
        browser_->setSource(url);
        if (context <= 0) browser_->scrollToAnchor(QString());
        topic_ = context > 0 ? context : 0;
        return true;
    }
    if (!THelpLibrary::Embedded().Has(0)) return false;
    ShowEmbedded(context);
    return true;
}

void THelpWindow::ShowEmbedded(int context) {
    if (!THelpLibrary::Embedded().Has(context)) context = 0;
    QUrl url = EmbeddedUrl(context);
    if (browser_->source() == url) return;
    browser_->setSource(url);
}

void THelpWindow::Search(const QString& words) {
    results_->clear();
    for (int context : THelpLibrary::Embedded().Index().Search(words.toLatin1().toStdString()))
        TopicItem(context, results_);
}

void THelpWindow::SourceChanged(const QUrl& url) {
    const THelpLibrary& library = THelpLibrary::Embedded();
    int embedded = EmbeddedTopic(url);
    QString title;
    if (embedded >= 0) {
        topic_ = embedded;
        title = library.Title(embedded);
    } else {
        bool ok = false;
        int anchor = url.fragment().toInt(&ok);
        topic_ = ok ? anchor : 0;
        title = browser_->documentTitle();
    }
    setWindowTitle(title.isEmpty() ? QStringLiteral("Varlo Help") : QStringLiteral("Varlo Help - ") + title);
    browser_->setAccessibleName(title.isEmpty() ? QStringLiteral("Help topic") : title);
    // Each topic is read from its start, not from where the caret was in the last one.
    browser_->moveCursor(QTextCursor::Start);
    // The contents follows the topic, so the tree always shows where the reader is.
    for (QTreeWidgetItemIterator it(contents_); *it; ++it)
        if ((*it)->data(0, kTopicRole).toInt() == topic_ && embedded >= 0) {
            contents_->setCurrentItem(*it);
            break;
        }
}

void THelpWindow::LinkClicked(const QUrl& link) {
    QString address = link.toString();
    if (IsWebAddress(address.toStdString())) {
        Platform().shell->Open(address.toStdString());
        return;
    }
    browser_->setSource(browser_->source().resolved(link));
}

bool THelpWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == browser_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) QTimer::singleShot(0, this, sayLink_);
    }
    return QWidget::eventFilter(watched, event);
}

void THelpWindow::closeEvent(QCloseEvent* event) {
    SaveGeometry();
    QWidget::closeEvent(event);
}

void THelpWindow::hideEvent(QHideEvent* event) {
    SaveGeometry();
    QWidget::hideEvent(event);
}

void THelpWindow::SaveGeometry() {
    QSettings settings(QStringLiteral("Dorvan"), QStringLiteral("Varlo"));
    settings.setValue(QStringLiteral("Help/Geometry"), saveGeometry());
}

void THelpWindow::RestoreGeometry() {
    QSettings settings(QStringLiteral("Dorvan"), QStringLiteral("Varlo"));
    if (restoreGeometry(settings.value(QStringLiteral("Help/Geometry")).toByteArray())) return;
    // First time: beside the interview when the screen has room, else over its right-hand part.
    resize(820, 600);
    QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!owner || !screen) return;
    QRect room = screen->availableGeometry();
    QPoint at = owner->frameGeometry().topRight() + QPoint(4, 0);
    at.setX(std::max(room.left(), std::min(at.x(), room.right() - width())));
    at.setY(std::max(room.top(), std::min(at.y(), room.bottom() - height())));
    move(at);
}

} // namespace varlo
