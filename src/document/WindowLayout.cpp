/*
 * Saves a document's windows, default texts, settings and fonts to a layout profile named after
 * the model file, and restores them from it. A writer and a reader build the same section names
 * from the user name, a suffix and an index, and their calls work on the section selected last, so
 * a section must be selected before its keys are touched. Windows come back through makers
 * registered per kind, which must be in place before a restore. Places are stored relative to the
 * main window's window area and brought within reach when read.
 */
#include "document/WindowLayout.h"

#include "document/DocumentShell.h"
#include "document/ProjectDocument.h"
#include "document/ProjectDocumentWindow.h"
#include "editor/EditorFrame.h"
#include "foundation/FilePaths.h"
#include "foundation/StringCatalog.h"
#include "kit/KitFileEntry.h"
#include "kit/KitFont.h"
#include "kit/KitProfile.h"
#include "kit/KitTopWindow.h"
#include "model/ItemWindows.h"
#include "model/ModelClass.h"
#include "ui/BusyIndicator.h"
#include "ui/ProgramShell.h"
#include "ui/WindowReach.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace modelyard {
namespace {

constexpr std::uint32_t textNewDocumentName = 1132;
constexpr std::uint32_t textSavingLayout = 1533;
constexpr std::uint32_t textRestoringLayout = 1534;
constexpr std::uint32_t textDefaultTextsSection = 11066;
constexpr std::uint32_t textCountKey = 11077;
constexpr std::uint32_t textSettingsSection = 11163;
constexpr std::uint32_t textMainSection = 11174;
// The keys of the six default texts, in the order of the document's setters below.
constexpr std::uint32_t textNewModuleKey = 11157;
constexpr std::uint32_t textNewClassAKey = 11158;
constexpr std::uint32_t textNewClassBKey = 11159;
constexpr std::uint32_t textNewMemberAKey = 11160;
constexpr std::uint32_t textNewMemberBKey = 11161;
constexpr std::uint32_t textFifthDefaultKey = 11162;
// The settings section's keys.
constexpr std::uint32_t textEdgeSquareKey = 11164;
constexpr std::uint32_t textGenOptionAKey = 11165;
constexpr std::uint32_t textBackupOnSaveKey = 11166;
constexpr std::uint32_t textBackupCountKey = 11167;
constexpr std::uint32_t textOption753Key = 11168;
constexpr std::uint32_t textAutosaveOnKey = 11169;
constexpr std::uint32_t textAutosaveAsksKey = 11170;
constexpr std::uint32_t textAutosaveMinutesKey = 11171;
constexpr std::uint32_t textAutosaveRetryKey = 11172;
constexpr std::uint32_t textModuleWindowKey = 11173;

// Stands in for a missing backup count, where the other settings fall back to the value the
// document already has.
constexpr std::int32_t defaultBackupCount = 999;

const char* const layoutExtension = "layout";
// Section suffixes and keys that have no text of their own.
const char* const windowSuffix = "Window";
const char* const explorerSuffix = "Explorer";
const char* const fontSuffix = "Fonts";
// The default texts were kept under this name once; it goes whenever they are written.
const char* const formerDefaultTextsSection = "Texts";
const char* const classWindowCountKey = "ClassWindows";
const char* const classWindowSuffix = "ClassWindow";
const char* const classNameKey = "Class";
const char* const explorerCountKey = "Explorers";
// The flag and the geometry prefix are the same word, yet their keys do not clash: the flag is
// "Browser", the geometry is "BrowserX", "BrowserY" and so on, in the same main section.
const char* const browserKey = "Browser";
const char* const browserPrefix = "Browser";
const char* const kindKey = "Kind";
const char* const editorSuffix = "Editor";
const char* const editorCountKey = "Editors";
// The position in these two arrays is the index of the document's view font, for writing and for
// reading alike. Reordering them would hand stored fonts to other views.
const char* const fontPrefixes[4] = {"Font1", "Font2", "Font3", "Font4"};
const char* const fontValueKeys[4] = {"FontValue1", "FontValue2", "FontValue3", "FontValue4"};

// The geometry keys; a prefix keeps the model browser's apart in the main section.
struct GeometryKeys {
    std::string x, y, width, height, minimised, maximised, focus;
};

GeometryKeys geometryKeys(const char* prefix)
{
    // An empty prefix gives the plain keys "X", "Y" and so on, used where a window has a section
    // to itself.
    std::string p = prefix;
    return {p + "X", p + "Y", p + "Width", p + "Height", p + "Minimized", p + "Maximized", p + "Focus"};
}

KitString key(std::uint32_t textId)
{
    return StringCatalog::kitText(textId);
}

// Stored places are kept from the top left of the main window's window area, so
// that the windows come back where they stood in it wherever the main window is.
Point16 layoutOrigin()
{
    return programShell().windowArea().topLeft();
}

// A size of zero or less is none: the window keeps its own.
void keepWithinReach(WindowGeometry& geometry)
{
    // The size comes first because the place is worked out for the size the window will really
    // get. Negative sizes become 0, which applyWindowGeometry takes as no size.
    const Size16 size = sizeWithinReach(geometry.size);
    geometry.size = Size16(std::max<std::int16_t>(size.getWidth(), 0), std::max<std::int16_t>(size.getHeight(), 0));
    geometry.position = placeWithinReach(geometry.position, geometry.size);
}

// Returns a reference into the table, so that registerLayoutWindowMaker can write through it. The
// table starts out with null makers, and it lives inside the function so that it exists at the
// first call, even one made during static initialisation. The kind indexes the table unchecked and
// must lie within 0 to 4.
LayoutWindowMaker& makerOf(LayoutWindowKind kind)
{
    static LayoutWindowMaker makers[5] = {};
    return makers[static_cast<int>(kind)];
}

// Makes one window through its kind's maker, placed as stored; false when the
// kind has no maker or the maker made nothing.
KitTopWindow* restoreWindow(LayoutWindowKind kind, ProjectDocument& document, WindowLayoutReader* reader,
                            const char* prefix, KitTopWindow*& focused)
{
    LayoutWindowMaker maker = makerOf(kind);
    KitTopWindow* frame = maker ? maker(document, reader) : nullptr;
    if (!frame)
        return nullptr;
    // Without a reader there is no stored place: the window shows where its maker left it and
    // makes no claim to the focus.
    if (reader) {
        // The geometry comes from whichever section is selected once the maker returns, so a maker
        // that selects another section has to select this one again.
        WindowGeometry geometry = reader->readGeometry(prefix);
        applyWindowGeometry(*frame, geometry);
        // Only noted here, since windows shown later could cover this one. If several are marked,
        // the last one read wins.
        if (geometry.focus)
            focused = frame;
    }
    frame->show();
    return frame;
}

// The explorer slots that the file keeps sections for, below the stored count, in
// slot order. The writer skips empty slots, so the count alone can name far more
// slots than the file holds; the sections are looked up by their names instead.
std::vector<std::int32_t> storedExplorerSlots(WindowLayoutReader& reader, const DynString& userName,
                                              std::int32_t count)
{
    // The prefix is the full name up to the slot number. For user "u" and a count of 3, sections
    // "uExplorer0", "uExplorer2" and "uExplorer7" give the slots 0 and 2.
    DynString prefix = userName;
    prefix.appendChars(explorerSuffix);
    const std::string start = prefix.chars();
    // The set puts the slots in ascending order, whatever the order of the sections, and merges
    // two names that give the same number, such as "1" and "01".
    std::set<std::int32_t> slots;
    const KitProfile& profile = reader.profile();
    for (std::size_t index = 0; index < profile.sectionCount(); ++index) {
        const std::string name = profile.sectionName(index).chars();
        // A slot number has one to nine digits, the largest being 999999999, which still fits 32
        // bits. The prefix is compared without regard to case.
        if (name.size() <= start.size() || name.size() - start.size() > 9
            || KitString(name.substr(0, start.size()).c_str()).compareNoCase(KitString(start.c_str())) != 0)
            continue;
        std::int32_t slot = 0;
        bool digits = true;
        for (char c : name.substr(start.size())) {
            digits = digits && c >= '0' && c <= '9';
            slot = slot * 10 + (c - '0');
        }
        // Slots at or beyond the stored count are left out, so a count of zero or less gives none.
        if (digits && slot < count)
            slots.insert(slot);
    }
    return {slots.begin(), slots.end()};
}

// Sections 1 to 7 read back: the windows come back through their kinds' makers.
// The writer numbers windows, class windows and editors without gaps, so a count
// beyond the sections there (a damaged file) ends at the first one missing.
void readWindows(WindowLayoutReader& reader, const DynString& userName, ProjectDocument& document)
{
    // mainSection points into this string, which therefore has to live until the function ends.
    KitString mainText = key(textMainSection);
    const char* mainSection = mainText.chars();
    KitTopWindow* focused = nullptr;
    reader.selectUserSection(mainSection);
    const std::int32_t count = reader.readNumber(key(textCountKey).chars());
    bool restored = false;
    for (std::int32_t index = 0; index < count; ++index) {
        reader.selectUserSection(windowSuffix, index);
        // The count comes from the file and may be far too large; the first section without keys
        // ends the loop instead of making a window for each number.
        if (!reader.hasKeys())
            break;
        // Kind 0 is the graph view; whatever other number is stored becomes the entity view.
        LayoutWindowKind kind = reader.readNumber(kindKey) == 0 ? LayoutWindowKind::graphView
                                                                : LayoutWindowKind::entityView;
        // restoreWindow stands left of the || so that it runs for each window. On the right it
        // would be skipped as soon as one window had been restored.
        restored = restoreWindow(kind, document, &reader, "", focused) || restored;
    }
    // The document always shows in a window.
    if (!restored)
        restoreWindow(LayoutWindowKind::graphView, document, nullptr, "", focused);
    // Class windows open through their classes; a class that is gone is skipped.
    reader.selectUserSection(mainSection);
    // The count is in the main section, which had to be selected again because the loop above
    // moved on to the window sections.
    const std::int32_t classWindowCount = reader.readNumber(classWindowCountKey);
    for (std::int32_t index = 0; index < classWindowCount; ++index) {
        reader.selectUserSection(classWindowSuffix, index);
        if (!reader.hasKeys())
            break;
        // The class is looked up by the qualified name that writeWindows stored, so a class
        // renamed since then is not found under its old name.
        ModelClass* modelClass = document.findClass(reader.readText(classNameKey).chars());
        if (modelClass)
            modelClass->openClassWindow();
        // Opening the class window returns nothing used here, so the window is fetched from the
        // registry afterwards. It is null when the class is missing or no window came up, and then
        // the stored place is passed over.
        KitTopWindow* window = modelClass ? itemWindows().classTopWindow(*modelClass) : nullptr;
        if (!window)
            continue;
        const WindowGeometry geometry = reader.readGeometry();
        applyWindowGeometry(*window, geometry);
        window->show();
        if (geometry.focus)
            focused = window;
    }
    reader.selectUserSection(mainSection);
    const std::int32_t explorers = reader.readNumber(explorerCountKey);
    // Without a maker no explorer can be made, so the search through the section names is spared.
    if (makerOf(LayoutWindowKind::modelExplorer))
        for (std::int32_t slot : storedExplorerSlots(reader, userName, explorers)) {
            reader.selectUserSection(explorerSuffix, slot);
            // A section named with a leading zero, such as "01", gives slot 1, whose own section
            // may not be there.
            if (reader.hasKeys())
                restoreWindow(LayoutWindowKind::modelExplorer, document, &reader, "", focused);
        }
    reader.selectUserSection(mainSection);
    // The browser has no section of its own: its geometry is read from the main section under its
    // prefix, so that section must still be selected here.
    if (reader.readFlag(browserKey))
        restoreWindow(LayoutWindowKind::modelBrowser, document, &reader, browserPrefix, focused);
    // Editor windows are no document windows: their maker opens and places them.
    reader.selectUserSection(mainSection);
    const std::int32_t editors = reader.readNumber(editorCountKey);
    if (LayoutWindowMaker maker = makerOf(LayoutWindowKind::editorWindow))
        for (std::int32_t index = 0; index < editors; ++index) {
            reader.selectUserSection(editorSuffix, index);
            if (!reader.hasKeys())
                break;
            // restoreWindow is bypassed, so no geometry is read here and an editor does not become
            // the window that is raised below.
            if (KitTopWindow* frame = maker(document, &reader))
                frame->show();
        }
    // Raised last, after the windows above have been shown, so that none of them ends up over it.
    if (focused)
        focused->toTop();
}

// Ties a key to the getter and the setter of one text. Writing and reading both walk the same
// table, so a text cannot be stored under one key and read from another.
struct DefaultTextKey {
    std::uint32_t key;
    const DynString& (DocumentBase::*get)() const;
    void (DocumentBase::*set)(const char*);
};

const DefaultTextKey defaultTextKeys[] = {
    {textNewModuleKey, &DocumentBase::newModuleText, &DocumentBase::setNewModuleText},
    {textNewClassAKey, &DocumentBase::newClassTextA, &DocumentBase::setNewClassTextA},
    {textNewClassBKey, &DocumentBase::newClassTextB, &DocumentBase::setNewClassTextB},
    {textNewMemberAKey, &DocumentBase::newMemberTextA, &DocumentBase::setNewMemberTextA},
    {textNewMemberBKey, &DocumentBase::newMemberTextB, &DocumentBase::setNewMemberTextB},
    {textFifthDefaultKey, &DocumentBase::fifthDefaultText, &DocumentBase::setFifthDefaultText},
};

void writeDefaultTexts(KitProfile& profile, DocumentBase& document)
{
    // This section's name has no user name in front, unlike the settings and the fonts, so
    // everyone who uses the layout file shares the default texts.
    KitString section = key(textDefaultTextsSection);
    profile.deleteSection(KitString(formerDefaultTextsSection));
    profile.deleteSection(section);
    // Selected after the deletion, so that the keys go into a fresh section and nothing from an
    // earlier save remains in it.
    profile.selectSection(section);
    // Texts may have several lines while a profile value takes one, so line ends, tabs and
    // backslashes are escaped first.
    for (const DefaultTextKey& entry : defaultTextKeys)
        profile.writeKey(key(entry.key), escapeProfileText((document.*entry.get)().chars()).toKitString());
}

void readDefaultTexts(KitProfile& profile, DocumentBase& document)
{
    profile.selectSection(key(textDefaultTextsSection));
    for (const DefaultTextKey& entry : defaultTextKeys) {
        // The current text serves as the default and is escaped too, because the result is
        // expanded in either case. Unescaped, a current text with a backslash followed by the
        // letter n would come back with a line feed in it.
        KitString stored = profile.readKey(key(entry.key), escapeProfileText((document.*entry.get)().chars()).toKitString());
        (document.*entry.set)(expandProfileText(stored.chars()).chars());
    }
}

void writeSettings(WindowLayoutWriter& writer, ProjectDocument& document)
{
    // The index of -1 adds no number to the name, and the section is emptied before it is filled.
    // It must be selected before the view settings are saved, since they are handed the profile
    // and no section name.
    writer.selectUserSection(key(textSettingsSection).chars(), -1, true);
    KitProfile& profile = writer.profile();
    document.viewSettings().save(profile);
    auto number = [&](std::uint32_t textId, std::int64_t value) { writer.writeNumber(key(textId).chars(), value); };
    number(textEdgeSquareKey, document.edgeSquareOption());
    number(textGenOptionAKey, document.genOptionA());
    number(textBackupOnSaveKey, document.isBackupOnSave() ? 1 : 0);
    number(textBackupCountKey, document.backupCount());
    number(textOption753Key, document.option753());
    number(textAutosaveOnKey, document.isAutosaveOn() ? 1 : 0);
    number(textAutosaveAsksKey, document.isAutosaveAsking() ? 1 : 0);
    number(textAutosaveMinutesKey, document.autosaveMinutes());
    number(textAutosaveRetryKey, document.autosaveRetryMinutes());
    number(textModuleWindowKey, document.moduleWindowSetting());
}

// A key that is missing keeps the value the document has.
std::int32_t readNumber(const KitProfile& profile, std::uint32_t textId, std::int32_t current)
{
    // The document's value is passed as the default in text form, so a missing key takes the same
    // way through toInt32 as a stored one.
    return profile.readKey(key(textId), KitString::fromNumber(current)).toInt32();
}

void readSettings(KitProfile& profile, const DynString& sectionName, ProjectDocument& document)
{
    // The name arrives complete, user name included, since the section is selected on the profile
    // directly and not through a reader.
    profile.selectSection(sectionName.toKitString());
    document.viewSettings().load(profile);
    // Reduces a stored number to 0 or 1: a stored 5 is read as 1.
    auto byte = [&](std::uint32_t textId, std::int32_t current) {
        return static_cast<std::uint8_t>(readNumber(profile, textId, current) != 0);
    };
    document.setEdgeSquareOption(byte(textEdgeSquareKey, document.edgeSquareOption()));
    document.setGenOptionA(byte(textGenOptionAKey, document.genOptionA()));
    document.setBackupOnSave(byte(textBackupOnSaveKey, document.isBackupOnSave()));
    // Falls back to 999 and not to the document's present count when the key is missing.
    document.setBackupCount(readNumber(profile, textBackupCountKey, defaultBackupCount));
    document.setOption753(byte(textOption753Key, document.option753()));
    document.setAutosaveOn(byte(textAutosaveOnKey, document.isAutosaveOn()));
    document.setAutosaveAsking(byte(textAutosaveAsksKey, document.isAutosaveAsking()));
    document.restoreAutosaveMinutes(readNumber(profile, textAutosaveMinutesKey, document.autosaveMinutes()));
    document.setAutosaveRetryMinutes(readNumber(profile, textAutosaveRetryKey, document.autosaveRetryMinutes()));
    document.setModuleWindowSetting(readNumber(profile, textModuleWindowKey, document.moduleWindowSetting()));
}

void writeFonts(WindowLayoutWriter& writer, DocumentBase& document)
{
    writer.selectUserSection(fontSuffix);
    for (int i = 0; i < 4; ++i)
        writer.writeFont(fontPrefixes[i], document.viewFont(i));
    for (int i = 0; i < 4; ++i)
        writer.writeNumber(fontValueKeys[i], document.viewFontValue(i));
}

void readFonts(KitProfile& profile, const DynString& sectionName, DocumentBase& document)
{
    profile.selectSection(sectionName.toKitString());
    for (int i = 0; i < 4; ++i)
        document.viewFont(i).readProfileRecord(profile, KitString(fontPrefixes[i]));
    // The stored number is cut to 16 bits, the width of the document's font value.
    for (int i = 0; i < 4; ++i)
        document.setViewFontValue(i, static_cast<std::int16_t>(profile.readKey(KitString(fontValueKeys[i])).toInt32()));
}

// One section per window, each emptied first; the indexes count the windows written.
void writeWindowSections(WindowLayoutWriter& writer, const char* suffix, ItemList& windows)
{
    std::int32_t index = 0;
    for (ItemListIter it(windows); it.valid();) {
        auto* window = static_cast<ProjectDocumentWindow*>(it.advance());
        // The number rises by one for each window written, which leaves no gap; readWindows stops
        // at the first section without keys and relies on that.
        writer.selectUserSection(suffix, index++, true);
        // Written for each window, so that its section has at least one key and passes the hasKeys
        // test on reading.
        writer.writeNumber(kindKey, window->layoutKind());
        writer.writeGeometry(window->frame());
        // Comes last, after the shared keys. The next round selects its own section, so it does
        // not matter which one is selected when this call returns.
        window->writeLayout(writer);
    }
}

// Sections 1 to 7: the document's windows and their counts in the main section.
void writeWindows(WindowLayoutWriter& writer, ProjectDocument& document)
{
    KitString mainText = key(textMainSection);
    const char* mainSection = mainText.chars();
    writer.selectUserSection(mainSection);
    writer.writeNumber(key(textCountKey).chars(), document.windows().count());
    writeWindowSections(writer, windowSuffix, document.windows());

    // The class windows in the order of the document's classes.
    std::vector<std::pair<ModelClass*, const KitTopWindow*>> openWindows;
    for (ItemListIter it(document.classes()); it.valid();) {
        auto* modelClass = static_cast<ModelClass*>(it.advance());
        // Null means the class has no open window. The open ones are gathered first because their
        // count goes into the main section before their own sections are written.
        if (const KitTopWindow* window = itemWindows().classTopWindow(*modelClass))
            openWindows.emplace_back(modelClass, window);
    }
    writer.selectUserSection(mainSection);
    writer.writeNumber(classWindowCountKey, static_cast<std::int64_t>(openWindows.size()));
    for (std::size_t index = 0; index < openWindows.size(); ++index) {
        writer.selectUserSection(classWindowSuffix, static_cast<std::int32_t>(index), true);
        // The qualified name is what readWindows hands to findClass, so both sides must keep to
        // the same form.
        writer.writeText(classNameKey, openWindows[index].first->qualifiedName().toKitString());
        writer.writeGeometry(*openWindows[index].second);
    }

    writer.selectUserSection(mainSection);
    const std::vector<ProjectDocumentWindow*>& explorers = document.modelExplorers();
    // The number of slots, empty ones included, is stored here. With slots 0 and 2 in use and slot
    // 1 empty the count is 3, while sections are written for 0 and 2.
    writer.writeNumber(explorerCountKey, static_cast<std::int64_t>(explorers.size()));
    for (std::size_t slot = 0; slot < explorers.size(); ++slot) {
        if (!explorers[slot])
            continue;
        writer.selectUserSection(explorerSuffix, static_cast<std::int32_t>(slot), true);
        writer.writeGeometry(explorers[slot]->frame());
    }

    writer.selectUserSection(mainSection);
    ProjectDocumentWindow* browser = document.modelBrowser();
    // A browser that exists but is hidden counts as closed and does not come back on the next
    // restore.
    bool shown = browser && browser->frame().isShown();
    writer.writeFlag(browserKey, shown);
    // Without a shown browser the null window writes zeros and cleared flags, which replace the
    // geometry of an earlier save.
    writer.writeGeometry(browserPrefix, shown ? &browser->frame() : nullptr);

    // The editor windows open on files; an untitled text has nothing to reopen.
    std::vector<const EditorWindow*> editors;
    for (const EditorWindow* editor : documentShell().editorWindows())
        if (!editor->fileName().isEmpty())
            editors.push_back(editor);
    writer.selectUserSection(mainSection);
    writer.writeNumber(editorCountKey, static_cast<std::int64_t>(editors.size()));
    for (std::size_t index = 0; index < editors.size(); ++index) {
        writer.selectUserSection(editorSuffix, static_cast<std::int32_t>(index), true);
        writer.writeText(editorLayoutFileKey, editors[index]->fileName());
        writer.writeGeometry(*editors[index]);
    }
}

}  // namespace

