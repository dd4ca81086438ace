/*
 * Turns a press on the button into a menu of the other blocks, and the chosen entry into one copy
 * request. `Create` reads and checks the XML, `mouseDown` lets `FillMenu` build the entries, and
 * the menu's answer goes to `PerformCopy`, which fires the two signals inside an undo transaction.
 * `FillMenu` and `PerformCopy` must be given the same first id, because the item ids carry the
 * block number. Blocks and the current index count from 1 here, while the signal arguments count
 * from 0.
 */
#include "jucecorvelllib/src/widgets/tools/CopyBlockComponent.h"

#include "jucecorvelllib/src/DeclarativeUI/MenuRunner.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "wrapperlib/src/Undo/IUndoSystem.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "basictools/stlutils/utils.h"

#include <climits>
#include <cstdint>

namespace Corvell::JuceCorvellLib
{

std::unique_ptr<CopyBlockComponent> CopyBlockComponent::Create(const XmlNode& element, const std::string& title,
                                                               DeclarativeUI::SShared& shared,
                                                               IPresetManager* presetManager)
{
    const int index = GetRequiredAttribute<int>("index", &element, nullptr, shared.mNumericConstants, title, INT_MAX);
    const int blocks = GetRequiredAttribute<int>("nb-blocks", &element, nullptr, shared.mNumericConstants, title, INT_MAX);
    const std::string blockName = shared.GetRequiredStringAttribute("block-name", &element, nullptr, title);
    const bool useLetters = GetBoolAttributeOrDefault("use-letters", &element, nullptr, false, shared.mNumericConstants);
    std::vector<std::string> indexNames;
    if (const XmlAttribute* names = XMLUtilsInternal::OwnAttribute(&element, "index-names"))
        SplitString(XMLUtilsInternal::ValueOf(names), indexNames, ","); // as written: only empty parts go
    auto component = std::make_unique<CopyBlockComponent>(title, blockName, index, blocks, useLetters, presetManager,
                                                          std::move(indexNames));
    std::vector<std::string> items = shared.GetExpandedAttribute("menu-item-names", &element, nullptr, ";");
    if (!items.empty())
    {
        // `FillMenu` reads this list at block - 1 without a check of its own, so the count is
        // settled here. The current block needs a name too, although the menu leaves it out: 4
        // blocks take 4 names.
        if (static_cast<int>(items.size()) != blocks)
            throw CException("The number of item names (" + std::to_string(items.size())
                                 + ") must be the same than the number of block (" + std::to_string(blocks) + ")",
                             __FILE__, __LINE__);
        component->SetMenuItemNames(std::move(items));
    }
    component->SetToggleAttributes(Button::GetToggleAttribute(element, shared));
    return component;
}

CopyBlockComponent::CopyBlockComponent(const std::string& name, const std::string& blockName, int index, int blockCount,
                                       bool useLetters, IPresetManager* presetManager,
                                       std::vector<std::string> indexNames)
    : Button(name, false),
      mBlockName(blockName),
      mIndex(index),
      mBlockCount(blockCount),
      mUseLetters(useLetters),
      mIndexNames(std::move(indexNames)),
      mPresetManager(presetManager)
{
    // An empty list is accepted and makes `BlockLabel` fall back to letters or numbers.
    if (!mIndexNames.empty() && static_cast<int>(mIndexNames.size()) != blockCount)
        throw CException("CopyBlockComponent : index names must contain as many indexes as the number of blocks",
                         __FILE__, __LINE__);
    RegisterSignal<void(int, int)>("PerformCopyPaste", &mPerformCopyPaste);
    RegisterSignal<void()>("CopyItemClickedVoid", &mCopyItemClickedVoid);
    RegisterSlot<void(int)>("SetIndex", std::function<void(int)>([this](int value) { mIndex = value; }));
}

CopyBlockComponent::~CopyBlockComponent()
{
    // The "SetIndex" slot holds a raw `this`, so the slots are ended first, while the members are
    // still there.
    EndSlotLifetime();
}

std::string CopyBlockComponent::BlockLabel(int block) const
{
    // Index names win over letters. The range is checked because the "SetIndex" slot can set the
    // current index to any int, and `PerformCopy` asks for its label.
    if (!mIndexNames.empty())
        return block >= 1 && block <= static_cast<int>(mIndexNames.size()) ? mIndexNames[static_cast<std::size_t>(block - 1)]
                                                                            : std::string();
    if (mUseLetters)
        return block >= 1 && block <= 26 ? std::string(1, static_cast<char>('A' + block - 1)) : std::string("0");
    return std::to_string(block);
}

void CopyBlockComponent::FillMenu(juce::PopupMenu& menu, int firstId, const std::string& prefix) const
{
    for (int block = 1; block <= mBlockCount; ++block)
    {
        if (block == mIndex)
            continue;
        const std::string text = !mMenuItemNames.empty() ? mMenuItemNames[static_cast<std::size_t>(block - 1)]
                                                         : prefix + mBlockName + " " + BlockLabel(block);
        // With `firstId` 10, block 3 gets id 12, and `PerformCopy` undoes the same shift. Ids keep
        // their gap at the current block, so an id gives the block, not the row in the menu.
        menu.addItem(block + firstId - 1, juce::String::fromUTF8(text.c_str()), true, false);
    }
    menu.setLookAndFeel(&getLookAndFeel());
}

void CopyBlockComponent::PerformCopy(int choice, int firstId)
{
    // In 64 bits: the block count and the index come from the GUI file and a slot, up to the
    // ends of the int range.
    const std::int64_t offset = static_cast<std::int64_t>(choice) - firstId;
    // With `firstId` 1, a dismissed menu answers 0, which gives offset -1 and stops here.
    if (offset < 0 || offset >= mBlockCount)
        return;
    const int destination = static_cast<int>(offset + 1);
    // The guard keeps INT_MIN - 1 from overflowing, as the index may be any int.
    const int source = mIndex > INT_MIN ? mIndex - 1 : INT_MIN;
    const std::string label = "Copy " + mBlockName + " " + BlockLabel(mIndex) + " into " + mBlockName + " "
                              + BlockLabel(destination);
    IUndoSystem* undo = mPresetManager != nullptr ? mPresetManager->GetUndoSystem() : nullptr;
    // A transaction that is already open is joined, and its opener closes it. Without a preset
    // manager or an undo system the copy still fires, just without an undo step.
    const bool began = undo != nullptr && !undo->IsInTransaction();
    if (began)
        undo->BeginTransaction(label, false);
    try
    {
        // With index 2 and block 3 chosen, the slots receive (1, 2). A slot that throws here keeps
        // the second signal from firing.
        mPerformCopyPaste(source, destination - 1);
        mCopyItemClickedVoid();
    }
    catch (...)
    {
        if (began)
            undo->EndTransaction(true);
        throw;
    }
    if (began)
        undo->EndTransaction(true);
}

void CopyBlockComponent::mouseDown(const juce::MouseEvent& event)
{
    Button::mouseDown(event);
    // The base class has had the press by now; a disabled button just opens no menu.
    if (!IsEffectivelyEnabled())
        return;
    juce::PopupMenu menu;
    FillMenu(menu, 1, "Copy to ");
    // The menu swallows the release: the button is given its own once the choice is made.
    const juce::MouseEvent release = event;
    // The answer may come after the button is gone: `mAlive` dies with it, so the weak pointer
    // tells before `this` is touched. The event is captured as a copy because the reference given
    // to `mouseDown` need not last that long.
    auto done = [this, alive = std::weak_ptr<bool>(mAlive), release](int choice) {
        if (alive.expired())
            return;
        try
        {
            PerformCopy(choice, 1);
        }
        catch (const std::exception& e)
        {
            // The choice arrives from the toolkit's menu callback, which must not see it.
            CORVELL_LOG_ERROR("gui", getName().toStdString(), ": copy failed: ", e.what());
        }
        // Placed after the catch so that a dismissed menu and a failed copy also give the button
        // its release and exit.
        Button::mouseUp(release);
        Button::mouseExit(release);
    };
    DeclarativeUI::MenuRunner::Show(std::move(menu), juce::PopupMenu::Options().withTargetComponent(this),
                                    std::move(done));
}

} // namespace Corvell::JuceCorvellLib
