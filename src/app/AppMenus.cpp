// The menu sets of the window kinds, their enable states, and the recent files
// in the File menu.
#include "app/AppMenus.h"

#include "app/RecentFileList.h"
#include "foundation/FileUtilities.h"
#include "kit/KitApplication.h"
#include "kit/KitInternational.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <string>

namespace modelyard {
namespace {

// One row gives the pop-up ids a window kind puts into the bar. Zero works differently by column:
// a zero diagram still reaches setPopupMenu() as a null pop-up, while a zero edit or view skips
// the call and leaves the earlier pop-up in place.
struct KindMenus {
    MenuKind kind;
    std::uint16_t file;
    std::uint16_t diagram;  // 0: none
    std::uint16_t edit;     // 0: the bar keeps what it has
    std::uint16_t view;
};

// A kind without a row here is refused by setMenuKind(). Each id other than 0 must also stand in
// popupIds(), because popup() answers null for an id it does not find there.
constexpr KindMenus kindMenus[] = {
    {MenuKind::noDocument, 379, 0, 0, 0},
    {MenuKind::graphDiagram, 9205, 9195, 9196, 9197},
    {MenuKind::entityDiagram, 9205, 9198, 9199, 9200},
    {MenuKind::classWindow, 9205, 0, 9201, 9202},
    {MenuKind::furtherWindow, 9205, 0, 9203, 9204},
    {MenuKind::findOrBrowser, 9205, 0, 9203, 9204},
    {MenuKind::textEditor, 4500, 0, 4501, 4502},
};

// The bar's entries that need a document (or, for the last three, a window).
constexpr std::uint16_t documentEntries[] = {menubar::model, menubar::generate, menubar::tools};
// These three stay enabled for the text editor, which has a window but no document; noDocument
// alone disables them.
constexpr std::uint16_t windowEntries[] = {menubar::view, menubar::edit, menubar::window};
// The items of the Options menu that work without a document.
constexpr std::uint16_t programOptions[] = {743, 906, 908, 8997, 9212, 9216, 9218};

// Paths whose files are not examined for the date: network shares and the
// removable drives of other systems, which may be slow or absent.
constexpr const char* undatedPrefixes[] = {"//", "\\\\", "a:", "b:"};

// A linear search by kind; null means the kind has no menu set, as for none.
const KindMenus* menusOf(MenuKind kind)
{
    for (const KindMenus& menus : kindMenus)
        if (menus.kind == kind)
            return &menus;
    return nullptr;
}

// Gives an empty text whenever no date can be shown, which recentFileLabel() takes as a sign to
// leave the date out.
KitString fileDate(const KitString& path)
{
    // The path is lowered before the comparison, so the prefixes above must be in lower case:
    // "A:/x" matches "a:". Testing text[0] first keeps an empty path from being read beyond its
    // end.
    const char* text = path.chars();
    for (const char* prefix : undatedPrefixes)
        if (text[0] && std::tolower(static_cast<unsigned char>(text[0])) == prefix[0] &&
            std::tolower(static_cast<unsigned char>(text[1])) == prefix[1])
            return KitString();
    std::int64_t seconds = fileModifiedTime(path.chars());
    KitApplication* library = KitApplication::instance();
    // A time of 0 counts as not known, and without the library object there is nothing to format
    // the date with.
    if (seconds == 0 || !library)
        return KitString();
    std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (!localtime_r(&time, &local))
        return KitString();
    // tm_mon counts from 0 and tm_year from 1900, so a March 2024 date arrives as 2 and 124 and is
    // passed on as 3 and 2024.
    return library->international().formatDate(PackedDate(static_cast<std::uint16_t>(local.tm_mday),
                                                           static_cast<std::uint16_t>(local.tm_mon + 1),
                                                           static_cast<std::uint16_t>(local.tm_year + 1900)));
}

}  // namespace

const std::vector<std::uint16_t>& AppMenus::popupIds()
{
    // The order matters beyond reading: the position of an id here is the position of its pop-up
    // in popups_.
    static const std::vector<std::uint16_t> ids = {9195, 9196, 9197, 9198, 9199, 9200, 9201, 9202,
                                                   9203, 9204, 4500, 4501, 4502, 9205, 379};
    return ids;
}

AppMenus::AppMenus()
{
    // Exactly one pop-up is added per id, in the order of popupIds(); popup() relies on the two
    // lists running in step.
    for (std::uint16_t id : popupIds())
        popups_.push_back(std::make_unique<KitPopupMenu>(ResId(id)));
    menuBar_ = std::make_unique<KitMenuBar>(ResId(menuBarId));
}

// The bar first: it lets go of the pop-ups set into it.
AppMenus::~AppMenus()
{
    menuBar_.reset();
    popups_.clear();
}

KitPopupMenu* AppMenus::popup(std::uint16_t id) const
{
    const std::vector<std::uint16_t>& ids = popupIds();
    auto found = std::find(ids.begin(), ids.end(), id);
    // The position of the id serves as the index into popups_. The pointer stays owned by
    // AppMenus.
    return found == ids.end() ? nullptr : popups_[static_cast<std::size_t>(found - ids.begin())].get();
}

std::uint16_t AppMenus::barEntryOf(const KitMenu* menu) const
{
    if (!menu)
        return 0;
    // The menu is recognised by its address, so the answer follows whichever pop-ups are set into
    // the bar now. Entries with id 0 are passed over, since 0 is the answer for no match.
    for (std::uint16_t position = 0; position < menuBar_->itemCount(); ++position) {
        std::uint16_t id = menuBar_->itemId(position);
        if (id != 0 && menuBar_->popupMenu(id) == menu)
            return id;
    }
    return 0;
}

bool AppMenus::setMenuKind(int kind)
{
    // The range is checked before the cast because MenuKind holds 8 bits: 257 would otherwise turn
    // into 1 and install the noDocument set.
    if (kind < 0 || kind > 255)
        return false;
    return setMenuKind(static_cast<MenuKind>(kind));
}

bool AppMenus::setMenuKind(MenuKind kind)
{
    // The row is looked up before anything changes, so a refused kind leaves both the bar and
    // kind_ as they were.
    const KindMenus* menus = menusOf(kind);
    if (!menus)
        return false;
    kind_ = kind;
    KitMenuBar& bar = *menuBar_;
    if (KitPopupMenu* file = popup(menus->file)) {
        bar.setPopupMenu(menubar::file, file);
        file->setPopupMenu(menubar::diagram, popup(menus->diagram));
        // Without a diagram the entry has nothing to offer.
        file->enableItem(menubar::diagram, file->popupMenu(menubar::diagram) != nullptr);
    }
    // Going from a graph diagram to noDocument keeps pop-ups 9196 and 9197 in the bar; the entries
    // are merely disabled further down.
    if (menus->edit)
        bar.setPopupMenu(menubar::edit, popup(menus->edit));
    if (menus->view)
        bar.setPopupMenu(menubar::view, popup(menus->view));

    const bool noDocument = kind == MenuKind::noDocument || kind == MenuKind::textEditor;
    for (std::uint16_t id : documentEntries)
        bar.enableItem(id, !noDocument);
    for (std::uint16_t id : windowEntries)
        bar.enableItem(id, kind != MenuKind::noDocument);
    return true;
}

bool AppMenus::kindOffers(std::uint16_t id) const
{
    // With a model window kind active there is no restriction. Otherwise an item is held back just
    // when the Options menu holds it and programOptions does not; items of other menus pass.
    if (kind_ != MenuKind::noDocument && kind_ != MenuKind::textEditor)
        return true;
    const KitPopupMenu* options = menuBar_->popupMenu(menubar::options);
    return !options || !options->holdsItem(id) ||
           std::find(std::begin(programOptions), std::end(programOptions), id) != std::end(programOptions);
}

// The position counts from 0 and the label from 1, so position 0 gives "~1 " before the path.
KitString recentFileLabel(std::size_t position, const KitString& path)
{
    std::string label = "~";
    label += std::to_string(position + 1);
    label += ' ';
    label += path.chars();
    KitString date = fileDate(path);
    if (!date.isEmpty()) {
        label += "  ";
        label += date.chars();
    }
    return KitString(label.c_str());
}

void AppMenus::rebuildRecentFilesMenu(const RecentFileList& recent)
{
    KitMenu* file = menuBar_->popupMenu(menubar::file);
    if (!file)
        file = menuBar_->popupMenu(menubar::editorFile);
    if (!file)
        return;
    // A negative size becomes 0 before the cast, which would otherwise turn it into a huge
    // unsigned count.
    const std::size_t size = static_cast<std::size_t>(std::max(recent.size(), 0));
    const std::size_t shown = std::min(recent.entries().size(), size);
    // Removal covers the list's full size, not just the entries held now, so items left from a
    // fuller list go too. With size 9 and 4 entries, nine ids are looked up and four items
    // appended. All old items go before the first is added, so the new ones stand in list order.
    for (std::size_t k = 0; k < size; ++k) {
        auto id = static_cast<std::uint16_t>(RecentFileList::firstCommandId + k);
        if (file->itemPosition(id) != KitMenu::npos)
            file->removeItem(id);
    }
    for (std::size_t k = 0; k < shown; ++k)
        file->appendItem(static_cast<std::uint16_t>(RecentFileList::firstCommandId + k),
                         recentFileLabel(k, recent.entries()[k]));
}

}  // namespace modelyard
