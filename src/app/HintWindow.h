#pragma once
// HintDialog: the start-up hint window, one hint picture at a time (layout 9189).

#include "dialogs/layouts/HintDialogLayout.h"
#include "kit/KitBitmap.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace modelyard {

// The hint pictures in the order shown: a count followed by as many image ids.
// The hints are compiled in, as resource 1000 of kind hintList.
class HintPictureList {
public:
    static constexpr std::uint16_t resourceId = 1000;

    // The compiled-in list; none when the program holds no hints.
    static std::optional<HintPictureList> load();
    // A list from its text: numbers between blanks, '#' lines are comments. None
    // when a word is no id or the count is negative or names more ids than follow.
    static std::optional<HintPictureList> read(std::string_view text);

    int count() const { return static_cast<int>(ids_.size()); }
    const std::vector<std::uint16_t>& ids() const { return ids_; }
    // The picture at an index drawn at the size; an empty picture for an index
    // outside 0 to count - 1.
    KitBitmap picture(int index, Size16 size) const;

private:
    std::vector<std::uint16_t> ids_;
};

// Modeless; at most one is open. Its profile values (program profile) say whether
// it opens at start-up and which picture it shows first.
class HintDialog : public HintDialogLayout {
public:
    static constexpr std::uint16_t closeId = 9191;
    static constexpr std::uint16_t nextId = 9183;
    static constexpr std::uint16_t previousId = 9184;
    static constexpr std::uint16_t pictureId = 9187;
    static constexpr std::uint16_t showAtStartId = 9192;
    static constexpr const char* profileSection = "Hints";
    static constexpr const char* showAtStartKey = "ShowAtStart";
    static constexpr const char* indexKey = "NextHint";

    // Shows the open window (brought to the front), else reads the profile and,
    // when its switch is on or force is true, builds the window at the stored index
    // and shows it. The open window, or none.
    static HintDialog* open(bool force);
    static HintDialog* instance();
    // Deletes the open window, if any, which writes its profile values.
    static void closeInstance();

    // Without hints the window deletes itself later and is never shown.
    HintDialog(KitWindow* parent, int startIndex);
    // With hints, stores the switch and the index after the current one.
    ~HintDialog() override;

    bool hasHints() const { return hints_.has_value(); }
    int currentIndex() const { return current_; }
    int lastIndex() const { return last_; }

    KitPushButton& nextButton() { return pushButton9183; }
    KitPushButton& previousButton() { return pushButton9184; }
    KitPushButton& closeButton() { return pushButton9191; }
    KitCheckBox& showAtStartBox() { return checkBox9192; }
    KitImageControl& pictureControl() { return imageControl9187; }

    // The window's close button closes it as the Close button does.
    bool close() override;

private:
    long onNext(KitButton*);
    long onPrevious(KitButton*);
    long onClose(KitButton*);
    bool closeWindow();
    void showPicture();

    std::optional<HintPictureList> hints_;
    int last_ = -1;
    int current_ = 0;
};

// The start-up calls it with force false, the hints command with force true.
void showHintWindow(bool force);

}  // namespace modelyard
