/*
 * Joins a text box and a button into one combo box whose menu offers either preset types with
 * their subtypes or pack names. A click on the button, or the down key, builds the menu and shows
 * it asynchronously; the answer id is then decoded against the lists left by that build. A chosen
 * name goes into the text box, which reports an end of editing, and this class passes that on to
 * its own listeners. The children must be bound by UpdateAfterChildrenLoading before the combo box
 * can be used. The rest keeps editability, focus and child widths in step with the current state.
 */
#include "jucecorvelllib/src/widgets/presetbrowser/popups/BrowserCombobox.h"

#include "basictools/constants/NameCharacters.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/MenuRunner.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Preset/vocabularies/TypeVocabularies.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"

#include <stdexcept>

namespace Corvell::JuceCorvellLib
{

namespace
{
// The subtypes offered are those the product's own presets use.
constexpr std::uint32_t kSubtypeInstrumentKey = 82;

PresetBrowserController& RequireController(IPresetManager* manager)
{
    if (manager == nullptr)
        throw std::runtime_error("The preset Browser Controller hasn't been created yet");
    return manager->GetPresetBrowserController();
}

juce::String ToJuce(const std::string& text)
{
    // Names are held as UTF-8, which the plain char pointer constructor of juce::String does not
    // decode, so accented names need this conversion.
    return juce::String::fromUTF8(text.c_str());
}
} // namespace

std::unique_ptr<BrowserCombobox> BrowserCombobox::Create(const XmlNode& node, const std::string& name,
                                                         DeclarativeUI::SShared& shared, IPresetManager* presetManager)
{
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &node);
    const std::string itemType = shared.GetRequiredStringAttribute("item-type", &node, style, "");
    auto combobox = std::make_unique<BrowserCombobox>(name, presetManager);
    // Any other value leaves the source at kNoItems, which follows the non-types paths and gives a
    // menu without entries.
    if (itemType == "Types")
        combobox->mItemSource = kTypes;
    else if (itemType == "Packs")
        combobox->mItemSource = kPacks;
    combobox->mFixedButtonWidth =
        GetBoolAttributeOrDefault("fixed-button-w", &node, style, false, shared.mNumericConstants);
    return combobox;
}

// RequireController runs in the initializer list, so a missing manager throws before a slot or
// signal is registered.
BrowserCombobox::BrowserCombobox(const std::string& name, IPresetManager* presetManager)
    : SmartComponent(name), ISmartComponentListener(name + "_Listener"),
      mBrowserController(&RequireController(presetManager)), mPresetManager(presetManager)
{
    RegisterSlot<void()>("SetEllipsis", [this] { SetEllipsis(); });
    RegisterSlot<void()>("SetNoEllipsis", [this] { SetNoEllipsis(); });
    RegisterSignal<void(int)>("TextIsEditable", &mTextIsEditable);
}

BrowserCombobox::~BrowserCombobox()
{
    // The pointers are null if loading never bound the children. This body runs before the base
    // class destructor, so the listener is withdrawn while this object is still whole.
    if (mTextBox != nullptr)
        mTextBox->RemoveListener(this);
    if (mButton != nullptr)
        mButton->RemoveListener(this);
}

void BrowserCombobox::UpdateAfterChildrenLoading()
{
    SmartComponent::UpdateAfterChildrenLoading();
    // Cleared first so that a repeated call cannot keep a child from an earlier binding.
    mTextBox = nullptr;
    mButton = nullptr;
    for (int index = 0; index < static_cast<int>(GetOwnedChildCount()); ++index)
    {
        SmartComponent* child = GetOwnedChild(index);
        const std::string childName = child->getName().toStdString();
        // Children are matched by a case-sensitive part of their name, and the last match wins. A
        // matching name on a child of the wrong class throws instead of being passed over.
        if (childName.find("text") != std::string::npos)
        {
            mTextBox = dynamic_cast<TextBox*>(child);
            if (mTextBox == nullptr)
                throw std::runtime_error("TextBox is nullptr");
        }
        if (childName.find("button") != std::string::npos)
        {
            mButton = dynamic_cast<Button*>(child);
            if (mButton == nullptr)
                throw std::runtime_error("button is nullptr");
        }
    }
    // Every operation uses both children: a declaration without one cannot work.
    if (mTextBox == nullptr || mButton == nullptr)
        CORVELL_THROW("BrowserCombobox " + getName().toStdString() + " needs a \"text\" child and a \"button\" child");
    mTextBox->SetInputRestriction(0, std::string(FileNameCharacters));
    mTextBox->SetFocusOnEdit(false);
    mTextBox->setEnabled(true);
    mTextBox->AddListener(this);
    mButton->AddListener(this);
    SetReturnKeySimulatesClick(false);
    mTextBox->SetReturnKeySimulatesClick(false);
}

