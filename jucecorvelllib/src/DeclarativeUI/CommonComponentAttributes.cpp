/*
 * Turns one node's attributes, backed by a predefined style, into a component's geometry, look and
 * behaviour. The entry point first reads the common attributes into a plain struct, changing the
 * component directly in places, then copies the struct into its fields and runs the look-and-feel,
 * effects, widget and extra-drawable steps. Geometry expressions share the build state's numeric
 * constants, so parent, sibling and size variables must be set before the attributes that name
 * them are evaluated. Errors throw and can leave the component partly set up.
 */
#include "jucecorvelllib/src/DeclarativeUI/CommonComponentAttributes.h"

#include "basictools/stlutils/CException.h"
#include "basictools/xml_tools/xml_tools.h"
#include "jucecorvelllib/src/Utils/LayoutPixels.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/graphics/CorvellImageManager.h"
#include "jucecorvelllib/src/graphics/DrawableImage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

namespace
{

// Held as doubles because expressions evaluate to double. 2147483647 is exact in that type, so a
// value equal to the maximum still passes the greater-than test.
constexpr double kIntMaximum = 2147483647.0;
constexpr double kFloatMaximum = 3.4028235e38;
// For messages: printing the number with %f would give 39 digits. Keep it in step with
// kFloatMaximum.
constexpr const char* kFloatMaximumText = "3.4028235e38";

// The size is written out, so adding a keyword means raising the 5 as well.
constexpr std::array<std::pair<std::string_view, AlignSelf>, 5> kAlignSelfKeywords {{
    {"auto-align", AlignSelf::AutoAlign},
    {"flex-start", AlignSelf::FlexStart},
    {"flex-end", AlignSelf::FlexEnd},
    {"center", AlignSelf::Center},
    {"stretch", AlignSelf::Stretch},
}};

// Six decimals, so 12.5 prints as 12.500000. A double can need over 300 characters in this format;
// snprintf cuts the text at 63 instead of overrunning the buffer.
std::string Fixed(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%f", value);
    return buffer;
}

// Callback for the expression evaluator. The table pointer is the SShared that
// EvaluateGeometryExpression received by non-const reference; const is cast away because a lookup
// may insert. It returns true on both paths, so an unknown name does not fail an expression.
bool LookUpVariable(const void* table, std::string_view name, double& value)
{
    // Geometry variables live among the numeric constants, redefined per component; a name
    // never defined reads as 0 and stays defined from then on.
    auto& shared = *const_cast<SShared*>(static_cast<const SShared*>(table));
    if (const auto found = shared.mNumericConstants.find(name); found != shared.mNumericConstants.end())
    {
        value = found->second;
        return true;
    }
    shared.mNumericConstants.emplace(std::string(name), 0.0);
    value = 0.0;
    return true;
}

/** Reads the attributes of one node and its style with the build state's variables. */
class NodeReader
{
public:
    // Keeps pointers and a reference only, so a reader must not outlive the node, the style or the
    // build state.
    NodeReader(const XmlNode* node, const XmlNode* style, SShared& shared) : mNode(node), mStyle(style), mShared(shared)
    {
    }

    const XmlAttribute* Find(std::string_view name) const { return FindAttributeNode(name, mNode, mStyle); }
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    std::string_view Raw(std::string_view name) const
    {
        // A missing attribute and an empty one both give an empty view; Has tells them apart.
        const XmlAttribute* a = Find(name);
        return a != nullptr ? std::string_view(a->value(), a->value_size()) : std::string_view();
    }
    std::string_view NodeName() const { return {mNode->name(), mNode->name_size()}; }

