#include "model/DocumentHost.h"

#include "foundation/ServiceSlot.h"
#include "model/TypeMapping.h"

namespace modelyard {
namespace {

ServiceSlot<DocumentHost>& slot()
{
    static ServiceSlot<DocumentHost> service;
    return service;
}

}  // namespace

const TypeMappingList& DocumentHost::defaultTypeMappings()
{
    static const TypeMappingList builtIn = [] {
        TypeMappingList list;
        appendBuiltInTypeMappings(list);
        return list;
    }();
    return builtIn;
}

DocumentHost& documentHost()
{
    return slot().get();
}

void installDocumentHost(DocumentHost* host)
{
    slot().install(host);
}

}  // namespace modelyard
