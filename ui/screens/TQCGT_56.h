#pragma once
// 2005: the unapplied net capital losses of earlier years.

#include "interview/TFormScreen.h"
#include "ui_TQCGT_56.h"

namespace varlo {

class TQCGT_56 : public TFormScreen<Ui::TQCGT_56> {
public:
    explicit TQCGT_56(TFrameWnd& frame);
};

} // namespace varlo
