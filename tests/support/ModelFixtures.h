#pragma once
// Documents and classes for the model tests that record the notices they receive.

#include "model/FindDialog.h"
#include "document/ModelDocument.h"
#include "foundation/FileStream.h"
#include "model/ClassMember.h"
#include "model/MemberTypeCode.h"
#include "model/ModelClass.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace modelyard {

// A model document whose views and layers write each notice into one log.
class RecordingDocument : public ModelDocument {
public:
    void updateViews(int, ModelClass* modelClass, ObjectBase*) override { note("refresh", modelClass); }
    void itemChanged(int, ObjectBase*) override { log.push_back(isModified() ? "item (modified)" : "item"); }
    void notifyMemberViews(ModelClass*, ClassMember*, bool goes) override
    {
        log.push_back(goes ? "member views (goes)" : "member views");
    }
    void notifyUnitChanged(ModuleUnit*, SourceModule*, bool removed) override
    {
        log.push_back(removed ? "unit (removed)" : "unit");
    }
    void notifyClassChange(ModelClass* modelClass, bool goes) override
    {
        note(goes ? "class goes" : "class", modelClass);
    }
    void onMemberTypeChanged(ModelClass* modelClass, ClassMember* member) override
    {
        log.push_back("relations");
        ModelDocument::onMemberTypeChanged(modelClass, member);
    }
    void onMemberRemoved(ModelClass* modelClass, ClassMember* member) override
    {
        log.push_back(isClosing() ? "member removed (closing)" : "member removed");
        ModelDocument::onMemberRemoved(modelClass, member);
    }

    // Through the switching operations, as a model file's magic and flags set them.
    void setFlavours(bool a, bool b, bool c)
    {
        setFlavourA(a);
        setFlavourB(b);
        restoreFlavourC(c);
    }
    void closeNow() { markClosing(); }

    // A top-level class of the document, named.
    ModelClass* makeClass(const char* name)
    {
        auto* modelClass = new ModelClass(this);
        addItem(modelClass);
        modelClass->setName(name);
        return modelClass;
    }

    std::vector<std::string> log;

private:
    void note(const char* what, ModelClass* modelClass)
    {
        log.push_back(std::string(what) + " " + (modelClass ? modelClass->fullName().chars() : "-"));
    }
};

// A member of the class with the name and the type code.
inline ClassMember* makeMember(ModelClass* owner, const char* name, std::int32_t code)
{
    auto* member = new ClassMember(owner);
    member->setName(name);
    member->setTypeCode(code);
    return member;
}

// Moves a top-level class without inheritance entries, with its members, into the
// other document under the name, as a merge moves a chosen class. A class that one of
// its members holds stays behind; the member gets an empty one there.
inline void moveClassInto(ModelClass& modelClass, DocumentBase& into, const char* name)
{
    std::vector<std::pair<ClassMember*, ModelClass*>> members;
    for (ItemListIter it(modelClass.members()); it.valid();) {
        auto* member = static_cast<ClassMember*>(it.advance());
        members.emplace_back(member, member->referencedClass());
        if (member->effectiveTypeCode() == MemberTypeCode::nestedClass && member->nestedClass())
            member->nestedClass()->setHoldingMember(nullptr);
    }
    modelClass.members().detachAll();
    modelClass.moveToDocument(&into);
    modelClass.setName(name);
    into.addItem(&modelClass);
    for (const auto& [member, referenced] : members) {
        modelClass.members().append(member);
        member->moveWithOwner(referenced);
    }
}

// Find settings that match case and replace the text, asking at each match or not.
inline FindSettings replaceSettings(const char* find, const char* replace, bool askEach)
{
    FindSettings settings;
    settings.findText.assignChars(find);
    settings.replaceText.assignChars(replace);
    settings.askEachReplacement = askEach;
    settings.matchCase = true;
    return settings;
}

// Both entries of one inheritance link, as the document makes them.
inline void inherit(ModelClass* derived, ModelClass* base)
{
    derived->addBaseRef(base, 0, 1, base->name().chars(), 0);
    base->addDerivedRef(derived, 0, 1, derived->name().chars(), 0);
}

// Writes a file with one function and reads it back with the other; the read must
// take the whole file.
inline void roundTrip(const std::string& path, const std::function<void(FileStream&)>& write,
                      const std::function<void(FileStream&)>& read)
{
    FileStream out;
    ASSERT_TRUE(out.open(path.c_str(), FileAccess::write));
    write(out);
    ASSERT_TRUE(out.close());
    FileStream in;
    ASSERT_TRUE(in.open(path.c_str(), FileAccess::read));
    read(in);
    EXPECT_FALSE(in.failed());
    EXPECT_EQ(in.bytesLeft(), 0);
}

}  // namespace modelyard
