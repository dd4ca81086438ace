/*
 * Sizes, places and paints a popup beside a target component, either as a self-drawn bubble or as
 * a container whose labels it fills. ShowFor stores the target with its offsets and clears the
 * anchor, SetContainer picks the form, and SetContent fills it, so they are called in that order.
 * Each change of size or target ends in UpdatePosition, which needs both a parent and a living
 * target and otherwise leaves the popup where it is. BubblePath and PaintCachedContent rely on the
 * line height and margin that SetContent last stored.
 */
#include "jucecorvelllib/src/widgets/text/TooltipComponent.h"

#include "basictools/resources/Paths.h"
#include "jucecorvelllib/src/Utils/LayoutPixels.h"
#include "platform/win/WinServices.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr const char* kTooltipModeFile = "tooltipmode.txt";
constexpr std::uint32_t kUnsetColour = 0x00FFFFFFu;
constexpr int kGap = 5;
constexpr int kCentred = 36;

// Depth-first search that returns the first match. Children that are not SmartComponents cannot
// match, but their own children are still searched. Null when nothing matches.
DeclarativeUI::SmartComponent* FindDescendant(juce::Component& parent, const juce::String& name)
{
    for (juce::Component* child : parent.getChildren())
    {
        if (auto* smart = dynamic_cast<DeclarativeUI::SmartComponent*>(child); smart != nullptr && child->getName() == name)
            return smart;
        if (DeclarativeUI::SmartComponent* found = FindDescendant(*child, name))
            return found;
    }
    return nullptr;
}
} // namespace

TooltipComponent::TooltipComponent(const std::string& name) : OpenGLRenderedSmartComponent(name)
{
    // Neither the popup nor its children take the mouse, so a popup lying over a widget does not
    // steal the hover from it.
    setInterceptsMouseClicks(false, false);
    // The bubble is boxed on every side whatever sides a parent drawable narrows to.
    if (!HasOwnBorderStyle())
        SetBorderStyle(kAllSides);
    // Only the presence of the file counts, whatever it holds.
    const std::string path = TooltipModeFilePath();
    // With the error_code overload a missing or unreadable path gives false instead of throwing.
    // The check is made once, so a file added later counts only for popups built after that.
    std::error_code error;
    mTooltipMode = !path.empty() && std::filesystem::is_regular_file(Utf8ToPath(path), error);
}

TooltipComponent::~TooltipComponent()
{
    stopTimer();
}

std::string TooltipComponent::TooltipModeFilePath()
{
    // The data root is "<maker data folder>/<product>": the file sits in the maker's folder.
    std::string dataRoot;
    if (!Platform::GetKnownFolder(Platform::KnownFolder::DataRoot, dataRoot) || dataRoot.empty())
        return {};
    const std::string makerFolder = GetFolderPath(dataRoot);
    return makerFolder.empty() ? std::string() : makerFolder + "/" + kTooltipModeFile;
}

bool TooltipComponent::HasTargetAnchor() const noexcept
{
    return mTargetAnchor.x != kNone && mTargetAnchor.y != kNone;
}

void TooltipComponent::ShowFor(DeclarativeUI::SmartComponent& target)
{
    mTarget = &target;
    const float scale = GetScaleFactor();
    mLeftOffset = static_cast<float>(target.mTooltipOffsetXLeft) * scale;
    mRightOffset = static_cast<float>(target.mTooltipOffsetX) * scale;
    mVerticalOffset = static_cast<float>(target.mTooltipOffsetY) * scale;
    mOnLeftSide = target.mTooltipOnLeft;
    // Drops the previous target's anchor, so this target is placed by its side until SetContent
    // reads an anchor for it.
    mTargetAnchor = { kNone, kNone };
    UpdatePosition();
}

