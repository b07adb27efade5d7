/*
 * Builds one document in the constructor and hands out pointers into it, so that a find or browse
 * test can name its expectations with plain strings. The module comes first, because addClass and
 * addMember attach what they make to it; the units map is filled last, once there is something to
 * point to. namesOf turns a search result back into those strings. The raw pointers depend on the
 * document, and nothing here deletes them.
 */
#pragma once
// A small model for the find window, go-to and model browser tests: classes with
// members, a directive, a code item, a free data type with literals and text units,
// all in one module, and the unit of each found by a short name.

#include "model/SourceModule.h"
#include "model/ValueUnits.h"
#include "document/ProjectDocument.h"
#include "model/ClassCodeItem.h"
#include "model/ClassMember.h"
#include "model/DataTypeItem.h"
#include "model/ModelClass.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace modelyard {

struct BrowsingModel {
    BrowsingModel() : document(std::make_unique<ProjectDocument>())
    {
        module = new SourceModule(*document, "main.h");
        alpha = addClass("Alpha");
        // Written in lower case between two capitalised names, so that a search or a sort that
        // minds case gives a different result from one that does not.
        alphabet = addClass("alphabet");
        beta = addClass("Beta");
        ClassMember* attribute = addMember(alpha, "alpha", 0);
        ClassMember* run = addMember(alpha, "run", MemberTypeCode::operation);
        ClassMember* directive = addMember(alpha, "alphaDirective", MemberTypeCode::directive);
        directive->setDirectiveText("define ALPHA_MAX 3");  // shown with its "#"
        ClassMember* colour = addMember(beta, "Colour", MemberTypeCode::dataType);
        auto* item = new ClassCodeItem("alphaItem");
        alpha->addCodeItem(item);
        item->setDeclaringModule(module);

        shade = new DataTypeItem(document.get(), module);
        shade->setName("Shade");
        shade->appendLiteral("Shadow");
        shade->appendLiteral("Light");
        document->dataTypes().append(shade);
        auto* definition = new TextUnit(module);
        definition->setText("#define LIGHT_LEVEL 2");
        auto* plain = new TextUnit(module);
        plain->setText("nothing defined here");

        // The map compares keys by case, so "Alpha" (the class) and "alpha" (its attribute) are
        // two entries. Adding a unit to the model without an entry here makes namesOf report it as
        // "?".
        units = {{"Alpha", &alpha->declarationUnit()},
                 {"alphabet", &alphabet->declarationUnit()},
                 {"Beta", &beta->declarationUnit()},
                 {"alpha", &attribute->declarationUnit()},
                 {"run", &run->declarationUnit()},
                 {"alphaDirective", &directive->declarationUnit()},
                 {"Colour", &colour->declarationUnit()},
                 {"alphaItem", &item->declarationUnit()},
                 {"Shade", &shade->moduleUnit()},
                 {"LIGHT_LEVEL", definition},
                 {"plain", plain}};
    }

    ModelClass* addClass(const char* name)
    {
        auto* modelClass = new ModelClass(document.get());
        document->addItem(modelClass);
        modelClass->setName(name);
        modelClass->setModule(module);
        return modelClass;
    }

    ClassMember* addMember(ModelClass* owner, const char* name, std::int32_t code)
    {
        auto* member = new ClassMember(owner);
        member->setName(name);
        member->setTypeCode(code);
        member->setModule(module);
        return member;
    }

    // The short names of the units, in the order given.
    std::vector<std::string> namesOf(const std::vector<ModuleUnit*>& found) const
    {
        // The result has one name for each unit found, in the same order and with duplicates kept.
        // A unit that is not in the map, or a null one, gives "?", so an unexpected hit shows up
        // in the comparison instead of vanishing.
        std::vector<std::string> names;
        for (ModuleUnit* unit : found) {
            std::string name = "?";
            for (const auto& [key, value] : units)
                if (value == unit)
                    name = key;
            names.push_back(name);
        }
        return names;
    }

    std::unique_ptr<ProjectDocument> document;
    SourceModule* module = nullptr;
    ModelClass* alpha = nullptr;
    ModelClass* alphabet = nullptr;
    ModelClass* beta = nullptr;
    DataTypeItem* shade = nullptr;
    std::map<std::string, ModuleUnit*> units;
};

}  // namespace modelyard