    // Evaluated afresh on each call with the variables as they stand at that moment, so the same
    // text can give another number once PW or FILL has changed.
    std::optional<double> Expression(std::string_view name) const
    {
        const XmlAttribute* a = Find(name);
        if (a == nullptr)
            return std::nullopt;
        return EvaluateGeometryExpression(std::string_view(a->value(), a->value_size()), mShared);
    }
    std::int32_t Integer(std::string_view name, std::int32_t fallback) const
    {
        const std::optional<double> value = Expression(name);
        if (!value)
            return fallback;
        // Only the upper side is checked here. Lower values and NaN, which compares false, go on
        // to TruncateToInt32.
        if (*value > kIntMaximum)
            CORVELL_THROW("attribute " + std::string(name) + " too big: " + Fixed(*value) + " (max 2147483647)");
        return XMLUtilsInternal::TruncateToInt32(*value);
    }
    float Float(std::string_view name, float fallback) const
    {
        const std::optional<double> value = Expression(name);
        if (!value)
            return fallback;
        if (*value > kFloatMaximum)
            CORVELL_THROW("attribute " + std::string(name) + " too big: " + Fixed(*value) + " (max "
                          + kFloatMaximumText + ")");
        return static_cast<float>(*value);
    }
    /** Exactly "0", "1", "true" or "false". */
    bool Boolean(std::string_view name, bool fallback) const
    {
        const XmlAttribute* a = Find(name);
        return a != nullptr ? xml_tools::ParseBool(Raw(name), NodeName(), name) : fallback;
    }
    /** A boolean whose value may name a variable (rounded). */
    bool BooleanWithVariables(std::string_view name, bool fallback) const
    {
        const XmlAttribute* a = Find(name);
        if (a == nullptr)
            return fallback;
        return xml_tools::ParseBoolWithConstants(Raw(name), NodeName(), name, mShared.mNumericConstants);
    }
    /** A boolean that may use text constants and variables. */
    bool BooleanWithConstants(std::string_view name, bool fallback) const
    {
        const XmlAttribute* a = Find(name);
        if (a == nullptr)
            return fallback;
        return xml_tools::GetBoolAttribute(a, NodeName(), mShared.mNumericConstants, mShared.mTextConstants,
                                           mShared.mReferenceSyntax);
    }
    std::optional<std::string> Text(std::string_view name) const
    {
        // A present attribute gives a value even when it is empty, so a value_or default at the
        // call site covers a missing attribute only.
        if (!Has(name))
            return std::nullopt;
        return mShared.ReplaceConstants(Raw(name));
    }
    std::optional<std::uint32_t> Colour(std::string_view name) const
    {
        const XmlAttribute* a = Find(name);
        if (a == nullptr)
            return std::nullopt;
        return AColour::ColourFromAttribute(a, mShared);
    }

private:
    const XmlNode* mNode;
    const XmlNode* mStyle;
    SShared& mShared;
};

/** The parts between commas; runs of commas count as one, outer commas give no part. */
std::vector<std::string> SplitAtCommas(const std::string& text)
{
    // "1,,2," gives "1" and "2". Blanks are kept, so "1, 2" gives "1" and " 2".
    std::vector<std::string> parts;
    std::string current;
    for (const char c : text)
    {
        if (c != ',')
        {
            current += c;
            continue;
        }
        if (!current.empty())
            parts.push_back(std::move(current));
        // A moved-from string has an unspecified content, so it is emptied before the next part is
        // collected.
        current.clear();
    }
    if (!current.empty())
        parts.push_back(std::move(current));
    return parts;
}

bool IsWholeNumber(const std::string& text)
{
    // One leading sign is skipped. An empty text or a lone sign has nothing left to check and is
    // refused.
    std::size_t i = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
    if (i == text.size())
        return false;
    for (; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

/** A whole number (IsWholeNumber) clamped to the 32-bit range, however many digits it has. */
std::int32_t ToInt32Saturated(const std::string& text)
{
    // The magnitude is capped at 2^32 on each digit, which keeps the next multiplication by 10 far
    // inside 64 bits and still lies beyond both 32-bit limits. "99999999999" therefore ends as
    // 2147483647, and with a minus sign as -2147483648.
    const bool negative = text[0] == '-';
    std::int64_t magnitude = 0;
    for (const char c : text)
        if (c >= '0' && c <= '9')
            magnitude = std::min<std::int64_t>(magnitude * 10 + (c - '0'), std::int64_t(1) << 32);
    const std::int64_t value = negative ? -magnitude : magnitude;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

std::string Prefixed(const std::string& name, const std::string& message)
{
    return name.empty() ? message : name + ": " + message;
}

std::string RequiredMessage(const std::string& name, std::string_view attribute)
{
    return Prefixed(name, "Attribute (" + std::string(attribute) + ") required not defined");
}

// Gives the image's own size, or -1 by -1 when it is not known; the caller tests for that -1 to
// decide whether w and h are required. The reference as written selects drawable or bitmap by its
// extension, while the stored name is the lookup key.
juce::Point<double> NaturalSize(const std::string& reference, const std::string& name)
{
    auto* images = CorvellImageManager::GetInstance();
    if (name == "NO_IMAGE")
        return {-1.0, -1.0};
    if (juce::String(reference).endsWithIgnoreCase(".svg"))
    {
        if (const juce::Drawable* drawable = images->GetDrawable(name))
        {
            const auto bounds = drawable->getDrawableBounds();
            return {bounds.getWidth(), bounds.getHeight()};
        }
        return {-1.0, -1.0};
    }
    juce::Image image = images->FindCachedImage(name);
    // A bitmap that is not cached gets one reload and a second lookup before its size counts as
    // unknown.
    if (!image.isValid())
    {
        images->ReloadImage(name);
        image = images->FindCachedImage(name);
    }
    if (!image.isValid())
        return {-1.0, -1.0};
    return {static_cast<double>(image.getWidth()), static_cast<double>(image.getHeight())};
}

/** The parent's last added owned child, which the layout places this component after; null
    when the parent is not a smart component or owns no child yet. */
const SmartComponent* PreviousSibling(const SmartComponent& component, const std::string& name)
{
    // Expects the component to sit in its parent but not yet to be owned by it; once handed over,
    // it would be the last added child itself. The cast also gives null when there is no parent.
    const auto* parent = dynamic_cast<const SmartComponent*>(component.getParentComponent());
    if (parent == nullptr || parent->GetOwnedChildCount() == 0)
        return nullptr;
    const SmartComponent* previous = parent->FindChildComponent(parent->GetLastAddedChildName(), false);
    // The parent owns a child, so a failed lookup is an error. Returning null would let the
    // component be placed by sibling variables that describe some other component.
    if (previous == nullptr)
        CORVELL_THROW("Error when getting previous component of component " + name);
    return previous;
}

} // namespace

// The build state is taken as non-const because evaluating can add unknown names to its constants.
double EvaluateGeometryExpression(std::string_view expression, SShared& shared)
{
    return ArithmeticExpression::Evaluate(expression, &LookUpVariable, &shared);
}

// Reads the flex settings on their own, without touching a component. The numeric ones may be
// expressions, so the parent and sibling variables should be set before the call.
FlexItemAttributes ReadFlexItemAttributes(const XmlNode* node, const XmlNode* style, SShared& shared)
{
    const NodeReader read(node, style, shared);
    FlexItemAttributes flex;
    flex.mFlexOrder = read.Integer("flex-order", 0);
    flex.mFlex = read.Integer("flex", -1);
    flex.mMinWidth = read.Integer("min-width", 0);
    flex.mMaxWidth = read.Integer("max-width", -1);
    flex.mMinHeight = read.Integer("min-height", 0);
    flex.mMaxHeight = read.Integer("max-height", -1);
    flex.mMarginLeft = read.Integer("flex-margin-left", 0);
    flex.mMarginRight = read.Integer("flex-margin-right", 0);
    flex.mMarginTop = read.Integer("flex-margin-top", 0);
    flex.mMarginBottom = read.Integer("flex-margin-bottom", 0);
    flex.mForceScaleResize = read.BooleanWithVariables("force-scale-resize", true);
    const std::string align = read.Text("align-self").value_or("auto-align");
    // Keywords match exactly, case included, after constants are replaced. A word that is not in
    // the table throws rather than falling back to auto-align.
    bool known = false;
    for (const auto& [keyword, value] : kAlignSelfKeywords)
        if (keyword == align)
        {
            flex.mAlignSelf = static_cast<std::int32_t>(value);
            known = true;
        }
    if (!known)
        CORVELL_THROW(align + ": '" + align + "' doesn't exist.");
    return flex;
}

// The order of steps matters, since later ones use what earlier ones set: parent and sibling
// variables, image, position, width, height, bounds, then the rest. Besides filling the result it
// changes the component itself, among other things its images, bounds, drawables, transform and
// enabled state.
CommonComponentAttributes ReadCommonComponentAttributes(const XmlNode* node, const XmlNode* style,
                                                        SmartComponent& component, SShared& shared)
{
    const NodeReader read(node, style, shared);
    auto& vars = shared.mNumericConstants;
    const std::string name = component.getName().toStdString();
    juce::Component* parent = component.getParentComponent();
    CommonComponentAttributes out;

    // Parent and previous-sibling variables.
    if (parent != nullptr)
    {
        vars["PW"] = parent->getWidth();
        vars["PH"] = parent->getHeight();
        if (const SmartComponent* previous = PreviousSibling(component, name))
        {
            const juce::Rectangle<int> b = previous->getBounds();
            vars["PXB"] = b.getX();
            vars["PXE"] = b.getRight();
            // Whole-pixel division: a sibling at x 10 with width 25 has its centre at 22.
            vars["PXC"] = b.getX() + b.getWidth() / 2;
            vars["PYB"] = b.getY();
            vars["PYE"] = b.getBottom();
            vars["PYC"] = b.getY() + b.getHeight() / 2;
        }
    }
    // -1 marks an edge that nothing has placed yet; the required checks below test for it.
    double x = -1.0;
    double y = -1.0;

    // Comes after the parent and sibling variables, so a flex limit may use PW or PXE, but before
    // FILL is set for this component.
    out.flex = ReadFlexItemAttributes(node, style, shared);

    // Background image and the natural size it gives.
    juce::Point<double> natural {static_cast<double>(component.getWidth()), static_cast<double>(component.getHeight())};
    // Without an image the natural size is the component's present size. A present size of 0
    // passes the required check, which looks for -1, and is then stopped by the check for a size
    // above 0.
    if (const std::optional<std::string> image = read.Text("bg-image"))
    {
        if (!component.SetNamedImageFromPath("bg-image", *image, true))
            CORVELL_THROW("Can't find background image " + std::string(read.Raw("bg-image")) + " for component " + name);
        component.OnBackgroundImage(*image);
        // The hover image is the background image until a hover image is given.
        component.SetNamedImageFromPath("bg-image-hover", *image, true);
        out.backgroundImage = component.GetNamedImagePath("bg-image");
        out.hoverBackgroundImage = component.GetNamedImagePath("bg-image-hover");
        // Measured under the stored path, which is the key the image manager is asked for, not
        // under the attribute's text.
        natural = NaturalSize(*image, out.backgroundImage);
    }
    double defaultW = natural.x;
    double defaultH = natural.y;

    // Placement after the previous sibling.
    const std::optional<double> offsetX = read.Expression("offset-x");
    const std::optional<double> offsetY = read.Expression("offset-y");
    // With a sibling spanning x 10 to 60 and y 20 to 50, offset-x 5 alone gives x 65, y 20, on the
    // same row. Adding offset-y 4 moves y to 54. Offset-y 4 alone gives x 10, y 54, below it in
    // the same column.
    if (offsetX)
    {
        x = *offsetX + vars["PXE"];
        y = offsetY ? *offsetY + vars["PYE"] : vars["PYB"];
    }
    else if (offsetY)
    {
        x = vars["PXB"];
        y = *offsetY + vars["PYE"];
    }
    if (offsetX || offsetY)
    {
        // An offset also makes the sibling's size the default, 50 by 30 in that example, even over
        // an image's size. The natural size itself is unchanged and still serves "scale".
        defaultW = vars["PXE"] - vars["PXB"];
        defaultH = vars["PYE"] - vars["PYB"];
    }

    // Centring, then explicit edges, which win over both.
    const bool centreX = read.Has("center-x") && !offsetX && !read.Has("x");
    // A centre counts only when neither an offset nor an explicit edge is given on the same axis.
    const bool centreY = read.Has("center-y") && !offsetY && !read.Has("y");
    // From here until left and top are computed, x and y may hold the centre instead of the edge,
    // because the size is not known yet.
    if (centreX)
        x = *read.Expression("center-x");
    if (centreY)
        y = *read.Expression("center-y");
    // No image or default supplies a position, so without an offset or a centre the edge must be
    // written out. The Has test lets an explicit x of -1 through to the bounds check.
    if (x == -1.0 && !read.Has("x"))
        CORVELL_THROW(RequiredMessage(name, "x"));
    if (read.Has("x"))
        x = *read.Expression("x");
    if (y == -1.0 && !read.Has("y"))
        CORVELL_THROW(RequiredMessage(name, "y"));
    if (read.Has("y"))
        y = *read.Expression("y");

    // Width, then height; "scale" follows the image's aspect ratio.
    const double pw = vars["PW"];
    const double ph = vars["PH"];
    // FILL is the largest width that still fits in the parent. In a parent 200 wide, a left edge
    // at 60 gives 140; a centre at 60 gives 120, twice the distance to the nearer side.
    vars["FILL"] = centreX ? 2.0 * std::min(x, pw - x) : pw - x;
    if (defaultW == -1.0 && !read.Has("w"))
        CORVELL_THROW(RequiredMessage(name, "w"));
    // A scaled width is only noted here, since it needs the final height, which is worked out
    // below.
    const bool scaleW = read.Raw("w") == "scale" && read.Has("w");
    double w = defaultW;
    if (!scaleW && read.Has("w"))
        w = *read.Expression("w");

    // FILL changes its meaning to the vertical space, so this must stay after w is evaluated and
    // before h is.
    vars["FILL"] = centreY ? 2.0 * std::min(y, ph - y) : ph - y;
    if (defaultH == -1.0 && !read.Has("h"))
        CORVELL_THROW(RequiredMessage(name, "h"));
    // Both sides must be above 0, since each serves as a divisor in one of the two scale formulas.
    const bool naturalKnown = natural.x > 0.0 && natural.y > 0.0;
    const std::string scaleOnlyWithImage = name + ": 'scale' is available only when using an image to deduce the size.";
    double h = defaultH;
    if (read.Has("h") && read.Raw("h") == "scale")
    {
        if (!naturalKnown)
            CORVELL_THROW(scaleOnlyWithImage);
        if (scaleW)
            CORVELL_THROW(name + ": can't use 'scale' for both w and h.");
        // An image of 200 by 100 with w 50 gives h 25.
        h = natural.y * w / natural.x;
    }
    else if (read.Has("h"))
        h = *read.Expression("h");

    // Not above 0 rather than at most 0: a NaN size (0/0) is no size either.
    if (!(h > 0.0))
        CORVELL_THROW("Height is negative or null for component " + name + " (h=" + Fixed(h) + ")");
    // Runs after the height is known to be above 0: the same 200 by 100 image with h 30 gives w
    // 60. Without an h attribute the default height is used.
    if (scaleW)
    {
        if (!naturalKnown)
            CORVELL_THROW(scaleOnlyWithImage);
        w = natural.x * h / natural.y;
    }
    if (!(w > 0.0))
        CORVELL_THROW("Width is negative or null for component " + name + " (w=" + Fixed(w) + ")");

    // A centre of 60 with a width of 40 becomes a left edge of 40.
    const double left = centreX ? x - w / 2.0 : x;
    const double top = centreY ? y - h / 2.0 : y;

    // Switches read before the bounds are set.
    out.checkBounds = read.Boolean("check-bounds", true);
    out.saveBounds = read.Boolean("should-save-bounds", true);
    const std::optional<double> resizing = read.Expression("is-resizing");
    const bool desktopScale = read.Boolean("using-desktop-scale", false);
    const bool viewScale = read.BooleanWithVariables("using-scale", false);
    // The mode stays unset unless something asks for one, and the component then keeps its own.
    // is-resizing or using-desktop-scale with a value of 0 still counts as asking and gives None,
    // whereas using-scale does so only when it is true.
    if (resizing || read.Has("using-desktop-scale") || viewScale)
    {
        if (viewScale && desktopScale)
            CORVELL_THROW(name + ": Can't use both 'using-scale' and 'using-desktop-scale'");
        out.childResizeMode = viewScale      ? ChildResizeMode::ViewScale
                              : desktopScale ? ChildResizeMode::DesktopScale
                              : (resizing && *resizing > 0.0) ? ChildResizeMode::Proportional
                                                              : ChildResizeMode::None;
    }
    // Applied only when the attribute is present, so a widget's own buffering choice survives its
    // absence. The opaque switch below works the same way.
    if (read.Has("save-buffer-to-image"))
        component.setBufferedToImage(read.Boolean("save-buffer-to-image", false));
    if (read.Has("is-opaque"))
    {
        component.setOpaque(read.Boolean("is-opaque", false));
        component.repaint();
    }

    // Bounds check against the parent; an edge exactly on the parent's edge passes.
    if (shared.mCheckBounds && out.checkBounds && parent != nullptr)
    {
        // Checked on the unrounded values: in a parent 100 wide, left 60.5 with width 39.6 ends at
        // 100.1 and fails. The build-wide switch and the component's own check-bounds must both be
        // on to get here.
        if (left < 0.0)
            CORVELL_THROW("Position X is negative for component " + name + " (x=" + Fixed(left) + ")");
        if (top < 0.0)
            CORVELL_THROW("Position Y is negative for component " + name + " (y=" + Fixed(top) + ")");
        const std::string parentName = parent->getName().toStdString();
        if (left + w > parent->getWidth())
            CORVELL_THROW("Horizontal Bounds Failure: " + name + " (x:" + Fixed(left) + ",w:" + Fixed(w) + ",right:"
                          + Fixed(left + w) + ")" + " Parent : " + parentName + " (w:"
                          + std::to_string(parent->getWidth()) + ")\n");
        if (top + h > parent->getHeight())
            CORVELL_THROW("Vertical Bounds Failure: " + name + " (y:" + Fixed(top) + ",h:" + Fixed(h) + ",bot:"
                          + Fixed(top + h) + ")" + " Parent : " + parentName + " (h:"
                          + std::to_string(parent->getHeight()) + ")\n");
    }

    // Unchecked bounds may be anything an expression gives (1/0 included).
    out.declaredBounds = {Utils::LayoutPosition(left), Utils::LayoutPosition(top), Utils::LayoutPixels(w),
                          Utils::LayoutPixels(h)};
    component.setBounds(out.declaredBounds);
    // From here on the size is taken back from the component rather than from w and h, which may
    // have been fractional. THIS_W and THIS_H offer it to the expressions read later.
    vars["THIS_W"] = component.getWidth();
    vars["THIS_H"] = component.getHeight();
    const double width = component.getWidth();
    const double height = component.getHeight();

    // The own drawable covers the component; hover and disabled ones read their prefixes.
    const juce::Rectangle<float> area(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
    component.SetArea(area);
    // The qualified call runs the drawable's own version even if the component's class overrides
    // it. The widget's attributes follow later, through ReadWidgetAttributes.
    component.ADrawable::InitFromXML(node, style, shared, "", false);
    // The hover drawable is set up, and repainting on mouse activity switched on, only for a
    // component that has hover attributes.
    if (HasAttributeWithPrefix("hover-", node, style))
    {
        component.GetHoverDrawable().SetArea(area);
        component.GetHoverDrawable().InitFromXML(node, style, shared, "hover-", false);
        component.SetRepaintsOnMouseActivity(true);
    }
    if (HasAttributeWithPrefix("disable-", node, style))
    {
        component.GetDisabledDrawable().SetArea(area);
        component.GetDisabledDrawable().InitFromXML(node, style, shared, "disable-", false);
    }

    // Excluded region, kept as fractions of the component's size.
    if (const std::optional<std::string> region = read.Text("excluded-region"))
    {
        const std::vector<std::string> parts = SplitAtCommas(*region);
        // Empty parts are dropped by the split, so "10,,20,30" has three parts and throws.
        if (parts.size() != 4)
            CORVELL_THROW("Excluded region must explicit x, y, w & h coordinates for component " + name);
        // The size is evaluated before the position because "c" centres the region with it. In a
        // component 200 wide, a region 50 wide starts at 75 and is stored as 0.375 with a width of
        // 0.25.
        const double rw = EvaluateGeometryExpression(parts[2], shared);
        const double rh = EvaluateGeometryExpression(parts[3], shared);
        const double rx = parts[0] == "c" ? (width - rw) * 0.5 : EvaluateGeometryExpression(parts[0], shared);
        const double ry = parts[1] == "c" ? (height - rh) * 0.5 : EvaluateGeometryExpression(parts[1], shared);
        // Rounding to whole pixels can leave a side of 0. The region then keeps its default
        // instead of being divided by 0.
        if (width > 0.0 && height > 0.0)
            out.excludedRegion = {static_cast<float>(rx / width), static_cast<float>(ry / height),
                                  static_cast<float>(rw / width), static_cast<float>(rh / height)};
    }

    // Mouse.
    out.skipAlphaHitTest = !read.Boolean("alpha-hit-test", true);
    // Read as a plain number, without variables or expressions; text that does not start with a
    // number gives 0.
    if (read.Has("alpha-hit-test-threshold"))
        out.alphaHitThreshold = static_cast<float>(juce::String(std::string(read.Raw("alpha-hit-test-threshold"))).getDoubleValue());
    // Any component may report its click on the press; absent, the widget's own choice stays.
    if (read.Has("istrigonmousedown"))
        component.mClickOnMouseDown = read.Boolean("istrigonmousedown", false);
    // Children are asked about only once interception is off. Turning off intercept-mouse alone
    // lets clicks pass by both the component and its children.
    if (read.Has("intercept-mouse") && !read.BooleanWithVariables("intercept-mouse", true))
        component.setInterceptsMouseClicks(false, read.BooleanWithVariables("allow-click-on-children", false));

    // Hover background image.
    const char* hoverName = read.Has("hover-bg-image") ? "hover-bg-image" : "bg-image-hover";
    // Two spellings are accepted and hover-bg-image wins. This must follow the background step,
    // which points the hover image at the background and would overwrite it.
    if (const std::optional<std::string> hover = read.Text(hoverName))
    {
        if (!component.SetNamedImageFromPath("bg-image-hover", *hover, true))
            CORVELL_THROW("Can't find background image hover " + std::string(read.Raw(hoverName)) + " for component "
                          + name);
        out.hoverBackgroundImage = component.GetNamedImagePath("bg-image-hover");
    }

    out.backgroundImageCorners = read.BooleanWithVariables("bg-image-corners", false);
    // A margin as large as the component would leave nothing to draw.
    if (const float mx = read.Float("bg-image-margin-x", 0.0f); mx < width)
        out.backgroundImageMarginX = mx;
    if (const float my = read.Float("bg-image-margin-y", 0.0f); my < height)
        out.backgroundImageMarginY = my;

    // These four stay empty when absent, so the colours the drawables already have are kept. The
    // two after them fall back to the defaults of the result struct.
    out.hoverColour = read.Colour("hover-color");
    out.backgroundDisabledColour = read.Colour("bg-disable-color");
    out.textDisabledColour = read.Colour("text-disable-color");
    out.borderDisabledColour = read.Colour("border-disable-color");
    out.disabledColour = read.Colour("disable-color").value_or(out.disabledColour);
    out.openGLOverlayColour = read.Colour("opengl-overlay-color").value_or(out.openGLOverlayColour);

    // Called even without the attribute, so a component that was disabled before is enabled again.
    // The hosted switch further down has to come later, or this would undo it.
    component.setEnabled(!read.BooleanWithConstants("disable", false));
    out.url = read.Text("url").value_or("");
    if (!out.url.empty())
        component.setMouseCursor(juce::MouseCursor::PointingHandCursor);

    out.rotation = read.Float("rotate", 0.0f);
    // Turns about the centre of the bounds in the parent's coordinates, so the bounds must be set
    // by now. A rotation of 0 removes a transform the component still carries.
    if (out.rotation != 0.0f)
    {
        const auto centre = component.getBounds().toFloat().getCentre();
        component.setTransform(juce::AffineTransform::rotation(juce::degreesToRadians(out.rotation), centre.x, centre.y));
    }
    else if (component.isTransformed())
        component.setTransform({});

    // Tooltip.
    out.tooltip = read.Text("tooltip").value_or("");
    out.tooltipDelayMs = read.Integer("tooltip-delay-ms", 350);
    out.tooltipOffsetX = read.Integer("tooltip-offset-x", 1);
    out.tooltipOffsetXLeft = read.Integer("tooltip-offset-x-left", 1);
    out.tooltipOffsetY = read.Integer("tooltip-offset-y", 1);
    out.tooltipOnLeft = read.BooleanWithVariables("tooltip-on-left", false);
    if (const std::optional<std::string> container = read.Text("tooltip-container"))
    {
        // Looked up at once, so the container must already be known to the build state when this
        // component is read.
        out.tooltipContainer = shared.FindComponent(*container);
        if (out.tooltipContainer == nullptr)
            CORVELL_THROW("The tooltip container " + std::string(read.Raw("tooltip-container")) + " has not been found.");
    }

    // An expression, so a variable can drive it; 0 or less leaves the component open. The
    // remaining attributes are read even after it was closed.
    if (const std::optional<double> hide = read.Expression("hide"); hide && *hide > 0.0)
        component.CloseComponent();

    if (read.Boolean("clip-children", false))
    {
        // Tests for the attribute's presence, so even an excluded region that covers nothing rules
        // out clipping.
        if (read.Has("excluded-region"))
            CORVELL_THROW(name + ": excluded-region and clip-children are incompatible");
        out.clipChildren = true;
        out.clipInsideBorders = read.Boolean("clip-inside-borders", false);
    }

    component.setBroughtToFrontOnMouseClick(read.Boolean("bring-to-front-on-click", false));

    if (shared.mHosted)
    {
        // In a host these two can only hide or disable; a false value leaves the state set above.
        if (read.Boolean("hide-if-hosted", false))
            component.setVisible(false);
        if (read.Boolean("disable-if-hosted", false))
            component.setEnabled(false);
    }

    if (read.BooleanWithVariables("bg-noise", false))
    {
        out.noise = true;
        if (!read.Has("bg-noise-texture"))
            CORVELL_THROW(RequiredMessage(name, "bg-noise-texture"));
        // Without its texture the component simply paints no noise.
        component.SetNamedImageFromPath("bg-noise-texture", *read.Text("bg-noise-texture"), true);
        out.noiseTexture = component.GetNamedImagePath("bg-noise-texture");
        out.noiseAlpha = read.Float("bg-noise-alpha", 1.0f);
    }

    const bool fitHeight = read.BooleanWithVariables("fit-height-to-text", false);
    const bool fitWidth = read.BooleanWithVariables("fit-width-to-text", false);
    if (fitHeight && fitWidth)
        CORVELL_THROW(name + ": fit-height-to-text and fit-width-to-text are incompatible");
    // Fitting depends on the layout mode and ellipsis the text part holds by now, so this block
    // stays below the drawable's setup.
    const bool multiline = component.GetTextPart().GetLayoutMode() == TextDrawable::kMultiLine;
    if (fitHeight)
    {
        if (component.GetTextPart().GetEllipsize())
            CORVELL_THROW(name + ": fit-height-to-text=\"1\" is not compatible with ellipsize=\"1\"");
        // Single-line text only records the wish, while multi-line text is fitted at once. The
        // declared bounds were stored earlier and keep the height from the attributes.
        out.fitHeightToText = true;
        if (multiline)
            component.FitHeightToText(0);
    }
    else if (fitWidth)
    {
        if (multiline)
            CORVELL_THROW(name + ": fit-width-to-text and text-multiline are incompatible");
        out.fitWidthToText = true;
        component.FitWidthToText();
    }

    if (const std::optional<std::string> popup = read.Text("popup-position"))
    {
        const std::vector<std::string> parts = SplitAtCommas(*popup);
        if (parts.size() != 2)
            CORVELL_THROW("Poupup position must be defined as a string \"x,y\" for component " + name);
        // Plain signed digits only, with no expressions or blanks: "10,-5" is accepted, while "10,
        // 20" fails on the blank before 20.
        if (!IsWholeNumber(parts[0]) || !IsWholeNumber(parts[1]))
            CORVELL_THROW("x and y position for popup must be integers for component " + name);
        out.popupX = ToInt32Saturated(parts[0]);
        out.popupY = ToInt32Saturated(parts[1]);
    }

    return out;
}

void GetLookAndFeelAttribute(const XmlNode* node, const XmlNode* style, SmartComponent& component)
{
    using XMLUtilsInternal::FirstChildElement;
    // The node's own description wins over the style's, and the two are not merged. With neither,
    // the component's present look stays.
    const XmlNode* description = FirstChildElement(node, "lookandfeel");
    if (description == nullptr && style != nullptr)
        description = FirstChildElement(style, "lookandfeel");
    if (description == nullptr)
        return;
    // The toolkit's own walk: the component's, else the nearest ancestor's, else the default.
    const juce::LookAndFeel& base = component.getLookAndFeel();
    auto lookAndFeel = std::make_unique<BaseLookAndFeel>(component.getName().toStdString(), base);
    // Read while the new look is still owned here: if this throws, the component keeps the one it
    // had.
    lookAndFeel->InitFromXML(description);
    component.SetOwnLookAndFeel(std::move(lookAndFeel));
}

// Applies a node in a fixed order: common attributes, look and feel, effects, the widget's own
// attributes, then extra drawables. If the common read throws, the fields assigned here keep their
// values, though that read may already have changed the bounds or images.
void GetSmartComponentAttribute(const XmlNode* node, SmartComponent& component, SShared& shared)
{
    const XmlNode* style = GetPredefinedStyleNode(shared, node);
    const CommonComponentAttributes read = ReadCommonComponentAttributes(node, style, component, shared);
    auto& vars = shared.mNumericConstants;

    component.mFlexItem = read.flex;
    // Kept apart from the current bounds, which fitting to the text may have changed since.
    const juce::Rectangle<int>& b = read.declaredBounds;
    component.mDeclaredX = b.getX();
    component.mDeclaredY = b.getY();
    component.mDeclaredW = b.getWidth();
    component.mDeclaredH = b.getHeight();
    component.mCheckBounds = read.checkBounds;
    component.SetShouldSaveBounds(read.saveBounds);
    // No value means that the attributes asked for no mode, and the component's own is left alone.
    if (read.childResizeMode)
        component.SetChildResizeMode(*read.childResizeMode);

    component.mExcludedX = read.excludedRegion.getX();
    component.mExcludedY = read.excludedRegion.getY();
    component.mExcludedW = read.excludedRegion.getWidth();
    component.mExcludedH = read.excludedRegion.getHeight();
    component.mSkipAlphaHitTest = read.skipAlphaHitTest;
    component.mAlphaHitThreshold = read.alphaHitThreshold;
    component.mBgImageCorners = read.backgroundImageCorners;
    component.mBgImageMarginX = read.backgroundImageMarginX;
    component.mBgImageMarginY = read.backgroundImageMarginY;
    // Applied after the drawables read their prefixed attributes, so a colour given here replaces
    // theirs.
    if (read.hoverColour)
        component.GetHoverDrawable().SetBackgroundColour(juce::Colour(*read.hoverColour));
    if (read.backgroundDisabledColour)
        component.GetDisabledDrawable().SetBackgroundColour(juce::Colour(*read.backgroundDisabledColour));
    if (read.textDisabledColour)
        component.GetDisabledDrawable().SetTextColour(juce::Colour(*read.textDisabledColour));
    if (read.borderDisabledColour)
        component.GetDisabledDrawable().SetBorderColour(juce::Colour(*read.borderDisabledColour));
    component.mDisabledColour = juce::Colour(read.disabledColour);
    component.mOpenGLOverlayColour = juce::Colour(read.openGLOverlayColour);
    if (!read.url.empty())
        component.SetUrl(read.url);
    component.SetRotation(read.rotation);
    component.mTooltip = read.tooltip;
    component.mTooltipDelayMs = read.tooltipDelayMs;
    component.mTooltipOffsetX = read.tooltipOffsetX;
    component.mTooltipOffsetXLeft = read.tooltipOffsetXLeft;
    component.mTooltipOffsetY = read.tooltipOffsetY;
    component.mTooltipOnLeft = read.tooltipOnLeft;
    // Without the attribute, a container the component already has is kept.
    if (read.tooltipContainer != nullptr)
        component.mTooltipContainer = read.tooltipContainer;
    component.SetClipChildren(read.clipChildren, read.clipInsideBorders);
    component.mNoise = read.noise;
    component.mNoiseAlpha = read.noiseAlpha;
    component.mFitHeightToText = read.fitHeightToText;
    component.mFitWidthToText = read.fitWidthToText;
    component.mPopupPosition = {read.popupX, read.popupY};

    GetLookAndFeelAttribute(node, style, component);
    // A null stack leaves the component's effects as they are.
    if (auto effects = ComponentFXStack::Create(component, node, style, shared))
        component.SetEffects(std::move(effects));

    // Must run while THIS_W and THIS_H are still defined, since the widget's expressions may use
    // them. They are erased right after, so the next component cannot pick up this one's size.
    component.ReadWidgetAttributes(node, style, shared);
    vars.erase("THIS_W");
    vars.erase("THIS_H");

    // Extra drawables are laid out inside the component, in its own final size.
    const XmlNode* graphics = XMLUtilsInternal::FirstChildElement(node, "graphics");
    if (graphics == nullptr)
        return;
    // For the drawables the component takes the parent's role, so PW and PH become its own size,
    // read after fitting and the widget's attributes may have changed it. A component that has a
    // parent sets both again before it evaluates anything.
    vars["PW"] = component.getWidth();
    vars["PH"] = component.getHeight();
    // These describe the component's place among its siblings and mean nothing inside it. Once
    // erased they read as 0 in a drawable's expression instead of giving an unrelated position.
    for (const char* variable : {"PXB", "PXE", "PXC", "PYB", "PYE", "PYC", "FILL"})
        vars.erase(variable);
    // Starts at 0,0 because the drawables are placed in the component's own coordinates.
    const juce::Rectangle<float> area(0.0f, 0.0f, static_cast<float>(component.getWidth()),
                                      static_cast<float>(component.getHeight()));
    // Children are added in document order, each with the predefined style of its own node rather
    // than the component's.
    for (const XmlNode* child = XMLUtilsInternal::FirstChildElement(graphics, ""); child != nullptr;
         child = XMLUtilsInternal::NextSiblingElement(child))
        component.AddExtraDrawable(
            CreateChildDrawable(*child, GetPredefinedStyleNode(shared, child), shared, area, &component));
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
