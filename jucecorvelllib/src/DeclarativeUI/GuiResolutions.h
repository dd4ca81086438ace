#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

class SmartComponentRenderState;

/** One size the editor can be shown in: "90%" style name, the image size variant and the
    root component's pixel size. */
struct ResolutionEntry
{
    std::string name;
    std::string size;
    std::int32_t width = 0;
    std::int32_t height = 0;

    bool operator==(const ResolutionEntry&) const = default;
};

/** Told after every resolution change. */
class IResolutionListener
{
public:
    virtual ~IResolutionListener() = default;
    virtual void ResolutionChanged() = 0;
};

/** Implemented by parameter controllers that can list the names of their discrete values;
    the size parameter's names must match the resolution names. */
class IParameterValueNames
{
public:
    virtual ~IParameterValueNames() = default;
    virtual std::vector<std::string> GetValueNames() const = 0;
};

/** Implemented by a root component that guards its layout while the builder resizes it. */
class IResizeGuarded
{
public:
    virtual ~IResizeGuarded() = default;
    virtual void SetResolutionChange(bool changing) = 0;
};

/** The display that holds most of the component; none without a message manager or display. */
const juce::Displays::Display* FindDisplayHolding(const juce::Component& component);

/** The sizes a GUI document offers and the switching between them: the resolution list read
    from the document's "resolutions" section, the GUI scale, the optional "size" parameter
    kept in step with the choice and the image size variant that suits the display.
    @code
    <resolutions>
      <res name="50%" w="400" h="300"/>
      <res name="100%" path="100%" w="800" h="600"/>
    </resolutions>
    resolutions.BuildResolutionsNode(section);
    resolutions.SetResolution("50%");   // GUI scale 0.5, root 400 x 300
    @endcode
    The builder owns one per view; the shared state holds the current name, the GUI scale
    and the size parameter's index and text. GUI thread only.
*/
class GuiResolutions
{
public:
    explicit GuiResolutions(SShared& shared);
    ~GuiResolutions();

    GuiResolutions(const GuiResolutions&) = delete;
    GuiResolutions& operator=(const GuiResolutions&) = delete;

    /** Replaces the list with the section's entries; an "xmlfile" child includes a settings
        file (whose resolutions replace the list) and ends the reading. A null section empties
        the list. Throws on a missing "name", "w" or "h" and on a size parameter mismatch. */
    bool BuildResolutionsNode(const XmlNode* section);

    /** Makes parameter `paramIndex` the size parameter and stores its current value's text. */
    void SetSizeParameter(std::int32_t paramIndex);
    /** The size parameter's controller; none without one. A user's change opens its gesture
        around SetResolution. */
    IParameterController* GetSizeParameter() { return GetSizeController(); }

    void SetResolution(const std::string& name);
    /** The user's choice of `name` (a menu entry, the grip's release): as SetResolution, and the
        size parameter is set even when it holds that entry already. The controller keeps a size
        the user chose for the next opening, and forgets one an opening fitted to its screen, so
        a choice of the size shown must still reach it. */
    void PickResolution(const std::string& name);
    void UpdateRootCompSize();
    void SelectImageSize();
    bool SelectNextResolution();
    bool SelectPreviousResolution();
    /** One zoom step, the keys' and the menus', picked as the user's choice: the next larger or
        smaller resolution; at either end of the list the size shown is picked again. Whether
        the size changed. */
    bool StepResolution(bool larger);
    /** Chooses the entry that fits an area of the display (when the editor opens). */
    void ApplyResolutionScale(float maxWidth, float maxHeight, float displayScale);

    void AddListener(IResolutionListener* listener);
    void RemoveListener(IResolutionListener* listener);

    const std::vector<ResolutionEntry>& GetResolutions() const noexcept { return mResolutions; }
    /** The drawing scale of the view follows the GUI scale through it. */
    void SetRenderState(SmartComponentRenderState* state) noexcept { mRenderState = state; }
    /** Off: the image size variant is left alone. */
    void SetManageImageSizes(bool manage) noexcept { mManageImageSizes = manage; }
    /** The scale of the display that holds the root; none without a display. Replaceable for
        hosts and tests without a desktop. */
    std::function<std::optional<double>(const juce::Component&)> mDisplayScale;

    /** The current resolution's number as a factor, 1.5 at "150%"; 1 without a valid one. */
    float GetZoom() const;

    /** The number of a "90%" style name; none when it is not an integer and one character. */
    static std::optional<int> ResolutionNumber(const std::string& name);

private:
    const ResolutionEntry* Find(const std::string& name) const;
    /** The entry after the current one, or before it; none past either end. */
    const ResolutionEntry* Neighbour(bool larger) const;
    void ApplyResolution(const std::string& name, bool picked);
    void CheckSizeParameter() const;
    IParameterController* GetSizeController();

    SShared& mShared;
    std::vector<ResolutionEntry> mResolutions;
    std::vector<IResolutionListener*> mListeners;
    std::unique_ptr<IParameterController> mSizeController;
    SmartComponentRenderState* mRenderState = nullptr;
    bool mInSetResolution = false;
    bool mManageImageSizes = true;
};

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
