#pragma once
// The dialogs that diagram windows (and the document's commands) open over the
// document: settings for many classes at once, owner groups for many items, the
// statistics, new classes from lists of names, the choice of a window's view
// definition and a new relation.

#include "document/ModelStatistics.h"

#include <cstdint>

namespace modelyard {

class DiagramView;
class KitWindow;
class ModelClass;
class ModelDocument;
class ProjectDocument;
class Relation;

// Settings given to many classes at once (command 749), and owner groups given to
// many items (766); the window is the parent, the view gives the marked classes.
void chooseClassesAndModules(ProjectDocument& document, KitWindow* parent, DiagramView& view);
void editMarkedObjects(ProjectDocument& document, KitWindow* parent, DiagramView& view);

// Collects the statistics, and shows their table in the statistics dialog over the
// owner. The view is needed for scopes 1 and 2; without it nothing is shown.
void showMemberStatistics(ProjectDocument& document, KitWindow* owner, StatisticsScope scope, DiagramView* view);

// New classes from a list of names that the name prompt asks for, made by the
// document's name-list rule into the window's view definition (or only the document).
void addClassesByName(ProjectDocument& document, DiagramView& window);
void addClassesByNameToDocument(ProjectDocument& document, DiagramView& window);
// The same where no diagram window asks: the new classes go only into the document.
void addClassesByNameToDocument(ProjectDocument& document);
// The new-classes dialog asks for the names and the links' flag and access; each
// new class derives from the class, or becomes its base. Only in a class graph
// view; true when a class was made.
bool addDerivedClassesByName(ProjectDocument& document, DiagramView& window, ModelClass* modelClass);
bool addBaseClassesByName(ProjectDocument& document, DiagramView& window, ModelClass* modelClass);
// The view list dialog; the window shows the view definition chosen.
void chooseViewDefinition(ProjectDocument& document, DiagramView& window);

// The user picks the class at the other end (none: nothing is made); the new
// association opens its dialog. None also for a class the user may not change.
Relation* newRelationFromDialog(ModelDocument& document, KitWindow* parent, ModelClass* modelClass);

}  // namespace modelyard
