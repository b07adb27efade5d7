#pragma once
// The filters of a file dialog from one catalogue text.

namespace modelyard {

class KitFileDialog;

// The text holds pairs "description|pattern|"; each pair becomes a filter of the
// dialog and the first description its current filter. An unfinished pair at the
// end is left out.
void addFileDialogFilters(KitFileDialog& dialog, const char* text);

}  // namespace modelyard