WindowLayoutWriter::WindowLayoutWriter(KitProfile& profile, const DynString& userName)
    : profile_(profile), userName_(userName)
{
}

// Joins user name, suffix and index: user "u", suffix "ClassWindow" and index 2 give
// "uClassWindow2", while a negative index adds nothing. What is written afterwards goes into this
// section until another one is selected.
void WindowLayoutWriter::selectUserSection(const char* suffix, std::int32_t index, bool emptyFirst)
{
    DynString name = userName_;
    name.appendChars(suffix);
    if (index >= 0)
        name.appendChars(KitString::fromNumber(index).chars());
    KitString section = name.toKitString();
    // Deleting comes before selecting, so that the section selected is the emptied one.
    if (emptyFirst)
        profile_.deleteSection(section);
    profile_.selectSection(section);
}

void WindowLayoutWriter::writeNumber(const char* key, std::int64_t value)
{
    profile_.writeKey(KitString(key), KitString::fromNumber(value));
}

void WindowLayoutWriter::writeText(const char* key, const KitString& text)
{
    profile_.writeKey(KitString(key), text);
}

void WindowLayoutWriter::writeGeometry(const KitTopWindow& window)
{
    writeGeometry("", &window);
}

void WindowLayoutWriter::writeGeometry(const char* prefix, const KitTopWindow* window)
{
    // No window gives a default geometry, and the tests on the window below make its place 0, 0
    // and its focus flag false.
    WindowGeometry geometry = window ? readWindowGeometry(*window) : WindowGeometry();
    GeometryKeys keys = geometryKeys(prefix);
    const Point16 origin = layoutOrigin();
    // Taken in 32 bits, relative to the window area, so that the difference of two 16-bit places
    // cannot overflow.
    const std::int32_t x = window ? geometry.position.getX() - origin.getX() : 0;
    const std::int32_t y = window ? geometry.position.getY() - origin.getY() : 0;
    // Stored as an unsigned 16-bit number: a window 10 pixels left of the area's edge has x = -10
    // and is written as 65526. readGeometry turns it back.
    writeNumber(keys.x.c_str(), static_cast<std::uint16_t>(x));
    writeNumber(keys.y.c_str(), static_cast<std::uint16_t>(y));
    writeNumber(keys.width.c_str(), static_cast<std::uint16_t>(geometry.size.getWidth()));
    writeNumber(keys.height.c_str(), static_cast<std::uint16_t>(geometry.size.getHeight()));
    writeFlag(keys.minimised.c_str(), geometry.minimised);
    writeFlag(keys.maximised.c_str(), geometry.maximised);
    // The focus is asked of the window itself, because readWindowGeometry does not fill that
    // field.
    writeFlag(keys.focus.c_str(), window && window->hasFocus());
}

