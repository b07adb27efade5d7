#pragma once
// EditorManager: what every editor view of the program shares: the settings,
// the open views and the numbering of untitled texts.

#include "editor/EditorList.h"
#include "editor/EditorSettings.h"

#include <cstdint>

namespace modelyard {

class EditorView;
class KitProfile;

// The first manager made is the program's instance while it lives; until
// the application makes one (with the program profile), a manager of the
// default settings that stores nothing stands in.
class EditorManager {
public:
    explicit EditorManager(KitProfile* profile);
    ~EditorManager();
    EditorManager(const EditorManager&) = delete;
    EditorManager& operator=(const EditorManager&) = delete;

    static EditorManager& instance();

    EditorSettings& settings() { return settings_; }
    KitFont font() const { return settings_.baseFont(); }
    const EditorSettings::StyleFonts& styleFonts() const { return settings_.styleFonts(); }
    const EditorSettings::StyleTable& styles() const { return settings_.styles(); }

    void registerView(EditorView* view);
    void unregisterView(EditorView* view);
    std::int32_t viewCount() const { return openViews_.count(); }
    bool isOpen(EditorView* view) { return openViews_.contains(view) != 0; }

    void nextUntitledNumber() { ++untitledCount_; }
    std::uint16_t untitledNumber() const { return untitledCount_; }

private:
    EditorSettings settings_;
    EditorList openViews_;
    std::uint16_t untitledCount_ = 0;
};

}  // namespace modelyard
