/*
 * Lights up a target component and its label, and offers an edit button, following four
 * parameters: on, edit, hover and a region of two floats. Create reads the XML and registers with
 * the overlay, UpdateAfterChildrenLoading finds the target and listens to the descendants, and
 * InitAfterAllGUILoaded adds the label; the steps need that order. UpdateViewFromModel refreshes
 * the visuals when a parameter changes. Mouse events from the container, its descendants or the
 * desktop feed mHovered, which governs the edit button, and a click on that button changes the
 * region.
 */
#include "jucecorvelllib/src/widgets/displays/HighlightContainer.h"

#include "jucecorvelllib/src/DeclarativeUI/IDataParameterController.h"
#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/graphics/ALookAndFeel.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/displays/HighlightOverlay.h"
#include "jucecorvelllib/src/widgets/sliders/features/Highlightable.h"

#include "basictools/stlutils/CException.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr std::array<int, 4> kDefaultEditBounds {6, 6, 24, 34};
constexpr int kAllCorners = 15;
/** The pencil glyph of the icon font. */
const char* const kEditGlyph = "\xEE\xA5\xBD";

bool On(float value)
{
    return value > 0.5f;
}
} // namespace

const std::vector<std::string>& HighlightContainer::RoleNames()
{
    // Role values index the parameter ids declared from this list, so the names must stay in the
    // order of Role.
    static const std::vector<std::string> names {"highlight-on", "highlight-edit", "highlight-hover", "highlighted-region"};
    return names;
}

std::unique_ptr<HighlightContainer> HighlightContainer::Create(const XmlNode& element, const std::string& title,
                                                               DeclarativeUI::SShared& shared)
{
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &element);
    // Without "comp" and "label" the partners are found by their names: the title "Cutoff" looks
    // for "Cutoff bg" and "Cutoff Text".
    auto container = std::make_unique<HighlightContainer>(
        title, shared.GetOptionalStringAttribute("comp", &element, style, title + " bg"),
        shared.GetOptionalStringAttribute("label", &element, style, title + " Text"), shared,
        DeclarativeUI::ParamListDeclaration {RoleNames(), parameters.mNames, parameters.mIds});
    container->InitFromXML(element, shared);
    return container;
}

HighlightContainer::HighlightContainer(const std::string& name, std::string targetName, std::string labelName,
                                       DeclarativeUI::SShared& shared,
                                       const DeclarativeUI::ParamListDeclaration& declaration)
    : SmartComponent(name),
      IViewControlledWithParamList(shared.mParameterControllerGenerator, this, declaration),
      ISmartComponentListener(name),
      mTargetName(std::move(targetName)),
      mLabelName(std::move(labelName))
{
    // The region may be missing here, since the knob method takes its parameter from the target
    // later on.
    for (const Role role : {kOn, kEdit, kHover})
        CheckRequiredParam(name, role);
    auto edit = std::make_unique<Button>(name + " Edit", true);
    mEditButton = edit.get();
    mEditButton->SetText(kEditGlyph);
    mEditButton->setVisible(false);
    mEditButton->AddListener(this);
    AddOwnedChild(std::move(edit));
}

HighlightContainer::~HighlightContainer()
{
    // A listener left behind in the overlay, the desktop or a component would be called on a
    // destroyed object. mHovered doubles as the record of whether the desktop listener is
    // installed.
    if (mOverlay != nullptr)
        mOverlay->Unregister(this);
    if (mHovered)
        juce::Desktop::getInstance().removeGlobalMouseListener(this);
    for (DeclarativeUI::SmartComponent* component : mListened)
        component->RemoveListener(this);
}

