/*
 * Keeps the list of GUI sizes read from the resolutions section and applies one of them to the
 * root component, the GUI scale, the image size and the size parameter. Setting, picking, stepping
 * and fitting to a screen all end in ApplyResolution, which stores the name, moves the parameter,
 * selects the images, resizes the root and then tells the listeners. Names such as "90%" carry the
 * numbers: the scale is an entry's number over that of the last entry, and several searches count
 * on the list growing from first to last. The current name, the scale and the root component live
 * in SShared.
 */
#include "jucecorvelllib/src/DeclarativeUI/GuiResolutions.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/GuiConstants.h"
#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponentRenderState.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "jucecorvelllib/src/graphics/ALookAndFeel.h"
#include "jucecorvelllib/src/graphics/CorvellImageManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

using namespace XMLUtilsInternal;

namespace
{
// No value without a display, upon which SelectImageSize leaves the image size alone. The
// constructor installs this function as the default for mDisplayScale.
std::optional<double> DesktopScaleOf(const juce::Component& component)
{
    const juce::Displays::Display* display = FindDisplayHolding(component);
    if (display == nullptr)
        return std::nullopt;
    return display->scale;
}

std::int32_t RequiredSize(const XmlNode* entry, std::string_view name, const SShared& shared)
{
    const XmlAttribute* attribute = FindAttributeNode(name, entry, nullptr);
    if (attribute == nullptr)
        CORVELL_THROW("Attribute (" + std::string(name) + ") required not defined");
    // Text constants are replaced first, then the result is evaluated over the numeric ones: with
    // KNOB_W at 96, "KNOB_W * 10.02" gives 961.92, cut to 961.
    const double value = ArithmeticExpression::EvaluateOrThrow(
        shared.ReplaceConstants(std::string_view(attribute->value(), attribute->value_size())), shared.mNumericConstants);
    // Saturated, and 0 for an expression without a value such as 0/0.
    return TruncateToInt32(value);
}

/** The sizes of a tree's components before a change of the GUI scale. The toolkit lays out
    only a component whose size changes, while the lengths a component derives from the scale
    (fonts, paddings, offsets) change with the scale alone: `LayOutTheRest` lays out once every
    component that the resize left at its size. */
class ScaleChangeLayout
{
public:
    // Has to be constructed before the resize, as LayOutTheRest compares the sizes recorded here
    // with those found afterwards.
    explicit ScaleChangeLayout(juce::Component& root) { Collect(root); }

    void LayOutTheRest()
    {
        // Parents first: a parent's layout that resizes a child has laid that child out.
        for (const auto& [component, size] : mSizes)
            if (component != nullptr && component->getWidth() == size.x && component->getHeight() == size.y)
                component->resized();
    }

private:
    void Collect(juce::Component& component)
    {
        // Recorded before its children, which yields the parents-first order LayOutTheRest depends
        // on.
        mSizes.emplace_back(&component, juce::Point<int>(component.getWidth(), component.getHeight()));
        for (juce::Component* child : component.getChildren())
            Collect(*child);
    }

    // Safe pointers, because a layout may delete components recorded here; a deleted one reads as
    // null and is skipped.
    std::vector<std::pair<juce::Component::SafePointer<juce::Component>, juce::Point<int>>> mSizes;
};
} // namespace

const juce::Displays::Display* FindDisplayHolding(const juce::Component& component)
{
    // Asks without creating: looking for a display must not bring a message manager to life in a
    // process that runs without one.
    if (juce::MessageManager::getInstanceWithoutCreating() == nullptr)
        return nullptr;
    const juce::Displays& displays = juce::Desktop::getInstance().getDisplays();
    if (displays.displays.isEmpty())
        return nullptr;
    return displays.getDisplayForRect(component.getScreenBounds());
}

GuiResolutions::GuiResolutions(SShared& shared) : mDisplayScale(&DesktopScaleOf), mShared(shared) {}

GuiResolutions::~GuiResolutions() = default;

// Drops the last character, whatever it is, and reads the rest as a whole number: "90%" gives 90
// and "-5%" gives -5, while "%" and "large" give no value. Callers that divide by the number or
// need it positive must test for that themselves.
std::optional<int> GuiResolutions::ResolutionNumber(const std::string& name)
{
    if (name.size() < 2)
        return std::nullopt;
    const std::string digits = name.substr(0, name.size() - 1);
    std::size_t i = digits[0] == '-' || digits[0] == '+' ? 1 : 0;
    // Refuses a lone sign, and more than nine digits so that std::stoi cannot overflow: 999999999
    // still fits an int.
    if (i == digits.size() || digits.size() - i > 9)
        return std::nullopt;
    for (std::size_t k = i; k < digits.size(); ++k)
        if (digits[k] < '0' || digits[k] > '9')
            return std::nullopt;
    return std::stoi(digits);
}

