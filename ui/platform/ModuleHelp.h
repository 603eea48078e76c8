#pragma once
// The module's help file and its topics, for every window of the module: the frame's owner, the dialogs
// and the preview open a topic the same way, without reaching up to the main window.

#include <string>

class QWidget;

namespace varlo {

// The help file of a name: "varlo" + name + "2005.html" beside the host program, else
// "varlo" + name + ".html" there, else the first name without a folder.
std::string ModuleHelpFileName(const std::string& name);
// Opens the topic of that context number in the module's help file (0: its contents); says so when the
// help is not installed.
void ShowModuleHelpTopic(int context);
// F1 anywhere in the window opens the topic.
void HelpOnF1(QWidget* window, int context);

} // namespace varlo