void HighlightContainer::InitFromXML(const XmlNode& element, DeclarativeUI::SShared& shared)
{
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &element);
    const std::string name = getName().toStdString();
    if (const XmlAttribute* colour = FindAttributeNode("highlight-color", &element, style))
        mHighlightColour = juce::Colour(AColour::ColourFromAttribute(colour, shared));
    if (const XmlAttribute* colour = FindAttributeNode("highlighted-bg-color", &element, style))
        mHighlightedBackground = juce::Colour(AColour::ColourFromAttribute(colour, shared));
    const std::string method = shared.GetOptionalStringAttribute("highlight-method", &element, style, "");
    if (method.empty() || method == "knob")
        mMethod = Method::kKnob;
    else if (method == "border")
        mMethod = Method::kBorder;
    else if (method == "none")
        mMethod = Method::kNone;
    else
        CORVELL_THROW(name + ": highlight-method unknown: " + method);
    const std::string labelMethod = shared.GetOptionalStringAttribute("label-highlight-method", &element, style, "");
    if (labelMethod.empty() || labelMethod == "text-colour")
        mLabelMethod = LabelMethod::kTextColour;
    else if (labelMethod == "toggle")
        mLabelMethod = LabelMethod::kToggle;
    else if (labelMethod == "open-close")
        mLabelMethod = LabelMethod::kOpenClose;
    else
        CORVELL_THROW(name + ": highlight-method unknown: " + labelMethod);
    mHoverOnly = GetBoolAttributeOrDefault("hover-only", &element, style, false, shared.mNumericConstants);
    const char* boundsKeys[] = {"enable-x", "enable-y", "enable-w", "enable-h"};
    for (std::size_t i = 0; i < 4; ++i)
        mEditBounds[i] = JuceCorvellLib::GetAttribute<int>(boundsKeys[i], &element, style, -1, shared.mNumericConstants,
                                                           std::numeric_limits<int>::max());

    // The overlay is looked up while this container is being created, so it has to exist by then;
    // a missing one, or one of another type, throws.
    DeclarativeUI::SmartComponent* found = shared.FindComponent(HighlightOverlay::kName);
    if (found == nullptr)
        found = shared.FindComponent(HighlightOverlay::kOtherName);
    const std::string quoted = std::string("\"") + HighlightOverlay::kName + "\"";
    if (found == nullptr)
        CORVELL_THROW("highlightcontainer: can't find component " + quoted);
    mOverlay = dynamic_cast<HighlightOverlay*>(found);
    if (mOverlay == nullptr)
        CORVELL_THROW("highlightcontainer: component " + quoted + " doesn't have the right type.");
    mOverlay->Register(this);
}

void HighlightContainer::UpdateAfterChildrenLoading()
{
    mTarget = FindChildComponent(mTargetName, true);
    if (mTarget == nullptr || mTarget == mEditButton)
        CORVELL_THROW("HighlightContainer: can't find component '" + mTargetName + "'");
    if (mMethod == Method::kKnob)
    {
        // The knob and this container have to share one region parameter, so the id declared for
        // the region is overwritten with the target's.
        auto* highlightable = dynamic_cast<Highlightable*>(mTarget);
        if (highlightable == nullptr)
            CORVELL_THROW("HighlightContainer: comp '" + mTargetName + "' is not highlightable.");
        // The knob draws the tip itself from its own region parameter.
        SetParamIdForIndex(kRegion, highlightable->GetHighlightParamId());
        OnParamIdChanged(kRegion, highlightable->GetHighlightParamId());
    }
    else if (mMethod == Method::kBorder)
    {
        ADrawable& drawable = mTarget->GetCurrentDrawable();
        mSavedBorderColour = drawable.GetBorderPart().GetColour();
        // A target without a border gets a transparent one now, so that ApplyHighlight has just a
        // colour to change; with a thickness of 0 that colour would not show. A target that has a
        // border gets its own colour back when the highlight ends.
        if (!drawable.GetBorder())
        {
            drawable.SetBorder(true);
            if (drawable.GetBorderPart().GetThickness() == 0.0f)
                drawable.GetBorderPart().SetThickness(2.0f);
            drawable.SetBorderColour(juce::Colours::transparentBlack);
            mSavedBorderColour = juce::Colours::transparentBlack;
        }
    }
    // -1 means that the attribute was absent. Each gap is filled on its own: with enable-x = 10
    // alone the button gets 10, 6, 24, 34.
    std::array<int, 4> bounds = mEditBounds;
    for (std::size_t i = 0; i < 4; ++i)
        if (bounds[i] == -1)
            bounds[i] = kDefaultEditBounds[i];
    mEditButton->setBounds(bounds[0], bounds[1], bounds[2], bounds[3]);
    juce::Font glyphFont = ALookAndFeel().GetIconFont();
    // Fits the glyph to the button: height 34 and a factor of 1 give a font height of 40.8. A
    // missing typeface or a factor of 0 falls back on 1, which avoids a division by zero.
    const float ascentFactor = glyphFont.getTypefacePtr() != nullptr ? glyphFont.getTypefacePtr()->getAscent()
                                                                        + glyphFont.getTypefacePtr()->getDescent()
                                                                  : 1.0f;
    mEditButton->GetTextPart().SetFont(
        glyphFont.withHeight(1.2f * static_cast<float>(bounds[3]) / (ascentFactor > 0.0f ? ascentFactor : 1.0f)));
    mEditButton->GetTextPart().SetColour(mHighlightColour.withMultipliedAlpha(0.5f));
    ToggleAttributes colours;
    colours.mActiveTextColour = mHighlightColour;
    colours.mHoverActiveTextColour = mHighlightColour;
    colours.mHoverTextColour = mHighlightColour.withMultipliedAlpha(0.5f);
    mEditButton->SetToggleAttributes(colours);
    // The button was added first, in the constructor, so children loaded since then would cover
    // it.
    mEditButton->toFront(false);
    ListenToDescendants(*this);
}

