#pragma once

#include "jucecorvelllib/src/DeclarativeUI/AttributesHolder.h"
#include "jucecorvelllib/src/Utils/BasicShared.h"

#include <juce_graphics/juce_graphics.h>

#include <string>

namespace Corvell::JuceCorvellLib
{

using DeclarativeUI::AttributesHolder;
using DeclarativeUI::AttributesTable;
using DeclarativeUI::AttributeValue;

/** A drawable value that may be unset: unset values are asked of the parent drawable. */
template <typename T>
struct OptionalValue
{
    T value {};
    bool has = false;

    void Set(const T& newValue)
    {
        value = newValue;
        has = true;
    }
    void Clear() noexcept { has = false; }
};

/** Gives the GUI scale to the drawables below the root view. The root view's render state
    derives from it; a drawable reads nothing else of it. */
struct GuiScaleHolder
{
    virtual ~GuiScaleHolder() = default;
    float mScaleFactor = 1.0f;
};

/** An outline to fill or stroke: a rectangle, the ellipse inside a rectangle, or a path with
    the rectangle that fills and gradients are laid out in. */
struct Shape
{
    enum Type : std::int32_t
    {
        Rectangle = 0,
        Ellipse = 1,
        Path = 2
    };

    Type type = Rectangle;
    juce::Path path;
    juce::Rectangle<float> rectangle;

    juce::Path ToPath() const;
    bool operator!=(const Shape& other) const;
    bool operator==(const Shape& other) const { return !(*this != other); }
};

/** The base of every drawable: a rectangle inside an area, a parent to inherit unset values
    from, a GUI scale and a repaint handler.

    Bounds are kept as fractions of the area's size once an area of non-zero size is known,
    so a drawable follows its component when it is resized:
    @code
    drawable.SetArea({0, 0, 200, 100});
    drawable.SetBounds({20, 10, 40, 20});   // stored as (0.1, 0.1, 0.2, 0.2)
    drawable.SetArea({0, 0, 400, 200});     // GetBounds() is now (40, 20, 80, 40)
    @endcode
    GUI thread only.
*/
class IDrawable : public AttributesHolder
{
public:
    /** Receives the repaint requests of the drawables that point to it (the owning component). */
    class RepaintHandler
    {
    public:
        virtual ~RepaintHandler() = default;
        virtual void RepaintDrawable(IDrawable& drawable) = 0;
    };

    explicit IDrawable(std::string name = {});
    ~IDrawable() override;
    IDrawable(const IDrawable&) = default;
    IDrawable& operator=(const IDrawable&) = default;

    virtual void Paint(juce::Graphics& g) = 0;
    /** Reads prefix + each attribute name from `node`, else `fallback`; ends with
        InitBoundsFromXML when `readBounds` is set. Malformed values throw CException. */
    virtual void InitFromXML(const XmlNode* node, const XmlNode* fallback, const BasicShared& context,
                             const std::string& prefix, bool readBounds) = 0;
    /** Reads prefix + "x", "y", "w", "h"; a missing width or height fills the rest of the area. */
    virtual void InitBoundsFromXML(const XmlNode* node, const XmlNode* fallback, const BasicShared& context,
                                   const std::string& prefix);
    virtual void SetArea(const juce::Rectangle<float>& area);
    virtual void SetBounds(const juce::Rectangle<float>& bounds);
    virtual void SetParent(IDrawable* parent) { mParent = parent; }
    virtual IDrawable* GetParent() const { return mParent; }
    virtual void SetScaleHolder(GuiScaleHolder* holder) { mScaleHolder = holder; }
    virtual void SetRepaintHandler(RepaintHandler* handler) { mRepaintHandler = handler; }

    /** The drawable's rectangle relative to its area's origin. */
    juce::Rectangle<float> GetBounds() const;

    const std::string& GetName() const noexcept { return mName; }
    void SetName(std::string name) { mName = std::move(name); }

    /** The first scale holder of `drawable` and its ancestors, or null. */
    static GuiScaleHolder* FindScaleHolder(const IDrawable* drawable);
    /** The first repaint handler of `drawable` and its ancestors, or null. */
    static RepaintHandler* FindRepaintHandler(const IDrawable* drawable);
    /** The first set area of the chain from `drawable`; empty when none. */
    static juce::Rectangle<float> FindInheritedArea(const IDrawable* drawable);
    /** The first set relative bounds of the chain from `drawable`; (0, 0, 1, 1) when none. */
    static juce::Rectangle<float> FindInheritedRelativeBounds(const IDrawable* drawable);

    /** The GUI scale of this drawable: its own holder's, else its nearest ancestor's, else 1. */
    float GetGuiScale() const;

protected:
    /** Asks the nearest repaint handler to repaint this drawable. */
    void RequestRepaint();

    /** The effective value of `member`: this drawable's own, else the parent's (a drawable of
        the same class), else `fallback`. */
    template <typename D, typename T>
    static T Inherited(const D* drawable, OptionalValue<T> D::*member, const T& fallback)
    {
        for (const D* d = drawable; d != nullptr; d = dynamic_cast<const D*>(d->GetParent()))
            if ((d->*member).has)
                return (d->*member).value;
        return fallback;
    }

    /** Inherited for a length that follows the GUI scale: the value times the scale of the
        drawable it was found in (the default takes the scale of the last one). */
    template <typename D>
    static float InheritedScaled(const D* drawable, OptionalValue<float> D::*member, float fallback)
    {
        const D* last = drawable;
        for (const D* d = drawable; d != nullptr; d = dynamic_cast<const D*>(d->GetParent()))
        {
            if ((d->*member).has)
                return (d->*member).value * d->GetGuiScale();
            last = d;
        }
        return fallback * last->GetGuiScale();
    }

    /** Stores a changed value with its flag and asks for a repaint; an equal value does nothing. */
    template <typename T>
    void SetOwn(OptionalValue<T>& member, const T& value)
    {
        if (member.has && member.value == value)
            return;
        member.Set(value);
        RequestRepaint();
    }

private:
    IDrawable* mParent = nullptr;
    RepaintHandler* mRepaintHandler = nullptr;
    GuiScaleHolder* mScaleHolder = nullptr;
    std::string mName;
    OptionalValue<juce::Rectangle<float>> mArea;
    OptionalValue<juce::Rectangle<float>> mRelativeBounds;
    OptionalValue<juce::Rectangle<float>> mExplicitBounds;
};

} // namespace Corvell::JuceCorvellLib
