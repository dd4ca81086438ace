/*
 * Forwards one on/off switch to two singletons, the image manager and the font cache.
 */
#include "jucecorvelllib/src/graphics/ScopedCaseCheck.h"

#include "jucecorvelllib/src/graphics/AFont.h"
#include "jucecorvelllib/src/graphics/CorvellImageManager.h"

namespace Corvell::JuceCorvellLib
{

ScopedCaseCheck::ScopedCaseCheck(bool enabled)
{
    SetEnabled(enabled);
}

ScopedCaseCheck::~ScopedCaseCheck()
{
    // No earlier state is restored: the end of an inner scope switches the check off for an outer
    // one too.
    SetEnabled(false);
}

void ScopedCaseCheck::SetEnabled(bool enabled)
{
    CorvellImageManager::GetInstance()->SetEnabled(enabled);
    AFont::GetInstance()->SetEnabled(enabled);
}

} // namespace Corvell::JuceCorvellLib
