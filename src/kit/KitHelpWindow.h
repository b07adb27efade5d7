#pragma once
// KitHelpWindow: the program's help, pages in a folder shown at a help id, with
// links between them and a search over all of them.

#include "kit/KitFileEntry.h"
#include "kit/KitTopWindow.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace modelyard {

// The pages are plain HTML files in one folder: "<help id>.html" for each help
// id and "contents.html", the page every other page can go back to. A page's
// title is its <title>; links between pages are their file names. The help
// id -2 (and any id without a page) opens the contents with the search field
// ready. A search finds the pages whose text holds every word given, ignoring
// case, in help id order.
//
// KitApplication::requestHelp opens the one help window at the id once the
// program has named the folder; until then requests are only recorded.
class KitHelpWindow : public KitTopWindow {
public:
    static constexpr std::int32_t searchId = -2;
    static constexpr const char* contentsPage = "contents.html";

    // Where the program's pages are: the data folder's "help", else, for a
    // program installed in <prefix>/bin, <prefix>/share/modelyard/help; none
    // when neither holds the contents page.
    static KitFileEntry findFolder(const KitFileEntry& dataFolder, const KitFileEntry& programFolder);
    // The folder of the pages; none switches the help window off (and closes it).
    static void setFolder(const KitFileEntry& folder);
    static const KitFileEntry& folder();
    // The help window at the id's page, made on first use and raised; none
    // while there is no folder.
    static KitHelpWindow* showHelp(std::int32_t helpId);
    // The help window, or none.
    static KitHelpWindow* instance();
    // Deletes the help window (the Kit application does at its end).
    static void deleteInstance();

    // The page shown: its help id (none: the contents, 0), title and text.
    std::int32_t pageId() const;
    KitString pageTitle() const;
    KitString pageText() const;
    // The file names the page links to, in the page's order.
    std::vector<KitString> pageLinks() const;
    // As the user: follows a link of the page; false when it leads nowhere.
    bool followLink(const KitString& target);
    // As the user: searches, listing the pages found, and answers their ids.
    std::vector<std::int32_t> search(const KitString& words);
    // As the user: opens the listed result at the position.
    bool openResult(int position);
    void showContents();
    void goBack();

    ~KitHelpWindow() override;

private:
    KitHelpWindow();
    bool showPage(const KitString& fileName);

    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace modelyard
