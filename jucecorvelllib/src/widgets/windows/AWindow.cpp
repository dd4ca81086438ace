/*
 * Turns the "window" XML attributes into a window with a painted title bar and a close button.
 * Create reads the attributes, constructs the window from them and then applies the top-level
 * ones. UpdateAfterChildrenLoading later places the button, hands over its ownership and turns the
 * title height into a share of the window's height. Painting and GetTitleBarHeight work from that
 * share, so the bar has no height until that call has run.
 */
#include "jucecorvelllib/src/widgets/windows/AWindow.h"

#include "basictools/log/CLog.h"

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SlotGuard.h"
#include "jucecorvelllib/src/Utils/LayoutPixels.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/graphics/AFont.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/windows/TopLevelNames.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>

namespace Corvell::JuceCorvellLib
{

namespace
{
namespace Names = TopLevelNames;
using DeclarativeUI::SmartComponent;

// The cross of the product's icon font.
constexpr const char* kCloseGlyph = "\xEE\xA4\x85"; // U+E905
constexpr const char* kIconFont = "Corvell.ttf";

// Any size other than 0 is used as given; 0 derives the side from the title height. A title height
// of 60 gives 50, while 26 gives 16 and is raised to the minimum of 40.
int CloseButtonSide(const AWindow::WindowAttributes& attributes)
{
    if (attributes.mCloseButtonSize != 0)
        return attributes.mCloseButtonSize;
    // In 64 bits: the title height may be any int.
    return static_cast<int>(std::max<std::int64_t>(static_cast<std::int64_t>(attributes.mTitleHeight) - 10, 40));
}
} // namespace

AWindow::AWindow(const std::string& name, const WindowAttributes& attributes)
    : ATopLevelComponent(name, kCenterOnOpening), mTitle(attributes.mTitle), mTitleHeight(attributes.mTitleHeight),
      mShowCloseButton(attributes.mShowCloseButton), mTitleTextX(attributes.mTitleTextX),
      mTitleBackgroundColour(attributes.mTitleBackgroundColour), mTitleTextColour(attributes.mTitleTextColour),
      mTitleSeparatorColour(attributes.mTitleSeparatorColour)
{
    mOwnedCloseButton = std::make_unique<Button>(name + Names::kCloseButtonSuffix, false);
    // The raw pointer refers to the same button after the unique_ptr is moved away, so the rest of
    // the class uses only this one.
    mCloseButton = mOwnedCloseButton.get();
    const int side = CloseButtonSide(attributes);
    mCloseButton->setSize(side, side);
    mCloseButton->SetInactiveTextColour(mTitleTextColour);
    mCloseButton->SetActiveTextColour(mTitleTextColour);
    // With a fully transparent title text the hover colour is not applied, and the button keeps
    // the one it already has.
    if (mTitleTextColour.getAlpha() != 0)
        mCloseButton->SetHoverTextColour(juce::Colour(attributes.mCloseButtonHoverColour));
    // Without the icon font the button keeps its own, as every icon button does.
    try
    {
        if (const std::optional<juce::Font> icons = AFont::GetInstance()->FindFont(kIconFont))
            mCloseButton->SetFont(*icons, true);
    }
    catch (const std::exception& failure)
    {
        // The failure is only logged, so a problem with the font does not stop the window from
        // being constructed.
        CLog::Log("gui", kLogError, "Window ", name, ": ", failure.what());
    }
    mCloseButton->SetButtonText(kCloseGlyph);
    mCloseButton->SetInactiveBackgroundColour(mTitleBackgroundColour);
    mCloseButton->setVisible(mShowCloseButton);
    // addChildComponent leaves the visibility alone, unlike addAndMakeVisible, so a hidden button
    // stays hidden.
    addChildComponent(*mCloseButton);
    mCloseButton->AddListener(this);
    SetBackgroundColour(juce::Colour(AColour::GetInstance()->GetColour("window-bg")));

    // The value is inverted on its way in: 0 calls SetCloseButtonShown(true), 1 calls it with
    // false. The lambda captures this, so it must not run once the window is gone.
    RegisterSlot<void(int)>(Names::kCloseOrOpenCloseButton,
                            DeclarativeUI::GuardSlot<int>(Names::kCloseOrOpenCloseButton, name,
                                                          [this](int value) { SetCloseButtonShown(value == 0); }));
}

AWindow::~AWindow()
{
    EndSlotLifetime();
    // Members and base classes are destroyed only after this body, so the button can still be
    // reached here whether the window or its base holds it.
    mCloseButton->RemoveListener(this);
}

void AWindow::GetWindowAttribute(const XmlNode& node, const std::string& name, DeclarativeUI::SShared& shared,
                                 WindowAttributes& attributes)
{
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &node);
    const auto& constants = shared.mNumericConstants;
    // Writes the field only when the attribute is found; otherwise the value the caller put there
    // stays.
    const auto colour = [&](const std::string& attribute, std::uint32_t& field) {
        if (const XmlAttribute* value = FindAttributeNode(attribute, &node, style))
            field = AColour::ColourFromAttribute(value, shared);
    };
    attributes.mTitle = shared.GetRequiredStringAttribute(Names::kWindowTitle, &node, style, name);
    // The field's current value is handed in as the default, which is how an absent attribute
    // keeps it. The title above has no such fallback.
    attributes.mTitleHeight = JuceCorvellLib::GetAttribute<int>(Names::kTitleHeight, &node, style, attributes.mTitleHeight, constants,
                                                std::numeric_limits<int>::max());
    attributes.mShowCloseButton =
        GetBoolAttributeOrDefault(Names::kShowCloseButton, &node, style, attributes.mShowCloseButton, constants);
    colour(Names::kTitleBgColor, attributes.mTitleBackgroundColour);
    colour(Names::kTitleTextColor, attributes.mTitleTextColour);
    colour(Names::kTitleSeparatorColor, attributes.mTitleSeparatorColour);
    attributes.mTitleTextX = JuceCorvellLib::GetAttribute<float>(Names::kTitleTextX, &node, style, attributes.mTitleTextX, constants,
                                                 std::numeric_limits<float>::max());
    colour(Names::kCloseButtonHoverColor, attributes.mCloseButtonHoverColour);
    attributes.mCloseButtonSize = JuceCorvellLib::GetAttribute<int>(Names::kCloseButtonSize, &node, style, attributes.mCloseButtonSize,
                                                    constants, std::numeric_limits<int>::max());
}

