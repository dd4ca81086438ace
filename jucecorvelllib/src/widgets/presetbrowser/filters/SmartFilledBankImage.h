#pragma once

#include "jucecorvelllib/src/widgets/presetbrowser/filters/ISmartFilledBank.h"

#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** The preset banks as picture tiles with the bank menu (XML tag "smartfilledbankimage"); a
    picture imported for a bank is reloaded and shown at once.
    @code
    <smartfilledbankimage title="Browser Sound Banks Filter" item-h="160" elem-by-row="4" image-path="packs/"/>
    @endcode
    Message thread only. */
class SmartFilledBankImage : public ISmartFilledBank<SmartFilledWithImage>
{
public:
    static constexpr const char* kTag = "smartfilledbankimage";
    /** Follows each tile's bank name in its accessibility text. */
    static constexpr const char* kDescriptionSuffix =
        ": preset bank. Navigate through banks with Tab, Press Enter to select one or Escape to stop browsing.";

    SmartFilledBankImage(const std::string& name, const FilterListSettings& settings,
                         const FilterListImageSettings& images);

    static std::unique_ptr<SmartFilledBankImage> Create(const XmlNode& node, const std::string& name,
                                                        DeclarativeUI::SShared& shared);

    /** Reloads the picture, refreshes the controller's lists and repaints. */
    void OnBankImageChanged(const std::string& path) override;
    /** Always ignored: the tiles carry the descriptions. */
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    class SmartFilledBankImageAH : public juce::AccessibilityHandler
    {
    public:
        explicit SmartFilledBankImageAH(SmartFilledBankImage& list);
    };
};

} // namespace Corvell::JuceCorvellLib
