/*
 * Turns keystrokes in a text box into delayed search notifications. An edit restarts the refresh
 * timer and emits the empty state at once; when typing has paused, RunRefresh calls the subclass
 * hook and then emits the change signals. Return arms a second, slightly longer timer that leads
 * to ValidateSearch. JUCE timers repeat until stopped, so both paths stop their timer before doing
 * the work. The signals stay null until CreateSignal is asked for them, hence the null tests
 * before they are emitted.
 */
#include "jucecorvelllib/src/widgets/presetbrowser/search/SmartSearchBar.h"

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/PresetBrowser/NameRules.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"

#include <algorithm>
#include <limits>
#include <string>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr const char* kRefreshDelay = "refresh-delay";
constexpr const char* kSearchChanged = "SearchChanged";
constexpr const char* kSearchChangedString = "SearchChangedString";
constexpr const char* kIsEmpty = "IsEmpty";
constexpr const char* kClearSearchBar = "ClearSearchBar";
} // namespace

SmartSearchBar::SmartSearchBar(const std::string& name, const TextBoxAttributes& attributes,
                               std::int32_t refreshDelay)
    : TextBox(name, attributes), mRefreshDelay(refreshDelay)
{
    SetEditable(true);
    SetInputRestriction(kMaxSearchFieldLength, std::string(AllowedNameCharacters));
    // Paired with the removal in the destructor: the editor belongs to the base, which outlives
    // this part of the object and would otherwise keep a pointer to a dead listener.
    mEditor.addKeyListener(this);
}

SmartSearchBar::~SmartSearchBar()
{
    stopTimer(kRefreshTimer);
    stopTimer(kValidationTimer);
    mEditor.removeKeyListener(this);
}

// A delay of -20 becomes 0, which JUCE runs as a 1 ms timer, so the refresh still comes from the
// message loop and not from inside the edit.
std::int32_t SmartSearchBar::ReadRefreshDelay(const XmlNode& element, DeclarativeUI::SShared& shared)
{
    // Read as double: an int reading could not see a value past its range.
    const double delay = JuceCorvellLib::GetAttribute<double>(
        kRefreshDelay, &element, shared.GetPredefinedStyle(&element), static_cast<double>(kDefaultRefreshDelay),
        shared.mNumericConstants, static_cast<double>(std::numeric_limits<int>::max()));
    // An expression such as 0/0 gives NaN, which no int holds.
    return std::max(XMLUtilsInternal::TruncateToInt32(delay), 0);
}

std::unique_ptr<DeclarativeUI::SmartComponent> SmartSearchBar::Create(const DeclarativeUI::ComponentCreation& creation)
{
    TextBoxAttributes attributes = GetTextBoxAttribute(creation.mElement, creation.mTitle, creation.mShared);
    attributes.mEditable = true;
    return std::make_unique<SmartSearchBar>(creation.mTitle, attributes,
                                            ReadRefreshDelay(creation.mElement, creation.mShared));
}

void SmartSearchBar::EmitIsEmpty(bool empty)
{
    if (mIsEmpty != nullptr)
        (*mIsEmpty)(empty ? 1 : 0);
}

void SmartSearchBar::NotifyTextEdited()
{
    TextBox::NotifyTextEdited();
    // With a 400 ms delay and edits at 0, 300 and 600 ms, the refresh runs once, at about 1000 ms.
    stopTimer(kRefreshTimer);
    startTimer(kRefreshTimer, mRefreshDelay);
    EmitIsEmpty(GetText().empty());
}

// With the default delay the validation waits 405 ms. The limit is tested by subtraction because
// adding 5 to a delay near the int32 maximum would overflow, which is undefined for signed
// integers.
void SmartSearchBar::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    // The validation comes after a refresh still pending, even at the largest delay.
    const std::int32_t delay = mRefreshDelay > std::numeric_limits<std::int32_t>::max() - kValidationExtraDelay
                                   ? std::numeric_limits<std::int32_t>::max()
                                   : mRefreshDelay + kValidationExtraDelay;
    startTimer(kValidationTimer, delay);
    TextBox::textEditorReturnKeyPressed(editor);
}

void SmartSearchBar::RunRefresh()
{
    stopTimer(kRefreshTimer);
    RefreshSuggestions();
    if (mSearchChanged != nullptr)
        (*mSearchChanged)();
    if (mSearchChangedString != nullptr)
        (*mSearchChangedString)(GetText());
}

void SmartSearchBar::timerCallback(int timerId)
{
    if (timerId == kRefreshTimer)
        RunRefresh();
    else if (timerId == kValidationTimer)
    {
        stopTimer(kValidationTimer);
        ValidateSearch();
    }
}

void SmartSearchBar::ClearSearchBar()
{
    SetText("");
    EmitIsEmpty(true);
    stopTimer(kRefreshTimer);
    // Sends the emptied text through RunRefresh like a typed change, so the change signals follow
    // after the delay.
    startTimer(kRefreshTimer, mRefreshDelay);
}

bool SmartSearchBar::keyPressed(const juce::KeyPress& key, juce::Component*)
{
    // Goes to the one-argument virtual, so a subclass override also handles the editor's keys;
    // returning true keeps the key from the editor.
    return keyPressed(key);
}

const DeclarativeUI::AttributesTable& SmartSearchBar::GetAttributesTable() const
{
    // Built once, by the first call, and shared by the instances. The accessors are member
    // pointers, so they are not tied to the instance that built the table.
    static const DeclarativeUI::AttributesTable table = [this] {
        DeclarativeUI::AttributesTable t = TextBox::GetAttributesTable();
        t.SetName("smartsearchbar");
        t.AddAccessors(kRefreshDelay, kDefaultRefreshDelay, &SmartSearchBar::GetRefreshDelay,
                       &SmartSearchBar::SetRefreshDelay);
        return t;
    }();
    return table;
}

bool SmartSearchBar::CreateSignal(const std::string& name)
{
    if (CreateOwnSignal(name, kSearchChanged, mSearchChanged)
        || CreateOwnSignal(name, kSearchChangedString, mSearchChangedString)
        || CreateOwnSignal(name, kIsEmpty, mIsEmpty))
        return true;
    return TextBox::CreateSignal(name);
}

bool SmartSearchBar::CreateSlot(const std::string& name)
{
    if (name != kClearSearchBar)
        return TextBox::CreateSlot(name);
    RegisterSlot<void()>(name, [this] { ClearSearchBar(); });
    return true;
}

} // namespace Corvell::JuceCorvellLib
