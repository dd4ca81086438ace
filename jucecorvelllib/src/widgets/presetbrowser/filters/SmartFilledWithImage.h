#pragma once

#include "jucecorvelllib/src/widgets/presetbrowser/filters/SmartFilledComponent.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
class SShared;
}

/** The margins and corner of the square image above each entry's text, before scaling. */
struct FilterListImageSettings
{
    std::int32_t mHorizontalPadding = 15;
    std::int32_t mTopPadding = 15;
    /** 0: square corners. */
    std::int32_t mCorner = 0;
};

/** "image-horizontal-padding", "image-top-padding" and "image-corner" of the node, else of its
    predefined style. */
FilterListImageSettings ReadFilterListImageSettings(const XmlNode& node, DeclarativeUI::SShared& shared);

/** A controller-bound filter list that shows a square image above the text of every entry, found
    through its controller's image lookup; without a controller it shows none.
    @code
    <smartfilledwithimage title="Banks" item-h="160" elem-by-row="4" image-path="banks/"
                          image-horizontal-padding="15" image-top-padding="15" image-corner="8"/>
    @endcode
    Message thread only. */
class SmartFilledWithImage : public SmartFilledComponent
{
public:
    static constexpr const char* kTabHint = ", use tab to navigate through.";

    SmartFilledWithImage(const std::string& name, const FilterListSettings& settings,
                         const FilterListImageSettings& images);

    /** The creator of "smartfilledwithimage". */
    static std::unique_ptr<SmartFilledWithImage> Create(const XmlNode& node, const std::string& name,
                                                        DeclarativeUI::SShared& shared);

    const FilterListImageSettings& GetImageSettings() const noexcept { return mImages; }
    /** The image child of an entry, or null. */
    DeclarativeUI::SmartComponent* GetEntryImageChild(std::size_t index) const;

    void PaintEntry(EditableButton& entry, const std::string& name, bool selected, bool matching) override;
    /** Places the image child only. */
    void PlaceEntryExtras(std::int32_t index) override;

private:
    std::string ImageChildName(const std::string& text) const;
    juce::Rectangle<int> ImageBounds(const EditableButton& entry) const;

    FilterListImageSettings mImages;
};

} // namespace Corvell::JuceCorvellLib
