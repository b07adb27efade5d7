#include "analysis/AnalysisDocument.h"

#include "foundation/StringCatalog.h"
#include "kit/KitProfile.h"
#include "ui/ProgramShell.h"

#include <cstdint>
#include <cstring>

namespace modelyard {
namespace {

bool marksNotGenerated = false;

constexpr std::uint32_t textProfileTextSection = 11132;
constexpr std::uint32_t textOutputDirAKey = 11133;
constexpr std::uint32_t textOutputDirBKey = 11134;
constexpr std::uint32_t textFileExtAKey = 11135;
constexpr std::uint32_t textFileExtBKey = 11136;

// The extensions of the first (declarations) and second (definitions) file kind.
const char* const defaultFileExtA = ".h";
const char* const defaultFileExtB = ".cpp";

void readText(KitProfile& profile, std::uint32_t key, DynString& text, const char* fallback)
{
    text.assignKit(profile.readKey(StringCatalog::kitText(key)));
    if (fallback && text.length() == 0)
        text.assignChars(fallback);
}

}  // namespace

bool AnalysisFileList::contains(const char* path) const
{
    if (!path)
        return false;
    for (const DynString& entry : entries_) {
        if (std::strcmp(entry.chars(), path) == 0)
            return true;
    }
    return false;
}

AnalysisDocument::~AnalysisDocument()
{
    analysisListA().detachAll();
}

bool AnalysisDocument::analysingLibraryClasses()
{
    return marksNotGenerated;
}

void AnalysisDocument::setAnalysingLibraryClasses(bool flag)
{
    marksNotGenerated = flag;
}

void readProfileTexts(DocumentBase& document)
{
    KitProfile* profile = programShell().secondProfile();
    if (!profile) {
        document.profileText(2).assignChars(defaultFileExtA);
        document.profileText(4).assignChars(defaultFileExtB);
        return;
    }
    profile->selectSection(StringCatalog::kitText(textProfileTextSection));
    readText(*profile, textOutputDirAKey, document.profileText(1), nullptr);
    readText(*profile, textOutputDirBKey, document.profileText(3), nullptr);
    readText(*profile, textFileExtAKey, document.profileText(2), defaultFileExtA);
    readText(*profile, textFileExtBKey, document.profileText(4), defaultFileExtB);
}

void writeProfileTexts(DocumentBase& document)
{
    document.profileText(1) = document.outputDirA();
    document.profileText(2).assignChars(document.fileExtA().chars);
    document.profileText(3) = document.outputDirB();
    document.profileText(4).assignChars(document.fileExtB().chars);
    KitProfile* profile = programShell().secondProfile();
    if (!profile)
        return;
    profile->selectSection(StringCatalog::kitText(textProfileTextSection));
    profile->writeKey(StringCatalog::kitText(textOutputDirAKey), document.profileText(1).toKitString());
    profile->writeKey(StringCatalog::kitText(textOutputDirBKey), document.profileText(3).toKitString());
    profile->writeKey(StringCatalog::kitText(textFileExtAKey), document.profileText(2).toKitString());
    profile->writeKey(StringCatalog::kitText(textFileExtBKey), document.profileText(4).toKitString());
}

}  // namespace modelyard
