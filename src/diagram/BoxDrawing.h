#pragma once
// The drawing that both diagrams share: box frames, the class icons at a box's right
// edge, the inset of a box's contents and the colours of class names.

#include "diagram/DiagramRect.h"
#include "kit/KitColour.h"
#include "kit/Rect16.h"

#include <cstdint>

namespace modelyard {

class KitOutputDevice;
class ModelClass;
class ViewDefinition;

// Raised, or sunken when marked. The rectangle is in diagram units; the lines are
// drawn in pixels.
void drawBevelBox(KitOutputDevice& device, const Rect16& rect, bool marked);
// Etched, or deeply sunken when marked: a class that the view's definition does not
// list.
void drawEtchedBox(KitOutputDevice& device, const Rect16& rect, bool marked);
void drawFrameLines(KitOutputDevice& device, int l, int t, int r, int b);
// In the device's current units.
void drawSunkenFrame(KitOutputDevice& device, const Rect16& rect);
void drawMarkerSlot(KitOutputDevice& device, const Rect16& rect);
// Three short lines from the right middle: the derived classes are hidden.
void drawCollapsedFan(KitOutputDevice& device, const Rect16& rect);

// The bevel frame when the view has no definition, shows only its definition's
// classes, or lists the class; else the etched frame.
bool usesBevelFrame(const ViewDefinition* view, bool viewApplied, const ModelClass& modelClass);
void drawClassFrame(KitOutputDevice& device, const Rect16& rect, bool marked, const ViewDefinition* view,
                    bool viewApplied, const ModelClass& modelClass);

// The name's colour by the edit right and, when `repeats` counts, by whether the class
// stands in the graph more than once.
KitColour classNameColour(const ModelClass& modelClass, bool repeats);
KitColour faceColour(bool marked);

// The header of a class box for a name of height h: h + 4 above 20, else 24.
int classHeaderHeight(int nameHeight);
// The contents of a pressed box move one unit right and down.
DiagramRect insetBox(const DiagramRect& rect, bool marked);
void insetBox(Rect16& rect, bool marked);
// The marker slot and the template, inherited-option and not-generated icons at the
// right of the rectangle, within the height h. With `narrow`, the rectangle's right
// side moves left of each icon.
void drawClassIcons(KitOutputDevice& device, const ModelClass& modelClass, Rect16& rect, int h, bool narrow);

}  // namespace modelyard
