#pragma once

#include "jucecorvelllib/src/widgets/buttons/Button.h"

#include <boost/signals2/signal.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class IPresetManager;

/** A button that copies one block of parameters onto another ("copyblockcomp"): a click opens
    a menu of the other blocks, and the choice fires "PerformCopyPaste"(source, destination),
    0-based, then "CopyItemClickedVoid"(), inside one undo step named after the copy, e.g.
    "Copy Layer 2 into Layer 3". The copy itself is whatever the GUI XML connects.
    @code
    <copyblockcomp title="Copy" index="2" nb-blocks="4" block-name="Layer" x="0" y="0" w="40" h="20"/>
    @endcode
    Message thread only. */
class CopyBlockComponent : public Button
{
public:
    static std::unique_ptr<CopyBlockComponent> Create(const XmlNode& element, const std::string& title,
                                                      DeclarativeUI::SShared& shared, IPresetManager* presetManager);

    /** Throws CException when index names are given but not one per block. */
    CopyBlockComponent(const std::string& name, const std::string& blockName, int index, int blockCount,
                       bool useLetters, IPresetManager* presetManager, std::vector<std::string> indexNames);
    ~CopyBlockComponent() override;

    /** Index names, else A … Z with use letters ("0" past Z), else the number. */
    std::string BlockLabel(int block) const;
    /** One item per other block, ids block + firstId − 1. */
    void FillMenu(juce::PopupMenu& menu, int firstId, const std::string& prefix) const;
    /** Fires the copy for a menu choice; a choice outside the blocks (0: dismissed) does nothing. */
    void PerformCopy(int choice, int firstId);

    void SetMenuItemNames(std::vector<std::string> names) { mMenuItemNames = std::move(names); }
    void SetIndex(int index) noexcept { mIndex = index; }
    int GetIndex() const noexcept { return mIndex; }
    int GetBlockCount() const noexcept { return mBlockCount; }

    void mouseDown(const juce::MouseEvent& event) override;

private:
    std::string mBlockName;
    std::vector<std::string> mMenuItemNames;
    int mIndex;
    int mBlockCount;
    bool mUseLetters;
    std::vector<std::string> mIndexNames;
    IPresetManager* mPresetManager;
    boost::signals2::signal<void(int, int)> mPerformCopyPaste;
    boost::signals2::signal<void()> mCopyItemClickedVoid;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

} // namespace Corvell::JuceCorvellLib
