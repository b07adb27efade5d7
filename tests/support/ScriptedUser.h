#pragma once
// ScriptedUser: answers the message boxes and file dialogs of a test as a user
// would, from a script, and keeps what each box said.

#include "kit/KitCommonDialog.h"
#include "kit/KitFileEntry.h"
#include "kit/KitButton.h"
#include "kit/KitModalRunner.h"
#include "kit/KitStaticControl.h"
#include "ui/MessageBox.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace modelyard {

// The kind of a box, by the class that made it.
inline MessageBoxKind kindOf(MessageBox& box)
{
    if (dynamic_cast<ErrorBox*>(&box))
        return MessageBoxKind::error;
    if (dynamic_cast<WarningBox*>(&box))
        return MessageBoxKind::warning;
    if (dynamic_cast<QueryBox*>(&box))
        return MessageBoxKind::query;
    if (dynamic_cast<NoticeBox*>(&box))
        return MessageBoxKind::notice;
    return MessageBoxKind::titled;
}

struct ShownBox {
    std::string text;
    std::int32_t helpId;
    std::string title;
    MessageBoxKind kind;
};

// Boxes are answered with the next scripted button (OK when none is left); file
// dialogs with the next scripted path ("" cancels). A run that the script did not
// expect fails the test.
class ScriptedUser {
public:
    ScriptedUser()
        : runner_([this](KitModal& modal) -> std::uint16_t {
              if (modal.modalKind() == KitModalKind::fileDialog)
                  return answerFileDialog(static_cast<KitFileDialog&>(modal));
              auto* box = dynamic_cast<MessageBox*>(modal.modalDialog());
              if (!box) {
                  ADD_FAILURE() << "an unexpected modal run";
                  return 0;
              }
              boxes.push_back({box->textControl().text().chars(), box->helpId(), box->title().chars(), kindOf(*box)});
              MessageBoxButton button = buttons_.empty() ? MessageBoxButton::ok : buttons_.front();
              if (!buttons_.empty())
                  buttons_.pop_front();
              if (!box->button(button)) {
                  ADD_FAILURE() << "the box has no such button: " << boxes.back().text;
                  return 0;
              }
              box->button(button)->click();
              return box->endCode();
          })
    {
    }

    void answer(MessageBoxButton button) { buttons_.push_back(button); }
    void choosePath(const std::string& path) { paths_.push_back(path); }

    std::vector<ShownBox> boxes;
    std::vector<std::uint32_t> fileDialogs;  // the style of each
    // The filters of the last file dialog as "description=pattern", the current one first.
    std::vector<std::string> lastFilters;

private:
    std::uint16_t answerFileDialog(KitFileDialog& dialog)
    {
        fileDialogs.push_back(dialog.style());
        lastFilters = {dialog.currentFilter().chars()};
        for (const auto& [description, pattern] : dialog.filters())
            lastFilters.push_back(std::string(description.chars()) + "=" + pattern.chars());
        if (paths_.empty()) {
            ADD_FAILURE() << "an unexpected file dialog";
            return 0;
        }
        std::string path = paths_.front();
        paths_.pop_front();
        if (path.empty())
            return 0;
        dialog.choosePath(KitFileEntry(KitString(path.c_str())));
        return 1;
    }

    std::deque<MessageBoxButton> buttons_;
    std::deque<std::string> paths_;
    KitScopedModalRunner runner_;
};

}  // namespace modelyard