std::unique_ptr<AWindow> AWindow::Create(const XmlNode& node, const std::string& name, DeclarativeUI::SShared& shared)
{
    // The attributes must be complete before the constructor runs, because it copies them and
    // sizes and colours the button from them.
    WindowAttributes attributes;
    GetWindowAttribute(node, name, shared, attributes);
    auto window = std::make_unique<AWindow>(name, attributes);
    window->SetTopLevelAttributes(node, name, shared);
    return window;
}

void AWindow::UpdateAfterChildrenLoading()
{
    ATopLevelComponent::UpdateAfterChildrenLoading();
    mCloseButton->AttachRenderState();
    mCloseButton->setVisible(mShowCloseButton);
    mCloseButton->GetTextPart().SetFontSize(GetTextPart().GetFontSize());
    mCloseButton->mSkipAlphaHitTest = false;
    // The position set below is relative to the parent, so the button has to be a direct child of
    // the window by then.
    if (mCloseButton->getParentComponent() != this)
        addChildComponent(*mCloseButton);
    // The same gap is used above the button and to its right. A title height of 60 and a button of
    // 50 give d = 5, so in a window 300 wide the button goes to x = 245, y = 5. A button taller
    // than the bar makes d negative.
    const std::int64_t d = (static_cast<std::int64_t>(mTitleHeight) - mCloseButton->getHeight()) / 2;
    mCloseButton->setTopLeftPosition(Utils::LayoutPixels(static_cast<double>(getWidth() - mCloseButton->getWidth() - d)),
                                     Utils::LayoutPixels(static_cast<double>(d)));
    // The move leaves mOwnedCloseButton null, so a second call does not hand the button over
    // again.
    if (mOwnedCloseButton != nullptr)
        AddOwnedChild(std::move(mOwnedCloseButton));
    // The share is taken from the size the window has now: a title height of 50 in a window 200
    // high gives 0.25, and the bar becomes 100 when the window grows to 400. A height of zero
    // gives 0 instead of a division by zero.
    mTitleRatio = getHeight() > 0 ? static_cast<float>(mTitleHeight) / static_cast<float>(getHeight()) : 0.0f;
}

