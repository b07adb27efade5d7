// A source module's own operations on its units: the include guard taken from the
// text units read from a source, the units reordered in the item order dialog, and
// the rows and entries that show them in lists.

#include "model/SourceModule.h"

#include "dialogs/ItemOrderDialog.h"
#include "kit/KitModalRunner.h"
#include "kit/KitWindow.h"
#include "model/MemberTypeCode.h"
#include "model/ValueUnits.h"
#include "support/ModelFixtures.h"
#include "ui/DrawingResources.h"
#include "ui/ItemDataList.h"
#include "ui/ItemListControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace modelyard {
namespace {

// Tests share the way units are filled in and read back: the labels tell both the order of the
// units and their kind, since a text unit's label starts with "Text: " and a statement's is its
// own text.
class SourceModuleTest : public ::testing::Test {
protected:
    // "#..." makes a text unit, anything else a statement unit.
    void fill(const std::vector<std::string>& texts)
    {
        // front() needs a character, so the texts in the tables must not be empty.
        for (const std::string& text : texts) {
            if (text.front() == '#')
                (new TextUnit(module))->setText(text.c_str());
            else
                (new StatementUnit(module))->setText(text.c_str());
        }
    }
    std::vector<std::string> labels()
    {
        std::vector<std::string> shown;
        // The loop has no step of its own because advance() returns the current unit and moves on.
        for (ItemListIter it(module->units()); it.valid();)
            shown.emplace_back(static_cast<ModuleUnit*>(it.advance())->label().chars());
        return shown;
    }