// Registers with the descendants at every depth, because the pointer entering or leaving a child
// isn't reported to this container otherwise. Plain JUCE components are walked through without
// being listened to. The edit button is left out, as it has had this listener since the
// constructor.
void HighlightContainer::ListenToDescendants(juce::Component& parent)
{
    for (int i = 0; i < parent.getNumChildComponents(); ++i)
    {
        juce::Component* child = parent.getChildComponent(i);
        if (auto* smart = dynamic_cast<DeclarativeUI::SmartComponent*>(child); smart != nullptr && smart != mEditButton)
        {
            smart->AddListener(this);
            mListened.push_back(smart);
        }
        ListenToDescendants(*child);
    }
}

void HighlightContainer::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    SmartComponent::InitAfterAllGUILoaded(shared);
    // The label may sit anywhere in the interface, so the search waits until everything is loaded;
    // without a match the label steps are skipped.
    mLabel = shared.FindComponent(mLabelName);
    if (mLabel != nullptr)
    {
        if (std::find(mListened.begin(), mListened.end(), mLabel) == mListened.end())
        {
            mLabel->AddListener(this);
            mListened.push_back(mLabel);
        }
        // Saved before the first ApplyHighlight that sees the label, or the highlight colour would
        // be remembered as the normal one. That call then catches up with parameters that arrived
        // earlier.
        mSavedLabelColour = mLabel->GetCurrentDrawable().GetTextPart().GetColour();
        if (IsHighlighted())
            ApplyHighlight();
    }
}

//==============================================================================
float HighlightContainer::RoleValue(Role role) const
{
    // An undeclared or unbound role reads as 0, which is off, so callers needn't check.
    if (static_cast<std::size_t>(role) >= mParamIds.size()
        || !DeclarativeUI::IsBoundParamId(mParamIds[static_cast<std::size_t>(role)]))
        return 0.0f;
    return GetParameterControllerAt(role).GetValue();
}

std::array<float, 2> HighlightContainer::GetRegion() const
{
    std::array<float, 2> region {-1.0f, -1.0f};
    if (mParamIds.size() <= kRegion || !DeclarativeUI::IsBoundParamId(mParamIds[kRegion]))
        return region;
    const auto* data = dynamic_cast<const DeclarativeUI::IDataParameterController*>(&GetParameterControllerAt(kRegion));
    if (data == nullptr)
        return region;
    // The region travels as the raw bytes of two floats, 8 in all, minimum first. A value of
    // another size leaves (-1, -1), which reads as no tip.
    const std::vector<std::uint8_t> bytes = data->GetValueBytes();
    if (bytes.size() == sizeof(region))
        std::memcpy(region.data(), bytes.data(), sizeof(region));
    return region;
}

void HighlightContainer::SetRegion(float min, float max)
{
    if (mParamIds.size() <= kRegion || !DeclarativeUI::IsBoundParamId(mParamIds[kRegion]))
        return;
    const std::array<float, 2> region {min, max};
    std::array<std::uint8_t, sizeof(region)> bytes {};
    std::memcpy(bytes.data(), region.data(), sizeof(region));
    SetParamData(mParamIds[kRegion], bytes.data(), bytes.size(), true);
}

bool HighlightContainer::HasTip() const
{
    // Exact comparison works because -1 is a stored marker and not a computed value. One end other
    // than -1 is enough: (0, 1) is a tip.
    const std::array<float, 2> region = GetRegion();
    return region[0] != -1.0f || region[1] != -1.0f;
}

bool HighlightContainer::IsHighlightActive() const
{
    // Hover is enough by itself. Otherwise on = 1 with edit = 0 is active, except in hover-only
    // mode, which asks for edit as well.
    return On(RoleValue(kHover)) || (On(RoleValue(kOn)) && (!mHoverOnly || On(RoleValue(kEdit))));
}