void WindowLayoutWriter::writeFont(const char* prefix, const KitFont& font)
{
    font.writeProfileRecord(profile_, KitString(prefix));
}

WindowLayoutReader::WindowLayoutReader(KitProfile& profile, const DynString& userName)
    : profile_(profile), userName_(userName)
{
}

// Builds the name just as the writer does; the two must change together, or stored sections are no
// longer found.
void WindowLayoutReader::selectUserSection(const char* suffix, std::int32_t index)
{
    DynString name = userName_;
    name.appendChars(suffix);
    if (index >= 0)
        name.appendChars(KitString::fromNumber(index).chars());
    profile_.selectSection(name.toKitString());
}

bool WindowLayoutReader::hasKeys() const
{
    // A section that is not in the file has no keys, which is how the restore loops notice that
    // they have run past the end.
    return profile_.keyCount() != 0;
}

std::int32_t WindowLayoutReader::readNumber(const char* key, std::int32_t defaultValue) const
{
    KitString value = profile_.readKey(KitString(key));
    // A key with an empty value is treated like a missing one and gives the default.
    return value.isEmpty() ? defaultValue : value.toInt32();
}

KitString WindowLayoutReader::readText(const char* key) const
{
    return profile_.readKey(KitString(key));
}

WindowGeometry WindowLayoutReader::readGeometry(const char* prefix) const
{
    GeometryKeys keys = geometryKeys(prefix);
    // Stored as unsigned 16-bit numbers: a place left or above the screen comes back.
    auto coordinate = [this](const std::string& name) {
        // Two casts undo the writer's: 65526 becomes the unsigned 16-bit 65526 and then the signed
        // -10. Widths and heights go through it as well, so a stored width of 40000 turns negative
        // and ends up as 0.
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(readNumber(name.c_str())));
    };
    const Point16 origin = layoutOrigin();
    // The sum of a stored place and the area's origin may leave the 16-bit range: 32000 + 1000 is
    // held at 32767, where a plain cast would wrap round to a negative place.
    auto placed = [](std::int32_t at) { return static_cast<std::int16_t>(std::clamp<std::int32_t>(at, -32767, 32767)); };
    WindowGeometry geometry;
    geometry.position = Point16(placed(coordinate(keys.x) + origin.getX()), placed(coordinate(keys.y) + origin.getY()));
    geometry.size = Size16(coordinate(keys.width), coordinate(keys.height));
    // The screen may have changed since the layout was saved, so place and size are adjusted
    // before a caller sees them.
    keepWithinReach(geometry);
    geometry.minimised = readFlag(keys.minimised.c_str());
    geometry.maximised = readFlag(keys.maximised.c_str());
    geometry.focus = readFlag(keys.focus.c_str());
    return geometry;
}