void BrowserCombobox::SetText(const std::string& text)
{
    if (mTextBox != nullptr)
        mTextBox->SetText(text);
}

void BrowserCombobox::SetEditable(bool editable)
{
    if (mTextBox == nullptr)
        return;
    mTextBox->SetEditable(editable);
    mTextIsEditable(editable ? 1 : 0);
    // Only a types box starts editing at once, because it becomes editable when the user has just
    // asked to type a new subtype. A pack box becomes editable merely by being enabled and must
    // not grab the focus then.
    if (editable && IsTypes())
    {
        mTextBox->SetEditing(true);
        mTextBox->FocusAndSelectAll();
    }
}

void BrowserCombobox::RefreshItems()
{
    if (mItemSource == kTypes)
    {
        mItems.clear();
        for (std::string_view type : GetTypeNames(static_cast<std::uint32_t>(mBrowserController->GetProductInstrumentKey())))
            mItems.emplace_back(type);
    }
    else if (mItemSource == kPacks)
    {
        const bool soundDesign = mPresetManager != nullptr && mPresetManager->IsSoundDesignMode();
        mItems = mBrowserController->GetAllBankNames(soundDesign ? 2 : 1);
    }
}

// Item ids start at 1 because JUCE reports 0 for a dismissed menu. In a types menu the subtypes of
// all types are numbered first, in one run, and the new-entry items follow, one per type. With two
// types holding 2 and 3 subtypes, ids 1 to 5 are subtypes and ids 6 and 7 are the new entries. The
// handlers rely on this layout and on the lists filled here, so change them together.
juce::PopupMenu BrowserCombobox::BuildMenu()
{
    RefreshItems();
    juce::PopupMenu menu;
    if (!IsTypes())
    {
        const std::string current = mTextBox != nullptr ? mTextBox->GetText() : std::string();
        for (std::size_t index = 0; index < mItems.size(); ++index)
            menu.addItem(static_cast<int>(index) + 1, ToJuce(mItems[index]), true, mItems[index] == current);
        return menu;
    }
    mShownSubtypes.clear();
    mSubtypeTotals.clear();
    std::vector<juce::PopupMenu> subMenus(mItems.size());
    PresetBrowserModel* model = mBrowserController->GetModel();
    int id = 1;
    for (std::size_t index = 0; index < mItems.size(); ++index)
    {
        if (model != nullptr)
            for (const std::string& subtype : model->GetSubtypeNames(mItems[index], kSubtypeInstrumentKey))
            {
                subMenus[index].addItem(id++, ToJuce(subtype));
                mShownSubtypes.push_back(subtype);
            }
        // Pushed even for a type without subtypes, which keeps the totals parallel to mItems.
        // Types with 2, 0 and 3 subtypes give 2, 2 and 5.
        mSubtypeTotals.push_back(mShownSubtypes.size());
    }
    // The new-entry ids begin after the last subtype id, which is known only once every type has
    // been counted; hence the second pass.
    const int subtypeCount = static_cast<int>(mShownSubtypes.size());
    for (std::size_t index = 0; index < mItems.size(); ++index)
    {
        subMenus[index].addItem(subtypeCount + 1 + static_cast<int>(index), kNewEntryText);
        menu.addSubMenu(ToJuce(mItems[index]), subMenus[index]);
    }
    menu.setLookAndFeel(&getLookAndFeel());
    return menu;
}

