/*
 * Reads the caption that the window's private state holds.
 */
#include "kit/KitTemplateText.h"

#include "kit/KitWindowPrivate.h"

namespace modelyard {

KitString kitTemplateText(const KitWindow& window)
{
    return window.impl().caption;
}

}  // namespace modelyard