bool WindowLayoutReader::readFont(const char* prefix, KitFont& font) const
{
    return font.readProfileRecord(profile_, KitString(prefix));
}

LayoutWindowMaker registerLayoutWindowMaker(LayoutWindowKind kind, LayoutWindowMaker maker)
{
    // Copied before the table entry is overwritten, so that the caller can put the former maker
    // back. Registering null leaves the kind without a maker, and its windows are then not
    // restored.
    LayoutWindowMaker previous = makerOf(kind);
    makerOf(kind) = maker;
    return previous;
}

void applyWindowGeometry(KitTopWindow& window, const WindowGeometry& geometry)
{
    // Both sides must be above zero for the size to count; otherwise the window is moved and keeps
    // the size it has.
    if (geometry.size.getWidth() > 0 && geometry.size.getHeight() > 0)
        window.setPosSize(geometry.position, geometry.size);
    else
        window.setPosition(geometry.position);
    // The state follows the place, so that the normal rectangle is set before the window is
    // maximised or minimised. If both flags are set, maximised wins.
    if (geometry.maximised)
        window.maximise();
    else if (geometry.minimised)
        window.minimise();
}

WindowGeometry readWindowGeometry(const KitTopWindow& window)
{
    // The normal rectangle is taken, apart from the state, since applyWindowGeometry sets the
    // rectangle first and the state after it.
    Rect16 normal = window.normalRect();
    WindowGeometry geometry;
    geometry.position = normal.topLeft();
    geometry.size = normal.getSize();
    geometry.maximised = window.isMaximised();
    geometry.minimised = window.isMinimised();
    return geometry;
}

