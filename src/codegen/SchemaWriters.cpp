// The two writers of the schema script. The plain dialect is SQL that SQLite runs:
// a name that is not a plain identifier, or is one of SQL's words, is quoted, its
// quotes doubled. The quoted
// dialect is an XML description in which every name is an attribute value, escaped
// as XML asks. Types, defaults, constraints and clauses are schema texts the user
// wrote, and go in as they are.
#include "codegen/Schema.h"

#include "foundation/DynString.h"
#include "foundation/SourceScanner.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace modelyard {
namespace {

namespace Plain {
constexpr const char* tableOpen = "CREATE TABLE ";
constexpr const char* tableAfterName = " (\n";
constexpr const char* columnOpen = "  ";
constexpr const char* columnAfterName = " ";
constexpr const char* mandatory = " NOT NULL";
constexpr const char* defaultWord = " DEFAULT ";
constexpr const char* constraintWord = " CHECK ";
constexpr const char* keyOpen = "  PRIMARY KEY (";
constexpr const char* nameSeparator = ", ";
constexpr const char* keyClose = ")";
constexpr const char* clauseOpen = "  ";
// Commas stand between elements only, since SQL takes no comma before the closing parenthesis.
// This is why the writer collects the elements before it joins them.
constexpr const char* elementSeparator = ",\n";
constexpr const char* lastElementEnd = "\n";
constexpr const char* tableClose = ");\n";
// SQLite takes foreign keys only inside the table statement, so each one is an
// element of its table's statement, after the key.
constexpr const char* foreignKeyOpen = "  ";
// An SQL comment, so SQLite reads past it. The flag is there for people reading the script and
// changes nothing in the key itself.
constexpr const char* foreignKeyFlag = "/* mandatory */ ";
constexpr const char* foreignKeyName = "CONSTRAINT ";
constexpr const char* foreignKeyColumns = " FOREIGN KEY (";
constexpr const char* foreignKeyTable = ") REFERENCES ";
constexpr const char* foreignKeyReferenced = " (";
constexpr const char* foreignKeyEnd = ")";
constexpr const char* foreignKeyClause = " ";
constexpr char quote = '"';
}  // namespace Plain

namespace Quoted {
// The bytes of the names are copied unconverted, so the encoding declared here decides how a
// reader takes every byte above 127.
constexpr const char* header =
    "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n"
    "<!-- The schema of the model: tables with their columns and keys, then the foreign keys. -->\n"
    "<schema>\n";
constexpr const char* tableOpen = "<table name=";
constexpr const char* tableAfterName = ">\n";
constexpr const char* columnOpen = "  <column name=";
// This text opens the attribute's quote itself, unlike the ones ending in "=", because the type
// may be split into two attributes. typeSize closes the type's quote and opens the size's, and
// columnAfterType closes whichever is open at the end.
constexpr const char* columnType = " type=\"";
constexpr const char* typeSize = "\" size=\"";
constexpr const char* columnAfterType = "\"";
constexpr const char* mandatory = " mandatory=\"yes\"";
constexpr const char* defaultValue = " default=";
constexpr const char* columnEnd = "/>\n";
constexpr const char* keyOpen = "  <primaryKey>\n";
constexpr const char* keyColumnOpen = "    <keyColumn name=";
constexpr const char* keyColumnEnd = "/>\n";
constexpr const char* keyClose = "  </primaryKey>\n";
constexpr const char* tableClose = "</table>\n";
constexpr const char* foreignKeyOpen = "<foreignKey name=";
constexpr const char* foreignKeyTable = " table=";
constexpr const char* foreignKeyReferenced = " references=";
constexpr const char* foreignKeyAfterNames = ">\n";
constexpr const char* pairOpen = "  <pair referencedColumn=";
constexpr const char* pairColumn = " column=";
constexpr const char* pairEnd = "/>\n";
constexpr const char* foreignKeyClose = "</foreignKey>\n";
// The root element is closed at the end, so that the file is a whole XML document.
constexpr const char* footer = "</schema>\n";
}  // namespace Quoted

// SQLite's keywords, which a table or column named so must not stand as bare
// (a class called Order is common), in byte order of their upper-case form.
constexpr std::string_view sqlKeywords[] = {
    "ABORT", "ACTION", "ADD", "AFTER", "ALL", "ALTER", "ALWAYS", "ANALYZE", "AND", "AS", "ASC", "ATTACH",
    "AUTOINCREMENT", "BEFORE", "BEGIN", "BETWEEN", "BY", "CASCADE", "CASE", "CAST", "CHECK", "COLLATE", "COLUMN",
    "COMMIT", "CONFLICT", "CONSTRAINT", "CREATE", "CROSS", "CURRENT", "CURRENT_DATE", "CURRENT_TIME",
    "CURRENT_TIMESTAMP", "DATABASE", "DEFAULT", "DEFERRABLE", "DEFERRED", "DELETE", "DESC", "DETACH", "DISTINCT",
    "DO", "DROP", "EACH", "ELSE", "END", "ESCAPE", "EXCEPT", "EXCLUDE", "EXCLUSIVE", "EXISTS", "EXPLAIN", "FAIL",
    "FILTER", "FIRST", "FOLLOWING", "FOR", "FOREIGN", "FROM", "FULL", "GENERATED", "GLOB", "GROUP", "GROUPS",
    "HAVING", "IF", "IGNORE", "IMMEDIATE", "IN", "INDEX", "INDEXED", "INITIALLY", "INNER", "INSERT", "INSTEAD",
    "INTERSECT", "INTO", "IS", "ISNULL", "JOIN", "KEY", "LAST", "LEFT", "LIKE", "LIMIT", "MATCH", "MATERIALIZED",
    "NATURAL", "NO", "NOT", "NOTHING", "NOTNULL", "NULL", "NULLS", "OF", "OFFSET", "ON", "OR", "ORDER", "OTHERS",
    "OUTER", "OVER", "PARTITION", "PLAN", "PRAGMA", "PRECEDING", "PRIMARY", "QUERY", "RAISE", "RANGE", "RECURSIVE",
    "REFERENCES", "REGEXP", "REINDEX", "RELEASE", "RENAME", "REPLACE", "RESTRICT", "RETURNING", "RIGHT", "ROLLBACK",
    "ROW", "ROWS", "SAVEPOINT", "SELECT", "SET", "TABLE", "TEMP", "TEMPORARY", "THEN", "TIES", "TO", "TRANSACTION",
    "TRIGGER", "UNBOUNDED", "UNION", "UNIQUE", "UPDATE", "USING", "VACUUM", "VALUES", "VIEW", "VIRTUAL", "WHEN",
    "WHERE", "WINDOW", "WITH", "WITHOUT"};

// SQL keywords match in any case, so the name is raised to upper case first: "Order" becomes
// "ORDER" and is found. Only a to z are raised, which is enough for a list in plain ASCII and
// keeps the result independent of the locale.
bool isSqlKeyword(const std::string& name)
{
    std::string upper = name;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    // The binary search is right only while the list stays sorted by bytes. A word added out of
    // place could be missed and then be written without quotes. A word sorts before its own
    // extensions, as CURRENT before CURRENT_DATE.
    return std::binary_search(std::begin(sqlKeywords), std::end(sqlKeywords), std::string_view(upper));
}

// True when SQLite can read the name without quotes. An empty name, one with a leading digit and a
// keyword are turned down first, then any name with a character outside ASCII letters, digits and
// the underscore. So "Item_2" passes, while "2Items", "Unit Price" and a name with an accented
// letter do not.
bool isPlainIdentifier(const std::string& name)
{
    if (name.empty() || (name[0] >= '0' && name[0] <= '9') || isSqlKeyword(name))
        return false;
    for (unsigned char c : name) {
        const bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!word)
            return false;
    }
    return true;
}

