#pragma once
// The named option sets of the model report in the program profile: report option
// sets (the 13 section switches under keys 11182 to 11194 of section 11195 + name)
// and the lists of set names that the report dialogs offer.

#include "kit/KitString.h"

#include <vector>

namespace modelyard {

class ItemDataList;
class KitProfile;
struct ReportOptions;

inline constexpr std::uint32_t reportSetSectionPrefixText = 11195;
inline constexpr std::uint32_t firstReportSetKeyText = 11182;
inline constexpr std::uint32_t outputSetListSectionText = 11106;
inline constexpr std::uint32_t reportSetListSectionText = 11107;
// The report option set that is always offered.
inline constexpr std::uint32_t defaultReportSetNameText = 11108;

KitString reportOptionSetSection(const KitString& name);

// A missing key reads as 1 (the section on).
void loadReportOptionSet(KitProfile& profile, ReportOptions& options, const KitString& name);
void saveReportOptionSet(KitProfile& profile, const ReportOptions& options, const KitString& name);

// The stored names into `names` and the list, then the three presets that are not
// listed yet, appended to both.
void fillOptionSetNameList(KitProfile& profile, std::vector<KitString>& names, ItemDataList& list);
// The same for the report option sets, with the default set.
void fillSecondSetNameList(KitProfile& profile, std::vector<KitString>& names, ItemDataList& list);

}  // namespace modelyard
