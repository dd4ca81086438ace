#pragma once

#include "jucecorvelllib/src/DeclarativeUI/GuiResolutions.h"
#include "jucecorvelllib/src/DeclarativeUI/GuiSkins.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewResolutions.h"

#include <functional>
#include <optional>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

/** The area a view may take on its display: the usable size and the display's scale. */
struct ViewDisplayArea
{
    float maxWidth = 0.0f;
    float maxHeight = 0.0f;
    float scale = 1.0f;
};

/** The build pipeline's sizes and skins over the view's resolution list and skin list.
    @code
    ViewResolutions sizes(builder.GetShared(), store);
    builder.SetViewResolutions(&sizes);
    builder.BuildUI(...);   // skins scanned, "__SKIN__" and "__SIZE__" taken, size chosen
    @endcode
    After the build the view is sized for its display area when one is known, else at the
    current resolution (the largest one when none is chosen yet). GUI thread only. */
class ViewResolutions : public IViewResolutions
{
public:
    ViewResolutions(SShared& shared, SkinStore store);

    void ScanSkinsFolder(SShared& shared) override;
    void ReadResolutions(const XmlNode& section, SShared& shared) override;
    bool ReadSkinConstant(const XmlNode& element, SShared& shared) override;
    void ReadSizeConstant(const XmlNode& element, SShared& shared) override;
    void ChooseResolution(SShared& shared) override;
    void AddResolutionListener(IResolutionListener* listener) override { mResolutions.AddListener(listener); }
    void RemoveResolutionListener(IResolutionListener* listener) override { mResolutions.RemoveListener(listener); }

    GuiResolutions& GetResolutions() noexcept { return mResolutions; }
    GuiSkins& GetSkins() noexcept { return mSkins; }

    /** The area of the display that holds the root; none without a display. Replaceable
        for hosts and tests without a desktop. */
    std::function<std::optional<ViewDisplayArea>(const juce::Component&)> mDisplayArea;

private:
    GuiResolutions mResolutions;
    GuiSkins mSkins;
};

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