// Every name in the plain script has to pass through here, the column lists of the keys included,
// so that a name is spelled the same way wherever it occurs. A name such as a"b comes out as
// "a""b", and an empty one as a bare pair of quotes.
void appendPlainName(std::string& out, const std::string& name)
{
    if (isPlainIdentifier(name)) {
        out += name;
        return;
    }
    out += Plain::quote;
    for (char c : name) {
        if (c == Plain::quote)
            out += Plain::quote;
        out += c;
    }
    out += Plain::quote;
}

// Each character is looked at once and the entities go straight to the output, so their own
// ampersands are not escaped again: a<b&c becomes a&lt;b&amp;c. The apostrophe can stay as it is
// because the attributes here stand between double quotes.
void appendXmlEscaped(std::string& out, const std::string& text)
{
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c; break;
        }
    }
}

// Supplies both quotes of the attribute, so the text written before it must end at the equals
// sign. Default values use it as well as names.
void appendQuotedName(std::string& out, const std::string& name)
{
    out += '"';
    appendXmlEscaped(out, name);
    out += '"';
}

// The callback writes the item itself and must append to the same string as out, otherwise
// separators and items end up apart. An empty list writes nothing.
template <class Item, class Append>
void appendJoined(std::string& out, const std::vector<Item>& items, Append&& append)
{
    for (std::size_t index = 0; index < items.size(); ++index) {
        if (index)
            out += Plain::nameSeparator;
        append(items[index]);
    }
}

