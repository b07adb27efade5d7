#include "kit/KitEnvironment.h"

#include "kit/KitQtConvert.h"

#include <QString>

#include <cstdlib>

namespace modelyard {

// The environment holds UTF-8; the program's texts are Windows-1252.
std::optional<KitString> kitEnvironmentValue(const char* name)
{
    const char* value = std::getenv(name);
    if (!value)
        return std::nullopt;
    return kitqt::fromQString(QString::fromUtf8(value));
}

bool setKitEnvironmentValue(const char* name, const KitString& value)
{
    // setenv keeps its own copy, which lasts as long as the program.
    return setenv(name, kitqt::toQString(value).toUtf8().constData(), 1) == 0;
}

}  // namespace modelyard
