#pragma once
// One link of a marked-up label as a keyboard stop: a help word (or web or screen link) that Tab reaches,
// that Enter or Space opens as a click does, and round which the focus rectangle is drawn. It lies over
// its words in the label, lets the mouse through to the label, and draws nothing else. The label makes
// one per link and keeps them over their words.

#include <QWidget>
#include <vector>

#include "text/TextLblLinks.h"

namespace varlo {

class TTextLbl;

class TTextLblLink final : public QWidget {
    Q_OBJECT
public:
    TTextLblLink(TTextLbl& label, int index);

    TTextLbl& Label() const { return label_; }
    // Which of the label's links (in the order JoinLinkPieces gives them) this stands for.
    int Index() const { return index_; }
    // The link as last laid out; empty when the label has fewer links now.
    std::optional<LabelLink> Link() const;
    // What a click on the words does.
    void Activate();

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    // The link's pieces in the label's coordinates.
    std::vector<LabelRect> Pieces() const;

    TTextLbl& label_;
    int index_;
};

} // namespace varlo
