#pragma once
// The schema script: the tables, columns, primary keys, foreign keys and link tables
// derived from the classes that are marked as tables, and the run that writes them.

#include "foundation/ObjectBase.h"

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

namespace modelyard {

class ClassMember;
class DocumentBase;
class KitWindow;
class ModelClass;
class Relation;

struct ColumnDef {
    std::string name;
    std::string type;
    // The column belongs to the primary key.
    bool key = false;
    bool mandatory = false;
    std::string defaultValue;
    std::string constraint;
};

// A column of the referring table and the column of the referenced table it holds.
struct ColumnPair {
    std::string column;
    std::string referencedColumn;
};

struct ForeignKeyDef {
    std::string name;
    std::string referencedTable;
    bool flag = false;
    std::string clause;
    std::vector<ColumnPair> pairs;
};

struct TableDef {
    std::string name;
    // The class's tag text, schema text as the user wrote it.
    std::string clause;
    std::vector<ColumnDef> columns;
    std::vector<ForeignKeyDef> foreignKeys;
};

struct KeyColumn {
    std::string name;
    std::string type;
};

// A link table still to be built, for a multi-valued member or for a relation.
struct LinkTableRequest {
    std::string name;
    Relation* relation = nullptr;
    ClassMember* member = nullptr;
};

// The two writers: names as plain identifiers where they are ones, or every name
// between quotes.
enum class SchemaDialect : std::uint8_t { plain, quotedNames };

// Made for one run: construct over the document, run, ask whether the derivation
// failed and why, destroy.
class SchemaGenerator : public ObjectBase {
public:
    // The parent is the window the driver gives; the generator's own box stands over
    // the application's current window.
    SchemaGenerator(KitWindow* parent, DocumentBase& document);

    // Derives the schema, then writes the document's schema script in its dialect,
    // beside the old file and renamed over it. False when the derivation stopped at a
    // problem (failed() and errorText() say which) or the file could not be made or
    // written (a box said so; failed() stays false).
    bool run();
    bool failed() const { return failed_; }
    // The description of the first problem; empty when there was none.
    const std::string& errorText() const { return errorText_; }

    // The derivation alone: a table per class with an option word, in class order,
    // then the link tables in the order they were asked for. False at the first problem.
    bool deriveTables();
    const std::vector<TableDef>& tables() const { return tables_; }

private:
    bool buildClassTable(ModelClass& modelClass);
    bool addClassColumns(std::size_t table, ModelClass& modelClass);
    bool addPlainColumn(std::size_t table, ClassMember& member);
    bool addReferenceColumns(std::size_t table, ClassMember& member);
    bool collectKeys(ModelClass& modelClass, std::vector<KeyColumn>& keys);
    bool columnType(ClassMember& member, std::string& type);
    void addForeignKey(std::size_t table, const std::vector<KeyColumn>& keys, std::string keyName,
                       std::string referencedTable, const std::string& columnPrefix, bool flag, std::string clause,
                       bool keyFlag);
    bool buildLinkTable(const LinkTableRequest& request);
    void requestMemberTable(ClassMember& member);
    bool hasRequest(const std::string& name) const { return requestNames_.count(name) != 0; }
    // The kind of the link's inheritance mapping, the document's default for 0.
    std::int32_t mappingKind(std::int32_t option) const;

    bool noKeys(ModelClass& modelClass);
    bool keyIsLinkTable(ClassMember& member);
    bool noColumnType(ClassMember& member);
    void describe(std::string text);

    std::vector<LinkTableRequest> requests_;
    std::unordered_set<std::string> requestNames_;
    std::unordered_set<const Relation*> requestedRelations_;
    DocumentBase& document_;
    KitWindow* parent_;
    std::string errorText_;
    std::vector<TableDef> tables_;
    // The classes of the base-link walks under way, to end a cycle of links.
    std::vector<const ModelClass*> columnChain_;
    std::vector<const ModelClass*> keyChain_;
    bool failed_ = false;
};

// The whole script of the tables in a dialect.
std::string schemaScript(const std::vector<TableDef>& tables, SchemaDialect dialect);

// The extensions of the two dialects' scripts.
inline constexpr const char* plainSchemaExtension = "sql";
inline constexpr const char* quotedSchemaExtension = "xml";

// The messages, by string id.
namespace schemaTexts {
inline constexpr std::uint32_t noKeys = 2118;
inline constexpr std::uint32_t keyIsLinkTable = 2119;
inline constexpr std::uint32_t noColumnType = 2120;
inline constexpr std::int32_t helpCannotWrite = 3162;
// Between the names of a problem's description.
inline constexpr const char* separator = ": ";
}  // namespace schemaTexts

}  // namespace modelyard
