#pragma once
// A project document with source modules for the module and unit dialog tests, and
// the stamps that show when an item was written.

#include "MemberDialogTestScene.h"
#include "foundation/MemoryArchive.h"
#include "model/SourceModule.h"
#include "model/ValueUnits.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace modelyard {

struct ModuleDialogScene : MemberDialogScene {
    ModuleDialogScene()
    {
        // The module made with the class, which it left: no list shows it, and saving
        // asks nothing of it.
        delete document->findModule("Shape");
        orders = new SourceModule(*document, "orders");
        orders->setFilePath("orders.h");
        lines = new SourceModule(*document, "lines");
        lines->setFilePath("lines.h");
    }

    template <class Unit>
    Unit* add(SourceModule* module, const char* text = nullptr)
    {
        auto* unit = new Unit(module);
        if constexpr (std::is_base_of_v<TextBearingUnit, Unit>)
            if (text)
                unit->setText(text);
        return unit;
    }

    // The labels of the module's units, in order.
    static std::vector<std::string> labels(SourceModule& module)
    {
        std::vector<std::string> found;
        for (ItemListIter it(module.units()); it.valid();)
            found.emplace_back(static_cast<ModuleUnit*>(it.advance())->label().chars());
        return found;
    }

    SourceModule* orders;
    SourceModule* lines;
};

// The item as last changed long ago by someone else and owned by the group: a stamp
// written from now on shows in the model file.
inline void backdate(ModelItemBase& item, const char* group)
{
    MemoryArchive current;
    current.beginWrite();
    item.putStamp(current);
    MemoryArchive read;
    ASSERT_TRUE(read.loadTransfer(current.transferBytes().get(), current.usedSize()));
    const std::int32_t marker = read.readIntValue();
    DynString creator;
    read.readString(creator);
    const std::int32_t created = read.readIntValue();
    MemoryArchive old;
    old.beginWrite();
    old.writeInt(marker);
    old.writeString(creator);
    old.writeInt(created);
    old.writeString(DynString::fromChars("someone"));
    old.writeInt(1000);
    old.writeString(DynString::fromChars(group));
    MemoryArchive back;
    ASSERT_TRUE(back.loadTransfer(old.transferBytes().get(), old.usedSize()));
    item.getStamp(back);
    ASSERT_EQ(item.modified(), 1000);
}

}  // namespace modelyard
