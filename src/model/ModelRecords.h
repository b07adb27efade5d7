#pragma once
// The model-file and clipboard records of members and classes, the class tables that
// number the classes of one file or one paste, and the guard that undoes a paste.

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace modelyard {

class ClassMember;
class DocumentBase;
class FileStream;
class MemoryArchive;
class ModelClass;

// The classes of one model file, one copy or one paste by number: number n (from 1)
// is the n-th class; 0 stands for no class.
class ClassNumberTable {
public:
    void append(ModelClass* modelClass);
    // Puts the class at the number, growing the table with empty places.
    void setAt(std::int32_t number, ModelClass* modelClass);
    // None for 0, a negative number or one beyond the table.
    ModelClass* classAt(std::int32_t number) const;
    // The class's number (its first when it stands twice), 0 when the table does not
    // hold it. A writer asks at every class link: the answer comes from an index.
    std::int32_t find(const ModelClass* modelClass) const;
    std::int32_t count() const { return std::int32_t(classes_.size()); }

private:
    std::vector<ModelClass*> classes_;
    // Number by class, made again at the next find after a setAt.
    mutable std::unordered_map<const ModelClass*, std::int32_t> numbers_;
    mutable bool numbersStale_ = false;
};

// The number the model file writes for a class: its place in the class section, or
// the count + 1 for a class outside it.
std::int32_t classNumberOf(const ClassNumberTable& table, const ModelClass* modelClass);

// The model-file record of a member, read under the version and magic of the file
// being read into a member just made for its owner class.
void loadClassMember(ClassMember& member, FileStream& file, const ClassNumberTable& classes);
void saveClassMember(ClassMember& member, FileStream& file, const ClassNumberTable& classes);

// The clipboard record of a member over three archives: the main one, the one of the
// member's own data type and the one of its nested class. The copy table numbers the
// classes being copied; the paste table holds the classes made by the paste so far and
// the counter is shared by the members of one paste. False when the record is not a
// member's or did not fit the bytes left: the paste must then be abandoned.
void writeMemberToArchive(ClassMember& member, MemoryArchive& main, MemoryArchive& dataTypes, MemoryArchive& nested,
                          const ClassNumberTable& copyTable);
bool readMemberFromArchive(ClassMember& member, MemoryArchive& main, MemoryArchive& dataTypes, MemoryArchive& nested,
                           ClassNumberTable& pasteTable, std::int32_t& classCounter);

// The model-file record of a class, without its name, which the document writes before
// it and sets after it.
void loadClass(ModelClass& modelClass, FileStream& file);
void saveClass(ModelClass& modelClass, FileStream& file);

// The clipboard record of a class with its members and code items. False when the
// record is not a class's (the class is then unchanged) or did not fit.
void writeClassToArchive(ModelClass& modelClass, MemoryArchive& archive, MemoryArchive& dataTypes,
                         MemoryArchive& nested, const ClassNumberTable& copyTable);
bool readClassFromArchive(ModelClass& modelClass, MemoryArchive& archive, MemoryArchive& dataTypes,
                          MemoryArchive& nested, ClassNumberTable& pasteTable, std::int32_t& classCounter);

// Notes the document's classes and modules when a paste starts. A paste that fails
// deletes what it made of its own (its members, with their nested classes and data
// types) and then calls undo, which deletes the classes and modules that the paste
// added besides and gives the document back its modified flag.
class PasteGuard {
public:
    explicit PasteGuard(DocumentBase& document);
    void undo();

private:
    DocumentBase& document_;
    std::int32_t classCount_;
    std::int32_t moduleCount_;
    bool modified_;
};

}  // namespace modelyard
