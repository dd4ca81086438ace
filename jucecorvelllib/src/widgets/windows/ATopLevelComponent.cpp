/*
 * Runs a popup that waits hidden under a parent component, with a panel that covers the parent
 * while the popup is open. UpdateAfterChildrenLoading has to find the parent first; until then
 * OpenComponent does nothing. Opening remembers the focused component, shows the panel, places the
 * popup through Reposition and starts watching focus changes; closing undoes this in an order that
 * lets the focus go back. The object listens to both panel and parent, so their callbacks arrive
 * in the same methods and are told apart by pointer.
 */
#include "jucecorvelllib/src/widgets/windows/ATopLevelComponent.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/LayoutPixels.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/widgets/windows/TopLevelNames.h"


namespace Corvell::JuceCorvellLib
{

namespace
{
namespace Names = TopLevelNames;
using DeclarativeUI::AttributesHolder;
using DeclarativeUI::AttributeValue;
using DeclarativeUI::SmartComponent;

// The attribute rows reach the component through the holder they are given.
const ATopLevelComponent& TopLevel(const AttributesHolder& holder)
{
    return dynamic_cast<const ATopLevelComponent&>(holder);
}

ATopLevelComponent& TopLevel(AttributesHolder& holder)
{
    return dynamic_cast<ATopLevelComponent&>(holder);
}
} // namespace

ATopLevelComponent::ATopLevelComponent(const std::string& name, std::uint8_t flags)
    : OpenGLRenderedSmartComponent(name), ISmartComponentListener(name),
      mTransparentPanel(name + Names::kTransparentPanelSuffix), mFlags(flags)
{
    setWantsKeyboardFocus(true);
    // A press outside the popup closes it at once, not at the release.
    mTransparentPanel.mClickOnMouseDown = true;
    mTransparentPanel.AddListener(this);
}

ATopLevelComponent::~ATopLevelComponent()
{
    // Desktop and the parent keep this object registered as a listener, so both registrations must
    // end before it goes.
    StopKeepingFocus();
    mTransparentPanel.RemoveListener(this);
    DetachFromParent();
}

std::unique_ptr<ATopLevelComponent> ATopLevelComponent::Create(const XmlNode& node, const std::string& name,
                                                               DeclarativeUI::SShared& shared)
{
    auto component = std::make_unique<ATopLevelComponent>(name, kCenterOnOpening);
    component->SetTopLevelAttributes(node, name, shared);
    return component;
}

void ATopLevelComponent::SetTopLevelAttributes(const XmlNode& node, const std::string& name,
                                               DeclarativeUI::SShared& shared)
{
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &node);
    // An absent attribute leaves the bit as the constructor set it, so missing and false differ.
    // Starting from 16, close-on-escape set to true gives 18, and center-on-opening set to false
    // then gives 2.
    const auto readFlag = [&](const std::string& attribute, TopLevelFlags flag) {
        if (FindAttributeNode(attribute, &node, style) == nullptr)
            return;
        if (GetBoolAttributeOrDefault(attribute, &node, style, false, shared.mNumericConstants))
            mFlags = static_cast<std::uint8_t>(mFlags | flag);
        else
            mFlags = static_cast<std::uint8_t>(mFlags & ~flag);
    };
    readFlag(Names::kCloseOnClick, kCloseOnClick);
    readFlag(Names::kCloseOnEscape, kCloseOnEscape);
    readFlag(Names::kDarkeningParent, kDarkeningParent);
    readFlag(Names::kCenterOnOpening, kCenterOnOpening);
    if (HasTopLevelFlag(kDarkeningParent))
        if (const XmlAttribute* colour = FindAttributeNode(Names::kDarkeningColor, &node, style))
            mDarkeningColour = AColour::ColourFromAttribute(colour, shared);
    if (FindAttributeNode(Names::kRfContainerRef, &node, style) != nullptr)
    {
        mXmlReferencePosition.mReferenceName =
            shared.GetOptionalStringAttribute(Names::kRfContainerRef, &node, style, "");
        mXmlReferencePosition.ParseRefPositionAttributes(node, style, name, shared);
    }
}

