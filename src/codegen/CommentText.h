#pragma once
// The shared text builders of the generators: a user text written as a comment
// (line by line or as one block), wrapping at identifier boundaries, indentation of
// texts over several lines, and the body block of an operation. They append to a
// std::string, which grows without the 64 K limit of DynString: a class
// declaration may be longer.

#include <string>
#include <string_view>

namespace modelyard {

class ClassMember;
class GeneratedText;

// The indentation of a level: its first characters of the indentation text.
std::string_view indentationFor(int level);

// The comment of a module, class, member, code item or data type. A text that starts
// with a verbatim marker is written as it stands. Block form: one block, led (when
// `leading`) by the leading text and then indented, its first line too; an empty text
// writes nothing and answers false. Line form: every line after its prefix, lines
// after the first after the level's indentation too, then the end text; an empty
// text writes the placeholder line unless `leading` asks for room instead.
bool writeCommentLines(std::string& out, std::string_view text, bool blockForm, int level, bool leading);

// Appends the text broken into pieces no longer than the width, each cut moved left
// to the start of an identifier (a hard cut where an identifier fills the width);
// with `continuation` every cut line ends with the continuation mark. Width 0 and a
// text that fits go in unchanged. Every line after the first starts with `indent`.
void appendWrappedAtIdentifier(std::string& out, std::string_view text, bool continuation, int width,
                               std::string_view indent = {});
// The same for every line of a text: line ends become the line-end text; the last
// line gets none. A text that fits keeps its own line ends.
void appendWrappedLines(std::string& out, std::string_view text, bool continuation, int width,
                        std::string_view indent = {});
// A comment read from a source without the leaders of our line form; line ends CR LF.
std::string stripCommentLeaders(std::string_view text);

// Appends the text line by line, each line after the level's indentation but the
// first unless `indentFirst`; nothing after a final line end.
void indentLines(std::string& out, std::string_view text, int level, bool indentFirst);

// The body between the name table's block opening and closing, the opening and
// closing at the level, the body one level deeper.
void writeBodyBlock(std::string& out, std::string_view body, int level);
// The same inside a class body, linked to the member's property dialog.
void writeLinkedBody(GeneratedText& out, ClassMember& member, std::string_view body, int level);

// The text as it may stand inside a block comment: every "*/" written "* /", so that
// no user text ends the comment it stands in. The text itself when it holds none,
// else the safe copy, kept in `storage`.
std::string_view blockCommentSafe(std::string_view text, std::string& storage);

// The line width of comments; 0 wraps nothing.
int commentLineWidth();

}  // namespace modelyard
