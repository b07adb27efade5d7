#pragma once
// The dialogs of the value units a user places in a module: statement (layout 8012),
// name and number (8101), number (8020), text (8010) and include (8000).

#include "dialogs/layouts/IncludeUnitDialogLayout.h"
#include "dialogs/layouts/NameNumberUnitDialogLayout.h"
#include "dialogs/layouts/NumberUnitDialogLayout.h"
#include "dialogs/layouts/StatementUnitDialogLayout.h"
#include "dialogs/layouts/TextUnitDialogLayout.h"

#include <cstdint>

namespace modelyard {

class CommentTextUnit;
class IncludeUnit;
class NumberUnit;
class StatementUnit;
class TextUnit;
class ValueUnit;

// Modeless, one per unit (the unit keeps it). Every edit enables OK; OK writes the
// values into the unit, touches its module and tells the module and the document of
// the change, so that the module's dialog shows the new label; Cancel writes nothing.
// A unit whose module the user may not change is only shown: its values are locked
// and OK closes without writing or stamping anything. Closing lets go of the unit.
template <class Layout, class Unit>
class ModuleUnitDialog : public Layout {
public:
    ModuleUnitDialog(KitWindow* parent, Unit& unit);
    ~ModuleUnitDialog() override;

    bool close() override;
    Unit* unit() const { return unit_; }

protected:
    // The user may change the unit's module (a unit without a module is free).
    bool mayChange() const;
    // Writes the controls into the unit; false keeps the dialog open.
    virtual bool apply() = 0;
    long onInputChanged(void*);

    Unit* unit_;

private:
    void forgetUnit();
    long onOk(KitButton*);
    long onCancel(KitButton*);
};

// A comment's text, and whether it is written in line form (the check box).
class NameNumberUnitDialog final : public ModuleUnitDialog<NameNumberUnitDialogLayout, CommentTextUnit> {
public:
    NameNumberUnitDialog(KitWindow* parent, CommentTextUnit& unit);

private:
    bool apply() override;
};

// The module it includes, which it must name, and its delimiter pair.
class IncludeUnitDialog final : public ModuleUnitDialog<IncludeUnitDialogLayout, IncludeUnit> {
public:
    static constexpr std::uint32_t noModuleText = 1408;
    static constexpr std::int32_t noModuleHelp = 3079;
    // Every module but the default one.
    static constexpr std::int32_t moduleChoiceMask = 7;

    IncludeUnitDialog(KitWindow* parent, IncludeUnit& unit);

private:
    bool apply() override;
};

// A free text; locked, the editor is read-only.
class TextUnitDialog final : public ModuleUnitDialog<TextUnitDialogLayout, TextUnit> {
public:
    TextUnitDialog(KitWindow* parent, TextUnit& unit);

private:
    bool apply() override;
};

// A statement line; locked, the editor is disabled.
class StatementUnitDialog final : public ModuleUnitDialog<StatementUnitDialogLayout, StatementUnit> {
public:
    StatementUnitDialog(KitWindow* parent, StatementUnit& unit);

private:
    bool apply() override;
};

// The section a number unit writes, 0 to 4; the fifth form only in documents of
// flavour A. A number outside that range checks no button and stays as it is until
// one is chosen.
class NumberUnitDialog final : public ModuleUnitDialog<NumberUnitDialogLayout, NumberUnit> {
public:
    NumberUnitDialog(KitWindow* parent, NumberUnit& unit);

private:
    bool apply() override;
    // The buttons by number.
    KitRadioButton* buttons_[5];
};

// The dialog of the unit by its kind, over the parent; none for the kinds that have
// their own windows.
AppDialog* makeModuleUnitDialog(KitWindow* parent, ValueUnit& unit);

}  // namespace modelyard
