/*
 * Forwards the build pipeline's size and skin steps to one resolution list and one skin list, both
 * built on the same SShared. Skins have to be scanned before a skin constant is read, since
 * ReadSkinConstant looks at the loaded list. ChooseResolution closes the sequence: it needs the
 * root component, and it sizes the view with what the earlier steps stored.
 */
#include "jucecorvelllib/src/DeclarativeUI/ViewResolutions.h"

#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewOpenGLRendering.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

using namespace XMLUtilsInternal;

namespace
{

std::optional<ViewDisplayArea> DisplayAreaOf(const juce::Component& component)
{
    const juce::Displays::Display* display = FindDisplayHolding(component);
    // Having no display is not an error here: ChooseResolution then falls back to the named
    // resolution.
    if (display == nullptr)
        return std::nullopt;
    return ViewDisplayArea { static_cast<float>(display->userArea.getWidth()),
                             static_cast<float>(display->userArea.getHeight()), static_cast<float>(display->scale) };
}

} // namespace

ViewResolutions::ViewResolutions(SShared& shared, SkinStore store)
    : mDisplayArea(&DisplayAreaOf), mResolutions(shared), mSkins(shared, std::move(store))
{
}

void ViewResolutions::ScanSkinsFolder(SShared& shared)
{
    mSkins.LoadSkins(shared.mBuilderIndex == 0);
}

void ViewResolutions::ReadResolutions(const XmlNode& section, SShared& shared)
{
    (void) shared;
    mResolutions.BuildResolutionsNode(&section);
}

bool ViewResolutions::ReadSkinConstant(const XmlNode& element, SShared& shared)
{
    // Without skins nothing is defined, and false tells the caller so.
    if (mSkins.GetSkins().empty())
        return false;
    mSkins.DefineSkinConstant(element, shared.mBuilderIndex == 0);
    return true;
}

void ViewResolutions::ReadSizeConstant(const XmlNode& element, SShared& shared)
{
    const XmlAttribute* parameter = OwnAttribute(&element, "param");
    if (parameter == nullptr)
        return;
    const std::int32_t id = ResolveParamId("__SIZE__", shared, shared.ReplaceConstants(ValueOf(parameter)), false);
    // An id that is not bound leaves the size parameter as it was.
    if (IsBoundParamId(id))
        mResolutions.SetSizeParameter(id);
}

void ViewResolutions::ChooseResolution(SShared& shared)
{
    if (shared.mRootComponent == nullptr)
        return;
    mResolutions.SetRenderState(FindViewRenderState(*shared.mRootComponent));
    const std::optional<ViewDisplayArea> area = mDisplayArea ? mDisplayArea(*shared.mRootComponent) : std::nullopt;
    // Only the builder with index 0 fits the view to the display; another one applies the
    // resolution named in shared even when the area is known.
    if (area && shared.mBuilderIndex == 0)
        mResolutions.ApplyResolutionScale(area->maxWidth, area->maxHeight, area->scale);
    else
        mResolutions.SetResolution(shared.mCurrentResolutionName);
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
