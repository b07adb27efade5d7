/*
 * Reads and writes sets of report switches in the program profile and builds the lists of set
 * names for the dialogs. A set is found by its name alone, which is appended to a fixed prefix to
 * give the profile section. The name lists are stored apart from the sets, so a name can be listed
 * with no section behind it.
 */
#include "reports/ReportOptionSets.h"

#include "foundation/StringCatalog.h"
#include "kit/KitProfile.h"
#include "reports/ModelReport.h"
#include "reports/OutputItemTable.h"
#include "ui/ItemDataList.h"
#include "ui/ProfileHelpers.h"

namespace modelyard {
namespace {

void fillNameList(KitProfile& profile, std::uint32_t listSection, std::initializer_list<std::uint32_t> offered,
                  std::vector<KitString>& names, ItemDataList& list)
{
    list.clear();
    names = readProfileStringList(profile, StringCatalog::kitText(listSection));
    for (const KitString& name : names)
        list.insertText(name);
    for (std::uint32_t text : offered) {
        const KitString name = StringCatalog::kitText(text);
        // With A and B stored and B and C offered, B is found and C is added, so the list and the
        // vector both hold A, B and C. The profile itself is not written here.
        if (list.entryPos(name) == ItemDataList::npos) {
            list.insertText(name);
            names.push_back(name);
        }
    }
}

}  // namespace

KitString reportOptionSetSection(const KitString& name)
{
    KitString section = StringCatalog::kitText(reportSetSectionPrefixText);
    section.append(name);
    return section;
}

void loadReportOptionSet(KitProfile& profile, ReportOptions& options, const KitString& name)
{
    profile.selectSection(reportOptionSetSection(name));
    for (std::size_t i = 0; i < ReportOptions::count; ++i) {
        const KitString value =
            profile.readKey(StringCatalog::kitText(firstReportSetKeyText + static_cast<std::uint32_t>(i)));
        // A stored 0 gives 0, a stored 5 is folded to 1, and an empty value gives 1.
        options.bytes[i] = value.isEmpty() ? 1 : static_cast<std::uint8_t>(value.toInt32() != 0);
    }
}

void saveReportOptionSet(KitProfile& profile, const ReportOptions& options, const KitString& name)
{
    profile.selectSection(reportOptionSetSection(name));
    for (std::size_t i = 0; i < ReportOptions::count; ++i)
        profile.writeKey(StringCatalog::kitText(firstReportSetKeyText + static_cast<std::uint32_t>(i)),
                         KitString::fromNumber(options.bytes[i]));
}

void fillOptionSetNameList(KitProfile& profile, std::vector<KitString>& names, ItemDataList& list)
{
    fillNameList(profile, outputSetListSectionText,
                 {OutputItemTable::firstPresetName, OutputItemTable::firstPresetName + 1,
                  OutputItemTable::firstPresetName + 2},
                 names, list);
}

void fillSecondSetNameList(KitProfile& profile, std::vector<KitString>& names, ItemDataList& list)
{
    fillNameList(profile, reportSetListSectionText, {defaultReportSetNameText}, names, list);
}

}  // namespace modelyard
