#pragma once
// Turns a screen ID into a new question screen: the screen table names the class, and each screen class
// that has been built registers a factory under its name. An ID whose class is not registered has no
// screen, and the interview leaves the module there.

#include <QString>
#include <functional>
#include <map>
#include <string>

namespace varlo {

class TChildForm;
class TFrameWnd;

class TScreenRegistry {
public:
    using Factory = std::function<TChildForm*(TFrameWnd& frame)>;

    // The registry of every screen class built so far (ui/screens/ScreenList.cpp).
    static TScreenRegistry Standard();

    void Register(const std::string& className, Factory factory) { factories_[className] = std::move(factory); }
    template <typename Screen>
    void Add(const std::string& className) {
        Register(className, [](TFrameWnd& frame) { return new Screen(frame); });
    }
    bool Has(int screenId) const;
    // A new screen for the ID with the table's caption, buttons and help topic; nullptr when none.
    TChildForm* CreateScreen(int screenId, TFrameWnd& frame) const;

private:
    std::map<std::string, Factory, std::less<>> factories_;
};

} // namespace varlo
