/*
 * Compares and converts outlines, and resolves a drawable's scale, repaint handler, area and
 * bounds through its chain of parents. Each lookup starts at the drawable itself and stops at the
 * first one with a value of its own. Bounds live in one of two forms: fractions of the area, or
 * plain pixels while no sized area is known. SetBounds picks the form, SetArea retries pending
 * pixels, and GetBounds turns either form back into pixels.
 */
#include "jucecorvelllib/src/graphics/IDrawable.h"

#include "jucecorvelllib/src/Utils/XMLUtils.h"

#include <cfloat>

namespace Corvell::JuceCorvellLib
{

juce::Path Shape::ToPath() const
{
    if (type == Path)
        return path;
    juce::Path result;
    if (type == Ellipse)
        result.addEllipse(rectangle);
    else
        result.addRectangle(rectangle);
    return result;
}

// Only the fields that count for the type are compared: a path left over in a rectangle or ellipse
// makes no difference, and neither does the layout rectangle of two paths.
bool Shape::operator!=(const Shape& other) const
{
    if (type != other.type)
        return true;
    if (type != Path)
        return rectangle != other.rectangle;
    // The winding rule decides which regions are filled, so paths with identical elements can
    // still draw differently.
    if (path.isUsingNonZeroWinding() != other.path.isUsingNonZeroWinding())
        return true;
    juce::Path::Iterator mine(path);
    juce::Path::Iterator theirs(other.path);
    for (;;)
    {
        const bool moreMine = mine.next();
        const bool moreTheirs = theirs.next();
        // Both iterators advance in step; if just one has ended, one path is a prefix of the
        // other.
        if (moreMine != moreTheirs)
            return true;
        if (!moreMine)
            return false;
        if (mine.elementType != theirs.elementType || mine.x1 != theirs.x1 || mine.y1 != theirs.y1
            || mine.x2 != theirs.x2 || mine.y2 != theirs.y2 || mine.x3 != theirs.x3 || mine.y3 != theirs.y3)
            return true;
    }
}

IDrawable::IDrawable(std::string name) : mName(std::move(name)) {}

IDrawable::~IDrawable() = default;

GuiScaleHolder* IDrawable::FindScaleHolder(const IDrawable* drawable)
{
    for (const IDrawable* d = drawable; d != nullptr; d = d->GetParent())
        if (d->mScaleHolder != nullptr)
            return d->mScaleHolder;
    return nullptr;
}

IDrawable::RepaintHandler* IDrawable::FindRepaintHandler(const IDrawable* drawable)
{
    for (const IDrawable* d = drawable; d != nullptr; d = d->GetParent())
        if (d->mRepaintHandler != nullptr)
            return d->mRepaintHandler;
    return nullptr;
}

juce::Rectangle<float> IDrawable::FindInheritedArea(const IDrawable* drawable)
{
    // The flag is tested, not the size, so an area explicitly set to empty ends the search and
    // hides a sized area of the parent.
    for (const IDrawable* d = drawable; d != nullptr; d = d->GetParent())
        if (d->mArea.has)
            return d->mArea.value;
    return {};
}

juce::Rectangle<float> IDrawable::FindInheritedRelativeBounds(const IDrawable* drawable)
{
    for (const IDrawable* d = drawable; d != nullptr; d = d->GetParent())
        if (d->mRelativeBounds.has)
            return d->mRelativeBounds.value;
    return {0.0f, 0.0f, 1.0f, 1.0f};
}

float IDrawable::GetGuiScale() const
{
    const GuiScaleHolder* holder = FindScaleHolder(this);
    return holder != nullptr ? holder->mScaleFactor : 1.0f;
}

// The handler may belong to an ancestor, but it is told about this drawable. With no handler in
// the chain the request is dropped.
void IDrawable::RequestRepaint()
{
    if (RepaintHandler* handler = FindRepaintHandler(this))
        handler->RepaintDrawable(*this);
}

void IDrawable::SetArea(const juce::Rectangle<float>& area)
{
    // The area is stored first because SetBounds looks it up again. Fractions need no update here,
    // since GetBounds multiplies them by the current area.
    mArea.Set(area);
    if (mExplicitBounds.has)
    {
        const juce::Rectangle<float> e = mExplicitBounds.value;
        // A pending width or height that is not positive takes the area's. Pending (0, 5, 0, 20)
        // in a 200x100 area becomes (0, 5, 200, 20), which SetBounds stores as (0, 0.05, 1, 0.2).
        SetBounds({e.getX(), e.getY(), e.getWidth() > 0.0f ? e.getWidth() : area.getWidth(),
                   e.getHeight() > 0.0f ? e.getHeight() : area.getHeight()});
    }
}

void IDrawable::SetBounds(const juce::Rectangle<float>& bounds)
{
    const juce::Rectangle<float> area = FindInheritedArea(this);
    // An owner without size gives no ratio: the pixels are kept until a sized area arrives.
    if (area.getWidth() > 0.0f && area.getHeight() > 0.0f)
    {
        mRelativeBounds.Set({bounds.getX() / area.getWidth(), bounds.getY() / area.getHeight(),
                             bounds.getWidth() / area.getWidth(), bounds.getHeight() / area.getHeight()});
        // GetBounds prefers explicit pixels, so leaving them set would hide the new fractions and
        // stop the drawable from following its area.
        mExplicitBounds.Clear();
    }
    else
    {
        mExplicitBounds.Set(bounds);
        mRelativeBounds.Clear();
    }
}

juce::Rectangle<float> IDrawable::GetBounds() const
{
    if (mExplicitBounds.has)
        return mExplicitBounds.value;
    // Area and fractions are inherited separately, so a drawable with its own area but no bounds
    // applies its parent's fractions to that area. The area's origin is not added.
    const juce::Rectangle<float> a = FindInheritedArea(this);
    const juce::Rectangle<float> r = FindInheritedRelativeBounds(this);
    return {a.getWidth() * r.getX(), a.getHeight() * r.getY(), a.getWidth() * r.getWidth(),
            a.getHeight() * r.getHeight()};
}

void IDrawable::InitBoundsFromXML(const XmlNode* node, const XmlNode* fallback, const BasicShared& context,
                                  const std::string& prefix)
{
    const auto& constants = context.mNumericConstants;
    const auto x = GetOptionalAttribute<float>("x", prefix, node, fallback, constants, FLT_MAX);
    const auto y = GetOptionalAttribute<float>("y", prefix, node, fallback, constants, FLT_MAX);
    const auto w = GetOptionalAttribute<float>("w", prefix, node, fallback, constants, FLT_MAX);
    const auto h = GetOptionalAttribute<float>("h", prefix, node, fallback, constants, FLT_MAX);
    // Without any of the four attributes the earlier or inherited bounds stay in force.
    if (!x && !y && !w && !h)
        return;
    const juce::Rectangle<float> area = FindInheritedArea(this);
    const float left = x.value_or(0.0f);
    const float top = y.value_or(0.0f);
    // A missing size is what remains right of or below the start: in a 200x100 area, x = 20 alone
    // gives (20, 0, 180, 100). The area therefore has to be set before the attributes are read.
    SetBounds({left, top, w ? *w : area.getWidth() - left, h ? *h : area.getHeight() - top});
}

} // namespace Corvell::JuceCorvellLib