bool GuiResolutions::BuildResolutionsNode(const XmlNode* section)
{
    // From here on, entry pointers obtained earlier from Find or Neighbour are dangling.
    mResolutions.clear();
    for (const XmlNode* child = section != nullptr ? FirstChildElement(section, "") : nullptr; child != nullptr;
         child = NextSiblingElement(child))
    {
        if (NameOf(child) == "xmlfile")
        {
            // The included file's resolutions come back through the builder and replace the list.
            LoadSettingsXmlFile(*child, mShared);
            // Entries after the include are not read, so they cannot mix with the list the
            // included file supplied.
            break;
        }
        ResolutionEntry entry;
        entry.name = mShared.GetRequiredStringAttribute("name", child, nullptr, "");
        // The image size an entry goes with; without a path it is the entry's own name.
        entry.size = mShared.GetOptionalStringAttribute("path", child, nullptr, entry.name);
        entry.width = RequiredSize(child, "w", mShared);
        entry.height = RequiredSize(child, "h", mShared);
        mResolutions.push_back(std::move(entry));
    }
    if (IsBoundParamId(mShared.mSizeParamIndex))
    {
        // Starts with the images of the last entry until a resolution is applied.
        if (!mResolutions.empty())
            CorvellImageManager::GetInstance()->SetSize(mResolutions.back().size);
        CheckSizeParameter();
    }
    return true;
}

// Checks against a controller that already exists and does not create one; without it there is
// nothing to compare. A parameter that can list its value names is compared by count and names,
// another one by count alone.
void GuiResolutions::CheckSizeParameter() const
{
    const std::string prefix = "The resolutions node doesn't match the size parameter: ";
    IParameterController* controller = mSizeController.get();
    if (controller == nullptr)
        return;
    const auto* named = dynamic_cast<const IParameterValueNames*>(controller);
    const std::vector<std::string> names = named != nullptr ? named->GetValueNames() : std::vector<std::string>();
    const std::size_t count = named != nullptr ? names.size()
                                               : static_cast<std::size_t>(std::max(controller->GetNbDiscreteValues(), 0));
    if (count != mResolutions.size())
        CORVELL_THROW(prefix + "The number of resolutions is not the same.");
    // The order matters as well as the names: ApplyResolution and ApplyResolutionScale take the
    // parameter's index as the position in the list.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] != mResolutions[i].name)
            CORVELL_THROW(prefix + "Got \"" + names[i] + "\" in param, \"" + mResolutions[i].name
                          + "\" in resolution node.");
}

IParameterController* GuiResolutions::GetSizeController()
{
    // Created on first use and then kept. It stays null while no parameter is bound or no
    // generator is set, and the next call tries again.
    if (mSizeController == nullptr && IsBoundParamId(mShared.mSizeParamIndex)
        && mShared.mParameterControllerGenerator != nullptr)
        mSizeController = mShared.mParameterControllerGenerator->CreateParameterController(mShared.mSizeParamIndex,
                                                                                           nullptr, nullptr);
    return mSizeController.get();
}

void GuiResolutions::SetSizeParameter(std::int32_t paramIndex)
{
    // The cached controller belongs to the old parameter and must go before the index changes, or
    // GetSizeController would keep returning it.
    if (paramIndex != mShared.mSizeParamIndex)
        mSizeController.reset();
    mShared.mSizeParamIndex = paramIndex;
    IParameterController* controller = GetSizeController();
    if (controller == nullptr)
        return;
    const auto* named = dynamic_cast<const IParameterValueNames*>(controller);
    if (named == nullptr)
        return;
    const std::vector<std::string> names = named->GetValueNames();
    const std::int32_t index = controller->GetDiscreteIndex();
    // An index without a name leaves the previous text in place.
    if (index >= 0 && static_cast<std::size_t>(index) < names.size())
        mShared.mSizeParamText = names[static_cast<std::size_t>(index)];
}

float GuiResolutions::GetZoom() const
{
    const std::optional<int> number = ResolutionNumber(mShared.mCurrentResolutionName);
    // "110%" gives 1.1; a name without a positive number gives 1. This is the zoom as named,
    // unlike mGuiScale, which is relative to the last entry.
    return number && *number > 0 ? static_cast<float>(*number) / 100.0f : 1.0f;
}

// With duplicate names the first entry wins. The pointer leads into mResolutions and lasts only
// until the list is rebuilt.
const ResolutionEntry* GuiResolutions::Find(const std::string& name) const
{
    for (const ResolutionEntry& entry : mResolutions)
        if (entry.name == name)
            return &entry;
    return nullptr;
}

