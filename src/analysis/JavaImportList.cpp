#include "analysis/JavaImportList.h"

#include <cstring>

namespace modelyard {
namespace {

bool namesImport(const DynString& import, const char* name)
{
    const std::size_t importLength = import.length();
    const std::size_t nameLength = std::strlen(name);
    if (importLength == nameLength)
        return std::strcmp(import.chars(), name) == 0;
    if (importLength < nameLength + 1)
        return false;
    const char* tail = import.chars() + importLength - nameLength;
    return tail[-1] == '.' && std::strcmp(tail, name) == 0;
}

}  // namespace

DynString JavaImportList::resolve(const char* name) const
{
    const char* safe = name ? name : "";
    for (const DynString& import : imports_) {
        if (namesImport(import, safe))
            return import;
    }
    if (package_.length() == 0)
        return DynString::fromChars(safe);
    DynString qualified = package_;
    qualified.appendChar('.');
    qualified.appendChars(safe);
    return qualified;
}

}  // namespace modelyard