bool ATopLevelComponent::keyPressed(const juce::KeyPress& key)
{
    const juce::ModifierKeys mods = key.getModifiers();
    // Escape with one of these modifiers goes to the base class like other keys, while plain
    // Escape is swallowed here even without close-on-escape.
    if (key.getKeyCode() == juce::KeyPress::escapeKey && !mods.isShiftDown() && !mods.isCtrlDown()
        && !mods.isAltDown())
    {
        if (HasTopLevelFlag(kCloseOnEscape))
            CloseComponent();
    }
    else
        SmartComponent::keyPressed(key);
    // Keys never reach the components behind a popup.
    return true;
}

void ATopLevelComponent::UpdateAfterChildrenLoading()
{
    OpenGLRenderedSmartComponent::UpdateAfterChildrenLoading();
    auto* parent = dynamic_cast<SmartComponent*>(getParentComponent());
    if (parent == nullptr)
        CORVELL_THROW("The parent component of toplevel " + getName().toStdString() + " should be a smartcomponent");
    // A repeated call with the same parent stops here, so the listener is not added twice.
    if (parent == mParent)
        return;
    DetachFromParent();
    mParent = parent;
    mParent->AddListener(this);
    mTransparentPanel.setVisible(false);
    // In front of the parent's children, below the always-on-top ones.
    mParent->addChildComponent(mTransparentPanel);
    mTransparentPanel.toFront(false);
    mTransparentPanel.AttachRenderState();
    // The builder shows what it builds; a popup waits, hidden, until it is opened.
    if (isVisible())
        setVisible(false);
}

// Does nothing while mParent is null, so the destructor can call it after onSmartComponentDeleted
// has cleared the pointer to a deleted parent.
void ATopLevelComponent::DetachFromParent()
{
    if (mParent == nullptr)
        return;
    mParent->RemoveListener(this);
    mParent->removeChildComponent(&mTransparentPanel);
    mParent = nullptr;
}

void ATopLevelComponent::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    OpenGLRenderedSmartComponent::InitAfterAllGUILoaded(shared);
    if (!mXmlReferencePosition.mReferenceName.empty())
    {
        if (shared.mRootComponent == nullptr)
            CORVELL_THROW("The parent reference component " + mXmlReferencePosition.mReferenceName
                          + " has not been found.");
        mXmlReferencePosition.FindReference(*shared.mRootComponent);
        // Placed once here, so that the copy put back at every close holds fractions.
        mXmlReferencePosition.InitRefPosition(*this);
        mReferencePosition = mXmlReferencePosition;
        return;
    }
    if (mReferencePosition.mReference != nullptr && mReferencePosition.mChangeComponentPosition)
        mReferencePosition.InitRefPosition(*this);
}

void ATopLevelComponent::Reposition()
{
    juce::Component* parent = getParentComponent();
    DeclarativeUI::ReferencePosition& position = mReferencePosition;
    if (position.mReference != nullptr)
    {
        if (parent == nullptr)
            return;
        // Negative coordinates count as not placed yet. An aligned position is divided by the
        // parent's size and kept, so later calls reuse the fraction: 100 in a parent 400 wide
        // becomes 0.25 and lands at 200 once the parent is 800 wide. If a coordinate is still
        // negative, the popup is not moved and the next call computes again.
        const bool placed = position.mX >= 0.0f && position.mY >= 0.0f;
        if (!placed && position.mAlignment != DeclarativeUI::ReferencePosition::kNoAlignment)
        {
            position.ComputeRefBounds(*this);
            position.mX = parent->getWidth() > 0 ? position.mX / static_cast<float>(parent->getWidth()) : 0.0f;
            position.mY = parent->getHeight() > 0 ? position.mY / static_cast<float>(parent->getHeight()) : 0.0f;
        }
        // A place the placement refused stays as the XML gave it, far outside 0..1 maybe.
        if (position.mChangeComponentPosition && position.mX >= 0.0f && position.mY >= 0.0f)
            setTopLeftPosition(Utils::LayoutPixels(static_cast<double>(parent->getWidth()) * position.mX),
                               Utils::LayoutPixels(static_cast<double>(parent->getHeight()) * position.mY));
        return;
    }
    if (HasTopLevelFlag(kCenterOnOpening) && mParent != nullptr && parent != nullptr)
    {
        // A popup larger than its parent gets a negative offset: 400 in 300 starts at -50. The
        // panel is resized as well because this also runs when the parent changes size.
        setTopLeftPosition(parent->getWidth() / 2 - getWidth() / 2, parent->getHeight() / 2 - getHeight() / 2);
        mTransparentPanel.setSize(mParent->getWidth(), mParent->getHeight());
    }
}

