#pragma once
// The layout file beside a model file: which windows each user had open on the
// document and where, the document's default texts and its settings kept outside
// the model file; its writer, its reader and the escapes of its multi-line texts.

#include "foundation/DynString.h"
#include "kit/KitString.h"
#include "kit/Rect16.h"

#include <cstdint>
#include <memory>

namespace modelyard {

class KitFont;
class KitProfile;
class KitTopWindow;
class ProjectDocument;
class WindowLayoutReader;

// Writes the sections of one layout file. Most sections belong to the logged-in
// user: their names start with the user's name, so that each user keeps a layout
// of his own for the same model file. Each window kind writes its own keys into
// its section through the same writer.
class WindowLayoutWriter {
public:
    WindowLayoutWriter(KitProfile& profile, const DynString& userName);

    KitProfile& profile() { return profile_; }
    // Selects the user's section of that suffix; a running index (-1: none) is
    // appended. A window's section is emptied first, so that no key of an earlier
    // layout survives.
    void selectUserSection(const char* suffix, std::int32_t index = -1, bool emptyFirst = false);
    void writeNumber(const char* key, std::int64_t value);
    void writeFlag(const char* key, bool flag) { writeNumber(key, flag ? 1 : 0); }
    void writeText(const char* key, const KitString& text);
    // Position and size of the normal (not maximised, not minimised) rectangle as
    // unsigned 16-bit numbers, then the minimised, maximised and focus flags.
    void writeGeometry(const KitTopWindow& window);
    // The same seven keys after a key prefix; all zeros for a window that is not there.
    void writeGeometry(const char* prefix, const KitTopWindow* window);
    // A font's seven keys under a key prefix.
    void writeFont(const char* prefix, const KitFont& font);

private:
    KitProfile& profile_;
    DynString userName_;
};

// Where a window stands when it is not maximised or minimised, and whether it is.
struct WindowGeometry {
    Point16 position;
    Size16 size;
    bool maximised = false;
    bool minimised = false;
    // Read from a layout file: the window had the input.
    bool focus = false;
};
WindowGeometry readWindowGeometry(const KitTopWindow& window);
// Places the window at its normal rectangle, then maximises or minimises it.
void applyWindowGeometry(KitTopWindow& window, const WindowGeometry& geometry);

// Reads the sections the writer wrote: restore reads the common keys, each window
// kind its own, from the section the reader has selected.
class WindowLayoutReader {
public:
    WindowLayoutReader(KitProfile& profile, const DynString& userName);

    KitProfile& profile() { return profile_; }
    void selectUserSection(const char* suffix, std::int32_t index = -1);
    // Whether the selected section holds any key.
    bool hasKeys() const;
    std::int32_t readNumber(const char* key, std::int32_t defaultValue = 0) const;
    bool readFlag(const char* key) const { return readNumber(key) != 0; }
    KitString readText(const char* key) const;
    // The seven geometry keys after the prefix; y gets the tool bar's height back.
    WindowGeometry readGeometry(const char* prefix = "") const;
    // False, leaving the font as it is, when no font is stored under the prefix.
    bool readFont(const char* prefix, KitFont& font) const;

private:
    KitProfile& profile_;
    DynString userName_;
};

// The window kinds that the layout file brings back, each made by the subsystem
// that owns it.
enum class LayoutWindowKind : std::uint8_t { graphView, entityView, modelExplorer, modelBrowser, editorWindow };
// Makes a window of its kind on the document, gives it to the document, reads its
// own keys from the reader (on the window's section) and refreshes it; returns its
// frame, which restore places and shows, or none. The reader is none for the one
// class graph view opened when no window was stored.
using LayoutWindowMaker = KitTopWindow* (*)(ProjectDocument& document, WindowLayoutReader* reader);
// Returns the maker that was registered for the kind before, or none.
LayoutWindowMaker registerLayoutWindowMaker(LayoutWindowKind kind, LayoutWindowMaker maker);

// What the layout keeps of an editor window open beside the document: its file
// under this key, and its geometry as every window's.
inline constexpr const char* editorLayoutFileKey = "File";

// The layout file of a model file: its path with the layout extension.
DynString layoutFilePath(const char* modelFilePath);
std::unique_ptr<KitProfile> openLayoutProfile(const char* modelFilePath);
// The logged-in user's name, or the built-in administrator's.
DynString currentUserName();

// A multi-line text as one profile value: backslash, line feed, tab and carriage
// return become two-character escapes; expandProfileText gives the text back
// unchanged, whatever it holds.
DynString escapeProfileText(const char* text);
DynString expandProfileText(const char* text);

// Writes the layout file of the document for the model file at the path. Nothing
// is written for a document that was never saved, nor while the program does not
// remember window layouts.
void saveWindowLayout(ProjectDocument& document, const char* modelFilePath);
// Reads back what saveWindowLayout wrote: the default texts, the settings and the
// fonts, then the windows: each kind through its maker, the class windows through
// their classes (a class that is gone is skipped). A missing key keeps the
// document's value (a missing backup count reads as 999, missing font values as 0).
void restoreViewSettings(ProjectDocument& document, const char* modelFilePath);

}  // namespace modelyard
