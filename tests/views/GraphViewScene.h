/*
 * Builds a document of classes and members, puts a graph view on it and plays mouse input to its
 * canvas. Tests fill the document with the free functions, then call GraphViewScene::open(), which
 * sets view; the lookups, mouse calls and readers go through that pointer, so they need open()
 * first. press(), move() and release() convert their point with pixel() at the moment of the call,
 * while click() and drag() chain them and repaint at the end.
 */
#pragma once
// A class graph view on a small document for the view tests: classes with their
// base links, the view sized and painted, and the mouse driven through the
// canvas's handlers in diagram coordinates.

#include "document/DocumentFile.h"
#include "document/ProjectDocument.h"
#include "foundation/TransferFormat.h"
#include "model/BaseClassRef.h"
#include "model/ClassMember.h"
#include "model/ModelClass.h"
#include "support/TestFolder.h"
#include "views/GraphDiagramView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace modelyard {

inline ModelClass* addGraphClass(ProjectDocument& document, const char* name, ModelClass* base = nullptr)
{
    auto* modelClass = new ModelClass(&document);
    document.addItem(modelClass);
    modelClass->setName(name);
    // The link takes the base as an existing class, so trees are built from the root down.
    if (base)
        document.addBaseLink(base, modelClass, 0, 1, "", 0);
    return modelClass;
}

inline ClassMember* addMember(ModelClass* modelClass, const char* name)
{
    // No add call follows: constructing the member with its class is what puts it in members(),
    // where at() counts from 1.
    auto* member = new ClassMember(modelClass);
    member->setName(name);
    modelClass->setShowMembers(true);
    return member;
}

inline Point16 gpt(int x, int y)
{
    // Narrows to 16 bits without a check: 40000 would become -25536, so far-out diagram positions
    // must be converted to canvas coordinates first.
    return Point16(std::int16_t(x), std::int16_t(y));
}

// The names of the class's bases, derived classes or members, in list order.
inline std::vector<std::string> baseNames(ModelClass* modelClass)
{
    std::vector<std::string> names;
    // advance() hands back the current item and steps on, so the loop has no increment of its own.
    for (ItemListIter it(modelClass->baseRefs()); it.valid();)
        names.push_back(static_cast<BaseClassRef*>(it.advance())->targetClass()->name().chars());
    return names;
}
inline std::vector<std::string> derivedNames(ModelClass* modelClass)
{
    std::vector<std::string> names;
    for (ItemListIter it(modelClass->derivedRefs()); it.valid();)
        names.push_back(static_cast<BaseClassRef*>(it.advance())->targetClass()->name().chars());
    return names;
}
inline std::vector<std::string> memberNames(ModelClass* modelClass)
{
    std::vector<std::string> names;
    for (ItemListIter it(modelClass->members()); it.valid();)
        names.push_back(static_cast<ClassMember*>(it.advance())->nameRef().chars());
    return names;
}

// The document owns the view; the scene's document goes first, and the view with it.
class GraphViewScene {
public:
    GraphViewScene() : document(std::make_unique<ProjectDocument>()) { registerTransferFormats(); }

    GraphDiagramView& open(Size16 size = Size16(900, 700))
    {
        view = new GraphDiagramView(*document, nullptr);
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

    GraphNode* node(ModelClass* modelClass) { return view->graph() ? view->graph()->nodeOfObject(modelClass) : nullptr; }
    Point16 centre(ModelClass* modelClass)
    {
        GraphNode* n = node(modelClass);
        // Middle across, but only 6 units below the top edge: a box with top 100 gives y 106. A
        // null node gives (-100,-100) instead of being dereferenced.
        return n ? gpt(n->centreX(), n->top() + 6) : gpt(-100, -100);
    }
    // The middle of the member's row in the class's box.
    Point16 row(ModelClass* modelClass, ClassMember* member)
    {
        Rect16 rect;
        if (!view->rowRect(node(modelClass), member, rect))
            return gpt(-100, -100);
        return gpt((rect.getLeft() + rect.getRight()) / 2, (rect.getTop() + rect.getBottom()) / 2);
    }
    Point16 pixel(Point16 diagram) { return view->canvasDevice().logicToPixel(diagram); }

    void press(std::uint16_t buttons, std::uint16_t modifiers, Point16 at, std::uint16_t clicks = 1)
    {
        view->diagramCanvas().onMouseDown(MouseInput(pixel(at), buttons, modifiers, clicks));
    }
    // A move with the button held carries the Kit's dragging mode bit of it.
    void move(Point16 at, std::uint16_t buttons = 0, std::uint16_t modifiers = 0)
    {
        // The last argument is 1 for a plain move; otherwise the button bits shift up by one, so
        // button value 1 gives 2 and 2 gives 4.
        view->diagramCanvas().onMouseMove(
            MouseInput(pixel(at), buttons, modifiers, 1, std::uint16_t(buttons == 0 ? 1 : buttons << 1)));
    }
    void release(std::uint16_t buttons, std::uint16_t modifiers, Point16 at)
    {
        view->diagramCanvas().onMouseUp(MouseInput(pixel(at), buttons, modifiers));
    }
    void click(Point16 at, std::uint16_t modifiers = 0)
    {
        // The move comes first so that the view's current node follows the pointer before the
        // press.
        move(at);
        press(MouseInput::leftButton, modifiers, at);
        release(MouseInput::leftButton, modifiers, at);
        paint();
    }
    void drag(std::uint16_t buttons, std::uint16_t modifiers, Point16 from, Point16 to, int steps = 4)
    {
        move(from);
        press(buttons, modifiers, from);
        // Multiplying before dividing brings the last move exactly onto the target: x from 0 to 10
        // in 4 steps gives 2, 5, 7, 10. With steps 0 the loop is skipped, so nothing is divided by
        // zero.
        for (int i = 1; i <= steps; ++i)
            move(gpt(from.getX() + (to.getX() - from.getX()) * i / steps, from.getY() + (to.getY() - from.getY()) * i / steps),
                 buttons, modifiers);
        release(buttons, modifiers, to);
        paint();
    }

    std::vector<std::string> marked()
    {
        std::vector<std::string> names;
        for (ObjectBase* object : static_cast<DiagramView*>(view)->collectMarkedObjects())
            if (auto* modelClass = dynamic_cast<ModelClass*>(object))
                names.push_back(modelClass->name().chars());
        return names;
    }
    std::vector<std::string> selectedRows()
    {
        std::vector<std::string> names;
        for (const SelectedMemberRecord& record : view->selectedMembers())
            names.push_back(record.member->nameRef().chars());
        return names;
    }

    // The document saved and opened again into a second one.
    ProjectDocument& reloaded()
    {
        const std::string path = folder.file("graph.mod");
        // EXPECT and not ASSERT, which needs a void function: a failed save is reported and the
        // method goes on.
        EXPECT_TRUE(saveProjectFile(*document, nullptr, path.c_str()));
        // A second call replaces copy and so destroys the document an earlier call returned.
        copy = std::make_unique<ProjectDocument>();
        EXPECT_TRUE(openModelFile(*copy, path.c_str(), nullptr));
        return *copy;
    }

    // Declared before the documents, so destroyed after them.
    TestFolder folder;
    std::unique_ptr<ProjectDocument> document;
    std::unique_ptr<ProjectDocument> copy;
    GraphDiagramView* view = nullptr;
};

}  // namespace modelyard
