/*
 * Looks up the three title colours at the moment a record is constructed, so attributes read later
 * can overwrite them like the other defaults.
 */
#include "jucecorvelllib/src/graphics/AWindowAttributes.h"

#include "jucecorvelllib/src/graphics/AColour.h"

namespace Corvell::JuceCorvellLib
{

AWindowAttributes::AWindowAttributes()
{
    const AColour* colours = AColour::GetInstance();
    mTitleBackgroundColour = colours->GetColour("window-title-bg");
    mTitleTextColour = colours->GetColour("window-title-text");
    mTitleSeparatorColour = colours->GetColour("window-title-text-inactive");
}

} // namespace Corvell::JuceCorvellLib
