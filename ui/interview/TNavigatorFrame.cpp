#include "interview/TNavigatorFrame.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "platform/Guarded.h"
#include "platform/QtText.h"
#include "trace/Tracer.h"

namespace varlo {
namespace {

constexpr int kItemRole = Qt::UserRole + 1;

// Rows are drawn by the control: the highlighted topic black with white text, the others on the tree's
// grey, each with a white line along its top and bottom edge.
class RowDelegate : public QStyledItemDelegate {
public:
    explicit RowDelegate(TCustomNavigatorData*& data, QObject* parent) : QStyledItemDelegate(parent), data_(data) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        auto* item = static_cast<TNavigatorItem*>(index.data(kItemRole).value<void*>());
        bool highlighted = item && item->fSelected;
        QRect r = option.rect;
        QColor background = highlighted ? Qt::black
                                        : QColor(TCustomNavigatorData::kBackgroundRgb[0],
                                                 TCustomNavigatorData::kBackgroundRgb[1],
                                                 TCustomNavigatorData::kBackgroundRgb[2]);
        p->fillRect(r, background);
        p->setPen(Qt::white);
        p->drawLine(r.topLeft(), r.topRight());
        p->drawLine(r.bottomLeft(), r.bottomRight());
        p->setPen(highlighted ? Qt::white : Qt::black);
        p->setFont(option.font);
        // A caption that does not fit ends in an ellipsis; the row's tooltip and its name give it whole.
        QString text = TNavigatorTree::ElideCaption(option.fontMetrics, index.data(Qt::DisplayRole).toString(), r.width());
        p->drawText(r.adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text);
        if (option.state & QStyle::State_HasFocus) {
            p->setPen(QPen(highlighted ? Qt::white : Qt::black, 1, Qt::DotLine));
            p->drawRect(r.adjusted(0, 1, -1, -2));
        }
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        return {s.width(), std::max(s.height(), 20)};
    }

private:
    TCustomNavigatorData*& data_;
};

QString Bool(bool b) { return b ? QStringLiteral("-1") : QStringLiteral("0"); }

} // namespace

TNavigatorFrame::TNavigatorFrame(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("NavigatorFrame"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    title_ = new QLabel(tr("Navigator"), this);
    title_->setObjectName(QStringLiteral("TitlePanel"));
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    title_->setAlignment(Qt::AlignCenter);
    tree_ = new TNavigatorTree(this);
    tree_->setHeaderHidden(true);
    tree_->setRootIsDecorated(false);
    tree_->setIndentation(15);
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree_->setItemDelegate(new RowDelegate(data_, tree_));
    tree_->setAccessibleName(tr("Navigator"));
    title_->setBuddy(tree_);
    layout->addWidget(title_);
    layout->addWidget(tree_);
    connect(tree_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* row) { GuardedVoid("NavigatorClick", [&] { HandleClick(row); }); });
    connect(tree_, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* row) { GuardedVoid("NavigatorActivate", [&] { HandleClick(row); }); });
    connect(tree_, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem*) { collapsing_ = false; });
}

void TNavigatorFrame::Initialise(TCustomNavigatorData& tree) {
    Tracer().TraceEnter("TNavigatorFrame.Initialise");
    data_ = &tree;
    QPalette pal = tree_->palette();
    pal.setColor(QPalette::Base, QColor(TCustomNavigatorData::kBackgroundRgb[0],
                                        TCustomNavigatorData::kBackgroundRgb[1],
                                        TCustomNavigatorData::kBackgroundRgb[2]));
    tree_->setPalette(pal);
    ready_ = true;
    tree_->clear();
    for (int i = 0; i < tree.TopicCount(); ++i) {
        TNavigatorTopic& topic = tree.Topic(i);
        auto* row = new QTreeWidgetItem(tree_, {ToQString(topic.fCaption)});
        row->setData(0, kItemRole, QVariant::fromValue<void*>(&topic));
        for (auto& sub : topic.fItems) {
            QString text = sub->fQuestionNumber.empty()
                               ? ToQString(sub->fCaption)
                               : ToQString(sub->fQuestionNumber + " - " + sub->fCaption);
            auto* child = new QTreeWidgetItem(row, {text});
            child->setData(0, kItemRole, QVariant::fromValue<void*>(sub.get()));
        }
    }
    tree_->SetCaptionTips();
    tree_->setCurrentItem(nullptr);
    Tracer().TraceExit();
}

TNavigatorItem* TNavigatorFrame::ItemOfRow(const QTreeWidgetItem* row) const {
    return row ? static_cast<TNavigatorItem*>(row->data(0, kItemRole).value<void*>()) : nullptr;
}

TNavigatorItem* TNavigatorFrame::GetSelectedItem() const { return ItemOfRow(tree_->currentItem()); }

QTreeWidgetItem* TNavigatorFrame::RowByCaption(const QString& caption) const {
    auto rows = tree_->findItems(caption, Qt::MatchFixedString | Qt::MatchRecursive);
    return rows.isEmpty() ? nullptr : rows.first();
}

void TNavigatorFrame::DoSelectItem(TNavigatorItem& item) {
    Tracer().TraceEnter("TNavigatorFrame.DoSelectItem(aItem: " + item.fCaption + ")");
    if (data_) data_->SelectItem(&item);
    if (ready_ && onSelect_) onSelect_(*this, item);
    tree_->viewport()->update();
    Tracer().TraceExit();
}

void TNavigatorFrame::SelectNodeByName(const QString& name, bool expand, bool collapseOthers) {
    Tracer().TraceEnter(FromQString("TNavigatorFrame.SelectNodeByName(aNodeName: " + name + "; aExpand: " +
                                    Bool(expand) + "; aCollapseOthers: " + Bool(collapseOthers) + ")"));
    QTreeWidgetItem* row = RowByCaption(name);
    if (row) {
        selecting_ = true;
        tree_->setCurrentItem(row);
        selecting_ = false;
        if (row->parent())
            row->parent()->setExpanded(true);
        else if (expand)
            row->setExpanded(true);
        if (collapseOthers) {
            QTreeWidgetItem* top = row->parent() ? row->parent() : row;
            for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
                QTreeWidgetItem* other = tree_->topLevelItem(i);
                if (other != top && other->isExpanded()) {
                    collapsing_ = true;
                    other->setExpanded(false);
                    collapsing_ = false;
                }
            }
        }
    }
    Tracer().TraceExit();
}

void TNavigatorFrame::SelectItemByScreenID(int screenId) {
    Tracer().TraceEnter("TNavigatorFrame.SelectItemByScreenID(aScreenId: " + std::to_string(screenId) + ")");
    TNavigatorItem* selected = GetSelectedItem();
    if (!(selected && selected->fScreenId == screenId) && data_) {
        if (TNavigatorItem* item = data_->FindItemByScreenID(screenId)) {
            SelectCallback saved = std::move(onSelect_);
            onSelect_ = nullptr;
            SelectNodeByName(ToQString(item->fCaption), true, true);
            onSelect_ = std::move(saved);
            data_->SelectItem(item);
            tree_->viewport()->update();
        }
    }
    Tracer().TraceExit();
}

void TNavigatorFrame::HandleClick(QTreeWidgetItem* row) {
    if (!ready_ || collapsing_ || selecting_ || !row) return;
    TNavigatorItem* item = ItemOfRow(row);
    if (!item) return;
    SelectNodeByName(row->text(0), row->parent() == nullptr, true);
    DoSelectItem(*item);
}

} // namespace varlo