    RecordingDocument document;
    // Declared after the document, which its initialiser needs.
    SourceModule* module = new SourceModule(document, "orders");
};

TEST_F(SourceModuleTest, AnIncludeGuardOfTextUnitsGoesAndNamesTheGuard)
{
    // A row gives the module's state before the call and the units, symbol and header mark
    // expected after it. Where a guard is taken, its three units go, the symbol is stored and the
    // module becomes a header.
    struct Case {
        const char* name;
        const char* storedSymbol;
        std::vector<std::string> units;
        std::vector<std::string> left;  // labels of the units left
        const char* symbol;
        bool header;
    };
    // Nested blocks are counted to find the matching end. In the row with G, A, B and C the depth
    // runs 1, 2, 3, 2, 3, 2, 1, 0, so the fourth #endif closes the guard and the three before it
    // stay. A test whose next unit is no matching define is skipped and the search goes on, which
    // finds G inside the block of A.
    const Case cases[] = {
        {"a guard around the module", "", {"#ifndef ORDERS_H", "#define ORDERS_H", "int a;", "#endif"},
         {"int a;"}, "ORDERS_H", true},
        {"blanks and comments between the words", "",
         {"#  ifndef ORDERS_H /* guard */", "# define ORDERS_H // too", "int a;", "#endif // ORDERS_H"},
         {"int a;"}, "ORDERS_H", true},
        {"tabs between the words, a value after the symbol", "",
         {"#\tifndef\tORDERS_H", "#define ORDERS_H 1", "int a;", "#endif"}, {"int a;"}, "ORDERS_H", true},
        {"a line continued before the symbol", "", {"#ifndef \\\r\nORDERS_H", "#define ORDERS_H", "#endif"}, {},
         "ORDERS_H", true},
        {"blocks inside are counted off", "",
         {"#ifndef G", "#define G", "#if A", "#ifdef B", "#endif", "#ifndef C", "#endif", "#endif", "#endif", "int z;"},
         {"Text: #if A", "Text: #ifdef B", "Text: #endif", "Text: #ifndef C", "Text: #endif", "Text: #endif", "int z;"},
         "G", true},
        {"a guard further down", "", {"int a;", "#ifndef G", "#define G", "int b;", "#endif", "int c;"},
         {"int a;", "int b;", "int c;"}, "G", true},
        {"a test without its define is passed over", "",
         {"#ifndef A", "int a;", "#ifndef G", "#define G", "#endif", "#endif"},
         {"Text: #ifndef A", "int a;", "Text: #endif"}, "G", true},
        {"the stored symbol itself", "G", {"#ifndef G", "#define G", "#endif"}, {}, "G", true},
        // Nothing changes in these.
        {"a define of another symbol", "", {"#ifndef G", "#define H", "int a;", "#endif"},
         {"Text: #ifndef G", "Text: #define H", "int a;", "Text: #endif"}, "", false},
        {"another stored symbol", "OWN", {"#ifndef G", "#define G", "#endif"},
         {"Text: #ifndef G", "Text: #define G", "Text: #endif"}, "OWN", false},
        {"a block that is not closed", "", {"#ifndef G", "#define G", "#if A", "#endif"},
         {"Text: #ifndef G", "Text: #define G", "Text: #if A", "Text: #endif"}, "", false},
        {"a defined test is no guard", "", {"#ifdef G", "#define G", "#endif"},
         {"Text: #ifdef G", "Text: #define G", "Text: #endif"}, "", false},
        {"a test of nothing", "", {"#ifndef", "#define", "#endif"},
         {"Text: #ifndef", "Text: #define", "Text: #endif"}, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One module serves for the whole table, so units, symbol and header mark are reset;
        // otherwise the result of one row would be the starting state of the next.
        module->clearUnits();
        // Set before the call because a stored symbol limits the search: "G" accepts the guard of
        // G, "OWN" refuses it and stays.
        module->setGuardSymbol(c.storedSymbol);
        module->setHeader(0);
        fill(c.units);
        module->takeGuardStatements();
        EXPECT_EQ(labels(), c.left);
        EXPECT_STREQ(module->guardSymbolText().chars(), c.symbol);
        EXPECT_EQ(module->isHeader(), c.header);
    }
}

TEST_F(SourceModuleTest, AHeaderWithoutAGuardStaysAHeader)
{
    // The table starts with the mark off. Here it is on and no guard is found, so the call may set
    // the mark but must not clear it.
    module->setHeader(1);
    fill({"#pragma once", "int a;"});
    module->takeGuardStatements();
    EXPECT_TRUE(module->isHeader());
    EXPECT_EQ(labels(), (std::vector<std::string>{"Text: #pragma once", "int a;"}));
}

TEST_F(SourceModuleTest, UnitsAreReorderedInTheOrderDialogByTheirLabels)
{
    fill({"b();", "#b", "B();", "a();"});
    const std::vector<std::string> before = labels();
    std::vector<std::string> shown;
    // Captured by reference, so that one runner can confirm or cancel depending on the value set
    // before the call.
    std::uint16_t button = 1;
    KitScopedModalRunner user([&](KitModal& modal) -> std::uint16_t {
        auto& dialog = *dynamic_cast<ItemOrderDialog*>(modal.modalDialog());
        shown.clear();
        // The rows are noted before the sort, so they show the order in which the module handed
        // its units over. Selecting them makes the sort cover the whole list.
        for (std::uint16_t row = 0; row < dialog.list().rowCount(); ++row) {
            shown.emplace_back(dialog.list().textAt(row).chars());
            dialog.list().setRowSelectedAt(row, true);
        }
        dialog.pushButton614.click();  // sort every row
        (button == 1 ? static_cast<KitButton&>(dialog.okButton1) : dialog.cancelButton2).click();
        return dialog.endCode();
    });

    // The dialog's rows are sorted in this run too, but after a cancel the module keeps its own
    // order and returns 0.
    button = 0;
    EXPECT_EQ(module->reorderUnits(nullptr), 0);
    EXPECT_EQ(shown, before);
    EXPECT_EQ(labels(), before);

    button = 1;
    // After the confirm the order of the rows is taken over. The first letters have the codes B
    // 66, T 84, a 97 and b 98, which gives the order below.
    EXPECT_EQ(module->reorderUnits(nullptr), 1);
    // Byte for byte: capitals before small letters, and "T" of the text prefix between.
    EXPECT_EQ(labels(), (std::vector<std::string>{"B();", "Text: #b", "a();", "b();"}));
}

TEST_F(SourceModuleTest, ListsShowEachUnitWithItsLabelAndIcon)
{
    fill({"first();", "#define SECOND"});
    auto* number = new NumberUnit(module);

    KitTopWindow parent(nullptr, std::uint32_t(0));
    ItemListControl rows(&parent, std::uint32_t(0));
    // Both lists start with an entry that must vanish. If filling only appended, the counts below
    // would be 4 instead of 3 and the entries would be shifted by one.
    rows.insertRow(nullptr, KitString("stale"));
    module->fillUnitRows(rows);
    ItemDataList entries(nullptr, std::uint32_t(0));
    entries.insertText(KitString("stale"));
    module->fillUnitList(entries);

    ASSERT_EQ(rows.rowCount(), 3u);
    ASSERT_EQ(entries.entryCount(), 3u);
    for (std::uint16_t n = 0; n < 3; ++n) {
        // Units are counted from 1, rows and entries from 0.
        auto* unit = static_cast<ModuleUnit*>(module->units().at(n + 1));
        SCOPED_TRACE(unit->label().chars());
        EXPECT_EQ(rows.dataAt(n), unit);
        EXPECT_EQ(rows.textAt(n), unit->label().toKitString());
        // Compared by address: the row has to use the shared image of the drawing resources, not a
        // copy.
        EXPECT_EQ(rows.rowObjectAt(n)->image(), &drawingResources().imageById(unit->icon()));
        EXPECT_EQ(entries.dataAt(n), unit);
        EXPECT_EQ(entries.entryText(n), unit->label().toKitString());
    }
    EXPECT_EQ(number->icon(), 8209);
}

TEST_F(SourceModuleTest, AMembersIconFollowsItsTypeCode)
{
    // The class name matters for operations: one named like its class gets icon 9121, "~" gets
    // 9122, and another such as "total" gets 8200. The two section markers and the comment share
    // 8206, and verbatim members share 8213 with code 1.
    ModelClass* order = document.makeClass("Order");
    struct Case {
        const char* name;
        std::int32_t code;
        std::uint16_t icon;
    } cases[] = {
        {"customer", MemberTypeCode::classType, 8204},
        {"Order", MemberTypeCode::operation, 9121},
        {"~", MemberTypeCode::operation, 9122},
        {"total", MemberTypeCode::operation, 8200},
        {"lines", MemberTypeCode::classReference, 8205},
        {"state", MemberTypeCode::dataType, 8202},
        {"before", MemberTypeCode::sectionMarkerA, 8206},
        {"after", MemberTypeCode::sectionMarkerB, 8206},
        {"note", MemberTypeCode::comment, 8206},
        {"limit", MemberTypeCode::directive, 8208},
        {"header", MemberTypeCode::include, 8207},
        {"inner", MemberTypeCode::nestedClass, 8203},
        {"raw", MemberTypeCode::verbatim, 8213},
        {"count", 1, 8213},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemberUnit& unit = makeMember(order, c.name, c.code)->declarationUnit();
        EXPECT_EQ(unit.icon(), c.icon);
        EXPECT_EQ(unit.clone(), nullptr) << "a unit of a model item is never copied";
    }
    // The class's own unit follows the same rule as those of its members.
    EXPECT_EQ(order->declarationUnit().clone(), nullptr);
}

}  // namespace
}  // namespace modelyard
