#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/widgets/lists/ResultList/ResultList.h"
#include "wrapperlib/src/Undo/IUndoSystem.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class Button;
class IUndoSystemGetter;

namespace DeclarativeUI
{
class SShared;
}

/** The undo getter of the builder's preset manager; null when the build has none. */
IUndoSystemGetter* FindUndoSystemGetter(DeclarativeUI::SShared& shared);

/** Drives the Undo and Redo buttons among its children ("undosystemdisplay"): each is enabled
    when its step is possible and its tooltip names the step. Missing buttons are skipped.
    @code
    <undosystemdisplay title="History" x="0" y="0" w="80" h="30" tooltip-max-length="40">
      <button title="Undo" x="0" y="0" w="40" h="30"/>
      <button title="Redo" x="40" y="0" w="40" h="30"/>
    </undosystemdisplay>
    @endcode
    Message thread only. */
class UndoSystemDisplay : public DeclarativeUI::SmartComponent,
                          public DeclarativeUI::ISmartComponentListener,
                          public IUndoSystem::Listener
{
public:
    static constexpr int kDefaultTooltipMaxLength = 150;

    static std::unique_ptr<UndoSystemDisplay> Create(const XmlNode& element, const std::string& title,
                                                     DeclarativeUI::SShared& shared);

    /** `getter` may be null: the buttons then stay as built. */
    UndoSystemDisplay(const std::string& name, IUndoSystemGetter* getter, int tooltipMaxLength);
    ~UndoSystemDisplay() override;

    /** `text` itself when shorter than `maxLength`, else its first max(3, maxLength - 3)
        characters followed by "...". */
    static std::string CutTooltip(const std::string& text, int maxLength);

    void UpdateAfterChildrenLoading() override;
    void UndoStateChanged() override { OnUndoStateChanged(); }
    void OnUndoStateChanged();

    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseEnter(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;

    int GetTooltipMaxLength() const noexcept { return mTooltipMaxLength; }
    Button* GetUndoButton() const noexcept { return mUndo; }
    Button* GetRedoButton() const noexcept { return mRedo; }

private:
    std::string StepTooltip(const char* word, bool possible, const Button& button, int state) const;

    IUndoSystemGetter* mGetter;
    bool mListening = false;
    Button* mUndo = nullptr;
    Button* mRedo = nullptr;
    Button* mShowHistory = nullptr;
    int mTooltipMaxLength;
};

} // namespace Corvell::JuceCorvellLib
