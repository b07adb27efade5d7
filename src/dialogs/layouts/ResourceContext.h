#pragma once
// releaseResourceContext: gives the library back the resource that a window built its
// controls from.

namespace modelyard {

class KitWindow;

// Called once a window has made every control of its resource; a control made after
// this no longer finds its place in the resource.
void releaseResourceContext(KitWindow& window);

}  // namespace modelyard
