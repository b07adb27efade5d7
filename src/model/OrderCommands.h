#pragma once
// The commands that let the user rearrange a class's members, base and derived
// classes, and a document's source modules in the item order dialog.

#include <cstdint>

namespace modelyard {

class DocumentBase;
class KitWindow;
class ModelClass;

// Each runs the dialog and answers its end code: 1 after OK, 0 after Cancel. A
// changed order marks the class (or the document) changed; an unchanged one
// changes nothing.
std::uint16_t orderClassMembers(KitWindow* window, ModelClass& modelClass);
// Over the main window.
std::uint16_t orderBaseClasses(ModelClass& modelClass);
std::uint16_t orderDerivedClasses(ModelClass& modelClass);
// Only the modules that are generated are shown; the others keep their order
// and come first after OK.
std::uint16_t orderSourceModules(KitWindow* parent, DocumentBase& document);

}  // namespace modelyard