void TooltipComponent::SetContainer(DeclarativeUI::SmartComponent* container)
{
    // Hides the outgoing container only when it really changes; showing the same one again causes
    // no flicker.
    if (mContainer != nullptr && mContainer != container)
        mContainer->setVisible(false);
    if (container == nullptr)
    {
        mContainer = mNameLabel = mValueLabel = nullptr;
        return;
    }
    const std::string name = container->getName().toStdString();
    auto found = mContainers.find(name);
    // The label lookup is cached by container name. A different container under a known name
    // replaces the entry, so labels of the former one are not filled by mistake.
    if (found == mContainers.end() || found->second.mContainer != container)
    {
        ContainerEntry entry { container, FindDescendant(*container, container->getName() + "_param_name"),
                               FindDescendant(*container, container->getName() + "_param_value") };
        addChildComponent(container);
        found = mContainers.insert_or_assign(name, entry).first;
    }
    container->setVisible(true);
    mContainer = found->second.mContainer;
    mNameLabel = found->second.mNameLabel;
    mValueLabel = found->second.mValueLabel;
}

void TooltipComponent::SetContent(const std::vector<DeclarativeUI::ParamInfoRecord>& records)
{
    if (records.empty())
        return;
    // A non-zero mFlag marks the current record; with none marked the first one stands in.
    const auto current = std::find_if(records.begin(), records.end(),
                                      [](const DeclarativeUI::ParamInfoRecord& r) { return r.mFlag != 0; });
    const DeclarativeUI::ParamInfoRecord& record = current != records.end() ? *current : records.front();
    if (mContainer != nullptr)
    {
        setSize(mContainer->getWidth(), mContainer->getHeight());
        if (mNameLabel != nullptr)
            mNameLabel->SetText(record.mTitle);
        if (mValueLabel != nullptr)
            mValueLabel->SetText(record.mText);
        if (DeclarativeUI::SmartComponent* target = mTarget.getComponent())
        {
            const auto [x, y] = target->GetPopupPosition();
            mTargetAnchor = { x, y };
        }
        UpdatePosition();
        // Forgetting the bubble's text makes a later bubble with the same non-empty text differ
        // from mText, so it is sized again instead of keeping the container's size.
        mText.clear();
        SetText({});
        SetBackgroundColour(juce::Colour(kUnsetColour));
        repaint();
        return;
    }
    // Colours are set before the same-text return below, so a record that differs only in colour
    // still gets it. A record colour equal to kUnsetColour falls back to mTextColour.
    SetBackgroundColour(juce::Colour(mBackgroundColour));
    SetTextColour(juce::Colour(record.mColour != kUnsetColour ? record.mColour : mTextColour));
    std::string text = record.mText;
    // For example, text "-12.0 dB", name "Volume" and value "0.5" give "-12.0 dB [Volume:0.5]".
    if (mTooltipMode && !record.mValue.empty())
        text += " [" + record.mName + ":" + record.mValue + "]";
    const float h = static_cast<float>(getHeight());
    // A zoom changes the line height under the same text: it is laid out again.
    if (text == mText && h == mLineHeight)
    {
        // The text may have been set before the popup had its parent: it is placed now.
        UpdatePosition();
        return;
    }
    mLineHeight = h;
    mMargin = h / 3.0f;
    const float textWidth = std::ceil(GetTextPart().GetFont().getStringWidthFloat(juce::String::fromUTF8(text.c_str())));
    // The box is at least twice as wide as high, and the last third of h is room for the pointer.
    // With h = 30, a text 50 wide gives max(60, 71) + 10 = 81, and one 20 wide gives max(60, 41) +
    // 10 = 70.
    const float width = std::max(2.0f * h, 0.7f * h + textWidth) + h / 3.0f;
    setSize(Utils::LayoutPixels(width), getHeight());
    // Must follow setSize: a popup on the left is placed by subtracting its width.
    UpdatePosition();
    SetRoundedCornersSize(0.15f * h);
    mText = text;
    SetText(text);
    repaint();
}