DynString layoutFilePath(const char* modelFilePath)
{
    return replaceExtension(modelFilePath, layoutExtension);
}

std::unique_ptr<KitProfile> openLayoutProfile(const char* modelFilePath)
{
    // Saving and restoring both open the profile here, so they agree on the path: for "plan.abc"
    // it is "plan.layout".
    return std::make_unique<KitProfile>(KitFileEntry(layoutFilePath(modelFilePath).toKitString()));
}

DynString currentUserName()
{
    return programShell().currentUserName();
}

// Turns a text into one line that expandProfileText can turn back. Null counts as empty.
DynString escapeProfileText(const char* text)
{
    DynString escaped;
    for (const char* c = text ? text : ""; *c; ++c) {
        switch (*c) {
        case '\\':
            // The backslash has to be doubled because it opens the other escapes: a backslash and
            // an n in the text would otherwise be expanded to a line feed.
            escaped.appendChars("\\\\");
            break;
        case '\n':
            escaped.appendChars("\\n");
            break;
        case '\t':
            escaped.appendChars("\\t");
            break;
        case '\r':
            escaped.appendChars("\\r");
            break;
        default:
            escaped.appendChar(*c);
        }
    }
    return escaped;
}

DynString expandProfileText(const char* text)
{
    DynString expanded;
    for (const char* c = text ? text : ""; *c; ++c) {
        // A backslash at the very end has nothing to escape and is kept. The test also stops the
        // step below from moving onto the closing zero, after which the loop would run past the
        // text.
        if (*c != '\\' || c[1] == '\0') {
            expanded.appendChar(*c);
            continue;
        }
        // Steps onto the character after the backslash, so that the pair is consumed together. Two
        // backslashes and an n give one backslash and an n, not a line feed.
        switch (*++c) {
        case 'n':
            expanded.appendChar('\n');
            break;
        case 't':
            expanded.appendChar('\t');
            break;
        case 'r':
            expanded.appendChar('\r');
            break;
        case '\\':
            expanded.appendChar('\\');
            break;
        default:
            // Not one of ours: kept as it stands.
            expanded.appendChar('\\');
            // Both characters are put back: a backslash followed by q stays those two characters.
            expanded.appendChar(*c);
        }
    }
    return expanded;
}