void GuiResolutions::SetResolution(const std::string& name)
{
    ApplyResolution(name, false);
}

void GuiResolutions::PickResolution(const std::string& name)
{
    ApplyResolution(name, true);
}

void GuiResolutions::ApplyResolution(const std::string& name, bool picked)
{
    // A listener or a parameter notification that asks again is ignored.
    if (mInSetResolution)
        return;
    // Nothing below returns early, and that must remain so: a way out that skips the reset at the
    // end would make later requests be ignored.
    mInSetResolution = true;
    auto* guarded = dynamic_cast<IResizeGuarded*>(mShared.mRootComponent);
    if (guarded != nullptr)
        guarded->SetResolutionChange(true);

    // Stored before the steps below, since SelectImageSize and UpdateRootCompSize look the entry
    // up by this name.
    mShared.mCurrentResolutionName = name;
    const ResolutionEntry* entry = Find(name);
    if (entry == nullptr)
    {
        if (!name.empty())
            CLog::Log("gui", kLogError, "Resolution " + name + " not found in UIBuilder");
        // An unknown or empty name still gives the root a size, that of the last entry; the
        // parameter, the scale and the listeners are left alone.
        if (!mResolutions.empty() && mShared.mRootComponent != nullptr)
            mShared.mRootComponent->setSize(mResolutions.back().width, mResolutions.back().height);
    }
    else
    {
        // Only the main view, builder index 0, moves the size parameter.
        IParameterController* size = mShared.mBuilderIndex == 0 ? GetSizeController() : nullptr;
        if (size != nullptr)
        {
            const auto position = static_cast<float>(entry - mResolutions.data());
            const std::int32_t values = size->GetNbDiscreteValues();
            // Spreads the positions evenly over 0 to 1: the third of five entries gives 2 / 4 =
            // 0.5. A parameter with a single value gets 0, which avoids a division by zero.
            const float normalized = values > 1 ? position / static_cast<float>(values - 1) : 0.0f;
            // A picked size is written even if the parameter already holds it; a size that is
            // merely set is written only when it differs.
            if (picked || normalized != size->GetValue())
                size->SetValue(normalized, true);
        }
        // Comes before the resize, so the new image size is in place when the root lays its
        // components out.
        SelectImageSize();
        UpdateRootCompSize();
        // Walks a copy, because a listener may add or remove listeners while it is called, which
        // would invalidate iterators into mListeners.
        for (IResolutionListener* listener : std::vector<IResolutionListener*>(mListeners))
            listener->ResolutionChanged();
    }

    if (guarded != nullptr)
        guarded->SetResolutionChange(false);
    mInSetResolution = false;
}

void GuiResolutions::UpdateRootCompSize()
{
    const ResolutionEntry* entry = Find(mShared.mCurrentResolutionName);
    if (entry == nullptr)
        return;
    const std::optional<int> number = ResolutionNumber(entry->name);
    if (!number)
    {
        CLog::Log("gui", kLogError, "Resolution " + entry->name + " Invalid name, should be of type 90% ");
        return;
    }
    if (mShared.mBuilderIndex != 0)
        return;
    // Read before the scale is replaced below; the comparison with it decides whether unchanged
    // components need a layout.
    const float previous = mRenderState != nullptr ? mRenderState->mScaleFactor : mShared.mGuiScale;
    const std::optional<int> last = ResolutionNumber(mResolutions.back().name);
    // If the last entry is "200%", the entry "90%" gives 90 / 200 = 0.45. A last entry without a
    // usable number leaves the scale as it was.
    if (last && *last != 0)
        mShared.mGuiScale = static_cast<float>(*number) / static_cast<float>(*last);
    if (mRenderState != nullptr)
        mRenderState->SetScaleFactor(mShared.mGuiScale);
    // A document is built at its own size with the last entry's scale: opened at an entry of
    // that size, the root keeps its size and only the scale changes.
    std::optional<ScaleChangeLayout> layout;
    // The sizes must be taken before setSize. When the scale stays the same, the toolkit's own
    // layout on a size change is enough.
    if (mShared.mRootComponent != nullptr && previous != mShared.mGuiScale)
        layout.emplace(*mShared.mRootComponent);
    if (mShared.mRootComponent != nullptr)
        mShared.mRootComponent->setSize(entry->width, entry->height);
    // Set before the remaining layouts run, so that they work with the new scale.
    ALookAndFeel::GetInstance()->SetScaleFactor(mShared.mGuiScale);
    if (layout)
        layout->LayOutTheRest();
}

