/*
 * Shows HTML pages from one folder in a single window that is made on demand, and searches them.
 * The folder and the window are shared by the static functions; an empty folder path means that
 * help is off, so setFolder() must come before showHelp(). Requests by id, the contents button,
 * search results and followLink() all go through showPage(), which hands the file to the text
 * browser. The browser's sourceChanged signal then records the current file and sets the window
 * title, so Back keeps both right too.
 */
#include "kit/KitHelpWindow.h"

#include "kit/KitQtConvert.h"
#include "kit/KitWindowPrivate.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace modelyard {
namespace {

KitFileEntry& helpFolder()
{
    static KitFileEntry folder;
    return folder;
}

// Owns the one window. It has to be emptied through deleteInstance() while the Qt application
// still exists, since widgets may not outlive it.
std::unique_ptr<KitHelpWindow>& theWindow()
{
    static std::unique_ptr<KitHelpWindow> window;
    return window;
}

QString pagePath(const QString& fileName)
{
    return QDir(kitqt::toQString(helpFolder().text())).filePath(fileName);
}

QString pageFileName(std::int32_t helpId)
{
    return QString::number(helpId) + QStringLiteral(".html");
}

// The help id of a page's file name; 0 for the contents and any other name.
std::int32_t idOfPage(const QString& fileName)
{
    if (!fileName.endsWith(QStringLiteral(".html")))
        return 0;
    bool number = false;
    // Dropping the five characters of ".html" turns "120.html" into 120; "contents.html" leaves
    // "contents", which is no number and gives 0.
    const std::int32_t id = fileName.chopped(5).toInt(&number);
    return number ? id : 0;
}

struct Page {
    QString fileName;
    QString title;
    QString text;
};

// Loads the page into a document of its own, so a search sees the text without its tags and the
// browser's page stays as it is. A file that cannot be opened gives nothing, and readAllPages()
// leaves it out.
std::optional<Page> readPage(const QString& fileName)
{
    QFile file(pagePath(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QTextDocument document;
    document.setHtml(QString::fromUtf8(file.readAll()));
    return Page{fileName, document.metaInformation(QTextDocument::DocumentTitle), document.toPlainText()};
}

// Every page of the folder, the contents first, then by help id.
std::vector<Page> readAllPages()
{
    QStringList names = QDir(kitqt::toQString(helpFolder().text()))
                            .entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    // By name "10.html" comes before "9.html"; comparing the numbers puts 9 first. The sort is
    // stable, so pages that share id 0 stay in name order.
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return idOfPage(a) < idOfPage(b);
    });
    std::vector<Page> pages;
    for (const QString& name : names)
        if (std::optional<Page> page = readPage(name))
            pages.push_back(*page);
    return pages;
}

}  // namespace

// The widgets belong to their Qt parent, the window's widget; these pointers only refer to them.
struct KitHelpWindow::Parts {
    QPushButton* contents = nullptr;
    QPushButton* back = nullptr;
    QLineEdit* searchField = nullptr;
    QPushButton* searchButton = nullptr;
    QListWidget* results = nullptr;
    QTextBrowser* browser = nullptr;
    // Written only by the sourceChanged handler; empty until a page has been shown.
    QString currentFile;
};

KitFileEntry KitHelpWindow::findFolder(const KitFileEntry& dataFolder, const KitFileEntry& programFolder)
{
    std::vector<KitFileEntry> candidates;
    if (!dataFolder.text().isEmpty())
        candidates.push_back(KitFileEntry::join(dataFolder.text(), KitString("help")));
    if (!programFolder.text().isEmpty())
        candidates.push_back(KitFileEntry::join(programFolder.text(), KitString("../share/modelyard/help")).absolute());
    // The contents page decides, not the folder: a "help" folder without it is passed over. The
    // data folder is tried first and wins when both hold one.
    for (const KitFileEntry& candidate : candidates)
        if (KitFileEntry::join(candidate.text(), KitString(contentsPage)).exists())
            return candidate;
    return KitFileEntry();
}

void KitHelpWindow::setFolder(const KitFileEntry& folder)
{
    helpFolder() = folder;
    if (folder.text().isEmpty())
        deleteInstance();
}

const KitFileEntry& KitHelpWindow::folder()
{
    return helpFolder();
}

KitHelpWindow* KitHelpWindow::showHelp(std::int32_t helpId)
{
    if (helpFolder().text().isEmpty())
        return nullptr;
    if (!theWindow())
        theWindow().reset(new KitHelpWindow);
    KitHelpWindow& window = *theWindow();
    const QString fileName = pageFileName(helpId);
    // The file is looked for first, so an id without a page goes straight to the contents; a page
    // that showPage() refuses ends there as well.
    if (helpId == searchId || !QFile::exists(pagePath(fileName)) || !window.showPage(kitqt::fromQString(fileName))) {
        window.showContents();
        window.parts_->searchField->setFocus();
    }
    window.show();
    window.toTop();
    return &window;
}

KitHelpWindow* KitHelpWindow::instance()
{
    return theWindow().get();
}

void KitHelpWindow::deleteInstance()
{
    theWindow().reset();
}

