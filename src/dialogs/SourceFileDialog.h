#pragma once
// SourceFileDialog: the open-file dialog of the file collection, with a check box
// that takes every file of the chosen file's type in its folder.

#include "foundation/DynString.h"
#include "kit/KitCommonDialog.h"

#include <vector>

namespace modelyard {

// The folder's files are kept as a list of full paths, so that a name holding
// any character, '|' included, stays one name.
class SourceFileDialog : public KitFileDialog {
public:
    static constexpr std::uint32_t dialogStyle = 4132;
    static constexpr std::int32_t dialogHelp = 89;
    static constexpr std::uint32_t filtersText = 1175;
    static constexpr std::uint32_t checkBoxText = 11100;

    explicit SourceFileDialog(KitWindow* parent);

    // The chosen path alone while the check box is clear; with it checked, the
    // plain files of the chosen file's folder with its extension, in name order
    // (the chosen path alone when the folder lists none).
    std::vector<DynString> result() const;
    // Whether result() lists a folder's files rather than the chosen path.
    bool isFolderResult() const;
};

}  // namespace modelyard
