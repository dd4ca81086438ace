/*
 * Builds the bank tile list from its XML node, swaps in a changed bank picture, and leaves the
 * list itself out of what screen readers announce.
 */
#include "jucecorvelllib/src/widgets/presetbrowser/filters/SmartFilledBankImage.h"

#include "jucecorvelllib/src/graphics/CorvellImageManager.h"

namespace Corvell::JuceCorvellLib
{

SmartFilledBankImage::SmartFilledBankImage(const std::string& name, const FilterListSettings& settings,
                                           const FilterListImageSettings& images)
    : ISmartFilledBank<SmartFilledWithImage>(name, settings, images)
{
    SetAccessibilityTitleEnd(kDescriptionSuffix);
}

std::unique_ptr<SmartFilledBankImage> SmartFilledBankImage::Create(const XmlNode& node, const std::string& name,
                                                                   DeclarativeUI::SShared& shared)
{
    FilterListSettings settings;
    // Must run before the construction below, which takes the settings as filled in here.
    InitFromXml(settings, node, shared);
    return std::make_unique<SmartFilledBankImage>(name, settings, ReadFilterListImageSettings(node, shared));
}

void SmartFilledBankImage::OnBankImageChanged(const std::string& path)
{
    // The reload comes first so that the refreshed lists and the repaint work with the new
    // picture.
    CorvellImageManager::GetInstance()->ReloadImage(path);
    RefreshFilterLists();
    repaint();
}

std::unique_ptr<juce::AccessibilityHandler> SmartFilledBankImage::createAccessibilityHandler()
{
    return std::make_unique<SmartFilledBankImageAH>(*this);
}

// JUCE skips a component with the ignored role but still exposes its children, so the tiles stay
// reachable.
SmartFilledBankImage::SmartFilledBankImageAH::SmartFilledBankImageAH(SmartFilledBankImage& list)
    : juce::AccessibilityHandler(list, juce::AccessibilityRole::ignored)
{
}

} // namespace Corvell::JuceCorvellLib