void TooltipComponent::UpdatePosition()
{
    juce::Component* parent = getParentComponent();
    DeclarativeUI::SmartComponent* target = mTarget.getComponent();
    if (parent == nullptr || target == nullptr)
        return;
    // The target's bounds in the parent's coordinates, so the target may sit at another depth of
    // the component tree.
    const juce::Rectangle<int> area = parent->getLocalArea(target, target->getLocalBounds());
    const int w = getWidth();
    const int h = getHeight();
    // The offsets come from the target's XML as any float, scaled.
    const int leftOffset = Utils::LayoutPixels(mLeftOffset);
    const int rightOffset = Utils::LayoutPixels(mRightOffset);
    if (HasTargetAnchor())
    {
        const double scale = GetScaleFactor();
        const juce::Point<int> anchor(Utils::LayoutPixels(mTargetAnchor.x * scale), Utils::LayoutPixels(mTargetAnchor.y * scale));
        // A bubble puts its top left corner exactly on the anchor; side and offsets play no part.
        if (mContainer == nullptr)
        {
            setTopLeftPosition(area.getPosition() + anchor);
            return;
        }
        const juce::Point<int> point = area.getPosition() + anchor;
        const int right = point.x + rightOffset;
        // Right of the anchor if the container fits, else left by the target's width and its own.
        // With parent width 200, point.x 150, zero offsets, target width 40 and w = 60, 210 does
        // not fit, so x = 150 - 40 - 60 = 50.
        const int x = parent->getWidth() >= right + w ? right : point.x + leftOffset - area.getWidth() - w;
        setTopLeftPosition(x, point.y - h / 2);
        return;
    }
    const int y = Utils::LayoutPixels(mVerticalOffset) + area.getY() + area.getHeight() / 2 - h / 2;
    const int rightEdge = area.getRight() + kGap;
    int x = 0;
    // With parent width 200, a target from x 120 to 150, zero offsets and w = 60, the right side
    // would end at 155 + 60 = 215, so the popup goes left to x = 120 - 5 - 60 = 55. Storing the
    // side matters because BubblePath points the bubble by it.
    if (mOnLeftSide || parent->getWidth() < rightEdge + rightOffset + w)
    {
        x = area.getX() - kGap + leftOffset - w;
        mOnLeftSide = true;
    }
    else
    {
        mOnLeftSide = target->mTooltipOnLeft;
        x = mOnLeftSide ? rightEdge + leftOffset - w : rightEdge + rightOffset;
    }
    setTopLeftPosition(x, y);
}

juce::Path TooltipComponent::BubblePath() const
{
    const float w = static_cast<float>(getWidth());
    const float h = static_cast<float>(getHeight());
    const float l = mLineHeight;
    const float p = mMargin;
    const float corner = GetRoundedCornersSize();
    juce::Path path;
    if (mOnLeftSide)
    {
        // With w = 81, l = 30 and p = 10 the tip is at (81, 15), its base runs from (71, 10) to
        // (71, 20), and the box fills x 0 to 71. The other branch mirrors this.
        path.addTriangle(w, l / 2.0f, w - p, l / 3.0f, w - p, 2.0f * l / 3.0f);
        path.addRoundedRectangle(0.0f, 0.0f, w - p, h, corner);
    }
    else
    {
        path.addTriangle(0.0f, l / 2.0f, p, l / 3.0f, p, 2.0f * l / 3.0f);
        path.addRoundedRectangle(p, 0.0f, w - p, h, corner);
    }
    return path;
}

void TooltipComponent::PaintCachedContent(juce::Graphics& g)
{
    if (mContainer != nullptr)
    {
        OpenGLRenderedSmartComponent::PaintCachedContent(g);
        return;
    }
    g.setColour(GetBackground().GetColour());
    g.fillPath(BubblePath());
    const float w = static_cast<float>(getWidth());
    // The text is centred in the box without the pointer's margin; centring over the full width
    // would shift it towards the target.
    const juce::Rectangle<float> box = mOnLeftSide ? juce::Rectangle<float>(0.0f, 0.0f, w - mMargin, static_cast<float>(getHeight()))
                                                   : juce::Rectangle<float>(mMargin, 0.0f, w - mMargin, static_cast<float>(getHeight()));
    g.setColour(GetTextPart().GetColour());
    g.setFont(GetTextPart().GetFont());
    g.drawText(juce::String::fromUTF8(mText.c_str()), box, juce::Justification(kCentred), true);
}

} // namespace Corvell::JuceCorvellLib
