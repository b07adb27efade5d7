#pragma once
// A project document with one class for the member dialog tests, saved and read back
// through the model file, and the user's edits of the dialogs' controls.

#include "document/DocumentFile.h"
#include "document/ProjectDocument.h"
#include "editor/EditorControl.h"
#include "foundation/ItemList.h"
#include "kit/KitApplication.h"
#include "model/ClassMember.h"
#include "model/ModelClass.h"
#include "support/TestFolder.h"
#include "views/ViewTestRights.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace modelyard {

struct MemberDialogScene {
    MemberDialogScene()
    {
        document = std::make_unique<ProjectDocument>();
        shape = addClass("Shape");
        shape->setModule(document->ensureDefaultModule());
        Rights::own(shape, "mine");
    }

    ModelClass* addClass(const char* name)
    {
        auto* modelClass = new ModelClass(document.get());
        document->addItem(modelClass);
        modelClass->setName(name);
        return modelClass;
    }

    ClassMember* addMember(const char* name, std::int32_t code)
    {
        auto* member = new ClassMember(shape);
        member->setName(name);
        member->setTypeCode(code);
        return member;
    }

    // The document written to a model file and read into a second document; the
    // class's member of that name there.
    ClassMember* reloaded(const char* memberName)
    {
        const std::string path = folder.file("members.mod");
        EXPECT_TRUE(saveProjectFile(*document, nullptr, path.c_str()));
        copy = std::make_unique<ProjectDocument>();
        EXPECT_TRUE(openModelFile(*copy, path.c_str(), nullptr));
        ModelClass* copied = copy->findClass("Shape");
        if (!copied)
            return nullptr;
        for (ItemListIter it(copied->members()); it.valid();) {
            auto* member = static_cast<ClassMember*>(it.advance());
            if (std::strcmp(member->nameRef().chars(), memberName) == 0)
                return member;
        }
        return nullptr;
    }

    // The bytes of the model file the document writes now.
    std::string fileBytes()
    {
        const std::string path = folder.file("bytes.mod");
        EXPECT_TRUE(saveProjectFile(*document, nullptr, path.c_str()));
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Deletes what the closed windows left for later.
    static void settle() { KitApplication::instance()->processPendingEvents(); }

    Rights rights;
    TestFolder folder;
    std::unique_ptr<ProjectDocument> document;
    std::unique_ptr<ProjectDocument> copy;
    ModelClass* shape;
};

// The user typing into an editor field.
inline void typeInto(EditorControl& field, const char* text)
{
    field.setText(text);
    field.setModified(true);
}

}  // namespace modelyard
