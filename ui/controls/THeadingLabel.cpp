#include "controls/THeadingLabel.h"

#include "controls/TTextLblAccessible.h"

namespace varlo {

THeadingLabel::THeadingLabel(QWidget* parent) : QLabel(parent) {
    // Its interface comes from the same factory as the marked-up label's.
    static const bool once = (InstallTextLblAccessibility(), true);
    (void)once;
}

} // namespace varlo
