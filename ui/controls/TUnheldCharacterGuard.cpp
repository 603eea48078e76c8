/*
 * Each refusal beeps, but only this guard's first shows the message, tracked by told_; empty text
 * is never refused.
 */
#include "controls/TUnheldCharacterGuard.h"

#include "base/Cp1252.h"
#include "platform/PlatformServices.h"

namespace varlo {

bool TUnheldCharacterGuard::Refuses(const QString& text) {
    if (text.isEmpty() || !FirstUnheldCharacter(text.toStdString())) return false;
    Platform().beeper->Beep();
    if (told_) return true;
    told_ = true;
    ShowMessage(std::string(kUnheldCharacterMessage), MsgIcon::Error);
    return true;
}

} // namespace varlo
