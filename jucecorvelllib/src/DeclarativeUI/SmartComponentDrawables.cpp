/*
 * Decides which drawable stands for the component in its present state, and manages the extra
 * drawables, the effects and a look and feel of its own. The component is itself an ADrawable and
 * serves as its normal look, with separate members for hover and disabled; shape queries and
 * repaint requests go through that choice. Changing the text can also resize the component, in
 * which case the new size is recorded in the parent first.
 */
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/Utils/ToJuceString.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/graphics/DrawableImage.h"
#include "jucecorvelllib/src/graphics/StrokeDrawable.h"

#include <cmath>
#include <utility>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

// Disabled takes precedence over hover, so a disabled component under the mouse shows its disabled
// look.
const ADrawable& SmartComponent::GetCurrentDrawable() const
{
    if (!IsEffectivelyEnabled())
        return mDisabledDrawable;
    if (IsHovered())
        return mHoverDrawable;
    return *this;
}

// Casting const away is valid because this overload runs on a non-const component, and the result
// is that component or one of its members.
ADrawable& SmartComponent::GetCurrentDrawable()
{
    return const_cast<ADrawable&>(static_cast<const SmartComponent*>(this)->GetCurrentDrawable());
}

Shape SmartComponent::GetShape() const
{
    const ADrawable& current = GetCurrentDrawable();
    // When the component is its own current drawable, the base version is named explicitly: a
    // virtual call through the reference would come back here without end.
    if (&current == static_cast<const ADrawable*>(this))
        return ADrawable::GetShape();
    return current.GetShape();
}

Shape SmartComponent::GetInnerShape() const
{
    const ADrawable& current = GetCurrentDrawable();
    if (&current == static_cast<const ADrawable*>(this))
        return ADrawable::GetInnerShape();
    return current.GetInnerShape();
}

// Compares addresses, not contents. A part counts when it belongs to the current drawable, while
// extra drawables count in every state. The const_cast below serves to call GetForeground and
// changes nothing.
bool SmartComponent::IsShownDrawable(const IDrawable& drawable) const
{
    const ADrawable& current = GetCurrentDrawable();
    if (&drawable == &current || &drawable == &current.GetBackground() || &drawable == &current.GetBorderPart()
        || &drawable == &current.GetTextPart()
        || &drawable == &const_cast<ADrawable&>(current).GetForeground())
        return true;
    for (const auto& extra : mExtraDrawables)
        if (extra.get() == &drawable)
            return true;
    return false;
}

// A change to a look that is not showing, such as the hover drawable while the mouse is elsewhere,
// costs no repaint. The bounds are widened to whole pixels: a span from 10.2 to 20.7 repaints 10
// to 21.
void SmartComponent::RepaintDrawable(IDrawable& drawable)
{
    if (!IsShownDrawable(drawable))
        return;
    repaint(drawable.GetBounds().getSmallestIntegerContainer());
}

void SmartComponent::SetEffects(std::unique_ptr<ComponentFXList> effects)
{
    mEffects = std::move(effects);
    RepaintWithEffects();
}

void SmartComponent::AddExtraDrawable(std::unique_ptr<IDrawable> drawable)
{
    if (drawable == nullptr)
        return;
    // Connected before it is stored. Its area is not set here; UpdateDrawableArea gives it the
    // component's size.
    drawable->SetRepaintHandler(this);
    drawable->SetScaleHolder(mRenderState);
    mExtraDrawables.push_back(std::move(drawable));
}

std::vector<std::unique_ptr<IDrawable>> SmartComponent::TakeExtraDrawables()
{
    // The member list is empty before the repaint is requested, and RepaintDrawable ignores the
    // taken drawables from then on.
    auto taken = std::exchange(mExtraDrawables, {});
    if (!taken.empty())
        repaint();
    return taken;
}

void SmartComponent::SetOwnLookAndFeel(std::unique_ptr<BaseLookAndFeel> lookAndFeel)
{
    // The toolkit does not own a look and feel, so the old one is detached before the assignment
    // below destroys it. One that was set from elsewhere is left in place.
    if (mOwnLookAndFeel != nullptr && &getLookAndFeel() == mOwnLookAndFeel.get())
        setLookAndFeel(nullptr);
    mOwnLookAndFeel = std::move(lookAndFeel);
    if (mOwnLookAndFeel != nullptr)
        setLookAndFeel(mOwnLookAndFeel.get());
}

// Returns a copy the caller owns, or null for null. A type not tested for below throws, so a new
// kind of drawable needs its own branch.
std::unique_ptr<IDrawable> SmartComponent::CopyDrawable(const IDrawable* drawable)
{
    if (drawable == nullptr)
        return nullptr;
    if (auto* image = dynamic_cast<const DrawableImage*>(drawable))
        return std::make_unique<DrawableImage>(*image);
    if (auto* composite = dynamic_cast<const ADrawable*>(drawable))
    {
        // A component is an ADrawable too: copy only its drawable part.
        return std::make_unique<ADrawable>(*composite);
    }
    if (auto* line = dynamic_cast<const DrawableLine*>(drawable))
        return std::make_unique<DrawableLine>(*line);
    throw CException("Can't copy drawable " + drawable->GetName() + ": Unknown drawable type.", __FILE__, __LINE__);
}

void SmartComponent::SetText(const std::string& text)
{
    // Setting the same text again sends no signals and does not refit the size.
    if (text == ADrawable::GetText())
        return;
    ADrawable::SetText(text);
    EmitSignal("TextChanged", text);
    EmitSignal("TextChangedVoid");
    bool multiline = false;
    if (const auto* entry = ADrawable::GetAttributesTable().FindEntry("text-multiline"))
        multiline = entry->getter(static_cast<const ADrawable&>(*this)).ToBool();
    // Multiline text grows in height if that is allowed; otherwise the width is fitted, if that is
    // allowed. The signals above have gone out by now, so their slots still see the old size.
    if (multiline && mFitHeightToText)
        FitHeightToText(0);
    else if (mFitWidthToText)
        FitWidthToText();
    repaint();
}

void SmartComponent::FitHeightToText(int extra)
{
    const TextDrawable& text = GetTextPart();
    const std::string shown = text.GetDisplayText();
    // Empty text keeps the height of the font, so the component does not collapse.
    const float height = shown.empty() ? text.GetFont().getHeight() : text.GetTextBounds(shown, false).getHeight();
    const int total = extra + static_cast<int>(std::ceil(height));
    // Recorded before the resize, so that a layout pass in the parent works from the new height
    // instead of restoring the old one.
    if (auto* parent = FindSmartParent())
        parent->RecordChildBounds(this, getX(), getY(), getWidth(), total);
    SetHeight(total);
}

void SmartComponent::FitWidthToText()
{
    const TextDrawable& text = GetTextPart();
    // The spaces are measured along with the text and leave a margin on both sides; rounding up
    // keeps the last character from being cut.
    const juce::String shown = Utils::ToJuceString(" " + text.GetDisplayText() + " ");
    const int width = static_cast<int>(std::ceil(text.GetFont().getStringWidthFloat(shown)));
    if (auto* parent = FindSmartParent())
        parent->RecordChildBounds(this, getX(), getY(), width, getHeight());
    SetWidth(width);
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
