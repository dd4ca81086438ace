/*
 * Turns the texts of a tutorial step into a column of blocks and sets the display's height to
 * their sum. The width comes from outside: parentSizeChanged takes the viewport's, and the resize
 * reaches Layout through UpdateChildrenBounds. Layout discards the blocks and builds them again,
 * so a pointer to a block does not outlive the next rebuild. mLayingOut stops the resize at its
 * end from starting another layout.
 */
#include "jucecorvelllib/src/tutorials/TutoTextDisplay.h"

#include "basictools/constants/TutorialTextStyles.h"
#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/graphics/TextDrawable.h"
#include "jucecorvelllib/src/tutorials/TutorialPanelNames.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib
{

namespace Names = TutorialPanelNames;
using DeclarativeUI::SmartComponent;

namespace
{
const juce::Justification kJustified(juce::Justification::horizontallyJustified
                                     | juce::Justification::verticallyCentred);
} // namespace

std::unique_ptr<TutoTextDisplay> TutoTextDisplay::Create(const XmlNode& node, const std::string& title,
                                                         DeclarativeUI::SShared& shared)
{
    auto display = std::make_unique<TutoTextDisplay>(title);
    // With false, text-x is not required: the blocks start at 0 and Layout does not read it.
    display->mStyles = ReadTutoTextStyles(node, shared, false);
    return display;
}

TutoTextDisplay::TutoTextDisplay(const std::string& name) : SmartComponent(name) {}

TutoTextDisplay::~TutoTextDisplay() = default;

void TutoTextDisplay::UpdateChildrenBounds()
{
    SmartComponent::UpdateChildrenBounds();
    if (!mLayingOut)
        Layout();
}

void TutoTextDisplay::parentSizeChanged()
{
    SmartComponent::parentSizeChanged();
    auto* viewport = findParentComponentOfClass<juce::Viewport>();
    if (viewport == nullptr)
        return;
    const int width = viewport->getMaximumVisibleWidth();
    // An equal width is left alone, so a change of height alone does not set the size again from
    // here.
    if (width > 0 && width != getWidth())
        setSize(width, std::max(getHeight(), 1)); // laid out again through UpdateChildrenBounds
}

void TutoTextDisplay::Layout()
{
    if (texts.empty() || mLayingOut)
        return;
    const juce::ScopedValueSetter<bool> layingOut(mLayingOut, true);
    const float s = GetScaleFactor() > 0.0f ? GetScaleFactor() : 1.0f;
    const int W = getWidth();
    DeleteAllChildren();
    float y = 0.0f;
    for (std::size_t i = 0; i < texts.size(); ++i)
    {
        const auto& [style, text] = texts[i];
        // A negative style wraps to a huge index, so the one test below catches it too.
        const auto index = static_cast<std::size_t>(style);
        if (index >= mStyles.size())
        {
            CLog::Log("gui", kLogError, "[TutoTextDisplay] Unknown text style ", static_cast<int>(style), " in ",
                      getName().toStdString());
            continue;
        }
        const TutoTextStyleDefinition& definition = mStyles[index];
        // The position keeps names apart when a style comes twice: two texts of one style at 1 and
        // 2 end in "_1" and "_2".
        auto block = std::make_unique<SmartComponent>(std::string(Names::kBlockPrefix)
                                                      + std::string(TutorialTextStyleNames[index]) + "_"
                                                      + std::to_string(i));
        block->SetRenderState(GetRenderState());
        // The blocks are placed here, not stretched with the display.
        block->SetChildResizeMode(DeclarativeUI::ChildResizeMode::None);
        float height = 0.0f;
        if (style == kTutoStyleImage)
        {
            const std::string path = std::string(Names::kImageFolder) + text;
            const juce::Image image
                = block->SetBackgroundImage("bg-image", path, true) ? block->GetNamedImage("bg-image") : juce::Image();
            // Without an image there is no width to scale by: the block is left out.
            if (image.getWidth() <= 0)
            {
                CLog::Log("gui", kLogError, "[TutoTextDisplay] Image not found : ", path);
                continue;
            }
            // An image of 560 by 320 in a display 280 wide gets a height of 280 * 320 / 560 = 160.
            height = static_cast<float>(W) * static_cast<float>(image.getHeight()) / static_cast<float>(image.getWidth());
        }
        else
        {
            TextDrawable& part = block->GetTextPart();
            block->SetText(text);
            part.SetFont(definition.font);
            part.SetFontSize(definition.fontSize * s);
            part.SetColour(definition.textColour);
            part.SetJustification(kJustified.getFlags());
            part.SetLayoutMode(TextDrawable::kMultiLine);
            part.SetCaseOption(definition.uppercase ? TextDrawable::kUpperCase : TextDrawable::kAsWritten);
            // The font already has its scaled size here, so only the padding is multiplied by the
            // scale: a text 40 high with text-y 4 at scale 1.5 gives 40 + 12 = 52. Vertical
            // centring splits the padding above and below.
            height = LaidOutTextHeight(part.GetDisplayText(), part.GetFont(), static_cast<float>(W), kJustified)
                     + 2.0f * definition.textY * s;
        }
        block->setBounds(0, juce::roundToInt(y), W, juce::roundToInt(height));
        // y stays a float and just the bounds are rounded, so rounding does not add up: blocks
        // 10.4 high start at 0, 10, 21 and 31.
        y += height;
        addAndMakeVisible(*block);
        // This comes last, since the move empties block.
        AddOwnedChild(std::move(block));
    }
    SetHeight(juce::roundToInt(y));
}

} // namespace Corvell::JuceCorvellLib