void HighlightContainer::UpdateViewFromModel(std::int32_t paramId)
{
    const std::int32_t index = GetParamIdxFromId(paramId);
    // A change of one of these three also ends the pointer's hover, so a container without a tip
    // hides its edit button until a later mouse event sets the hover again.
    if (index == kOn || index == kHover || index == kEdit)
    {
        // The hovered flag goes without the desktop hook being left behind.
        SetHovered(false);
        mHovered = false;
        UpdateBackground();
        UpdateEditButton();
        // Edit plays a part in IsHighlightActive just in hover-only mode; otherwise its change
        // needs no new highlight.
        if (index != kEdit || mHoverOnly)
            ApplyHighlight();
        UpdateHasHighlight();
    }
    else if (index == kRegion)
    {
        UpdateBackground();
        UpdateEditButton();
        // Keeps the button in step with a region changed elsewhere, since a click is interpreted
        // by the toggle state.
        mEditButton->SetToggleState(HasTip());
        ApplyHighlight();
        UpdateHasHighlight();
        // The overlay leaves out the containers with a tip: its picture changes with them.
        if (mOverlay != nullptr)
        {
            mOverlay->InvalidateCachedTexture();
            mOverlay->repaint();
        }
    }
}

void HighlightContainer::UpdateBackground()
{
    // The comparison is with 0 and not with the 0.5 of On, so a hover of 0.3 already shows the
    // background of a container with a tip.
    if (RoleValue(kHover) > 0.0f && HasTip())
    {
        SetBackgroundColour(mHighlightedBackground);
        SetRoundedCorners(0);
    }
    else
    {
        SetBackgroundColour(juce::Colours::transparentBlack);
        SetRoundedCorners(kAllCorners);
    }
    repaint();
}

void HighlightContainer::UpdateEditButton()
{
    // Without a tip the button needs the pointer's hover to appear; with one it stays while the
    // highlight is active and edit is on, so that the tip can be removed.
    mEditButton->setVisible(IsHighlightActive() && On(RoleValue(kEdit)) && (HasTip() || mHovered));
    repaint();
}

void HighlightContainer::ApplyHighlight()
{
    const bool highlighted = IsHighlighted();
    if (mMethod == Method::kBorder && mTarget != nullptr)
    {
        mTarget->GetCurrentDrawable().SetBorderColour(highlighted ? mHighlightColour : mSavedBorderColour);
        mTarget->repaint();
    }
    if (mLabel != nullptr)
    {
        switch (mLabelMethod)
        {
            case LabelMethod::kTextColour:
                mLabel->GetCurrentDrawable().GetTextPart().SetColour(highlighted ? mHighlightColour : mSavedLabelColour);
                break;
            case LabelMethod::kToggle:
                if (auto* button = dynamic_cast<Button*>(mLabel))
                    button->SetToggleState(highlighted);
                break;
            case LabelMethod::kOpenClose:
                if (highlighted)
                    mLabel->OpenComponent();
                else
                    mLabel->CloseComponent();
                break;
        }
        mLabel->repaint();
    }
    repaint();
}

void HighlightContainer::UpdateHasHighlight()
{
    const bool value = HasTip() && (RoleValue(kHover) != 0.0f || (IsHighlightActive() && On(RoleValue(kEdit))));
    // The signal fires when the answer changes, not on each update. The answer is recorded even
    // while no signal exists, so one created later isn't told the present state.
    if (value == mLastHasHighlight)
        return;
    mLastHasHighlight = value;
    if (mHasHighlight != nullptr)
        (*mHasHighlight)(value ? 1 : 0);
}

bool HighlightContainer::CreateSignal(DeclarativeUI::SmartComponent& component, const std::string& name)
{
    if (CreateOwnSignal<void(int)>(name, "HasHighlight", mHasHighlight))
        return true;
    return IViewControlledWithParamList::CreateSignal(component, name);
}

bool HighlightContainer::CreateSlot(DeclarativeUI::SmartComponent& component, const std::string& name)
{
    if (name == "RemoveHighlight")
    {
        RegisterSlot<void()>(name, std::function<void()>([this] { RemoveHighlight(); }));
        return true;
    }
    return IViewControlledWithParamList::CreateSlot(component, name);
}

//==============================================================================
// Hover

