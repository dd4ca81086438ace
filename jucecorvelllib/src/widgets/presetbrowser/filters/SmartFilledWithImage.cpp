/*
 * Adds a square picture to each entry of a controller-bound list, with the image path supplied by
 * the controller. Painting removes children that do not belong to the entry's present text, then
 * creates or reuses the image child and sets its picture. Placing only moves an existing image.
 * The child is owned by its entry but displayed by the list, so both steps take its bounds from
 * one calculation in list coordinates.
 */
#include "jucecorvelllib/src/widgets/presetbrowser/filters/SmartFilledWithImage.h"

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/PresetBrowser/SmartFilledController.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/widgets/buttons/EditableButton.h"

#include <limits>

namespace Corvell::JuceCorvellLib
{

using DeclarativeUI::SmartComponent;

FilterListImageSettings ReadFilterListImageSettings(const XmlNode& node, DeclarativeUI::SShared& shared)
{
    const XmlNode* style =
        DeclarativeUI::GetStyledAttribute(FindAttributeNode("predefined-style", &node, nullptr), shared.mPredefinedStyles);
    constexpr int kMax = std::numeric_limits<int>::max();
    FilterListImageSettings images;
    // Each call passes the field's current value along, so the struct's initial values are the
    // defaults, and the style node is handed over with the entry's own node.
    images.mHorizontalPadding = GetAttribute<int>("image-horizontal-padding", &node, style, images.mHorizontalPadding,
                                                  shared.mNumericConstants, kMax);
    images.mTopPadding =
        GetAttribute<int>("image-top-padding", &node, style, images.mTopPadding, shared.mNumericConstants, kMax);
    images.mCorner = GetAttribute<int>("image-corner", &node, style, images.mCorner, shared.mNumericConstants, kMax);
    return images;
}

SmartFilledWithImage::SmartFilledWithImage(const std::string& name, const FilterListSettings& settings,
                                           const FilterListImageSettings& images)
    : SmartFilledComponent(name, settings), mImages(images)
{
    SetFocusToResults(true);
    SetArrowKeysNavigation(false);
    SetAccessibilityTitleEnd(kTabHint);
}

std::unique_ptr<SmartFilledWithImage> SmartFilledWithImage::Create(const XmlNode& node, const std::string& name,
                                                                   DeclarativeUI::SShared& shared)
{
    FilterListSettings settings;
    InitFromXml(settings, node, shared);
    const FilterListImageSettings images = ReadFilterListImageSettings(node, shared);
    return std::make_unique<SmartFilledWithImage>(name, settings, images);
}

std::string SmartFilledWithImage::ImageChildName(const std::string& text) const
{
    // The text is part of the name, so an image made for a former text no longer matches and
    // PaintEntry removes it.
    return getName().toStdString() + " image " + text;
}

juce::Rectangle<int> SmartFilledWithImage::ImageBounds(const EditableButton& entry) const
{
    const float scale = GetListScale();
    // The padding is taken off both sides and the height equals the resulting width. An entry at
    // (20, 40), 100 wide, with padding 10, top padding 5 and scale 1 gives a square of 80 at (30,
    // 45); at scale 2 the side is 60.
    const int side = static_cast<int>(entry.getWidth() - 2.0f * mImages.mHorizontalPadding * scale);
    return {static_cast<int>(entry.getX() + mImages.mHorizontalPadding * scale),
            static_cast<int>(entry.getY() + mImages.mTopPadding * scale), side, side};
}

SmartComponent* SmartFilledWithImage::GetEntryImageChild(std::size_t index) const
{
    const EditableButton* entry = GetEntry(index);
    if (entry == nullptr)
        return nullptr;
    const juce::String name(ImageChildName(entry->GetText()));
    for (std::size_t i = 0; i < entry->GetOwnedChildCount(); ++i)
        if (auto* child = entry->GetOwnedChild(static_cast<int>(i)); child != nullptr && child->getName() == name)
            return child;
    return nullptr;
}

void SmartFilledWithImage::PaintEntry(EditableButton& entry, const std::string& name, bool, bool matching)
{
    // Places the text at three eighths of the height, so at 30 in an entry 80 high.
    entry.SetTextY(0.375f * static_cast<float>(entry.getHeight()));
    entry.GetTextPart().SetFittedMaxLines(1);

    const std::string imageName = ImageChildName(entry.GetText());
    SmartComponent* image = nullptr;
    // Runs backwards because DeleteChild shortens the list, and the indices still to come stay
    // valid. The listener is removed first, while the child still exists.
    for (int i = static_cast<int>(entry.GetOwnedChildCount()) - 1; i >= 0; --i)
        if (auto* child = entry.GetOwnedChild(i))
        {
            if (child->getName().toStdString() == imageName)
            {
                image = child;
                continue;
            }
            child->RemoveListener(this);
            entry.DeleteChild(child);
        }

    // No controller means an empty path, and then no image child is created.
    const std::string path = mController != nullptr ? mController->GetEntryImage(name) : std::string();
    if (path.empty())
        return;
    if (image == nullptr)
    {
        auto created = std::make_unique<SmartComponent>(imageName);
        // The image lies over the entry as a sibling, so it must let clicks through to reach the
        // entry.
        created->setInterceptsMouseClicks(false, false);
        created->SetParent(this);
        created->mDisabledColour = entry.GetTextPart().GetColour();
        created->setEnabled(entry.isEnabled());
        created->setBounds(ImageBounds(entry));
        if (mImages.mCorner > 0)
        {
            created->SetRoundedCorners(15); // all four sides
            created->SetRoundedCornersSize(static_cast<float>(mImages.mCorner) * GetListScale());
        }
        // The plain pointer is taken before ownership moves to the entry, as it is still needed
        // for display and for the picture.
        image = created.get();
        entry.AddOwnedChild(std::move(created));
        addAndMakeVisible(*image);
    }
    // Set on every paint, also for a reused child, so a changed path from the controller is taken
    // over.
    image->SetBackgroundImage("bg-image", path, false);
    image->setVisible(matching);
}

void SmartFilledWithImage::PlaceEntryExtras(std::int32_t index)
{
    const EditableButton* entry = GetEntry(static_cast<std::size_t>(index));
    // The base version is not called, so the image is the only extra placed here. Entries without
    // one are skipped.
    if (auto* image = GetEntryImageChild(static_cast<std::size_t>(index)); image != nullptr && entry != nullptr)
        image->setBounds(ImageBounds(*entry));
}

} // namespace Corvell::JuceCorvellLib
