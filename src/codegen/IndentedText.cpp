/*
 * Copies a text character by character, putting the tabs before a line's first character unless
 * that is CR or LF.
 */
#include "codegen/IndentedText.h"

namespace modelyard {

void appendIndented(DynString& target, const char* text, int steps)
{
    bool lineStart = true;
    for (const char* at = text ? text : ""; *at; ++at) {
        if (lineStart && *at != '\n' && *at != '\r') {
            for (int i = 0; i < steps; ++i)
                target.appendChar('\t');
        }
        target.appendChar(*at);
        lineStart = *at == '\n';
    }
}

}  // namespace modelyard
