#pragma once
// The two message boxes the property dialogs ask: an error with OK, and a Yes/No question;
// and the module a dialog's module list must name.

#include <cstdint>

namespace modelyard {

class ItemDataList;
class KitWindow;
class SourceModule;

// An error box over the window with OK only, the text of the catalogue string and the help id.
void showDialogError(KitWindow* parent, std::uint32_t textId, std::int32_t helpId);
// A query box with Yes and No; true for Yes.
bool askDialogQuestion(KitWindow* parent, std::uint32_t textId, std::int32_t helpId);

// The module of the list's selected entry, or none.
SourceModule* chosenModule(const ItemDataList& list);
// The same; with none chosen, the error box with the text and help id first, and the
// list has the focus.
SourceModule* requireChosenModule(KitWindow* parent, ItemDataList& list, std::uint32_t textId, std::int32_t helpId);

}  // namespace modelyard
