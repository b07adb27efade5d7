// The derivation of the schema from the model, and the run that writes it.
#include "codegen/Schema.h"

#include "codegen/GeneratedFile.h"
#include "foundation/StringCatalog.h"
#include "kit/KitApplication.h"
#include "model/BaseClassRef.h"
#include "model/ClassMember.h"
#include "model/DocumentBase.h"
#include "model/MemberTypeCode.h"
#include "model/ModelClass.h"
#include "model/NameSuffix.h"
#include "model/Relation.h"
#include "ui/MessageBox.h"

#include <algorithm>
#include <iterator>

namespace modelyard {
namespace {

// The fixed texts of foreign key names, clauses and column names.
namespace Fixed {
// Joins table and base in the name of an inheritance key, so a table Car with base Vehicle gets
// the key Car_Vehicle.
constexpr const char* inheritanceKeyJoin = "_";
constexpr const char* inheritanceClause = "ON DELETE CASCADE";
// Put before the owner's key columns in a member table, so an owner key id becomes owner_id beside
// the column that holds the member's value.
constexpr const char* memberTableColumnPrefix = "owner_";
constexpr const char* memberTableClause = "ON DELETE CASCADE";
constexpr const char* firstRelationClause = "ON DELETE CASCADE";
constexpr const char* secondRelationClause = "ON DELETE CASCADE";
// Follows the second class's name in the column prefix when a relation links a class to itself,
// which keeps its two sets of columns apart.
constexpr const char* selfRelationSuffix = "_2";
// Column types that a typedef multiplicity widens with the prefix, and those that an
// array multiplicity bounds with its size.
constexpr const char* typedefTypes[] = {"CHAR", "VARCHAR"};
constexpr const char* typedefPrefix = "N";
constexpr const char* boundedTypes[] = {"CHAR", "VARCHAR", "VARBINARY"};
constexpr const char* boundOpen = "(";
constexpr const char* boundClose = ")";
}  // namespace Fixed

// Compares the whole text exactly, case included: VARCHAR is found, but VARCHAR(20) and varchar
// are not. A type already written with a size therefore does not count as widenable or boundable.
template <std::size_t N>
bool isOneOf(const std::string& type, const char* const (&texts)[N])
{
    return std::any_of(std::begin(texts), std::end(texts), [&](const char* text) { return type == text; });
}

std::string nameOf(const ModelClass& modelClass)
{
    return modelClass.name().chars();
}

std::string nameOf(const ClassMember& member)
{
    return member.nameRef().chars();
}

// Members of these two codes go through addReferenceColumns, which may turn them into a foreign
// key or a link table; the other column members go to addPlainColumn.
bool isClassReference(std::int32_t code)
{
    return code == MemberTypeCode::classType || code == MemberTypeCode::classReference;
}

// Members of these codes are never columns.
bool isNoColumn(std::int32_t code)
{
    switch (code) {
    case MemberTypeCode::operation:
    case MemberTypeCode::dataType:
    case MemberTypeCode::sectionMarkerA:
    case MemberTypeCode::sectionMarkerB:
    case MemberTypeCode::comment:
    case MemberTypeCode::directive:
    case MemberTypeCode::include:
    case MemberTypeCode::verbatim:
    case MemberTypeCode::nestedClass: return true;
    default: return false;
    }
}

// The classes a walk through base links stands in, outermost first: a base that is
// already on the walk closes a cycle (a damaged file's) and is passed over.
class ChainStep {
public:
    // The constructor pushes and the destructor pops, so the chain stays balanced on early returns
    // too. It keeps a reference to the chain, which must outlive the step.
    ChainStep(std::vector<const ModelClass*>& chain, const ModelClass& modelClass) : chain_(chain)
    {
        chain_.push_back(&modelClass);
    }
    ~ChainStep() { chain_.pop_back(); }
    ChainStep(const ChainStep&) = delete;
    ChainStep& operator=(const ChainStep&) = delete;

