/*
 * Gives the analysis tests a document, a module to read into and plain-text views of the result.
 * analyse() reads a text into the module, after which units() and members() turn the lists into
 * strings that a test compares whole, so a missing, extra or misplaced entry fails it.
 * RecordingProgress and LockedClass take the place of a progress window and of a class that
 * refuses changes.
 */
#pragma once
// A fresh project document to analyse small texts into, and readers of what the
// analysis made.

#include "analysis/AnalysisDocument.h"
#include "analysis/AnalysisProgress.h"
#include "foundation/ScannerTables.h"
#include "model/SourceModule.h"
#include "model/ValueUnits.h"
#include "document/ProjectDocument.h"
#include "model/BaseClassRef.h"
#include "model/ClassMember.h"
#include "model/MemberTypeCode.h"
#include "model/ModelClass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace modelyard {

// Every call the analysis makes to its progress window, one line each.
class RecordingProgress : public AnalysisProgress {
public:
    void addWaiting(const char* path) override { calls.push_back(std::string("waiting ") + path); }
    void addOpened(const char* path) override { calls.push_back(std::string("opened ") + path); }
    void markFinished(const char* path) override { calls.push_back(std::string("finished ") + path); }
    void setCurrentFile(const char* path) override { calls.push_back(std::string("current ") + path); }
    // Counts and status texts are left out of calls, so the expected lists in the tests hold file
    // events alone.
    void setCount(int) override {}
    void setStatus(const char*) override {}
    std::vector<std::string> calls;
};

// A class the current user may not change.
class LockedClass : public ModelClass {
public:
    using ModelClass::ModelClass;
    // Makes the analysis leave the class's members as they are, even where a definition fits one
    // of them.
    bool mayChange() const override { return false; }
};

class AnalysisTest : public ::testing::Test {
protected:
    AnalysisTest()
    {
        initScannerTables();
        module = SourceModule::cloneFrom(*document.ensureDefaultModule(), "analysed");
    }
    // The switch is static and would otherwise carry over from one test into the next.
    ~AnalysisTest() override { AnalysisDocument::setAnalysingLibraryClasses(false); }

    void analyse(const char* text) { document.analyseModuleText(module, text); }

    // Each unit of the module as "kind:text".
    std::vector<std::string> units(SourceModule* of = nullptr)
    {
        std::vector<std::string> out;
        // advance() hands out the item and moves on, so the loop has no step of its own. A null
        // argument means the fixture's own module.
        for (ItemListIter it((of ? of : module)->units()); it.valid();) {
            auto* unit = static_cast<ModuleUnit*>(it.advance());
            switch (unit->kind()) {
            case ModuleUnitKind::statement:
                out.push_back(std::string(static_cast<StatementUnit*>(unit)->flag() ? "block:" : "statement:")
                              + static_cast<StatementUnit*>(unit)->text().chars());
                break;
            case ModuleUnitKind::commentText:
                // The flag tells line comments from block comments, so the same text a gives
                // "line:a" or "comment:a".
                out.push_back(std::string(static_cast<CommentTextUnit*>(unit)->flag() ? "line:" : "comment:")
                              + static_cast<CommentTextUnit*>(unit)->text().chars());
                break;
            case ModuleUnitKind::number:
                out.push_back("number:" + std::to_string(static_cast<NumberUnit*>(unit)->number()));
                break;
            case ModuleUnitKind::text:
                out.push_back(std::string("text:") + static_cast<TextUnit*>(unit)->text().chars());
                break;
            case ModuleUnitKind::include: {
                SourceModule* included = static_cast<IncludeUnit*>(unit)->includedModule();
                // An include without a module shows as "?", so the null pointer is not followed.
                out.push_back(std::string("include:") + (included ? included->name().chars() : "?"));
                break;
            }
            case ModuleUnitKind::classUnit: out.push_back("class"); break;
            // Member units end up here, so six definitions show as six times "other".
            default: out.push_back("other"); break;
            }
        }
        return out;
    }

    // Each member of the class as "name" (operations "name()"), in order.
    static std::vector<std::string> members(ModelClass* modelClass)
    {
        std::vector<std::string> out;
        for (ItemListIter it(modelClass->members()); it.valid();) {
            auto* member = static_cast<ClassMember*>(it.advance());
            // The brackets keep an operation apart from an attribute of the same name.
            out.push_back(std::string(member->nameRef().chars())
                          + (member->typeCode() == MemberTypeCode::operation ? "()" : ""));
        }
        return out;
    }

    ProjectDocument document;
    SourceModule* module;
};

}  // namespace modelyard
