#pragma once
// The texts of the template outputs, the copy of the document's template file, and two small text routines.

#include "foundation/DynString.h"

namespace modelyard {

class DocumentBase;

// The whole file named by generation path B, D or F (a zero byte ends the
// text); when it cannot be opened, the text of string 11137, 11138 or 11139.
// A file of 0 bytes is the empty text. The text is as long as the file.
DynString templateTextB(DocumentBase& document);
DynString templateTextD(DocumentBase& document);
DynString templateTextF(DocumentBase& document);
// Always the text of string 11140.
DynString templateTextFixed();

// Copies the document's template file (pathTextA) from the source folder into
// the target folder, under the busy indicator (string 1121). An existing target
// is never overwritten; a missing source or a failed copy is silent. Only a
// bare file name is copied: a name with a folder part copies nothing.
void copyTemplateFile(DocumentBase& document, const char* sourceFolder, const char* targetFolder);

// The folder, a slash unless the folder is empty or ends with one (or a
// backslash), the first 8 characters of the name, a full stop, the extension.
DynString makeShortPath(const char* folder, const char* name, const char* extension);

// The line that starts at the position, in a writable zero-terminated text: its
// CR (and the LF after it) or a lone LF become zero bytes and the position moves
// past them. Without a line end the line runs to the end of the text, where the
// position then stays; at the end the line is empty.
char* nextLine(char*& position);

}  // namespace modelyard
