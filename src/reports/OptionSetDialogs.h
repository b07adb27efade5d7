#pragma once
// The small dialogs around the report's named option sets: the thirteen section
// switches of a report option set (309), naming a new output option set after a
// model set (9101), naming a new report option set (9106), and copying output
// settings from another set into the one being edited (9100).

#include "dialogs/layouts/OutputSubDialogALayout.h"
#include "dialogs/layouts/OutputSubDialogBLayout.h"
#include "dialogs/layouts/OutputSubDialogCLayout.h"
#include "dialogs/layouts/ReportOptionSetDialogLayout.h"
#include "kit/KitString.h"
#include "reports/ModelReport.h"

#include <vector>

namespace modelyard {

class KitProfile;
class OutputItemTable;

// Shows the set's stored switches (a set not stored yet shows every section on);
// OK saves them under the set's name.
class ReportOptionSetDialog : public ReportOptionSetDialogLayout {
public:
    ReportOptionSetDialog(KitWindow* parent, KitProfile& profile, const KitString& setName);

    KitCheckBox& checkBoxOf(std::size_t optionByte);
    const ReportOptions& options() const { return options_; }

private:
    long onOk(KitWindow*);

    KitProfile& profile_;
    KitString setName_;
    ReportOptions options_;
};

// The shared check of both name dialogs: an empty name or one already given shows
// an error box with the help id and keeps the dialog open.
bool acceptSetName(KitWindow* parent, const KitString& name, const std::vector<KitString>& names,
                   std::int32_t emptyHelp, std::int32_t takenHelp);

class OutputSetNameDialog : public OutputSubDialogBLayout {
public:
    static constexpr std::int32_t emptyNameHelp = 3225;
    static constexpr std::int32_t takenNameHelp = 3229;

    OutputSetNameDialog(KitWindow* parent, const std::vector<KitString>& names, const KitString& currentName);

    const KitString& newName() const { return newName_; }
    const KitString& modelName() const { return modelName_; }

private:
    long onOk(KitWindow*);

    const std::vector<KitString>& names_;
    KitString newName_;
    KitString modelName_;
};

class ReportSetNameDialog : public OutputSubDialogCLayout {
public:
    static constexpr std::int32_t emptyNameHelp = 3228;
    static constexpr std::int32_t takenNameHelp = 3230;

    ReportSetNameDialog(KitWindow* parent, const std::vector<KitString>& names);

    const KitString& newName() const { return newName_; }

private:
    long onOk(KitWindow*);

    const std::vector<KitString>& names_;
    KitString newName_;
};

// Radio 4 copies the category of that code only (none given: radio 4 copies
// nothing), radio 5 every category.
class CopyOutputSettingsDialog : public OutputSubDialogALayout {
public:
    CopyOutputSettingsDialog(KitWindow* parent, KitProfile* profile, OutputItemTable& table, std::int32_t category);

private:
    long onOk(KitWindow*);

    KitProfile* profile_;
    OutputItemTable& table_;
    std::int32_t category_;
    std::vector<KitString> names_;
};

}  // namespace modelyard