KitHelpWindow::KitHelpWindow() : KitTopWindow(nullptr, std::uint32_t(0)), parts_(std::make_unique<Parts>())
{
    QWidget* widget = impl().widget;
    auto* layout = new QVBoxLayout(widget);
    auto* row = new QHBoxLayout;
    parts_->contents = new QPushButton(QStringLiteral("Contents"), widget);
    parts_->back = new QPushButton(QStringLiteral("Back"), widget);
    parts_->searchField = new QLineEdit(widget);
    parts_->searchField->setPlaceholderText(QStringLiteral("Words to search for"));
    parts_->searchButton = new QPushButton(QStringLiteral("Search"), widget);
    row->addWidget(parts_->contents);
    row->addWidget(parts_->back);
    row->addWidget(parts_->searchField, 1);
    row->addWidget(parts_->searchButton);
    layout->addLayout(row);
    parts_->results = new QListWidget(widget);
    parts_->results->setMaximumHeight(140);
    parts_->results->hide();
    layout->addWidget(parts_->results);
    parts_->browser = new QTextBrowser(widget);
    // The browser loads a clicked link itself, and this class hears of it through sourceChanged.
    // External links are not passed on to the desktop.
    parts_->browser->setOpenLinks(true);
    parts_->browser->setOpenExternalLinks(false);
    layout->addWidget(parts_->browser, 1);

    QObject::connect(parts_->contents, &QPushButton::clicked, widget, [this] { showContents(); });
    QObject::connect(parts_->back, &QPushButton::clicked, widget, [this] { goBack(); });
    // The button and the Return key share this, so both do just what a call of search() does.
    auto searchNow = [this] { search(kitqt::fromQString(parts_->searchField->text())); };
    QObject::connect(parts_->searchButton, &QPushButton::clicked, widget, searchNow);
    QObject::connect(parts_->searchField, &QLineEdit::returnPressed, widget, searchNow);
    QObject::connect(parts_->results, &QListWidget::itemActivated, widget,
                     [this](QListWidgetItem* item) { openResult(parts_->results->row(item)); });
    // Runs for every change of page, whether from showPage(), a clicked link or Back. It relies on
    // the new document being loaded already, as it reads the title from it.
    QObject::connect(parts_->browser, &QTextBrowser::sourceChanged, widget, [this](const QUrl& url) {
        parts_->currentFile = url.fileName();
        setTitle(kitqt::fromQString(QStringLiteral("Help - ") + parts_->browser->documentTitle()));
    });
    setPosSize(Point16(80, 60), Size16(720, 540));
}

KitHelpWindow::~KitHelpWindow() = default;

bool KitHelpWindow::showPage(const KitString& fileName)
{
    const QString name = kitqt::toQString(fileName);
    // Only the folder's own pages: a link elsewhere (a web address, a path out
    // of the folder) leads nowhere.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char(':')) || !name.endsWith(QStringLiteral(".html")) ||
        !QFile::exists(pagePath(name)))
        return false;
    parts_->browser->setSource(QUrl::fromLocalFile(pagePath(name)));
    // setSource() runs the sourceChanged handler before it returns, so currentFile already names
    // the new page here.
    return parts_->currentFile == name;
}

std::int32_t KitHelpWindow::pageId() const
{
    // Before any page is shown the file name is empty, which gives 0 just as the contents page
    // does.
    return idOfPage(parts_->currentFile);
}

KitString KitHelpWindow::pageTitle() const
{
    return kitqt::fromQString(parts_->browser->documentTitle());
}

KitString KitHelpWindow::pageText() const
{
    return kitqt::fromQString(parts_->browser->toPlainText());
}

std::vector<KitString> KitHelpWindow::pageLinks() const
{
    std::vector<KitString> links;
    for (QTextBlock block = parts_->browser->document()->begin(); block.isValid(); block = block.next())
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QString href = it.fragment().charFormat().anchorHref();
            // A link with mixed formatting, such as one bold word, is split into several fragments
            // with the same target; comparing with the last target kept joins them. Targets a, a,
            // b, a therefore give a, b, a: a later repeat is listed again.
            if (!href.isEmpty() && (links.empty() || kitqt::toQString(links.back()) != href))
                links.push_back(kitqt::fromQString(href));
        }
    return links;
}

bool KitHelpWindow::followLink(const KitString& target)
{
    return showPage(target);
}

// Reads the pages from disk at each call, so there is no index to keep up to date. Blank input
// reads none and lists only the message row.
std::vector<std::int32_t> KitHelpWindow::search(const KitString& words)
{
    parts_->searchField->setText(kitqt::toQString(words));
    parts_->results->clear();
    const QStringList wanted = kitqt::toQString(words).toCaseFolded().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    std::vector<std::int32_t> found;
    if (!wanted.isEmpty())
        for (const Page& page : readAllPages()) {
            const QString text = (page.title + QLatin1Char(' ') + page.text).toCaseFolded();
            // Matches parts of words: "mod" finds "model". The space put between title and text
            // keeps a match from running across the two.
            if (std::all_of(wanted.begin(), wanted.end(), [&](const QString& word) { return text.contains(word); })) {
                auto* item = new QListWidgetItem(page.title, parts_->results);
                // The file name is kept rather than the id, because an id of 0 does not tell which
                // page is meant.
                item->setData(Qt::UserRole, page.fileName);
                found.push_back(idOfPage(page.fileName));
            }
        }
    // This row carries no file name, which is how openResult() knows that it is not a page.
    if (found.empty())
        new QListWidgetItem(QStringLiteral("No page holds these words."), parts_->results);
    parts_->results->show();
    return found;
}

bool KitHelpWindow::openResult(int position)
{
    // A position outside the list gives a null item, which the next check turns into false.
    QListWidgetItem* item = parts_->results->item(position);
    if (!item || item->data(Qt::UserRole).toString().isEmpty())
        return false;
    return showPage(kitqt::fromQString(item->data(Qt::UserRole).toString()));
}

void KitHelpWindow::showContents()
{
    showPage(KitString(contentsPage));
}

void KitHelpWindow::goBack()
{
    // Does nothing when there is no earlier page.
    parts_->browser->backward();
}

}  // namespace modelyard
