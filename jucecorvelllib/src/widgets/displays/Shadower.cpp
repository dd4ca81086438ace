/*
 * Draws a drop shadow behind a single child and keeps it in step with that child. Settings are
 * read as pixels and, once the child is loaded, divided by the wrapper's height, so that painting
 * can multiply them by the present height. The wrapper listens to its child when that is a
 * SmartComponent: state and visibility changes recompute a cached flag, moves and resizes just
 * repaint. Painting reads only that flag and the child's bounds.
 */
#include "jucecorvelllib/src/widgets/displays/Shadower.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/displays/DisplayNames.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Corvell::JuceCorvellLib
{

namespace
{
// A shadow wider than this is a typing error; the framework would allocate an image its size.
constexpr float kMaxShadowPixels = 1024.0f;

// A value that is not finite becomes 0, since converting it to int is undefined; 5000 becomes 1024
// and -5000 becomes -1024.
int ToShadowPixels(float value)
{
    return std::isfinite(value) ? static_cast<int>(std::clamp(value, -kMaxShadowPixels, kMaxShadowPixels)) : 0;
}
} // namespace

Shadower::Shadower(const std::string& name)
    : SmartComponent(name), ISmartComponentListener(name + "_Shadower")
{
}

// Leaves the child's listener list, so the child does not call a destroyed object. A child that
// reported its deletion first has already set mListened to null.
Shadower::~Shadower()
{
    if (mListened != nullptr)
        mListened->RemoveListener(this);
}

// Stores the values as written, in pixels; limits on alpha, radius and offsets are applied in
// GetDropShadow.
std::unique_ptr<Shadower> Shadower::Create(const XmlNode& element, const std::string& title,
                                           DeclarativeUI::SShared& shared)
{
    using namespace DisplayNames;
    const XmlNode* style = shared.GetPredefinedStyle(&element);
    const auto& constants = shared.mNumericConstants;
    constexpr float kMaxFloat = std::numeric_limits<float>::max();
    auto shadower = std::make_unique<Shadower>(title);
    shadower->mRadius = JuceCorvellLib::GetAttribute<float>(kRadius, &element, style, 4.0f, constants, kMaxFloat);
    shadower->mOffsetX = JuceCorvellLib::GetAttribute<float>(kOffX, &element, style, 2.0f, constants, kMaxFloat);
    shadower->mOffsetY = JuceCorvellLib::GetAttribute<float>(kOffY, &element, style, 2.0f, constants, kMaxFloat);
    shadower->mAlpha = JuceCorvellLib::GetAttribute<float>(kAlpha, &element, style, 0.4f, constants, kMaxFloat);
    shadower->mClipShadow = JuceCorvellLib::GetBoolAttributeOrDefault(kClipShadow, &element, style, false, constants);
    shadower->mToggleMode = JuceCorvellLib::GetAttribute<int>(kToggleMode, &element, style, 1, constants, std::numeric_limits<int>::max());
    return shadower;
}

// Null unless there is exactly one child, so painting and the visibility test also cope with a
// wrapper that is empty or has several.
juce::Component* Shadower::GetChild() const
{
    return getNumChildComponents() == 1 ? getChildComponent(0) : nullptr;
}

// Call it before this shadower's own UpdateAfterChildrenLoading, which does the division;
// mRelative is not changed here. A radius of 4 stored as 4/24 by another shadower of height 24
// comes back as 4 pixels.
void Shadower::CopyShadowSettings(const Shadower& other)
{
    // The other's values may already be relative to its height: they would be divided twice.
    const float scale = other.mRelative ? static_cast<float>(other.getHeight()) : 1.0f;
    mRadius = other.mRadius * scale;
    mOffsetX = other.mOffsetX * scale;
    mOffsetY = other.mOffsetY * scale;
    mAlpha = other.mAlpha;
    mClipShadow = other.mClipShadow;
    mToggleMode = other.mToggleMode;
}

// Must run once for a set of pixel values, as each run divides them again. A radius of 4 at height
// 24 is stored as 1/6, so the same wrapper at height 48 casts a radius of about 8.
void Shadower::UpdateAfterChildrenLoading()
{
    if (getNumChildComponents() != 1)
        CORVELL_THROW("Shadower component " + getName().toStdString() + " must have only one child.");
    const float height = static_cast<float>(getHeight());
    // Without a height the values cannot be made relative: they stay in pixels, unscaled,
    // instead of turning infinite.
    if (height > 0.0f)
    {
        mRadius /= height;
        mOffsetX /= height;
        mOffsetY /= height;
        mRelative = true;
    }
    else
        CLog::Log("gui", kLogWarning, getName().toStdString(), ": no height when its child is loaded, the shadow is not scaled");
    // The test against mListened prevents registering twice with the same child. A child that is
    // not a SmartComponent still gets a shadow, but sends no notifications to follow.
    if (auto* child = dynamic_cast<DeclarativeUI::SmartComponent*>(GetChild()); child != nullptr && child != mListened)
    {
        if (mListened != nullptr)
            mListened->RemoveListener(this);
        mListened = child;
        child->AddListener(this);
    }
    mShadowVisible = ComputeShadowVisible();
}

// Looks at the child's own visible flag, then at the toggle state if it is a Button; for other
// children the toggle mode has no effect.
bool Shadower::ComputeShadowVisible() const
{
    const juce::Component* child = GetChild();
    if (child == nullptr || !child->isVisible())
        return false;
    if (const auto* button = dynamic_cast<const Button*>(child); button != nullptr && mToggleMode != 0)
        return mToggleMode == 1 ? !button->GetToggleState() : button->GetToggleState();
    return true;
}

void Shadower::UpdateShadowVisible()
{
    const bool visible = ComputeShadowVisible();
    if (visible == mShadowVisible)
        return;
    mShadowVisible = visible;
    repaint();
}

// Rebuilt from the stored values at each call, so a new height takes effect without any update
// step.
juce::DropShadow Shadower::GetDropShadow() const
{
    const float scale = mRelative ? static_cast<float>(getHeight()) : 1.0f;
    // The negated test also turns a NaN into 0; 0.4 gives 102 and anything from 1 up gives 255.
    const int alpha = !(mAlpha > 0.0f) ? 0 : mAlpha >= 1.0f ? 255 : static_cast<int>(std::lround(255.0f * mAlpha));
    // At least 1, because JUCE expects a positive blur radius.
    const int radius = std::max(1, ToShadowPixels(scale * mRadius));
    const juce::Point<int> offset(ToShadowPixels(scale * mOffsetX), ToShadowPixels(scale * mOffsetY));
    return juce::DropShadow(juce::Colours::black.withAlpha(static_cast<juce::uint8>(alpha)), radius, offset);
}

// Runs before JUCE paints the children, so the shadow lies beneath the child.
void Shadower::PaintComponent(juce::Graphics& g)
{
    SmartComponent::PaintComponent(g);
    const juce::Component* child = GetChild();
    if (!mShadowVisible || child == nullptr)
        return;
    const juce::Rectangle<int> bounds = child->getBounds();
    if (!mClipShadow)
    {
        GetDropShadow().drawForRectangle(g, bounds);
        return;
    }
    // With "clip-shadow" the child's rectangle is left out, so a translucent child does not show
    // the shadow through itself. The saved state restores the clip region on return.
    const juce::Graphics::ScopedSaveState saved(g);
    g.excludeClipRegion(bounds);
    GetDropShadow().drawForRectangle(g, bounds);
}

// Repaints even if the flag stays the same, unlike onSmartComponentShown, which does so only on a
// change.
void Shadower::onSmartComponentStateChanged(DeclarativeUI::SmartComponent* component)
{
    if (component == mListened)
    {
        mShadowVisible = ComputeShadowVisible();
        repaint();
    }
}

void Shadower::onSmartComponentShown(DeclarativeUI::SmartComponent* component, bool)
{
    if (component == mListened)
        UpdateShadowVisible();
}

void Shadower::onSmartComponentResized(DeclarativeUI::SmartComponent* component)
{
    if (component == mListened)
        repaint();
}

void Shadower::onSmartComponentMoved(DeclarativeUI::SmartComponent* component)
{
    if (component == mListened)
        repaint();
}

// Drops the pointer without calling RemoveListener, so the destructor does not reach into a
// deleted child.
void Shadower::onSmartComponentDeleted(DeclarativeUI::SmartComponent* component)
{
    if (component == mListened)
        mListened = nullptr;
}

} // namespace Corvell::JuceCorvellLib
