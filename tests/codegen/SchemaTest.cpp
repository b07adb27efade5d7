// The schema script: what the model derives into (tables, columns, keys, foreign
// keys, link tables, the three problems), the plain script run by sqlite3 and the
// quoted one read by xmllint, and a script that cannot be written.
#include "codegen/Schema.h"
#include "codegen/GeneratedFile.h"

#include "support/ModelFixtures.h"
#include "support/RunProgram.h"
#include "support/ScriptedUser.h"
#include "support/TestFolder.h"
#include "foundation/StringCatalog.h"
#include "model/BaseClassRef.h"
#include "model/MemberTypeCode.h"
#include "model/Relation.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>

namespace modelyard {
namespace {

using namespace MemberTypeCode;

// Checks how the schema generator turns the classes marked as tables into table definitions, and
// how it writes those as a plain SQL script or as XML. The first tests derive tables from small
// models and compare them as one line of text per table, or as the error that stopped the work.
// The script tests share a model with awkward names, run the generator into a test folder and let
// sqlite3 or xmllint read the file; they skip when that program is not installed. The last tests
// cover a model without tables and a script that cannot be written.
std::string text(std::uint32_t id)
{
    return StringCatalog::text(id).chars();
}

// A column of a named type with a key, mandatory and explicit column type as given.
ClassMember* column(ModelClass* owner, const char* name, const char* type, bool key = false)
{
    // The member is returned so that a test can add further settings to it, such as a multiplicity
    // or a mandatory flag.
    ClassMember* member = makeMember(owner, name, namedType);
    member->setTypeFromText(type);
    member->setKey(key);
    return member;
}

// An inheritance link with its mapping: 1 by key, 2 copied, 0 the document's default.
void inheritAs(ModelClass* derived, ModelClass* base, std::int32_t option)
{
    // The link must exist before its option can be set: findBaseRef looks it up, and its result is
    // used without a null check.
    inherit(derived, base);
    derived->findBaseRef(base)->setOption(option);
}

// A class-typed member of the owner that refers to the target, with its relation.
ClassMember* reference(ModelClass* owner, const char* name, ModelClass* target, const char* multiplicity,
                       std::vector<std::unique_ptr<Relation>>& relations)
{
    ClassMember* member = makeMember(owner, name, classReference);
    member->setReferencedClass(target);
    member->setMultiplicity(multiplicity);
    // The relation lives in the caller's list. It refers to classes of the document, so the list
    // must be emptied or destroyed before that document.
    relations.push_back(std::make_unique<Relation>(owner, target, RelationKind::classReference, member));
    return member;
}

// A class marked as a table.
ModelClass* tableIn(RecordingDocument& document, const char* name)
{
    ModelClass* modelClass = document.makeClass(name);
    // The value 1 makes the class a table; the test of the empty model sets 0 to undo this.
    modelClass->setOptionWord(1);
    return modelClass;
}

// Each table as "name: column type [key] [mandatory], ... fk name -> table (pairs)".
std::string derivedFrom(RecordingDocument& document)
{
    SchemaGenerator generator(nullptr, document);
    // A failure comes back as text in the same string, so a test can compare tables and errors in
    // one way.
    if (!generator.deriveTables())
        return "failed: " + generator.errorText();
    std::ostringstream out;
    // Tables, columns and keys are written in the order they were derived, so comparing the text
    // also checks that order.
    for (const TableDef& def : generator.tables()) {
        out << def.name << ":";
        for (const ColumnDef& c : def.columns)
            out << " " << c.name << " " << c.type << (c.key ? " key" : "") << (c.mandatory ? " mandatory" : "")
                << ",";
        for (const ForeignKeyDef& fk : def.foreignKeys) {
            out << " fk " << fk.name << " -> " << fk.referencedTable << " (";
            // Each pair ends with a space, which is why the expected texts read "(Personid=id )".
            for (const ColumnPair& pair : fk.pairs)
                out << pair.column << "=" << pair.referencedColumn << " ";
            out << ")";
        }
        out << "\n";
    }
    return out.str();
}

// The relations are declared after the document and are therefore destroyed before the classes
// they refer to.
class SchemaTest : public testing::Test {
protected:
    ModelClass* table(const char* name) { return tableIn(document, name); }
    std::string derived() { return derivedFrom(document); }