    // The class the step was made for is on the chain as well, so a class that names itself as
    // base is also caught.
    bool reaches(const ModelClass& modelClass) const
    {
        return std::find(chain_.begin(), chain_.end(), &modelClass) != chain_.end();
    }

private:
    std::vector<const ModelClass*>& chain_;
};

}  // namespace

SchemaGenerator::SchemaGenerator(KitWindow* parent, DocumentBase& document) : document_(document), parent_(parent) {}

bool SchemaGenerator::run()
{
    // Set only when the derivation fails. A script that could not be written also makes run return
    // false but leaves this flag clear, so the two failures can be told apart.
    failed_ = false;
    if (!deriveTables()) {
        failed_ = true;
        return false;
    }
    const DynString path = document_.schemaText();
    const SchemaDialect dialect = document_.schemaQuoteFlag() ? SchemaDialect::quotedNames : SchemaDialect::plain;
    if (writeGeneratedFile(path.chars(), schemaScript(tables_, dialect)) == GeneratedFileWrite::written)
        return true;
    // A file that cannot be made and one that could not be written whole are told
    // alike; the old script stays as it was.
    KitApplication* library = KitApplication::instance();
    KitWindow* current = library ? library->activeWindow() : nullptr;
    // The message needs a parent window: the active one if the application has one, else the
    // window given to the constructor.
    reportUnwrittenFile(current ? current : parent_, MessageBoxStyle::okCancel, path.chars(),
                        schemaTexts::helpCannotWrite);
    return false;
}

bool SchemaGenerator::deriveTables()
{
    // Class tables come first because building them files the requests that the second loop
    // serves. A class whose option word is 0 gets no table of its own. The first failure ends the
    // derivation, with the tables built so far left in tables_.
    for (ItemListIter it(document_.classes()); it.valid();) {
        auto* modelClass = static_cast<ModelClass*>(it.advance());
        if (modelClass->optionWord() != 0 && !buildClassTable(*modelClass))
            return false;
    }
    // A link table's keys may ask for a further one, which is built after it.
    for (std::size_t index = 0; index < requests_.size(); ++index) {
        // A copy, not a reference: building the table collects keys, which can append to requests_
        // and move its elements while the request is still in use.
        const LinkTableRequest request = requests_[index];
        if (!buildLinkTable(request))
            return false;
    }
    return true;
}

bool SchemaGenerator::buildClassTable(ModelClass& modelClass)
{
    tables_.push_back(TableDef{nameOf(modelClass), {}, {}, {}});
    const std::size_t table = tables_.size() - 1;
    if (!addClassColumns(table, modelClass))
        return false;
    tables_[table].clause = modelClass.tagText().chars();
    return true;
}

// An option of 0 on a base link defers to the document's setting. Kind 1 refers to the base's
// table by a foreign key; kind 2 takes the base's columns into the table of the derived class.
// Other kinds add nothing for the base.
std::int32_t SchemaGenerator::mappingKind(std::int32_t option) const
{
    if (option == 0)
        return document_.schemaOptionFlag() ? 2 : 1;
    return option;
}

// Adds the columns of one class to the table, bases before own members. It calls itself for bases
// of kind 2 with the same table index, so a whole chain of such bases ends up in one table,
// outermost base first.
bool SchemaGenerator::addClassColumns(std::size_t table, ModelClass& modelClass)
{
    const ChainStep step(columnChain_, modelClass);
    for (ItemListIter it(modelClass.baseRefs()); it.valid();) {
        auto* link = static_cast<BaseClassRef*>(it.advance());
        ModelClass* base = link->targetClass();
        const std::int32_t kind = mappingKind(link->option());
        // A base with option word 0 has no table a foreign key could refer to, so it counts only
        // when its columns are copied in.
        if (!base || (base->optionWord() == 0 && kind != 2))
            continue;
        if (kind == 1) {
            std::vector<KeyColumn> keys;
            if (!collectKeys(*base, keys))
                return noKeys(*base);
            // The base's name is the column prefix: a base Vehicle with key id gives the column
            // Vehicleid, paired with id in Vehicle.
            addForeignKey(table, keys, tables_[table].name + Fixed::inheritanceKeyJoin + nameOf(*base), nameOf(*base),
                          nameOf(*base), true, Fixed::inheritanceClause, false);
        } else if (kind == 2 && !step.reaches(*base)) {
            if (!addClassColumns(table, *base))
                return false;
        }
    }
    for (ItemListIter it(modelClass.members()); it.valid();) {
        auto* member = static_cast<ClassMember*>(it.advance());
        if (member->isTransient())
            continue;
        const std::int32_t code = member->effectiveTypeCode();
        if (isNoColumn(code))
            continue;
        const bool added = isClassReference(code) ? addReferenceColumns(table, *member) : addPlainColumn(table, *member);
        if (!added)
            return false;
    }
    return true;
}

// The member's own column type wins over the document's type mapping; false means that neither
// gave one. A multiplicity other than the default either changes the type or, where the type
// cannot take it, files a request for a member table and leaves the type as the element's type.
bool SchemaGenerator::columnType(ClassMember& member, std::string& type)
{
    type = member.columnTypeText().chars();
    if (type.empty())
        type = document_.typeMappings().targetFor(member.typeDeclarationText().chars()).chars();
    if (type.empty() || member.isDefaultMultiplicity())
        return !type.empty();
    if (member.multiplicityIsTypedef()) {
        // VARCHAR becomes NVARCHAR here; a type outside the list, such as INT, goes to a member
        // table instead.
        if (isOneOf(type, Fixed::typedefTypes))
            type.insert(0, Fixed::typedefPrefix);
        else
            requestMemberTable(member);
    } else if (isOneOf(type, Fixed::boundedTypes)) {
        // VARCHAR with the multiplicity text 40 becomes VARCHAR(40).
        type += Fixed::boundOpen;
        type += member.multiplicity(false).chars();
        type += Fixed::boundClose;
    } else {
        requestMemberTable(member);
    }
    return true;
}

void SchemaGenerator::requestMemberTable(ClassMember& member)
{
    // Owner and member name together are both the table's name and the mark by which
    // addPlainColumn and collectKeys see that the member has left its class table. All three must
    // build it the same way.
    std::string name = nameOf(*member.ownerClass()) + nameOf(member);
    if (hasRequest(name))
        return;
    requestNames_.insert(name);
    // The empty relation and the set member tell buildLinkTable that this is a member table.
    requests_.push_back(LinkTableRequest{std::move(name), nullptr, &member});
}

bool SchemaGenerator::addPlainColumn(std::size_t table, ClassMember& member)
{
    if (member.isStatic())
        return true;
    std::string type;
    if (!columnType(member, type))
        return noColumnType(member);
    // Must follow columnType, which files the request. A member with its own table gets no column
    // here, and that is no failure.
    if (hasRequest(nameOf(*member.ownerClass()) + nameOf(member)))
        return true;
    tables_[table].columns.push_back(ColumnDef{nameOf(member), std::move(type), member.isKey(), member.isMandatory(),
                                               member.defaultValueText().chars(), member.constraintText().chars()});
    return true;
}

bool SchemaGenerator::addReferenceColumns(std::size_t table, ClassMember& member)
{
    if (member.isStatic())
        return true;
    // A class-typed member that has a column type, its own or a mapped one, is stored as a plain
    // value when its multiplicity is the default.
    const bool typed = member.columnTypeText().length() != 0 ||
                       document_.typeMappings().targetFor(member.typeDeclarationText().chars()).length() != 0;
    if (typed && member.isDefaultMultiplicity())
        return addPlainColumn(table, member);
    if (!member.isDefaultMultiplicity() || member.usesLinkTable()) {
        Relation* relation = member.relation();
        // With the flag set, the opposite relation stands in for this one. Since
        // requestedRelations_ admits a relation once, members that lead to the same relation share
        // one link table.
        if (relation && relation->optionFlag())
            relation = relation->oppositeRelation();
        if (relation && relation->firstClass() && relation->secondClass() && !requestedRelations_.count(relation)) {
            std::string name = nameOf(*relation->firstClass()) + relation->displayName().chars() +
                               nameOf(*relation->secondClass());
            // Two relations can yield the same name; the suffix is advanced until the name is
            // free, so that every request has its own.
            while (hasRequest(name))
                name = incrementNameSuffix(DynString::fromChars(name.c_str())).chars();
            requestNames_.insert(name);
            requestedRelations_.insert(relation);
            requests_.push_back(LinkTableRequest{std::move(name), relation, nullptr});
        }
        // Also reached without a usable relation: the member then adds neither column nor table,
        // and the derivation goes on.
        return true;
    }
    ModelClass* referenced = member.referencedClass();
    std::vector<KeyColumn> keys;
    if (!referenced || !collectKeys(*referenced, keys)) {
        if (referenced)
            return noKeys(*referenced);
        // There is no class to take a name from here, so the message uses the class text of the
        // member.
        describe(std::string(member.referencedClassText().chars()) + schemaTexts::separator +
                 StringCatalog::text(schemaTexts::noKeys).chars());
        return false;
    }
    // The member's name is the prefix: a member buyer referring to a class with key id gives the
    // column buyerid. If the member is a key, these columns are key columns too.
    addForeignKey(table, keys, nameOf(*member.ownerClass()) + nameOf(member), member.referencedClassText().chars(),
                  nameOf(member), member.isMandatory(), member.referenceText().chars(), member.isKey());
    return true;
}

// Appends the names and types by which other tables refer to this class, bases first, then own key
// members. It does not clear keys, so callers that need only this class's keys pass an empty list.
// False means no usable key; the callers shown mostly turn that into a message.
bool SchemaGenerator::collectKeys(ModelClass& modelClass, std::vector<KeyColumn>& keys)
{
    const ChainStep step(keyChain_, modelClass);
    for (ItemListIter it(modelClass.baseRefs()); it.valid();) {
        auto* link = static_cast<BaseClassRef*>(it.advance());
        ModelClass* base = link->targetClass();
        if (!base || base->optionWord() == 0 || step.reaches(*base))
            continue;
        const std::int32_t kind = mappingKind(link->option());
        if (kind == 1) {
            std::vector<KeyColumn> baseKeys;
            if (!collectKeys(*base, baseKeys))
                return noKeys(*base);
            // The prefix matches the columns addClassColumns makes for a base of kind 1. If C
            // derives from B and B from A with key id, the names grow from id to Aid for B and
            // BAid for C.
            for (KeyColumn& key : baseKeys)
                keys.push_back(KeyColumn{nameOf(*base) + key.name, std::move(key.type)});
        } else if (kind == 2) {
            // The result is not tested, since a base without keys is no failure yet: the class's
            // own key members below may still supply one.
            collectKeys(*base, keys);
        }
    }
    for (ItemListIter it(modelClass.members()); it.valid();) {
        auto* member = static_cast<ClassMember*>(it.advance());
        if (member->isTransient() || !member->isKey())
            continue;
        std::string type;
        if (!columnType(*member, type))
            return noColumnType(*member);
        // columnType has just filed or found a member table for this key, so the class table has
        // no column that a foreign key could refer to.
        if (hasRequest(nameOf(modelClass) + nameOf(*member)))
            return keyIsLinkTable(*member);
        keys.push_back(KeyColumn{nameOf(*member), std::move(type)});
    }
    return !keys.empty();
}

// Adds one column per key to the referring table and pairs it with the key in the referenced one.
// Key id with prefix owner_ gives the column owner_id and the pair owner_id to id. The flag goes
// into the foreign key only; the columns themselves are not marked mandatory.
void SchemaGenerator::addForeignKey(std::size_t table, const std::vector<KeyColumn>& keys, std::string keyName,
                                    std::string referencedTable, const std::string& columnPrefix, bool flag,
                                    std::string clause, bool keyFlag)
{
    TableDef& def = tables_[table];
    ForeignKeyDef foreignKey{std::move(keyName), std::move(referencedTable), flag, std::move(clause), {}};
    for (const KeyColumn& key : keys) {
        def.columns.push_back(ColumnDef{columnPrefix + key.name, key.type, keyFlag, false, {}, {}});
        foreignKey.pairs.push_back(ColumnPair{columnPrefix + key.name, key.name});
    }
    def.foreignKeys.push_back(std::move(foreignKey));
}

// Builds one of two shapes. A member table has a foreign key to the owner plus a column for the
// value; a relation table has one foreign key to each of the two classes.
bool SchemaGenerator::buildLinkTable(const LinkTableRequest& request)
{
    tables_.push_back(TableDef{request.name, {}, {}, {}});
    const std::size_t table = tables_.size() - 1;
    std::vector<KeyColumn> keys;
    if (ClassMember* member = request.member) {
        ModelClass& owner = *member->ownerClass();
        if (!collectKeys(owner, keys))
            return noKeys(owner);
        addForeignKey(table, keys, nameOf(owner) + nameOf(*member), nameOf(owner), Fixed::memberTableColumnPrefix, true,
                      Fixed::memberTableClause, false);
        std::string type;
        // The result needs no test: the request was filed only after a type had been found. The
        // call files no second request, because the name is already taken.
        columnType(*member, type);
        tables_[table].columns.push_back(ColumnDef{nameOf(*member), std::move(type), false, member->isMandatory(),
                                                   member->defaultValueText().chars(),
                                                   member->constraintText().chars()});
        return true;
    }
    Relation& relation = *request.relation;
    ModelClass& first = *relation.firstClass();
    ModelClass& second = *relation.secondClass();
    if (!collectKeys(first, keys))
        return noKeys(first);
    addForeignKey(table, keys, nameOf(first) + relation.linkedMemberName().chars() + nameOf(second), nameOf(first),
                  nameOf(first), true, Fixed::firstRelationClause, false);
    // collectKeys appends, so without this the second foreign key would carry the first class's
    // keys as well.
    keys.clear();
    if (!collectKeys(second, keys))
        return noKeys(second);
    std::string prefix = nameOf(second);
    // For a class Node with key id related to itself, the columns become Nodeid and Node_2id;
    // without the suffix both would be Nodeid.
    if (&first == &second)
        prefix += Fixed::selfRelationSuffix;
    addForeignKey(table, keys, nameOf(second) + relation.oppositeLinkedMemberName().chars() + nameOf(first),
                  nameOf(second), prefix, true, Fixed::secondRelationClause, false);
    return true;
}

// Keeps the first message. The innermost call reports first, so a missing column type found deep
// in collectKeys is not replaced by the general message about keys from the calls around it.
void SchemaGenerator::describe(std::string text)
{
    if (errorText_.empty())
        errorText_ = std::move(text);
}

// Returns false, as the other two reporters do, so that a caller can report and fail in one
// statement.
bool SchemaGenerator::noKeys(ModelClass& modelClass)
{
    describe(nameOf(modelClass) + schemaTexts::separator + StringCatalog::text(schemaTexts::noKeys).chars());
    return false;
}

bool SchemaGenerator::keyIsLinkTable(ClassMember& member)
{
    describe(nameOf(*member.ownerClass()) + schemaTexts::separator + nameOf(member) + schemaTexts::separator +
             StringCatalog::text(schemaTexts::keyIsLinkTable).chars());
    return false;
}

// The member's declared type ends the message, which shows the user which type needs a mapping or
// a column type.
bool SchemaGenerator::noColumnType(ClassMember& member)
{
    describe(nameOf(*member.ownerClass()) + schemaTexts::separator + nameOf(member) + schemaTexts::separator +
             StringCatalog::text(schemaTexts::noColumnType).chars() + member.typeDeclarationText().chars());
    return false;
}

}  // namespace modelyard
