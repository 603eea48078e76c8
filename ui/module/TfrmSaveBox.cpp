#include "module/TfrmSaveBox.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "help/HelpTopic.h"
#include "module/SaveName.h"
#include "platform/ModuleHelp.h"
#include "platform/Guarded.h"
#include "platform/PlatformServices.h"
#include "platform/QtText.h"

namespace varlo {

TfrmSaveBox::TfrmSaveBox(const QString& startFolder, const QString& fileName, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSaveBox"));
    setWindowTitle(QStringLiteral("Save File"));
    setModal(true);

    auto* nameLabel = new QLabel(tr("File &name:"), this);
    name_ = new QLineEdit(fileName, this);
    name_->setObjectName(QStringLiteral("FileNameEdit"));
    name_->setMaxLength(36);
    name_->installEventFilter(this);
    nameLabel->setBuddy(name_);
    files_ = new QListWidget(this);
    files_->setObjectName(QStringLiteral("FileList"));
    files_->setAccessibleName(tr("Files"));
    auto* dirTitle = new QLabel(tr("Current directory:"), this);
    current_ = new QLabel(this);
    current_->setObjectName(QStringLiteral("CurrentDirLabel"));
    auto* foldersLabel = new QLabel(tr("&Folders:"), this);
    folders_ = new QListWidget(this);
    folders_->setObjectName(QStringLiteral("FolderList"));
    foldersLabel->setBuddy(folders_);
    auto* drivesLabel = new QLabel(tr("&Drives:"), this);
    drives_ = new QComboBox(this);
    drives_->setObjectName(QStringLiteral("DriveList"));
    drivesLabel->setBuddy(drives_);
    // No drive letters here: the file system roots and the user's home folder stand in for them.
    for (const QFileInfo& root : QDir::drives()) drives_->addItem(root.absoluteFilePath());
    drives_->addItem(QDir::homePath());
    HelpOnF1(this, kHelpNotesAndSaving);
    auto* save = new QPushButton(tr("&Save"), this);
    save->setObjectName(QStringLiteral("SaveBtn"));
    save->setDefault(true);
    auto* cancel = new QPushButton(tr("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelBtn"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(dirTitle, 0, 1);
    grid->addWidget(name_, 1, 0);
    grid->addWidget(current_, 1, 1);
    grid->addWidget(files_, 2, 0, 3, 1);
    grid->addWidget(foldersLabel, 2, 1);
    grid->addWidget(folders_, 3, 1);
    auto* driveRow = new QHBoxLayout;
    driveRow->addWidget(drivesLabel);
    driveRow->addWidget(drives_, 1);
    grid->addLayout(driveRow, 4, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 5, 0, 1, 2);

    connect(save, &QPushButton::clicked, this, [this] { GuardedVoid("SaveClick", [&] { SaveClick(); }); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(files_, &QListWidget::currentTextChanged, this, [this](const QString& text) {
        if (!text.isEmpty()) name_->setText(text);
    });
    connect(files_, &QListWidget::itemDoubleClicked, this, [this] { GuardedVoid("SaveClick", [&] { SaveClick(); }); });
    connect(folders_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        SetFolder(QDir(folder_).absoluteFilePath(item->text()));
    });
    connect(drives_, QOverload<int>::of(&QComboBox::activated), this,
            [this](int index) { GuardedVoid("ChooseDrive", [&] { ChooseDrive(index); }); });
    SetFolder(startFolder);
    resize(520, 340);
    // The suggested name is selected, so what the user types replaces it.
    name_->selectAll();
    name_->setFocus(Qt::OtherFocusReason);
}

void TfrmSaveBox::SetFolder(const QString& folder) {
    QDir dir(folder);
    folder_ = QDir::cleanPath(dir.absolutePath());
    current_->setText(folder_);
    folders_->clear();
    if (!dir.isRoot()) folders_->addItem(QStringLiteral(".."));
    folders_->addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
    files_->clear();
    files_->addItems(dir.entryList({QStringLiteral("*.tax")}, QDir::Files, QDir::Name | QDir::IgnoreCase));
}

void TfrmSaveBox::ChooseDrive(int index) {
    QDir dir(drives_->itemText(index));
    if (!dir.exists() || !dir.isReadable()) {
        ShowMessage("Unable to read from drive");
        return;
    }
    SetFolder(dir.absolutePath());
}

void TfrmSaveBox::SaveClick() {
    SaveNameCheck check = CheckSaveName(FromQString(name_->text()));
    if (check.status != SaveNameCheck::snOk) {
        ShowMessage(std::string(check.status == SaveNameCheck::snBadExtension ? kBadExtensionText : kInvalidFilenameText),
                    MsgIcon::Warning);
        return;
    }
    // Only the name is upper-cased (folder names are case-sensitive here), unless the folder already holds
    // the file under another case.
    std::vector<std::string> present;
    for (const QString& file : QDir(folder_).entryList(QDir::Files | QDir::Hidden | QDir::System))
        present.push_back(FromQString(file));
    QString path = QDir(folder_).absoluteFilePath(ToQString(SaveFileName(check.name, present)));
    if (QFileInfo::exists(path)) {
        MessageRequest question{std::string(kOverwriteText), std::string(kApplicationTitle), MsgIcon::None,
                                MsgButtons::YesNo, MsgResult::Yes};
        if (Platform().messages->Show(question) != MsgResult::Yes) return;
    }
    result_ = path;
    accept();
}

bool TfrmSaveBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == name_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        QString text = key->text();
        // Printable keys only; editing keys, shortcuts and pasting pass.
        if (text.size() == 1 && text[0].unicode() >= 32 && !(key->modifiers() & Qt::ControlModifier) &&
            !SaveNameKeyAllowed(text[0].toLatin1(), FromQString(name_->text())))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace varlo