void HighlightContainer::SetHovered(bool hovered)
{
    // The listener is added or removed just when the flag flips, which keeps a single registration
    // per hover. The edit button is refreshed either way, since the parameters it depends on may
    // have changed.
    if (hovered != mHovered)
    {
        mHovered = hovered;
        if (hovered)
            juce::Desktop::getInstance().addGlobalMouseListener(this);
        else
            juce::Desktop::getInstance().removeGlobalMouseListener(this);
    }
    UpdateEditButton();
}

void HighlightContainer::mouseEnter(const juce::MouseEvent& event)
{
    const juce::Point<int> p = event.getEventRelativeTo(this).getPosition();
    // Entering starts a hover. While one is on, the desktop listener also reports entries into
    // other components, and one outside these bounds ends the hover.
    SetHovered(!(mHovered && !getLocalBounds().contains(p)));
    if (event.eventComponent == this)
        SmartComponent::mouseEnter(event);
}

void HighlightContainer::mouseExit(const juce::MouseEvent& event)
{
    const juce::Point<int> p = event.getEventRelativeTo(this).getPosition();
    const int w = getWidth();
    const int h = getHeight();
    // A running hover keeps the whole area, while a new one needs a margin of 1 pixel: in a width
    // of 100, x = 0 keeps a hover but doesn't start one.
    const bool inside = mHovered ? (p.x >= 0 && p.x < w && p.y >= 0 && p.y < h)
                                 : (p.x >= 1 && p.x < w - 1 && p.y >= 1 && p.y < h - 1);
    // Leaving onto a child keeps the pointer inside: that is still a hover, even a new one.
    SetHovered(inside);
    if (event.eventComponent == this)
        SmartComponent::mouseExit(event);
}

void HighlightContainer::mouseDown(const juce::MouseEvent& event)
{
    // While hovered, the desktop listener brings in the events of other components too; only the
    // container's own may go on to the base class.
    if (event.eventComponent == this)
        SmartComponent::mouseDown(event);
}

void HighlightContainer::mouseUp(const juce::MouseEvent& event)
{
    if (event.eventComponent == this)
        SmartComponent::mouseUp(event);
}

void HighlightContainer::mouseDrag(const juce::MouseEvent& event)
{
    if (event.eventComponent == this)
        SmartComponent::mouseDrag(event);
}

void HighlightContainer::mouseMove(const juce::MouseEvent& event)
{
    if (event.eventComponent == this)
        SmartComponent::mouseMove(event);
}

void HighlightContainer::onSmartComponentMouseEnter(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event)
{
    (void) component;
    (void) event;
    SetHovered(true);
}

void HighlightContainer::onSmartComponentMouseExit(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event)
{
    (void) component;
    juce::Component* under = juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse();
    // Walks up from the component under the pointer: another HighlightContainer on the way, such
    // as one nested in this one, ends the hover here even if the position still lies inside these
    // bounds.
    for (juce::Component* c = under; c != nullptr; c = c->getParentComponent())
        if (c != this && dynamic_cast<HighlightContainer*>(c) != nullptr)
        {
            SetHovered(false);
            return;
        }
    const juce::Point<int> p = event.getEventRelativeTo(this).getPosition();
    SetHovered(p.x > 0 && p.x < getWidth() - 1 && p.y > 0 && p.y < getHeight() - 1);
}

void HighlightContainer::onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event)
{
    (void) event;
    if (component != mEditButton)
        return;
    // The toggle state is taken as the wish behind the click: on adds a tip, off clears it with
    // the -1 markers. In the knob method the target adds the tip itself; the other methods mark
    // the whole range from 0 to 1.
    if (mEditButton->GetToggleState())
    {
        if (mMethod == Method::kKnob)
        {
            if (auto* highlightable = dynamic_cast<Highlightable*>(mTarget))
                highlightable->AddHighlight();
        }
        else
            SetRegion(0.0f, 1.0f);
    }
    else
        SetRegion(-1.0f, -1.0f);
    repaint();
}

void HighlightContainer::onSmartComponentDeleted(DeclarativeUI::SmartComponent* component)
{
    // Forgets the component so that the destructor won't call RemoveListener on it. With mTarget
    // or mLabel null, ApplyHighlight skips that part.
    mListened.erase(std::remove(mListened.begin(), mListened.end(), component), mListened.end());
    if (component == mTarget)
        mTarget = nullptr;
    if (component == mLabel)
        mLabel = nullptr;
}

} // namespace Corvell::JuceCorvellLib
