#pragma once
// The worksheet panel's list of assets. To a screen reader it is a list of items named by their captions;
// an item is focused only while the list has the focus, and hidden while the panel is, so a reader is never
// told of a worksheet list on a screen that does not show one. (Qt's list marks its current item focused
// and announces each change of it whether the list is shown or not.)

#include <QListWidget>

namespace varlo {

class TWorksheetPickList : public QListWidget {
    Q_OBJECT
public:
    explicit TWorksheetPickList(QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* e) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void AnnounceCurrent();
};

} // namespace varlo