void ATopLevelComponent::OpenComponent()
{
    if (mParent == nullptr)
        return;
    // Opening again while open (a resize does) must not take the popup's own focus for the
    // one to give back.
    if (auto* focused = dynamic_cast<SmartComponent*>(juce::Component::getCurrentlyFocusedComponent()))
        if (focused != this && !isParentOf(focused))
            mPreviousFocus = focused;
    mTransparentPanel.setSize(mParent->getWidth(), mParent->getHeight());
    mTransparentPanel.GetBackground().SetColour(
        juce::Colour(HasTopLevelFlag(kDarkeningParent) ? mDarkeningColour : kTransparentPanelColour));
    mTransparentPanel.repaint();
    mTransparentPanel.setVisible(true);
    // JUCE gives the keyboard focus to a component that is showing, so this has to come before
    // grabKeyboardFocus below.
    setVisible(true);
    Reposition();
    // Over another open popup too, which stays in front of the panels that are not on top.
    mTransparentPanel.setAlwaysOnTop(true);
    // The panel goes to the front first and the popup after it; the other way round the panel
    // would cover the popup and take its clicks.
    mTransparentPanel.toFront(false);
    setAlwaysOnTop(true);
    toFront(false);
    grabKeyboardFocus();
    // Opened from a menu, the editor's window gets the keyboard back once the menu's window
    // lets the pointer go, and the toolkit then hands it to whoever had it before the menu:
    // the popup takes it back, as it does from anything behind it while it is open.
    if (!mKeepingFocus)
    {
        mKeepingFocus = true;
        juce::Desktop::getInstance().addFocusChangeListener(this);
    }
    // Runs at the end of each opening, including those UpdateChildrenBounds triggers on an open
    // popup. The pointer is null until CreateSignal has made the signal.
    if (mOpenFinished != nullptr)
        (*mOpenFinished)();
}

void ATopLevelComponent::CloseComponent()
{
    // Must come before the focus is handed back: with the listener still registered,
    // globalFocusChanged would fetch it for the popup again.
    StopKeepingFocus();
    mTransparentPanel.setVisible(false);
    mTransparentPanel.setAlwaysOnTop(false);
    setAlwaysOnTop(false);
    if (SmartComponent* previous = mPreviousFocus.getComponent())
    {
        mPreviousFocus = nullptr;
        previous->grabKeyboardFocus();
    }
    else
    {
        mPreviousFocus = nullptr;
        // Reached when no component was remembered or the remembered one has been deleted, which
        // empties the SafePointer. The layer's first focusable component, if there is one, takes
        // the focus instead.
        DeclarativeUI::IAccessibilityLayer* layer = GetAccessibilityLayer();
        if (layer != nullptr)
            if (SmartComponent* first = layer->GetFirstFocusableOfCurrentLayer())
                first->grabKeyboardFocus();
    }
    // Hidden only after the focus has moved on, because JUCE moves the focus by its own rules when
    // the component holding it is hidden.
    setVisible(false);
    mReferencePosition = mXmlReferencePosition;
}

// Taking the focus back causes another notification, which ends at the test for this popup or its
// children, so the exchange does not repeat. If no component was remembered at opening, the one
// that just got the focus becomes the one to return it to.
void ATopLevelComponent::globalFocusChanged(juce::Component* focused)
{
    // Another window's (a menu's), or a popup's opened over this one: theirs to keep.
    if (focused == nullptr || !isShowing() || focused->getTopLevelComponent() != getTopLevelComponent()
        || focused == this || isParentOf(focused) || dynamic_cast<ATopLevelComponent*>(focused) != nullptr
        || focused->findParentComponentOfClass<ATopLevelComponent>() != nullptr)
        return;
    if (mPreviousFocus == nullptr)
        mPreviousFocus = dynamic_cast<SmartComponent*>(focused);
    grabKeyboardFocus();
}

void ATopLevelComponent::StopKeepingFocus()
{
    // The flag pairs each registration with one removal, so closing the popup and then destroying
    // it removes the listener once.
    if (!mKeepingFocus)
        return;
    mKeepingFocus = false;
    juce::Desktop::getInstance().removeFocusChangeListener(this);
}

