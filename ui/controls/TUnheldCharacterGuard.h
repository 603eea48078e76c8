#pragma once
// A box that stores into the return refuses what the return file cannot hold: a character without a
// Windows-1252 form would otherwise be stored as "?". Like the boxes' other key filters it beeps; the first
// refusal in a box also says why, briefly.

#include <QString>

namespace varlo {

class TUnheldCharacterGuard {
public:
    // True when the typed or pasted text holds such a character; the caller then discards all of it.
    bool Refuses(const QString& text);

private:
    bool told_ = false;
};

} // namespace varlo