void GuiResolutions::SelectImageSize()
{
    const ResolutionEntry* current = Find(mShared.mCurrentResolutionName);
    if (current == nullptr || mShared.mRootComponent == nullptr || !mDisplayScale)
        return;
    const std::optional<int> number = ResolutionNumber(current->name);
    const std::optional<double> scale = mDisplayScale(*mShared.mRootComponent);
    if (!number || !scale || *scale <= 0.0)
        return;
    // Takes the first entry whose image number, divided by the display scale, covers the current
    // number. For image sizes 100%, 150% and 200% at display scale 2 and a current "90%", the
    // quotients are 50, 75 and 100, so the 200% images are chosen. If none is large enough, the
    // last entry serves.
    const ResolutionEntry* chosen = &mResolutions.back();
    for (const ResolutionEntry& entry : mResolutions)
    {
        const std::optional<int> size = ResolutionNumber(entry.size);
        if (size && static_cast<double>(*size) / *scale >= static_cast<double>(*number))
        {
            chosen = &entry;
            break;
        }
    }
    if (mManageImageSizes)
        CorvellImageManager::GetInstance()->SetSize(chosen->size);
}

const ResolutionEntry* GuiResolutions::Neighbour(bool larger) const
{
    const ResolutionEntry* current = Find(mShared.mCurrentResolutionName);
    // Without a current entry n is the length of the list: a larger neighbour is then not found,
    // and the smaller one is the last entry. An empty list yields null both ways.
    const std::size_t n = current != nullptr ? static_cast<std::size_t>(current - mResolutions.data()) : mResolutions.size();
    if (larger)
        return n + 1 < mResolutions.size() ? &mResolutions[n + 1] : nullptr;
    return n >= 1 ? &mResolutions[n - 1] : nullptr;
}

bool GuiResolutions::SelectNextResolution()
{
    const ResolutionEntry* next = Neighbour(true);
    if (next == nullptr)
        return false;
    // Set rather than picked, so the size parameter is written only if its value differs.
    SetResolution(next->name);
    return true;
}

bool GuiResolutions::SelectPreviousResolution()
{
    const ResolutionEntry* previous = Neighbour(false);
    if (previous == nullptr)
        return false;
    SetResolution(previous->name);
    return true;
}

// Unlike SelectNextResolution and SelectPreviousResolution this counts as a pick and writes the
// size parameter in any case. The result is false at an end of the list, even though the current
// size has been applied again.
bool GuiResolutions::StepResolution(bool larger)
{
    const ResolutionEntry* next = Neighbour(larger);
    // At an end of the list the size shown is what the user settles for.
    const ResolutionEntry* picked = next != nullptr ? next : Find(mShared.mCurrentResolutionName);
    if (picked != nullptr)
        PickResolution(std::string(picked->name));
    CLog::LogDebug("gui", "Zoom: ", next != nullptr ? "resolution changed" : "no further resolution");
    return next != nullptr;
}

void GuiResolutions::ApplyResolutionScale(float maxWidth, float maxHeight, float displayScale)
{
    if (mResolutions.empty())
        return;
    // The size held by the parameter has priority, provided that it is strictly smaller than both
    // limits; an entry exactly as wide as maxWidth does not pass.
    if (IParameterController* size = GetSizeController())
    {
        const std::int32_t index = size->GetDiscreteIndex();
        if (index >= 0 && static_cast<std::size_t>(index) < mResolutions.size())
        {
            const ResolutionEntry& entry = mResolutions[static_cast<std::size_t>(index)];
            if (static_cast<float>(entry.width) < maxWidth && static_cast<float>(entry.height) < maxHeight)
            {
                SetResolution(entry.name);
                return;
            }
        }
    }
    // The loop does not stop at the first match, so the last fitting entry wins, the largest one
    // in a growing list. If nothing fits, the first entry is used all the same.
    const ResolutionEntry* candidate = &mResolutions.front();
    for (const ResolutionEntry& entry : mResolutions)
        if (static_cast<float>(entry.width) < maxWidth * displayScale && static_cast<float>(entry.height) < maxHeight)
            candidate = &entry;
    SetResolution(candidate->name);
}

void GuiResolutions::AddListener(IResolutionListener* listener)
{
    // Null and repeated registrations are ignored, so a listener is notified once per change. The
    // pointers are not owned: a listener has to be removed before it is destroyed.
    if (listener != nullptr && std::find(mListeners.begin(), mListeners.end(), listener) == mListeners.end())
        mListeners.push_back(listener);
}

void GuiResolutions::RemoveListener(IResolutionListener* listener)
{
    // Removing a listener that was not registered has no effect.
    mListeners.erase(std::remove(mListeners.begin(), mListeners.end(), listener), mListeners.end());
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