// The pointers lead into table.columns, so the result must not outlive the table or a change to
// its columns. The key's column order is the order of the columns in the table.
std::vector<const ColumnDef*> keyColumns(const TableDef& table)
{
    std::vector<const ColumnDef*> keys;
    for (const ColumnDef& column : table.columns)
        if (column.key)
            keys.push_back(&column);
    return keys;
}

// Gathers columns, primary key, foreign keys and clause as separate elements, then joins them. A
// table Item with one mandatory key column Id of type INTEGER gives "CREATE TABLE Item (", "  Id
// INTEGER NOT NULL,", "  PRIMARY KEY (Id)" and ");", each on its own line.
void writePlainTable(std::string& out, const TableDef& table)
{
    std::vector<std::string> elements;
    for (const ColumnDef& column : table.columns) {
        std::string element = Plain::columnOpen;
        appendPlainName(element, column.name);
        element += Plain::columnAfterName;
        element += column.type;
        if (column.mandatory)
            element += Plain::mandatory;
        if (!column.defaultValue.empty())
            element += Plain::defaultWord + column.defaultValue;
        // SQL wants the condition of a CHECK in parentheses. None are added here, so they have to
        // be part of the constraint text.
        if (!column.constraint.empty())
            element += Plain::constraintWord + column.constraint;
        elements.push_back(std::move(element));
    }
    const std::vector<const ColumnDef*> keys = keyColumns(table);
    // The key is written as an element of the table even for a single column, so one form serves
    // simple and composite keys. Without key columns it is left out, as an empty list would not be
    // valid SQL.
    if (!keys.empty()) {
        std::string element = Plain::keyOpen;
        appendJoined(element, keys, [&](const ColumnDef* key) { appendPlainName(element, key->name); });
        elements.push_back(element + Plain::keyClose);
    }
    for (const ForeignKeyDef& foreignKey : table.foreignKeys) {
        std::string element = Plain::foreignKeyOpen;
        if (foreignKey.flag)
            element += Plain::foreignKeyFlag;
        element += Plain::foreignKeyName;
        appendPlainName(element, foreignKey.name);
        element += Plain::foreignKeyColumns;
        // Both column lists walk the same pairs in the same order. SQL matches them by position,
        // so the two loops must not be sorted or filtered apart.
        appendJoined(element, foreignKey.pairs, [&](const ColumnPair& pair) { appendPlainName(element, pair.column); });
        element += Plain::foreignKeyTable;
        appendPlainName(element, foreignKey.referencedTable);
        element += Plain::foreignKeyReferenced;
        appendJoined(element, foreignKey.pairs,
                     [&](const ColumnPair& pair) { appendPlainName(element, pair.referencedColumn); });
        element += Plain::foreignKeyEnd;
        if (!foreignKey.clause.empty())
            element += Plain::foreignKeyClause + foreignKey.clause;
        elements.push_back(std::move(element));
    }
    // The clause goes last because SQLite accepts no column definition after the first table
    // constraint.
    if (!table.clause.empty())
        elements.push_back(Plain::clauseOpen + table.clause);

    out += Plain::tableOpen;
    appendPlainName(out, table.name);
    out += Plain::tableAfterName;
    for (std::size_t index = 0; index < elements.size(); ++index) {
        out += elements[index];
        // With three elements, indexes 0 and 1 get the comma and index 2 only the line end.
        out += index + 1 < elements.size() ? Plain::elementSeparator : Plain::lastElementEnd;
    }
    out += Plain::tableClose;
}

