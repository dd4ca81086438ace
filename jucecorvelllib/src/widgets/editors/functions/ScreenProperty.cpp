#include "jucecorvelllib/src/widgets/editors/functions/ScreenProperty.h"

namespace Corvell::JuceCorvellLib
{

void ScreenProperty::Init(float width, float height, float margin)
{
    mWidth = width;
    mHeight = height;
    mMargin = margin;
}

} // namespace Corvell::JuceCorvellLib