void BrowserCombobox::ShowMenu()
{
    juce::PopupMenu menu = BuildMenu();
    // The answer arrives after this method has returned, when the combo box may already be
    // deleted. The safe pointer turns null in that case.
    juce::Component::SafePointer<BrowserCombobox> self(this);
    DeclarativeUI::MenuRunner::Show(std::move(menu),
                                    juce::PopupMenu::Options().withTargetComponent(this).withMinimumWidth(getWidth()),
                                    [self](int id) {
                                        if (self == nullptr)
                                            return;
                                        if (self->IsTypes())
                                            self->HandleTypeChoice(id);
                                        else
                                            self->HandlePackChoice(id);
                                    });
}

void BrowserCombobox::HandlePackChoice(int id)
{
    // The upper bound also guards against an id that no longer fits the current items.
    if (id <= 0 || static_cast<std::size_t>(id) > mItems.size())
        return;
    mSelectedIndex = id - 1;
    TakeChoice(mItems[static_cast<std::size_t>(mSelectedIndex)]);
}

void BrowserCombobox::HandleTypeChoice(int id)
{
    if (id <= 0)
        return;
    const std::size_t subtypeCount = mShownSubtypes.size();
    const std::size_t index = static_cast<std::size_t>(id - 1);
    // With totals 2 and 5, id 4 gives index 3: the first total is too small, the second exceeds
    // it, so the second type is taken. A type without subtypes repeats the total before it and can
    // never be the first to exceed the index.
    if (index < subtypeCount)
    {
        mNewEntryMode = false;
        // The first type whose running total of subtypes reaches the id.
        for (std::size_t type = 0; type < mSubtypeTotals.size() && type < mItems.size(); ++type)
            if (mSubtypeTotals[type] > index)
            {
                mCategory = mItems[type];
                break;
            }
        // The category is already set at this point, so listeners told of the choice read the
        // matching type.
        TakeChoice(mShownSubtypes[index]);
        return;
    }
    // With 5 subtypes, id 7 gives index 6 and so type index 1, the second type.
    const std::size_t typeIndex = index - subtypeCount;
    if (typeIndex >= mItems.size())
        return;
    // Saved before being overwritten, so that an entry left empty can restore it.
    mPreviousCategory = mCategory;
    mCategory = mItems[typeIndex];
    if (mTextBox != nullptr)
        mTextBox->SetText("");
    SetEditable(true);
    mNewEntryMode = true;
}

void BrowserCombobox::TakeChoice(const std::string& text)
{
    if (mTextBox == nullptr)
        return;
    mTextBox->SetText(text);
    mTextBox->NotifyEditingEnded(true);
}

void BrowserCombobox::PassEditingEnded(bool validated)
{
    // A listener may remove itself or others during its callback. The loop therefore walks a copy,
    // and the lookup in the live set skips those removed meanwhile.
    const auto listeners = GetListeners();
    for (auto* listener : listeners)
        if (GetListeners().count(listener) != 0)
            listener->onSmartComponentEditingEnded(this, validated);
}

void BrowserCombobox::onSmartComponentClicked(DeclarativeUI::SmartComponent* sender, const juce::MouseEvent& event)
{
    // Clicks on the children also count as clicks on the combo box, so the event is forwarded in
    // its coordinates before the sender is examined.
    HandleMouseUp(event.getEventRelativeTo(this));
    if (sender == nullptr || (sender != mButton && sender != mTextBox))
        return;
    // The button opens the menu in every mode. The text box does so only for types outside
    // new-entry mode; in that mode a click resumes typing, and in a pack box it does nothing more
    // here.
    if (sender == mButton || (IsTypes() && !mNewEntryMode))
        ShowMenu();
    else if (IsTypes() && mNewEntryMode)
        SetEditable(true);
}

void BrowserCombobox::onSmartComponentDoubleClicked(DeclarativeUI::SmartComponent*, const juce::MouseEvent& event)
{
    mouseDoubleClick(event.getEventRelativeTo(this));
}

void BrowserCombobox::onSmartComponentEditingEnded(DeclarativeUI::SmartComponent* sender, bool validated)
{
    if (sender != mTextBox || mTextBox == nullptr)
        return;
    // A " + New" left empty goes back to the type shown before it.
    if (IsTypes() && mTextBox->GetText().empty() && !mPreviousCategory.empty())
        mCategory = mPreviousCategory;
    // Runs after the category is restored, so listeners see the final value, and before a types
    // box returns to read-only.
    PassEditingEnded(validated);
    if (IsTypes())
    {
        mTextBox->SetEditable(false);
        mTextIsEditable(0);
    }
}

