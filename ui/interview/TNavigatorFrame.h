#pragma once
// The navigator: the interview topics in the frame's left panel. A click on a topic reports it to the
// interview frame; highlighting the topic of the shown screen never moves the interview.

#include <QLabel>
#include <QTreeWidget>
#include <QWidget>
#include <functional>

#include "interview/NavigatorData.h"
#include "interview/TNavigatorTree.h"

namespace varlo {

class TNavigatorFrame : public QWidget {
    Q_OBJECT
public:
    using SelectCallback = std::function<void(TNavigatorFrame& sender, TNavigatorItem& item)>;

    explicit TNavigatorFrame(QWidget* parent = nullptr);

    void Initialise(TCustomNavigatorData& tree);
    void SetOnSelectItem(SelectCallback callback) { onSelect_ = std::move(callback); }
    void DoSelectItem(TNavigatorItem& item);
    TNavigatorItem* GetSelectedItem() const;
    void SelectNodeByName(const QString& name, bool expand, bool collapseOthers);
    void SelectItemByScreenID(int screenId);

    TNavigatorTree* Tree() const { return tree_; }
    // The row of a topic's caption, for tests and the replay driver.
    QTreeWidgetItem* RowByCaption(const QString& caption) const;

private:
    void HandleClick(QTreeWidgetItem* row);
    TNavigatorItem* ItemOfRow(const QTreeWidgetItem* row) const;

    QLabel* title_ = nullptr;
    TNavigatorTree* tree_ = nullptr;
    TCustomNavigatorData* data_ = nullptr;
    SelectCallback onSelect_;
    bool ready_ = false;
    bool collapsing_ = false;
    bool selecting_ = false;
};

} // namespace varlo
