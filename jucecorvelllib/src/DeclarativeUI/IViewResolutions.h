#pragma once

#include "jucecorvelllib/src/Utils/BasicShared.h"

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

class IResolutionListener;
class SShared;

/** What the build pipeline asks of the view's sizes and skins: the skins folder, the
    "resolutions" section, the two special string constants and the final choice of a size.
    ViewResolutions implements it over the resolution and skin lists; the builder has one of
    its own, which UIBuilder::SetViewResolutions may replace before BuildUI.
    GUI thread only, during the build.
*/
class IViewResolutions
{
public:
    virtual ~IViewResolutions() = default;

    /** Before the constants: finds the skins and picks the stored or default one. */
    virtual void ScanSkinsFolder(SShared& shared) = 0;
    /** A "resolutions" section, of the view file or of an included settings file. */
    virtual void ReadResolutions(const XmlNode& section, SShared& shared) = 0;
    /** A "string" constant named "__SKIN__" that is not defined yet; false when no skins
        exist (the constant is then ignored). */
    virtual bool ReadSkinConstant(const XmlNode& element, SShared& shared) = 0;
    /** A "string" constant named "__SIZE__": it names the size parameter. */
    virtual void ReadSizeConstant(const XmlNode& element, SShared& shared) = 0;
    /** After the build: sizes the view for the display. */
    virtual void ChooseResolution(SShared& shared) = 0;
    /** `listener` is told after every resolution change until it is removed. */
    virtual void AddResolutionListener(IResolutionListener* /*listener*/) {}
    virtual void RemoveResolutionListener(IResolutionListener* /*listener*/) {}
};

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
