#pragma once
// What the comment-text, code-item and data-type units write, and the header
// comment section of a number unit.

#include <string>

namespace modelyard {

class CodeItemDeclarationUnit;
class CodeItemDefinitionUnit;
class CommentTextUnit;
class DataTypeUnit;
class GeneratedText;
class NumberUnit;

// Line form with the flag set, one block comment with it clear.
void generateCommentText(CommentTextUnit& unit, GeneratedText& out);
// "A::name" and the body as a description; false without an owner class.
bool generateCodeItemDeclaration(CodeItemDeclarationUnit& unit, GeneratedText& out);
bool generateCodeItemDefinition(CodeItemDefinitionUnit& unit, GeneratedText& out);
// Nothing (and true) for a data type that is not generated.
bool generateDataType(DataTypeUnit& unit, GeneratedText& out);
// Section 0: the module marker, the module's text and the classes whose second
// module this is; nothing without a module.
void generateHeaderSection(NumberUnit& unit, std::string& out);

}  // namespace modelyard
