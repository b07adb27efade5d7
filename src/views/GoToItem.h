#pragma once
// Going to a model item by name, and the document's single find window and model
// browser, made or brought forward.

#include "kit/Delegate.h"

#include <cstdint>

namespace modelyard {

class FindWindow;
class KitString;
class ProjectDocument;

// The items of the name (exactly, in every scope) are found through the find window,
// made minimised when there is none: one is opened, several are offered in the
// chooser, and for none the user is asked (1580) whether to search on in the find
// window, which then shows the name.
inline constexpr std::uint32_t noItemQuestionText = 1580;
inline constexpr std::int32_t noItemQuestionHelp = 3155;
void goToItem(ProjectDocument& document, const char* name);
// The word-lookup target of editors, browsers and dialogs; always 1.
long goToItemNamed(ProjectDocument& document, KitString* name);
// goToItemNamed on the document, as a word-lookup handler.
Delegate goToItemHandler(ProjectDocument& document);

// The document's find window, or none.
FindWindow* findWindow(const ProjectDocument& document);
// Command 8843: the find window restored, shown and brought to the front, or made
// and kept.
void showFindWindow(ProjectDocument& document);
// Command 750: the model browser shown and brought to the front, or made and kept.
void showModelBrowser(ProjectDocument& document);

}  // namespace modelyard
