#pragma once

#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewResolutions.h"
#include "wrapperlib/src/VST3/BaseControllerSlots.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Corvell::JuceCorvellLib
{
class ISamplesManager;
}

namespace Corvell::WrapperLib
{

class IParamManager;

/** What the shell's builder needs of the plug-in controller. The controller fills it for the
    slot whose view is built; tests fill it over fakes. */
struct JucedUIBuilderContext
{
    IParamManager* mParamManager = nullptr;
    /** The global id of a parameter name of the slot's instrument; kNoParamId when unknown. */
    std::function<uint32_t(const std::string&)> mFindParamByName;
    /** How many parameters slot 0's instrument has (the ids from 0 and from 0x80000000); not
        known when unset. */
    std::function<JuceCorvellLib::DeclarativeUI::ParameterCounts()> mParameterCounts;
    JuceCorvellLib::IPresetManager* mPresetManager = nullptr;
    JuceCorvellLib::IMidiAssignmentManager* mMidiManager = nullptr;
    /** Told how long each build took; none in tests. */
    JuceCorvellLib::Performance::IPerformanceManager* mPerformanceManager = nullptr;
    /** The slot's samples manager for the view's sample widgets, asked at each build (the
        slot's actions may have been reloaded); none when unset. */
    std::function<JuceCorvellLib::ISamplesManager*()> mSamplesManager;
};

/** The shell's UI builder: GUI XML views whose parameters are the plug-in controller's.

    Parameter references are the slot instrument's parameter names (or decimal ids); bound
    views get JucedGuiParamControllers on the controller's parameter manager. The chosen skin
    is kept as the preset manager's slot-0 property "__SKIN__". Build failures never leave the
    builder: BuildView turns them into the error text the view's error screen shows.
    @code
    JucedUIBuilder builder(context, &baseView, 0);
    if (!builder.BuildView(guiPath))
        CLog::LogError("gui", builder.GetLastErrorMessage());
    @endcode
    Message thread only. */
class JucedUIBuilder : public JuceCorvellLib::DeclarativeUI::UIBuilder,
                       public JuceCorvellLib::DeclarativeUI::IViewBuilder,
                       public IProductUIBuilder
{
public:
    /** The slot-0 preset property that holds the chosen skin. */
    static constexpr const char* kSkinProperty = "__SKIN__";

    /** Throws CException as UIBuilder does (a MIDI table of the wrong layout). */
    JucedUIBuilder(JucedUIBuilderContext context, JuceCorvellLib::DeclarativeUI::SmartComponent* root,
                   std::int32_t slot);
    ~JucedUIBuilder() override;

    /** Builds the view file; false when it failed, with the reason in GetLastErrorMessage. */
    bool BuildView(const std::string& viewPath);
    /** Replaces the error text the view shows (a version mismatch). */
    void SetErrorText(std::string text) { mErrorText = std::move(text); }
    const std::string& GetErrorText() const noexcept { return mErrorText; }

    std::int32_t GetSlot() const noexcept { return mSlot; }
    const JucedUIBuilderContext& GetContext() const noexcept { return mContext; }
    JuceCorvellLib::DeclarativeUI::ViewResolutions& GetViewResolutions() noexcept { return mViewResolutions; }

    // UIBuilder
    /** The library's constants and the host's type, which the preset toolbar's menus ask. */
    void DefineBuiltInConstants() override;
    std::unique_ptr<JuceCorvellLib::DeclarativeUI::IParameterController> CreateParameterController(
        std::int32_t paramId, JuceCorvellLib::DeclarativeUI::SmartComponent* component,
        JuceCorvellLib::DeclarativeUI::IViewControlled* view) override;
    void RebindParameterController(JuceCorvellLib::DeclarativeUI::IParameterController& controller,
                                   std::int32_t paramId, JuceCorvellLib::DeclarativeUI::IViewControlled* view) override;
    /** The context's counts. */
    std::optional<JuceCorvellLib::DeclarativeUI::ParameterCounts> GetParameterCounts() const override;
    std::int32_t ResolveParameter(const std::string& componentTitle, const std::string& reference,
                                  bool& found) override;
    /** "param-selector" and "macro-content-panel". */
    std::unique_ptr<JuceCorvellLib::DeclarativeUI::SmartComponent> CreateComponent(
        const JuceCorvellLib::XmlNode& element, const std::string& title) override;

    // IViewBuilder
    std::string GetLastErrorMessage() const override { return mErrorText; }
    void SelectImageSize() override;

    // IProductUIBuilder
    JuceCorvellLib::IMessagePopup* FindMessagePopup(const std::string& name) override;
    JuceCorvellLib::MessageManager* GetSlotMessageManager() const noexcept override { return GetMessageManager(); }

private:
    JucedUIBuilderContext mContext;
    std::int32_t mSlot;
    JuceCorvellLib::DeclarativeUI::ViewResolutions mViewResolutions;
    std::string mErrorText;
};

} // namespace Corvell::WrapperLib
