#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/actions/LocalPresetManager.h"

#include <boost/signals2/signal.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class IMessagePopup;
class IPresetManager;

/** A strip of preset buttons for an envelope's local presets ("msegpresetbrowser"): the
    children N_Slot1 … give the visible places, N_Preset1 … the buttons (one per preset of the
    local preset manager that names this widget as its handler), N_ScrollLeft and
    N_ScrollRight move the window by "scroll-step". A click loads the preset into the
    envelope the bound parameter selects, as one undo step, and emits "PresetLoaded".
    Message thread only. */
class MsegPresetBrowser : public DeclarativeUI::SmartComponent,
                          public DeclarativeUI::IViewControlled,
                          public DeclarativeUI::ISmartComponentListener,
                          public LocalPresetManager::GuiHandler
{
public:
    static constexpr const char* kUndoName = "MSEG Envelope : Preset Load";

    static std::unique_ptr<MsegPresetBrowser> Create(const XmlNode& element, const std::string& title,
                                                     DeclarativeUI::SShared& shared, IPresetManager* presetManager);

    MsegPresetBrowser(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                      std::int32_t paramId, int scrollStep, bool indexAtZero, IPresetManager* presetManager);
    ~MsegPresetBrowser() override;

    /** Throws CException when a scroll button is missing. */
    void UpdateAfterChildrenLoading() override;
    /** Throws CException without a manager, when the buttons and presets differ in number or
        without a "MessagePopup". */
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    void UpdateViewFromModel(std::int32_t paramId) override;
    void UpdateChildrenBounds() override;

    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;

    void Layout();
    void ScrollLeft();
    void ScrollRight();
    /** Loads preset `index` into the target envelope. */
    void LoadPreset(int index);

    std::size_t GetOffset() const noexcept { return mOffset; }
    int GetTargetIndex() const noexcept { return mTargetIndex; }
    const std::vector<DeclarativeUI::SmartComponent*>& GetPresetButtons() const noexcept { return mPresetButtons; }
    const std::vector<DeclarativeUI::SmartComponent*>& GetSlots() const noexcept { return mSlots; }
    DeclarativeUI::SmartComponent* GetLeftButton() const noexcept { return mLeft; }
    DeclarativeUI::SmartComponent* GetRightButton() const noexcept { return mRight; }

private:
    void StopListening();

    std::vector<DeclarativeUI::SmartComponent*> mPresetButtons;
    std::vector<DeclarativeUI::SmartComponent*> mSlots;
    DeclarativeUI::SmartComponent* mLeft = nullptr;
    DeclarativeUI::SmartComponent* mRight = nullptr;
    IMessagePopup* mMessagePopup = nullptr;
    std::size_t mOffset = 0;
    int mScrollStep;
    bool mIndexAtZero;
    int mTargetIndex = 0;
    IPresetManager* mPresetManager;
    boost::signals2::signal<void()> mPresetLoaded;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

} // namespace Corvell::JuceCorvellLib
