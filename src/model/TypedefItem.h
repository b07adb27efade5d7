#pragma once
// A typedef of the document: a named container text, chosen as a member's multiplicity.

#include "foundation/DynString.h"
#include "foundation/ObjectBase.h"

#include <cstdint>

namespace modelyard {

class DocumentBase;
class FileStream;
class FindDialog;
class SourceModule;

// A member whose multiplicity names a typedef is generated with the typedef's
// definition around its element type. Typedefs carry no audit stamp and no edit right.
class TypedefItem : public ObjectBase {
public:
    TypedefItem(DocumentBase* document, const char* name, const char* definition, std::uint8_t firstFlag,
                std::uint8_t secondFlag, SourceModule* module);

    const DynString& name() const { return name_; }
    void setName(const char* name) { name_.assignChars(name); }
    const DynString& definition() const { return definition_; }
    void setDefinition(const char* definition) { definition_.assignChars(definition); }
    // Set: the definition is followed by the element type in brackets.
    std::uint8_t firstFlag() const { return firstFlag_; }
    void setFirstFlag(std::uint8_t flag) { firstFlag_ = flag; }
    // Set, with a module: wherever the typedef is used, its module is included.
    std::uint8_t secondFlag() const { return secondFlag_; }
    void setSecondFlag(std::uint8_t flag) { secondFlag_ = flag; }
    // The module that declares the container, or none.
    SourceModule* module() const { return module_; }
    void setModule(SourceModule* module) { module_ = module; }

    // Name, definition, first flag, module name (empty for none), second flag. The
    // module read is the document's module of that name, or none.
    void load(FileStream& file);
    void save(FileStream& file) const;
    // Searches and replaces in the name and the definition; false when the run stopped.
    bool findReplace(FindDialog& dialog);

private:
    DynString name_;
    DynString definition_;
    std::uint8_t firstFlag_;
    SourceModule* module_;
    std::uint8_t secondFlag_;
    DocumentBase* document_;
};

}  // namespace modelyard