void ATopLevelComponent::UpdateChildrenBounds()
{
    OpenGLRenderedSmartComponent::UpdateChildrenBounds();
    InvalidateCachedTexture();
    // isShowing also needs visible ancestors, so a popup left open in a hidden parent is only
    // re-placed and sends no OpenFinished.
    if (isShowing())
        OpenComponent();
    else
        Reposition();
}

void ATopLevelComponent::onSmartComponentClicked(SmartComponent* component, const juce::MouseEvent&)
{
    // This object listens to the parent too, and a click reported by the parent must not close the
    // popup.
    if (component != &mTransparentPanel)
        return;
    CLog::Log("gui", kLogInfo, "Click on transparent panel ", mTransparentPanel.getName().toStdString());
    if (HasTopLevelFlag(kCloseOnClick))
        CloseComponent();
}

void ATopLevelComponent::onSmartComponentResized(SmartComponent* component)
{
    // OpenComponent and Reposition resize the panel, which is listened to as well; without this
    // test that could lead to a further Reposition.
    if (component != nullptr && component == mParent)
        Reposition();
}

void ATopLevelComponent::onSmartComponentDeleted(SmartComponent* component)
{
    // Clearing the pointer is enough: OpenComponent then does nothing, and DetachFromParent does
    // not touch the deleted parent.
    if (component != nullptr && component == mParent)
        mParent = nullptr;
}

const DeclarativeUI::AttributesTable& ATopLevelComponent::GetAttributesTable() const
{
    // Built once, at the first call, and shared by all instances. The stored functions therefore
    // work on the holder they are given and do not capture this, which serves only to reach the
    // base table; that table is copied before rows are added.
    static const DeclarativeUI::AttributesTable table = [this] {
        DeclarativeUI::AttributesTable t = OpenGLRenderedSmartComponent::GetAttributesTable();
        t.SetName(Names::kTopLevelTag);
        const auto row = [&t](const std::string& name, DeclarativeUI::AttributeType type, AttributeValue defaultValue,
                              DeclarativeUI::AttributeEntry::Getter getter, DeclarativeUI::AttributeEntry::Setter setter) {
            DeclarativeUI::AttributeEntry& entry = t.Add(name);
            entry = DeclarativeUI::AttributeEntry {};
            entry.type = type;
            entry.defaultValue = std::move(defaultValue);
            entry.getter = std::move(getter);
            entry.setter = std::move(setter);
        };
        // flag is captured by value because the stored functions outlive this call. The setter
        // changes one bit and keeps the rest: with flags at 18, clearing close-on-escape leaves
        // 16.
        const auto flagRow = [&row](const std::string& name, TopLevelFlags flag, bool defaultValue) {
            row(
                name, DeclarativeUI::AttributeType::Bool, AttributeValue(defaultValue),
                [flag](const AttributesHolder& h) { return AttributeValue(TopLevel(h).HasTopLevelFlag(flag)); },
                [flag](AttributesHolder& h, const AttributeValue& v) {
                    ATopLevelComponent& c = TopLevel(h);
                    const std::uint8_t flags = c.GetTopLevelFlags();
                    c.SetTopLevelFlags(static_cast<std::uint8_t>(v.ToBool() ? (flags | flag) : (flags & ~flag)));
                });
        };
        flagRow(Names::kCloseOnClick, kCloseOnClick, false);
        flagRow(Names::kCloseOnEscape, kCloseOnEscape, false);
        flagRow(Names::kDarkeningParent, kDarkeningParent, false);
        flagRow(Names::kCenterOnOpening, kCenterOnOpening, true);
        row(
            Names::kDarkeningColor, DeclarativeUI::AttributeType::Colour, AttributeValue(juce::Colour(kDefaultDarkeningColour)),
            [](const AttributesHolder& h) { return AttributeValue(juce::Colour(TopLevel(h).GetDarkeningColour())); },
            [](AttributesHolder& h, const AttributeValue& v) { TopLevel(h).SetDarkeningColour(v.ToColour().getARGB()); });
        return t;
    }();
    return table;
}

bool ATopLevelComponent::CreateSignal(const std::string& name)
{
    if (CreateOwnSignal<void()>(name, Names::kOpenFinished.c_str(), mOpenFinished))
        return true;
    return OpenGLRenderedSmartComponent::CreateSignal(name);
}

} // namespace Corvell::JuceCorvellLib