// A type with a '(' keeps what stands before the first '(' token and, as its size,
// the tokens up to the next ')'; the rest is dropped.
void appendQuotedType(std::string& out, const std::string& type)
{
    // A type without a parenthesis skips the scanner and is copied character by character, blanks
    // included.
    if (type.find('(') == std::string::npos) {
        appendXmlEscaped(out, type);
        return;
    }
    SourceScanner scanner(type.c_str());
    DynString token;
    bool inSize = false;
    for (ScanTokenCode code = scanToken(token, scanner); code != ScanTokenCode::end; code = scanToken(token, scanner)) {
        // VARCHAR(20) gives type="VARCHAR" size="20". Only the first opening parenthesis switches
        // to the size; a further one is copied into it as text. If no closing one follows, the
        // size runs to the end of the type.
        if (!inSize && code == ScanTokenCode::openParen) {
            out += Quoted::typeSize;
            inSize = true;
        } else if (inSize && code == ScanTokenCode::closeParen) {
            break;
        } else {
            appendXmlEscaped(out, token.chars());
        }
    }
}

// Column constraints and the table's clause have no place in this dialect, and the foreign keys
// are left to a later pass. The key columns appear twice, once as columns and once by name in the
// key.
void writeQuotedTable(std::string& out, const TableDef& table)
{
    out += Quoted::tableOpen;
    appendQuotedName(out, table.name);
    out += Quoted::tableAfterName;
    for (const ColumnDef& column : table.columns) {
        out += Quoted::columnOpen;
        appendQuotedName(out, column.name);
        out += Quoted::columnType;
        appendQuotedType(out, column.type);
        out += Quoted::columnAfterType;
        if (column.mandatory)
            out += Quoted::mandatory;
        if (!column.defaultValue.empty()) {
            out += Quoted::defaultValue;
            appendQuotedName(out, column.defaultValue);
        }
        out += Quoted::columnEnd;
    }
    const std::vector<const ColumnDef*> keys = keyColumns(table);
    if (!keys.empty()) {
        out += Quoted::keyOpen;
        for (const ColumnDef* key : keys) {
            out += Quoted::keyColumnOpen;
            appendQuotedName(out, key->name);
            out += Quoted::keyColumnEnd;
        }
        out += Quoted::keyClose;
    }
    out += Quoted::tableClose;
}

// The element stands outside its table, so it has to name the referring table as well as the
// referenced one.
void writeQuotedForeignKey(std::string& out, const TableDef& table, const ForeignKeyDef& foreignKey)
{
    out += Quoted::foreignKeyOpen;
    appendQuotedName(out, foreignKey.name);
    out += Quoted::foreignKeyTable;
    appendQuotedName(out, table.name);
    out += Quoted::foreignKeyReferenced;
    appendQuotedName(out, foreignKey.referencedTable);
    out += Quoted::foreignKeyAfterNames;
    for (const ColumnPair& pair : foreignKey.pairs) {
        out += Quoted::pairOpen;
        appendQuotedName(out, pair.referencedColumn);
        out += Quoted::pairColumn;
        appendQuotedName(out, pair.column);
        out += Quoted::pairEnd;
    }
    out += Quoted::foreignKeyClose;
}

}  // namespace

// The tables are written in the order given. With no tables the plain script is empty, while the
// quoted one still has its header and footer and so remains a whole document.
std::string schemaScript(const std::vector<TableDef>& tables, SchemaDialect dialect)
{
    std::string out;
    if (dialect == SchemaDialect::plain) {
        for (const TableDef& table : tables)
            writePlainTable(out, table);
        return out;
    }
    out += Quoted::header;
    for (const TableDef& table : tables)
        writeQuotedTable(out, table);
    // A second pass, so that every table is described before the first foreign key names one. The
    // plain script needs no such pass, because SQLite lets a table refer to one created later.
    for (const TableDef& table : tables)
        for (const ForeignKeyDef& foreignKey : table.foreignKeys)
            writeQuotedForeignKey(out, table, foreignKey);
    out += Quoted::footer;
    return out;
}

}  // namespace modelyard