bool BrowserCombobox::onSmartComponentArrowKey(DeclarativeUI::SmartComponent* sender, bool up)
{
    // Only the down arrow is consumed; returning false reports the up arrow as unhandled.
    if (sender != mButton || mButton == nullptr || up)
        return false;
    PressButton();
    return true;
}

void BrowserCombobox::PressButton()
{
    if (mButton == nullptr)
        return;
    // Down opens the menu as a click of the button does: the button's listeners and signals,
    // and this combo box's own listeners, see that click.
    const juce::MouseEvent event(juce::Desktop::getInstance().getMainMouseSource(),
                                 mButton->getLocalBounds().getCentre().toFloat(), {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                 mButton, mButton, juce::Time(), {}, juce::Time(), 1, false);
    // Handling the press may delete the button, so the release is sent only if it still exists.
    juce::Component::SafePointer<Button> button(mButton);
    mButton->mouseDown(event);
    if (button != nullptr)
        button->mouseUp(event);
}

bool BrowserCombobox::keyPressed(const juce::KeyPress& key)
{
    const juce::ModifierKeys mods = key.getModifiers();
    if (key.getKeyCode() == juce::KeyPress::downKey && !mods.isShiftDown() && !mods.isCtrlDown() && !mods.isAltDown())
    {
        PressButton();
        return true;
    }
    return SmartComponent::keyPressed(key);
}

void BrowserCombobox::focusGained(FocusChangeType cause)
{
    if (mTextBox != nullptr)
        mTextBox->FocusAndSelectAll();
    SmartComponent::focusGained(cause);
}

void BrowserCombobox::focusLost(FocusChangeType cause)
{
    if (mTextBox != nullptr)
        mTextBox->focusLost(cause);
    SmartComponent::focusLost(cause);
}

bool BrowserCombobox::TextBoxEllipsizes() const
{
    return mTextBox != nullptr && mTextBox->GetTextPart().GetEllipsize();
}

void BrowserCombobox::ResizeForButton(bool grow)
{
    // The width moved equals the combo box height: at height 20, a text box 100 wide becomes 120
    // or 80. The text box is used unchecked, so callers test TextBoxEllipsizes first, which is
    // false without one.
    const int height = getHeight();
    mTextBox->setSize(mTextBox->getWidth() + (grow ? height : -height), mTextBox->getHeight());
    if (!mFixedButtonWidth && mButton != nullptr)
        mButton->setSize(height, mButton->getHeight());
}

void BrowserCombobox::SetEllipsis()
{
    // The mode flag makes repeated calls harmless: the text box is narrowed once and stays so
    // until SetNoEllipsis undoes it.
    if (mEllipsisMode || !TextBoxEllipsizes())
        return;
    mEllipsisMode = true;
    ResizeForButton(false);
}

void BrowserCombobox::SetNoEllipsis()
{
    if (!mEllipsisMode || !TextBoxEllipsizes())
        return;
    mEllipsisMode = false;
    ResizeForButton(true);
}

void BrowserCombobox::enablementChanged()
{
    if (mTextBox != nullptr && mButton != nullptr)
    {
        const bool enabled = IsEffectivelyEnabled();
        if (!enabled)
        {
            mTextBox->setEnabled(false);
            mTextBox->SetEditing(false);
            mButton->setEnabled(false);
            mButton->setVisible(false);
            if (TextBoxEllipsizes())
            {
                // The hidden button's space goes to the text box. Truncation is read after the
                // resize because it depends on the new width.
                ResizeForButton(true);
                mEllipsisMode = mTextBox->IsTextTruncated();
            }
        }
        else
        {
            // Types boxes are left out because they stay read-only until a new entry is chosen.
            if (!IsTypes())
                SetEditable(true);
            mTextBox->setEnabled(true);
            mTextBox->SetEditing(true);
            mButton->setEnabled(true);
            mButton->setVisible(true);
            if (TextBoxEllipsizes())
            {
                ResizeForButton(false);
                mEllipsisMode = mTextBox->IsTextTruncated();
            }
        }
    }
    SmartComponent::enablementChanged();
}

} // namespace Corvell::JuceCorvellLib
