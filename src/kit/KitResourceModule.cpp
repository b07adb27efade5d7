/*
 * Finds compiled-in strings and files by number. A string id picks one of three modules, and that
 * module parses its own table when first asked, then keeps it. The other kinds are read afresh
 * from their Qt resource path on each load, and the first module alone answers for them. The
 * current module is shared program-wide and plays no part in the lookup by string id.
 */
#include "kit/KitResourceModule.h"

#include <QFile>
#include <QString>

namespace modelyard {
namespace {

// Resources are compiled in under ":/<folder>/<number>.<extension>".
QString resourcePath(const char* folder, int number, const char* extension)
{
    return QStringLiteral(":/%1/%2.%3").arg(QLatin1String(folder)).arg(number).arg(QLatin1String(extension));
}

QString resourcePath(KitResourceKind kind, ResId id)
{
    switch (kind) {
    case KitResourceKind::image: return resourcePath("images", id.id(), "png");
    case KitResourceKind::pointer: return resourcePath("pointers", id.id(), "png");
    case KitResourceKind::menu: return resourcePath("menus", id.id(), "txt");
    case KitResourceKind::accelerator: return resourcePath("accelerators", id.id(), "txt");
    case KitResourceKind::hintList: return resourcePath("hints", id.id(), "txt");
    }
    return QString();
}

// A path that can't be opened gives the same empty result as an empty file; holdsResource() tells
// the two apart.
std::string readResource(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::string();
    QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Entries i and i + 1 bound the ids of module i: module 1 gets 1434 and 10000.
constexpr std::uint32_t moduleStarts[4] = {0, KitResourceModule::secondModuleStart,
                                           KitResourceModule::thirdModuleStart, 0x10000};

KitResourceModule* currentModule = nullptr;

}  // namespace

KitResourceModule::KitResourceModule(int index) : index_(index) {}

KitResourceModule& KitResourceModule::forStringId(std::uint32_t id)
{
    if (id < secondModuleStart)
        return module(0);
    return module(id < thirdModuleStart ? 1 : 2);
}

KitResourceModule& KitResourceModule::module(int index)
{
    // An index outside 0 to 2 falls back to the first module.
    static KitResourceModule modules[3] = {KitResourceModule(0), KitResourceModule(1), KitResourceModule(2)};
    return modules[index >= 0 && index < 3 ? index : 0];
}

KitResourceModule& KitResourceModule::current()
{
    return currentModule ? *currentModule : defaultModule();
}

KitResourceModule& KitResourceModule::setCurrent(KitResourceModule& module)
{
    // Read before the change, so a caller can pass the result back later to restore it; before the
    // first call this is the first module.
    KitResourceModule& previous = current();
    currentModule = &module;
    return previous;
}

const KitStringTable& KitResourceModule::strings() const
{
    if (!strings_) {
        // Module numbers start at 0 but file numbers at 1: module 0 reads :/strings/1.txt.
        std::string text = readResource(resourcePath("strings", index_ + 1, "txt"));
        strings_ = KitStringTable::read(text, moduleStarts[index_], moduleStarts[index_ + 1]);
    }
    return *strings_;
}

bool KitResourceModule::holdsString(std::uint16_t id) const
{
    return strings().find(id) != nullptr;
}

KitString KitResourceModule::loadString(ResId id) const
{
    const KitString* text = strings().find(id.id());
    return text ? *text : KitString();
}

bool KitResourceModule::holdsResource(KitResourceKind kind, ResId id) const
{
    return index_ == 0 && QFile::exists(resourcePath(kind, id));
}

std::string KitResourceModule::loadResource(KitResourceKind kind, ResId id) const
{
    return index_ == 0 ? readResource(resourcePath(kind, id)) : std::string();
}

KitString kitResourceString(ResId id)
{
    return KitResourceModule::forStringId(id.id()).loadString(id);
}

}  // namespace modelyard
