/*
 * Keeps an Undo and a Redo button in step with the undo history and turns their clicks into
 * history moves. The buttons are found among the children after loading, which is also when the
 * widget starts listening to the history. Each history notification, and each mouse entry on a
 * known button, reads the state afresh and sets the enabled flags and tooltips. Without an undo
 * getter the refresh and the click handler return at once.
 */
#include "jucecorvelllib/src/widgets/tools/UndoSystemDisplay.h"

#include "jucecorvelllib/src/DeclarativeUI/PredefinedStyles.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/layout/ZoomableComponent.h"
#include "wrapperlib/src/Undo/IUndoSystemGetter.h"

#include <algorithm>
#include <climits>

namespace Corvell::JuceCorvellLib
{

// Follows the chain from generator to preset manager to getter and gives null as soon as one of
// the first two is absent.
IUndoSystemGetter* FindUndoSystemGetter(DeclarativeUI::SShared& shared)
{
    IPresetManager* presets =
        shared.mParameterControllerGenerator != nullptr ? shared.mParameterControllerGenerator->GetPresetManager() : nullptr;
    return presets != nullptr ? presets->GetUndoSystemGetter() : nullptr;
}

std::unique_ptr<UndoSystemDisplay> UndoSystemDisplay::Create(const XmlNode& element, const std::string& title,
                                                             DeclarativeUI::SShared& shared)
{
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &element);
    const int maxLength = JuceCorvellLib::GetAttribute<int>("tooltip-max-length", &element, style, kDefaultTooltipMaxLength,
                                            shared.mNumericConstants, INT_MAX);
    return std::make_unique<UndoSystemDisplay>(title, FindUndoSystemGetter(shared), maxLength);
}

UndoSystemDisplay::UndoSystemDisplay(const std::string& name, IUndoSystemGetter* getter, int tooltipMaxLength)
    : SmartComponent(name),
      ISmartComponentListener(name + "_Listener"),
      mGetter(getter),
      mTooltipMaxLength(std::max(0, tooltipMaxLength))
{
}

UndoSystemDisplay::~UndoSystemDisplay()
{
    // mListening is set only after registering with a non-null getter, so it also vouches for the
    // pointer.
    if (mListening)
        mGetter->RemoveUndoListener(this);
    for (Button* button : {mUndo, mRedo, mShowHistory})
        if (button != nullptr)
            button->RemoveListener(this);
}

std::string UndoSystemDisplay::CutTooltip(const std::string& text, int maxLength)
{
    // Counted in characters, so that a name is never cut inside a multi-byte sequence.
    const juce::String full = juce::String::fromUTF8(text.c_str(), static_cast<int>(text.size()));
    // A text of exactly maxLength characters is cut as well: with a limit of 10, both 10 and 12
    // characters become 7 plus the dots.
    if (full.length() < maxLength)
        return text;
    // At least three characters are kept, so limits below 6 can give a longer result than the
    // limit: 4 still gives three characters plus the dots.
    const int kept = std::max(3, maxLength - 3);
    return (full.substring(0, kept) + "...").toStdString();
}

void UndoSystemDisplay::UpdateAfterChildrenLoading()
{
    SmartComponent::UpdateAfterChildrenLoading();
    // The flag keeps a second call from registering the listener twice.
    if (mGetter != nullptr && !mListening)
    {
        mGetter->AddUndoListener(this);
        mListening = true;
    }
    const auto find = [this](const char* name) {
        // A child with the right name that is not a Button counts as missing.
        auto* button = dynamic_cast<Button*>(FindChildComponent(name, false));
        if (button != nullptr)
            button->AddListener(this);
        return button;
    };
    mUndo = find("Undo");
    mRedo = find("Redo");
    mShowHistory = find("ShowHistory");
    // No notification has arrived yet, so the first enabled flags and tooltips are set here.
    OnUndoStateChanged();
}

// Needs a non-null mGetter, which the caller has checked. When the step is impossible the bare
// word is returned before any name is asked for, because at the end of the history there is no
// transaction at current + 1.
std::string UndoSystemDisplay::StepTooltip(const char* word, bool possible, const Button& button, int state) const
{
    if (!possible || button.mTooltipOnlyParamName)
        return word;
    IUndoSystem* undo = mGetter->GetUndoSystem();
    return CutTooltip(std::string(word) + " \"" + undo->GetTransactionName(state) + "\"", mTooltipMaxLength);
}

void UndoSystemDisplay::OnUndoStateChanged()
{
    if (mGetter == nullptr)
        return;
    IUndoSystem* undo = mGetter->GetUndoSystem();
    // Undo reverts the transaction that led to the current state, Redo applies the next one: at
    // state 3 the tooltips name transactions 3 and 4.
    const int current = undo->GetCurrentState();
    if (mUndo != nullptr)
    {
        const bool possible = undo->CanUndo();
        mUndo->setEnabled(possible);
        mUndo->mTooltip = StepTooltip("Undo", possible, *mUndo, current);
    }
    if (mRedo != nullptr)
    {
        const bool possible = undo->CanRedo();
        mRedo->setEnabled(possible);
        mRedo->mTooltip = StepTooltip("Redo", possible, *mRedo, current + 1);
    }
}

void UndoSystemDisplay::onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent&)
{
    if (mGetter == nullptr || component == nullptr)
        return;
    if (component == mUndo)
    {
        mGetter->GetUndoSystem()->Undo();
        // Clears the toggle state after the click, so the button does not stay shown as pressed.
        mUndo->SetToggleState(false);
    }
    else if (component == mRedo)
    {
        mGetter->GetUndoSystem()->Redo();
        mRedo->SetToggleState(false);
    }
}

void UndoSystemDisplay::onSmartComponentMouseEnter(DeclarativeUI::SmartComponent* component, const juce::MouseEvent&)
{
    // The null test matters because a missing button is a null pointer too and would otherwise
    // match.
    if (component != nullptr && (component == mUndo || component == mRedo || component == mShowHistory))
        OnUndoStateChanged();
}

// Forgetting the pointer keeps later refreshes and the destructor from touching a deleted button.
void UndoSystemDisplay::onSmartComponentDeleted(DeclarativeUI::SmartComponent* component)
{
    for (Button** button : {&mUndo, &mRedo, &mShowHistory})
        if (*button == component)
            *button = nullptr;
}

} // namespace Corvell::JuceCorvellLib