int AWindow::GetTitleBarHeight() const noexcept
{
    // Truncates just as PaintCachedContent does, so the result matches the painted bar: 0.25 of
    // 210 is 52.5 and gives 52.
    return static_cast<int>(static_cast<float>(getHeight()) * mTitleRatio);
}

void AWindow::PaintCachedContent(juce::Graphics& g)
{
    ATopLevelComponent::PaintCachedContent(g);
    const float barHeight = static_cast<float>(getHeight()) * mTitleRatio;
    const int h = static_cast<int>(barHeight);
    const int width = getWidth();
    g.setColour(mTitleBackgroundColour);
    g.fillRect(0, 0, width, h);
    // A fully transparent separator colour means no line. The line is inset by 16 on both sides,
    // so in a window 300 wide it runs from 16 to 284.
    if (mTitleSeparatorColour.getAlpha() != 0)
    {
        g.setColour(mTitleSeparatorColour);
        g.fillRect(juce::Rectangle<float>(16.0f, barHeight, static_cast<float>(width - 32), 1.0f));
    }
    g.setColour(mTitleTextColour);
    const TextDrawable& text = GetTextPart();
    g.setFont(text.GetBaseFont().withHeight(text.GetFontSize()));
    const juce::String title = juce::String::fromUTF8(mTitle.c_str());
    // Any negative x is the marker for a centred title, not a position.
    if (mTitleTextX < 0.0f)
        g.drawText(title, 0, 0, width, h, juce::Justification::centred, false);
    else
    {
        // "title-text-x" may be any float, NaN included.
        const int x = std::min(Utils::LayoutPixels(static_cast<double>(GetScaleFactor()) * mTitleTextX), width);
        // The cap at the window's width keeps width - x from going below zero: an x of 500 in a
        // window 300 wide becomes 300 and leaves no room for text.
        g.drawText(title, x, 0, width - x, h, juce::Justification::centredLeft, false);
    }
}

void AWindow::SetCloseButtonShown(bool shown)
{
    // The flag is stored as well as applied, because UpdateAfterChildrenLoading sets the
    // visibility from it again.
    mShowCloseButton = shown;
    mCloseButton->setVisible(shown);
}

const DeclarativeUI::AttributesTable& AWindow::GetAttributesTable() const
{
    // Built once, on the first call, and shared by all windows, so its rows must not depend on one
    // window's values; this serves only to reach the base table. The hover colour and button size
    // have no row, as the constructor passes them to the button and the window keeps no field for
    // them.
    static const DeclarativeUI::AttributesTable table = [this] {
        DeclarativeUI::AttributesTable t = ATopLevelComponent::GetAttributesTable();
        const WindowAttributes defaults;
        t.SetName(Names::kWindowTag);
        t.AddField<&AWindow::mTitle>(Names::kWindowTitle, std::string());
        t.AddField<&AWindow::mTitleHeight>(Names::kTitleHeight, defaults.mTitleHeight);
        t.AddAccessors(Names::kShowCloseButton, defaults.mShowCloseButton, &AWindow::IsCloseButtonShown,
                       &AWindow::SetCloseButtonShown);
        t.AddField<&AWindow::mTitleBackgroundColour>(Names::kTitleBgColor, juce::Colour(defaults.mTitleBackgroundColour));
        t.AddField<&AWindow::mTitleTextColour>(Names::kTitleTextColor, juce::Colour(defaults.mTitleTextColour));
        t.AddField<&AWindow::mTitleSeparatorColour>(Names::kTitleSeparatorColor,
                                                    juce::Colour(defaults.mTitleSeparatorColour));
        t.AddField<&AWindow::mTitleTextX>(Names::kTitleTextX, defaults.mTitleTextX);
        return t;
    }();
    return table;
}

void AWindow::onSmartComponentClicked(SmartComponent* component, const juce::MouseEvent& event)
{
    if (component != nullptr && component == mCloseButton)
    {
        // The return keeps this click from the base handler, which gets the others.
        CloseComponent();
        return;
    }
    ATopLevelComponent::onSmartComponentClicked(component, event);
}

} // namespace Corvell::JuceCorvellLib
