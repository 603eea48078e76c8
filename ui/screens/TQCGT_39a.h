#pragma once
// 2006: the shares question names the income year through its labels' year tags.

#include "interview/TFormScreen.h"
#include "ui_TQCGT_39a.h"

namespace varlo {

class TQCGT_39a : public TFormScreen<Ui::TQCGT_39a> {
public:
    explicit TQCGT_39a(TFrameWnd& frame);
};

} // namespace varlo
