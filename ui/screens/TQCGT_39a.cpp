#include "screens/TQCGT_39a.h"

#include <string>

#include "cgt/AssetVocabulary.h"

namespace varlo {

TQCGT_39a::TQCGT_39a(TFrameWnd& frame) : TFormScreen(frame) {
    // Tag 99998 is the year the income year starts in, 99999 the year it ends in ("2004-2005").
    auto yearTag = [](TTextLbl&, int id, std::string& tag) {
        if (id == 99998) tag = std::to_string(kIncomeYear2005.start.year);
        else if (id == 99999) tag = std::to_string(kIncomeYear2005.end.year);
    };
    ui.QuestionLbl->OnScreenTag = yearTag;
    ui.InfoLbl->OnScreenTag = yearTag;
    ui.QuestionLbl->Refresh();
    ui.InfoLbl->Refresh();
}

} // namespace varlo