void saveWindowLayout(ProjectDocument& document, const char* modelFilePath)
{
    // A document that still has the name given to new ones is not saved, nor is anything when
    // layouts are not remembered. Both cases leave before the busy indicator starts.
    if (document.fileName().equals(StringCatalog::text(textNewDocumentName)) || !remembersWindowLayout())
        return;
    BusyIndicator& busy = BusyIndicator::instance();
    busy.begin(programShell().mainWindow(), StringCatalog::kitText(textSavingLayout), 0, nullptr);
    std::unique_ptr<KitProfile> profile = openLayoutProfile(modelFilePath);
    WindowLayoutWriter writer(*profile, currentUserName());
    writeWindows(writer, document);
    writeDefaultTexts(*profile, document);
    writeSettings(writer, document);
    writeFonts(writer, document);
    profile->release();
    busy.end();
}

void restoreViewSettings(ProjectDocument& document, const char* modelFilePath)
{
    // Nothing is restored, but the document still shows in its one class graph view.
    if (!remembersWindowLayout()) {
        // restoreWindow needs a place to note the focused window; with no reader it stays null and
        // is not used.
        KitTopWindow* none = nullptr;
        restoreWindow(LayoutWindowKind::graphView, document, nullptr, "", none);
        return;
    }
    BusyIndicator& busy = BusyIndicator::instance();
    busy.begin(programShell().mainWindow(), StringCatalog::kitText(textRestoringLayout), 0, nullptr);
    std::unique_ptr<KitProfile> profile = openLayoutProfile(modelFilePath);
    DynString user = currentUserName();
    // Texts, settings and fonts are read before the windows, so that the makers find a document
    // that already has them.
    readDefaultTexts(*profile, document);
    // Spelled out as selectUserSection would build it, because readSettings works on the profile
    // without a reader.
    DynString settings = user;
    settings.append(StringCatalog::text(textSettingsSection));
    readSettings(*profile, settings, document);
    DynString fonts = user;
    fonts.appendChars(fontSuffix);
    readFonts(*profile, fonts, document);
    WindowLayoutReader reader(*profile, user);
    // The user name goes along separately because storedExplorerSlots compares whole section
    // names.
    readWindows(reader, user, document);
    busy.end();
}

}  // namespace modelyard
