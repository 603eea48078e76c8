#include "interview/THyperlinksForm.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "help/HelpTopic.h"
#include "platform/ModuleHelp.h"
#include "platform/QtText.h"

namespace varlo {

THyperlinksForm::THyperlinksForm(std::vector<LinkEntry> entries, QWidget* parent)
    : QDialog(parent), entries_(std::move(entries)) {
    setObjectName(QStringLiteral("HyperlinksForm"));
    setWindowTitle(QStringLiteral("Hyperlinks"));
    DropBlankLinks(entries_);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("LinksList"));
    list_->setAccessibleName(QStringLiteral("Hyperlinks"));
    for (const LinkEntry& e : entries_) list_->addItem(ToQString(e.caption));
    HelpOnF1(this, kHelpKeyboard);
    ok_ = new QPushButton(tr("&OK"), this);
    ok_->setObjectName(QStringLiteral("OkBtn"));
    ok_->setDefault(true);
    ok_->setEnabled(false);
    auto* cancel = new QPushButton(tr("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(buttons);
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) { ok_->setEnabled(row >= 0); });
    connect(list_, &QListWidget::itemActivated, ok_, &QPushButton::click);
    connect(ok_, &QPushButton::clicked, this, [this] {
        int row = list_->currentRow();
        if (row < 0) return;
        LinkEntry e = entries_[row];
        // A link carries its address and no target; a jump its number and no address.
        if (e.kind == LinkEntry::lkLink)
            e.target = -1;
        else
            e.address.clear();
        chosen_ = e;
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(420, 300);
}

} // namespace varlo
