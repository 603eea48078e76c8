#include "interview/TScreenRegistry.h"

#include "interview/ScreenTable.h"
#include "interview/TChildForm.h"
#include "platform/QtText.h"

namespace varlo {

bool TScreenRegistry::Has(int screenId) const {
    const ScreenInfo* info = FindScreenInfo(screenId);
    return info && factories_.find(info->className) != factories_.end();
}

TChildForm* TScreenRegistry::CreateScreen(int screenId, TFrameWnd& frame) const {
    const ScreenInfo* info = FindScreenInfo(screenId);
    if (!info) return nullptr;
    auto it = factories_.find(info->className);
    if (it == factories_.end()) return nullptr;
    TChildForm* screen = it->second(frame);
    if (!screen) return nullptr;
    screen->SetScreenName(QString::fromLatin1(info->className.data(), static_cast<int>(info->className.size())));
    screen->setWindowTitle(ToQString(info->Caption()));
    screen->showNextButton = info->showNext;
    screen->showPrevButton = info->showPrev;
    screen->showYesButton = info->showYes;
    screen->showNoButton = info->showNo;
    screen->helpContext = info->helpContext;
    screen->AfterCreate();
    return screen;
}

} // namespace varlo
