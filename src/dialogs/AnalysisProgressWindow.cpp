/*
 * Shows the progress of an analysis run by keeping three name lists in step with what the run
 * reports. Each path is cut to its file name, so two paths that differ only in folder share one
 * entry. A name can be put in the waiting and open lists in either order, and finishing takes it
 * out of both.
 */
#include "dialogs/AnalysisProgressWindow.h"

#include "analysis/AnalysisDocument.h"
#include "kit/KitFileEntry.h"

#include <string>

namespace modelyard {
namespace {

KitString fileName(const char* path)
{
    return KitFileEntry(KitString(path ? path : "")).name();
}

// A name already listed stays where it is, so repeated reports do not lengthen the list.
void addOnce(ItemDataList& list, const KitString& name)
{
    if (list.entryPos(name) == ItemDataList::npos)
        list.insertText(name);
}

}  // namespace

AnalysisProgressWindow::AnalysisProgressWindow(KitWindow* parent, AnalysisDocument& document)
    : AnalysisProgressWindowLayout(parent, ResId(resourceId), true), document_(document)
{
    cancelButton2.setClickHandler(Delegate::to<&AnalysisProgressWindow::onCancel>(this));
    fixedText1386.setText(KitString());
    fixedText1387.setText(KitString());
    show();
    update();
}

void AnalysisProgressWindow::addWaiting(const char* path)
{
    addOnce(listBox543, fileName(path));
}

void AnalysisProgressWindow::addOpened(const char* path)
{
    addOnce(listBox545, fileName(path));
}

void AnalysisProgressWindow::markFinished(const char* path)
{
    const KitString name = fileName(path);
    listBox543.removeText(name);
    listBox545.removeText(name);
    addOnce(listBox544, name);
}

void AnalysisProgressWindow::setCurrentFile(const char* path)
{
    fixedText1386.setText(fileName(path));
}

void AnalysisProgressWindow::setCount(int count)
{
    fixedText1387.setText(KitString(std::to_string(count).c_str()));
}

// Writes to the same field as setCount, so the later of the two calls is the one that shows.
void AnalysisProgressWindow::setStatus(const char* text)
{
    fixedText1387.setText(KitString(text ? text : ""));
}

long AnalysisProgressWindow::onCancel(KitWindow*)
{
    document_.setCancelRequested(true);
    return 1;
}

}  // namespace modelyard
