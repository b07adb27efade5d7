#pragma once
// The two message boxes the property dialogs ask: an error with OK, and a Yes/No question.

#include <cstdint>

namespace modelyard {

class KitWindow;

// An error box over the window with OK only, the text of the catalogue string and the help id.
void showDialogError(KitWindow* parent, std::uint32_t textId, std::int32_t helpId);
// A query box with Yes and No; true for Yes.
bool askDialogQuestion(KitWindow* parent, std::uint32_t textId, std::int32_t helpId);

}  // namespace modelyard
