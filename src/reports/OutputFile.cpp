#include "reports/OutputFile.h"

#include "kit/KitFileEntry.h"
#include "kit/KitString.h"

namespace modelyard {

OutputFile::~OutputFile()
{
    // The stream lets go of the replacer first; the replacer then drops its file.
    stream_.close();
}

bool OutputFile::open(const char* path)
{
    replacer_ = std::make_unique<KitFileReplacer>(KitFileEntry(KitString(path)));
    if (!stream_.openReplacement(*replacer_)) {
        replacer_.reset();
        return false;
    }
    return true;
}

bool OutputFile::close()
{
    if (!replacer_)
        return false;
    const bool written = stream_.close() && !stream_.failed();
    const bool committed = written && replacer_->commit();
    replacer_.reset();
    return committed;
}

}  // namespace modelyard