    TestFolder folder;
    RecordingDocument document;
    std::vector<std::unique_ptr<Relation>> relations;
};

TEST_F(SchemaTest, InheritanceCopiesColumnsOrRefersToTheBaseByItsKeys)
{
    ModelClass* person = table("Person");
    column(person, "id", "int", true);
    column(person, "name", "String");
    ModelClass* byKey = table("Employee");
    column(byKey, "badge", "int");
    // By key, the derived table gets one column for the base's key, named from the base and the
    // key: Person and id give Personid. It takes the key's type but is not itself a key.
    inheritAs(byKey, person, 1);
    ModelClass* copied = table("Manager");
    inheritAs(copied, person, 2);
    // A base that is no table: nothing by key, its columns when copied.
    ModelClass* plain = document.makeClass("Audit");
    column(plain, "stamp", "Date");
    inheritAs(byKey, plain, 1);
    inheritAs(copied, plain, 2);

    // Inherited columns come before the class's own, so Personid stands before badge. Copied
    // columns keep their names and their key mark, as Manager's id shows.
    EXPECT_EQ(derived(), "Person: id INTEGER key, name VARCHAR(255),\n"
                         "Employee: Personid INTEGER, badge INTEGER, fk Employee_Person -> Person (Personid=id )\n"
                         "Manager: id INTEGER key, name VARCHAR(255), stamp DATE,\n");

    // Option 0 takes the document's default: copied columns while its flag is set.
    copied->findBaseRef(person)->setOption(0);
    document.setSchemaOptionFlag(0);
    EXPECT_NE(derived().find("Manager: Personid INTEGER, stamp DATE, fk Manager_Person"), std::string::npos);
    document.setSchemaOptionFlag(1);
    EXPECT_NE(derived().find("Manager: id INTEGER key, name VARCHAR(255), stamp DATE,\n"), std::string::npos);
}

TEST_F(SchemaTest, ACycleOfCopiedBasesEnds)
{
    ModelClass* a = table("A");
    column(a, "id", "int", true);
    ModelClass* b = table("B");
    column(b, "code", "int");
    // Both links keep the option that inherit gives them, so the document's flag decides for the
    // whole cycle.
    inherit(a, b);
    inherit(b, a);
    document.setSchemaOptionFlag(1);
    // Each table takes the other's columns first and then its own, and the walk stops when it
    // comes back to the class it began with. A thus gets code from B and then its own id, once.
    EXPECT_EQ(derived(), "A: code INTEGER, id INTEGER key,\nB: id INTEGER key, code INTEGER,\n");
    document.setSchemaOptionFlag(0);
    // By key, A must refer to B, but B has just the plain column code and no key to refer to. The
    // derivation fails and names B.
    EXPECT_EQ(derived(), "failed: B: " + text(schemaTexts::noKeys));
}

TEST_F(SchemaTest, MultiValuedMembersAndRelationsBecomeLinkTables)
{
    ModelClass* person = table("Person");
    column(person, "id", "int", true);
    // A many-valued plain member leaves its table and gets one of its own, Personphones, with the
    // owner's key as owner_id and the value beside it.
    column(person, "phones", "String")->setMultiplicity("*");
    // A bounded type takes the size; a typedef multiplicity widens it.
    ClassMember* code = column(person, "code", "char");
    // The multiplicity 12 becomes the size of the type, giving VARCHAR(12), and the column stays
    // in the Person table.
    code->setColumnTypeText("VARCHAR");
    code->setMultiplicity("12");
    ModelClass* shop = table("Shop");
    column(shop, "no", "int", true);
    reference(person, "shop", shop, "1", relations);        // one: a foreign key in the table
    reference(person, "visits", shop, "*", relations);      // many: a link table
    // Both sides would give a column called Personid, so the second one is numbered and becomes
    // Person_2id.
    reference(person, "friends", person, "*", relations);   // to itself
    ClassMember* linked = reference(shop, "owner", person, "1", relations);
    // The multiplicity is 1, which would otherwise give a foreign key in the Shop table. The
    // setting forces a link table, ShopownerPerson.
    linked->setUsesLinkTable(true);

    // A reference to one names its column after the member, shop and no giving shopno; a link
    // table uses the class name, giving Shopno. The link tables follow after all class tables.
    EXPECT_EQ(derived(), "Person: id INTEGER key, code VARCHAR(12), shopno INTEGER, fk Personshop -> Shop (shopno=no )\n"
                         "Shop: no INTEGER key,\n"
                         "Personphones: owner_id INTEGER, phones VARCHAR(255), fk Personphones -> Person (owner_id=id )\n"
                         "PersonvisitsShop: Personid INTEGER, Shopno INTEGER, fk PersonvisitsShop -> Person (Personid=id ) "
                         "fk ShopPerson -> Shop (Shopno=no )\n"
                         "PersonfriendsPerson: Personid INTEGER, Person_2id INTEGER, "
                         "fk PersonfriendsPerson -> Person (Personid=id ) fk PersonPerson -> Person (Person_2id=id )\n"
                         "ShopownerPerson: Shopno INTEGER, Personid INTEGER, fk ShopownerPerson -> Shop (Shopno=no ) "
                         "fk PersonShop -> Person (Personid=id )\n");
}

TEST_F(SchemaTest, TheFirstProblemIsDescribed)
{
    // Each case adds one problem to an Order that is otherwise valid, and the error must name the
    // table, and the column where one is at fault.
    struct Case {
        const char* what;
        std::function<void(ModelClass*)> model;
        std::string error;
    };
    const Case cases[] = {
        {"a referenced class without keys",
         [&](ModelClass* order) {
             // The document is made anew in the loop below, so the case reaches it through the
             // order. The cast holds because that loop makes a RecordingDocument.
             ModelClass* shop = tableIn(*static_cast<RecordingDocument*>(order->document()), "Shop");
             column(shop, "name", "String");
             reference(order, "shop", shop, "1", relations);
         },
         "Shop: " + text(schemaTexts::noKeys)},
        {"a column without a type",
         [](ModelClass* order) { column(order, "due", "Moment"); },
         "Order: due: " + text(schemaTexts::noColumnType) + "Moment"},
        {"a many-valued key",
         [](ModelClass* order) { column(order, "tags", "String", true)->setMultiplicity("*"); },
         "Order: tags: " + text(schemaTexts::keyIsLinkTable)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingDocument fresh;
        ModelClass* order = tableIn(fresh, "Order");
        // A valid key is present from the start, so the case's own problem is the one reported.
        column(order, "id", "int", true);
        c.model(order);
        EXPECT_EQ(derivedFrom(fresh), "failed: " + c.error);
        // The relations refer to classes of the fresh document, which ends with this pass, so they
        // have to go first.
        relations.clear();
    }
}

// The fixture of the real-reader checks: each kind of inheritance and of relation,
// link tables, a self-relation, and names that SQL and XML must quote, SQL's own
// words among them.
class SchemaScriptTest : public SchemaTest {
protected:
    SchemaScriptTest()
    {
        ModelClass* person = table("Person \"P\"");
        column(person, "id", "int", true);
        column(person, "full name", "String")->setMandatory(true);
        ClassMember* age = column(person, "age", "int");
        age->setDefaultValueText("0");
        age->setConstraintText("(age >= 0)");
        // Being many-valued, this member becomes a link table, which carries the semicolon and the
        // comment sign into a table name as well as a column name.
        column(person, "mail; --x", "String")->setMultiplicity("*");
        ModelClass* employee = table("Employee");
        column(employee, "badge", "int");
        inheritAs(employee, person, 1);
        ModelClass* manager = table("Manager");
        inheritAs(manager, person, 2);
        ModelClass* shop = table("Shop; DROP TABLE x --");
        column(shop, "no", "int", true);
        reference(person, "shop", shop, "1", relations);
        reference(person, "visits", shop, "*", relations);
        reference(person, "friends", person, "*", relations);
        // Names that are SQL's own words.
        ModelClass* order = table("Order");
        column(order, "select", "int", true);
        column(order, "Group", "String");
        reference(order, "from", shop, "1", relations);
        document.setSchemaText(folder.file("schema.out").c_str());
    }

    std::string run(SchemaDialect dialect)
    {
        // The dialect reaches the generator through the document's flag, so the flag is set before
        // the generator is made.
        document.setSchemaQuoteFlag(dialect == SchemaDialect::quotedNames);
        SchemaGenerator generator(nullptr, document);
        EXPECT_TRUE(generator.run());
        return readTextFile(folder.file("schema.out"));
    }

    std::string sqlite(const std::string& commands)
    {
        writeTextFile(folder.file("check.sql"), commands);
        std::string output;
        // With -bail sqlite3 stops at the first error and ends with a nonzero status, so a single
        // bad statement fails the check. The database is in memory and leaves nothing behind.
        EXPECT_EQ(runProgram({"sqlite3", "-batch", "-bail", ":memory:", ".read " + folder.file("check.sql")}, output),
                  0)
            << output;
        return output;
    }
};

TEST_F(SchemaScriptTest, ThePlainScriptRunsInSqliteWithItsKeys)
{
    if (findProgram("sqlite3").empty())
        GTEST_SKIP() << "sqlite3 is not installed";
    std::string script = run(SchemaDialect::plain);
    // SQLite does not enforce foreign keys unless the connection asks for it. List mode separates
    // the values with a bar, the form in which the expected text is built.
    std::string query = "PRAGMA foreign_keys=ON;\n.read " + folder.file("schema.out") + "\n.mode list\n";
    SchemaGenerator generator(nullptr, document);
    ASSERT_TRUE(generator.deriveTables());
    std::string expected;
    for (const TableDef& def : generator.tables()) {
        std::string quoted = def.name;
        // Doubles each single quote for use inside an SQL text. After the insertion the old quote
        // stands at at + 1, so the search goes on at at + 2 and does not find it again.
        for (std::size_t at = quoted.find('\''); at != std::string::npos; at = quoted.find('\'', at + 2))
            quoted.insert(at, "'");
        query += "SELECT '" + quoted + "', name, type, \"notnull\", pk FROM pragma_table_info('" + quoted + "');\n";
        // SQLite lists the foreign keys of a table with the last one first, so the descending
        // order brings back the order of the script. The seq column keeps the pairs of one key in
        // order.
        query += "SELECT '" + quoted + "', \"table\", \"from\", \"to\" FROM pragma_foreign_key_list('" + quoted +
                 "') ORDER BY id DESC, seq;\n";
        // SQLite gives the place of a column within the primary key, counted from 1, and 0 for
        // other columns. The counter starts again for each table.
        int key = 0;
        for (const ColumnDef& c : def.columns)
            expected += def.name + "|" + c.name + "|" + c.type + "|" + (c.mandatory ? "1" : "0") + "|" +
                        (c.key ? std::to_string(++key) : "0") + "\n";
        for (const ForeignKeyDef& fk : def.foreignKeys)
            for (const ColumnPair& pair : fk.pairs)
                expected += def.name + "|" + fk.referencedTable + "|" + pair.column + "|" + pair.referencedColumn + "\n";
    }
    EXPECT_EQ(sqlite(query), expected) << script;
    // The foreign keys hold: a row referring to a shop that is not there is refused.
    std::string output;
    // The mandatory full name is filled in, so the missing shop 7 is the one reason left to refuse
    // the row.
    writeTextFile(folder.file("bad.sql"), "PRAGMA foreign_keys=ON;\n.read " + folder.file("schema.out") +
                                              "\nINSERT INTO \"Person \"\"P\"\"\" (id, \"full name\", shopno) "
                                              "VALUES (1, 'a', 7);\n");
    EXPECT_NE(runProgram({"sqlite3", "-batch", "-bail", ":memory:", ".read " + folder.file("bad.sql")}, output), 0);
    // The message is checked too, because a mistake in the script would also end with a nonzero
    // status.
    EXPECT_NE(output.find("FOREIGN KEY constraint failed"), std::string::npos) << output;
}

TEST_F(SchemaScriptTest, TheQuotedScriptIsWellFormedXml)
{
    if (findProgram("xmllint").empty())
        GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";
    // Lists count from one here: this is the first column of the first table, read back below as
    // table[1]/column[1]. The type must be set before the script is written.
    static_cast<ClassMember*>(static_cast<ModelClass*>(document.classes().at(1))->members().at(1))
        ->setColumnTypeText("DECIMAL(10, 2) UNSIGNED");
    const std::string script = run(SchemaDialect::quotedNames);
    std::string output;
    EXPECT_EQ(runProgram({"xmllint", "--noout", folder.file("schema.out")}, output), 0) << output << script;
    // The names come back as they are, the type keeps its size without the bracket.
    EXPECT_EQ(runProgram({"xmllint", "--xpath", "string(/schema/table[1]/@name)", folder.file("schema.out")}, output), 0);
    // The reader turns the escaped quotes back into plain ones, and xmllint adds the line end.
    EXPECT_EQ(output, "Person \"P\"\n");
    EXPECT_EQ(runProgram({"xmllint", "--xpath", "concat(/schema/table[1]/column[1]/@type, '|', "
                                                "/schema/table[1]/column[1]/@size)",
                          folder.file("schema.out")},
                         output),
              0);
    // The text inside the bracket becomes the size, and the type ends where the bracket begins.
    EXPECT_EQ(output, "DECIMAL|10, 2\n");
    // Person, Employee, Manager and Order have one foreign key each, the mail table has one, and
    // the tables for visits and friends have two each: 4 + 1 + 4 = 9.
    EXPECT_EQ(runProgram({"xmllint", "--xpath", "count(/schema/foreignKey)", folder.file("schema.out")}, output), 0);
    // Manager's copied columns bring the shop's key with them; Order has one of its own.
    EXPECT_EQ(output, "9\n");
}

TEST_F(SchemaScriptTest, AnEmptyModelWritesTheHeaderOrNothing)
{
    // advance returns the current item and moves on, so the loop needs no step of its own.
    // Afterwards no class is a table.
    for (ItemListIter it(document.classes()); it.valid();)
        static_cast<ModelClass*>(it.advance())->setOptionWord(0);
    EXPECT_EQ(run(SchemaDialect::plain), "");
    const std::string quoted = run(SchemaDialect::quotedNames);
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the text begins with the XML header.
    EXPECT_EQ(quoted.rfind("<?xml", 0), 0u);
    EXPECT_EQ(quoted.find("<table"), std::string::npos);
}

// The file size limit makes every write past it fail, as a full disk would.
TEST_F(SchemaScriptTest, AScriptThatCannotBeWrittenIsReportedAndTheOldOneStays)
{
    ScriptedUser user;
    writeTextFile(folder.file("schema.out"), "old script\n");
    // The script has to outgrow the limit set below. Each column needs at least its name and type,
    // some 14 characters, so 200 of them take about 2800 bytes against 1024.
    for (int i = 0; i < 200; ++i)
        column(static_cast<ModelClass*>(document.classes().at(1)), ("column" + std::to_string(i)).c_str(), "int");
    struct rlimit saved {};
    getrlimit(RLIMIT_FSIZE, &saved);
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that the generator can report.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays, so the old value can be set again
    // without special rights.
    small.rlim_cur = 1024;
    setrlimit(RLIMIT_FSIZE, &small);
    SchemaGenerator generator(nullptr, document);
    const bool result = generator.run();
    // The limit holds for the whole process, so it is lifted before the checks below, whose own
    // output could otherwise be cut off.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(result);
    // A failed write makes run return false, but it does not count as a failure of the generator
    // in the sense of failed().
    EXPECT_FALSE(generator.failed());
    EXPECT_EQ(readTextFile(folder.file("schema.out")), "old script\n");
    ASSERT_EQ(user.boxes.size(), 1u);
    EXPECT_EQ(user.boxes[0].text, folder.file("schema.out") + ": " + text(unwrittenFileText));
    EXPECT_EQ(user.boxes[0].helpId, schemaTexts::helpCannotWrite);

    // The folder does not exist and must not be created. The second failure adds one more box to
    // the first, which makes two.
    document.setSchemaText(folder.file("no/such/folder/schema.sql").c_str());
    EXPECT_FALSE(SchemaGenerator(nullptr, document).run());
    EXPECT_EQ(user.boxes.size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(folder.file("no")));
}

}  // namespace
}  // namespace modelyard
