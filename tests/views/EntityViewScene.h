#pragma once
// An entity view on a small document for the view tests: classes placed in the
// default view, the window sized and painted, and the mouse driven through the
// canvas's handlers in diagram coordinates.

#include "diagram/DiagramNode.h"
#include "diagram/EntityDiagram.h"
#include "document/DocumentFile.h"
#include "document/ProjectDocument.h"
#include "model/ModelClass.h"
#include "model/Relation.h"
#include "model/ViewDefinition.h"
#include "support/TestFolder.h"
#include "views/EntityDiagramView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace modelyard {

inline ModelClass* addPlacedClass(ProjectDocument& document, const char* name, int x, int y)
{
    auto* modelClass = new ModelClass(&document);
    document.addItem(modelClass);
    modelClass->setName(name);
    modelClass->placements().append(new ViewPlacement(nullptr, x, y));
    return modelClass;
}

inline Relation* addRelation(ProjectDocument& document, ModelClass* first, ModelClass* second)
{
    auto* relation = new Relation(first, second, RelationKind::classMember, nullptr);
    document.appendRelation(relation);
    return relation;
}

inline Point16 pt(int x, int y)
{
    return Point16(std::int16_t(x), std::int16_t(y));
}

// The document owns the view; the scene's document goes first, and the view with it.
class EntityViewScene {
public:
    EntityViewScene() : document(std::make_unique<ProjectDocument>()) {}

    // The view made, sized and painted once, so that the diagram is laid out.
    EntityDiagramView& open(Size16 size = Size16(900, 700))
    {
        view = new EntityDiagramView(*document, nullptr);
        view->setSize(size);
        view->show();
        paint();
        return *view;
    }
    void paint()
    {
        view->diagramCanvas().invalidate();
        view->diagramCanvas().update();
    }

    Point16 pixel(Point16 diagram) { return view->canvasDevice().logicToPixel(diagram); }
    void press(std::uint16_t buttons, std::uint16_t modifiers, Point16 at, std::uint16_t clicks = 1)
    {
        view->diagramCanvas().onMouseDown(MouseInput(pixel(at), buttons, modifiers, clicks));
    }
    void move(Point16 at, std::uint16_t buttons = 0)
    {
        view->diagramCanvas().onMouseMove(MouseInput(pixel(at), buttons, 0));
    }
    void release(std::uint16_t buttons, std::uint16_t modifiers, Point16 at)
    {
        view->diagramCanvas().onMouseUp(MouseInput(pixel(at), buttons, modifiers));
    }
    // A press, moves in steps toward the end point and the release there.
    void drag(std::uint16_t buttons, std::uint16_t modifiers, Point16 from, Point16 to, int steps = 4)
    {
        press(buttons, modifiers, from);
        for (int i = 1; i <= steps; ++i)
            move(pt(from.getX() + (to.getX() - from.getX()) * i / steps, from.getY() + (to.getY() - from.getY()) * i / steps),
                 buttons);
        release(buttons, modifiers, to);
    }

    DiagramNode* box(ModelClass* modelClass) { return view->diagram().boxOfObject(modelClass); }
    Point16 centre(ModelClass* modelClass)
    {
        DiagramNode* node = box(modelClass);
        return node ? pt(node->centreX(), node->centreY()) : pt(0, 0);
    }
    static Point16 placement(ModelClass* modelClass, ViewDefinition* view = nullptr)
    {
        ViewPlacement* place = modelClass->placementIn(view);
        return place ? pt(place->x, place->y) : pt(-1, -1);
    }

    // The document saved and opened again into a second one.
    ProjectDocument& reloaded()
    {
        const std::string path = folder.file("scene.mod");
        EXPECT_TRUE(saveProjectFile(*document, nullptr, path.c_str()));
        copy = std::make_unique<ProjectDocument>();
        EXPECT_TRUE(openModelFile(*copy, path.c_str(), nullptr));
        return *copy;
    }

    TestFolder folder;
    std::unique_ptr<ProjectDocument> document;
    std::unique_ptr<ProjectDocument> copy;
    EntityDiagramView* view = nullptr;
};

}  // namespace modelyard
