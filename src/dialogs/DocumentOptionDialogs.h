#pragma once
// The small option dialogs of a document: generation options (layout 304), the
// defaults of new base-class links (layouts 300 and 9010), autosave (8966) and
// numbered backups (9108).

#include "dialogs/layouts/BackupSettingsDialogLayout.h"
#include "dialogs/layouts/ClassReferencesDialogLayout.h"
#include "dialogs/layouts/DocumentFlagsDialogLayout.h"
#include "dialogs/layouts/DocumentOptionsDialogLayout.h"
#include "dialogs/layouts/GenerationOptionsDialogLayout.h"

#include <cstdint>

namespace modelyard {

class DocumentBase;

// The generator options A, B, C and the emit option. OK starts disabled and a
// click on any box enables it; OK writes all four and marks the document
// modified (end code 1), Cancel writes nothing (0).
class GenerationOptionsDialog : public GenerationOptionsDialogLayout {
public:
    GenerationOptionsDialog(KitWindow* parent, DocumentBase& document);

private:
    long onChange(KitButton*);
    long onOk(KitButton*);

    DocumentBase& document_;
};

// The flag and access given to new base-class links. OK starts disabled; OK
// writes both and marks the document modified (1), Cancel writes nothing (0).
class DocumentFlagsDialog : public DocumentFlagsDialogLayout {
public:
    DocumentFlagsDialog(KitWindow* parent, DocumentBase& document);

private:
    long onChange(KitButton*);
    long onOk(KitButton*);

    DocumentBase& document_;
};

// The same defaults for documents of flavour C, with the schema option, which
// its box shows inverted (checked while the option is clear). A change of the
// option stamps the member-change time first.
class ClassReferencesDialog : public ClassReferencesDialogLayout {
public:
    ClassReferencesDialog(KitWindow* parent, DocumentBase& document);

private:
    long onChange(KitButton*);
    long onOk(KitButton*);

    DocumentBase& document_;
};

// Autosave: on or off, the interval (5 to 60 minutes), whether to ask first and
// the retry interval (1 to 60). The arrows step the numbers round within their
// ranges. OK checks both intervals, autosave on or off: a number out of range is
// reported with the bound, which the field then shows and focuses, and the
// dialog stays; valid input is written (1). Cancel writes nothing (0).
class DocumentOptionsDialog : public DocumentOptionsDialogLayout {
public:
    static constexpr std::uint32_t turnOffWarningText = 2042;
    static constexpr std::int32_t turnOffWarningHelp = 3052;
    static constexpr std::uint32_t tooLargeText = 2044;
    static constexpr std::uint32_t tooSmallText = 2045;
    static constexpr std::int32_t minutesTooSmallHelp = 3050;
    static constexpr std::int32_t minutesTooLargeHelp = 3051;
    static constexpr std::int32_t retryTooSmallHelp = 3212;
    static constexpr std::int32_t retryTooLargeHelp = 3213;

    DocumentOptionsDialog(KitWindow* parent, DocumentBase& document);

    void updateEnabling();
    bool checkAndApply();

private:
    long onAutosaveSwitch(KitButton*);
    long onAskFirst(KitButton*);
    long onMinutesUp(KitSpinField*);
    long onMinutesDown(KitSpinField*);
    long onRetryUp(KitSpinField*);
    long onRetryDown(KitSpinField*);
    long onOk(KitButton*);
    bool checkRange(KitSpinField& field, std::int32_t low, std::int32_t high, std::int32_t lowHelp,
                    std::int32_t highHelp);

    DocumentBase& document_;
};

// Backups on save and how many numbered backups are kept (1 to 999, checked
// whether backups are on or not: error 11007). The opener reads the switch and
// the number after OK (1).
class BackupSettingsDialog : public BackupSettingsDialogLayout {
public:
    static constexpr std::uint32_t badCountText = 11007;
    static constexpr std::int32_t badCountHelp = 3220;

    BackupSettingsDialog(KitWindow* parent, bool on, std::int32_t count);

    bool isOn() const { return on_; }
    std::int32_t value() const { return value_; }

private:
    long onSwitch(KitButton*);
    long onOk(KitButton*);
    void updateEnabling();

    bool on_;
    std::int32_t value_;
};

}  // namespace modelyard
