#pragma once
// Collecting source text up to a closing token, with nested brackets kept whole,
// and the balance test of a block text.

#include "foundation/SourceScanner.h"
#include "foundation/DynString.h"

namespace modelyard {

// Collects the token texts (blanks and comments included) up to a token with the
// closing code, which is not collected, or the end of the input. A '{', '(' or '['
// is collected with everything up to its matching closer. Answers the last code
// read: the closing code, or end.
ScanTokenCode collectBracketedText(SourceScanner& scanner, DynString& out, ScanTokenCode closing);
// As collectBracketedText, but a closer of the wrong kind ends the collection with
// end; when a nested bracket ends that way (or at the end of the input), the
// collection ends at once with the code of that bracket's opener. A marked block
// is collected between its two marker comments.
ScanTokenCode collectCheckedBracketedText(SourceScanner& scanner, DynString& out, ScanTokenCode closing);
// The braces, parentheses and brackets of the text pair up.
bool isBalancedBlockText(const char* text);

}  // namespace modelyard
