#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvell::JuceCorvellLib
{
class AccessibilityLayersManager;
class BrowserToolbarPreset;
class Button;
class ColorSelector;
class IMidiAssignmentManager;
class IPresetManager;
class MessageManager;
class MessageManagerControlled;
class MultiSampleMemory;
class SampleMissingPopup;
class SmartSearchBarPresetBrowser;
class TagsListComponent;
class TextTooltipManager;
class Tooltip;
class TutorialAction;
class TutoZoneSelection;
namespace Debug
{
class DebugWindow;
}
namespace Performance
{
class IPerformanceManager;
}
} // namespace Corvell::JuceCorvellLib

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

class GuiResolutions;
class IResolutionListener;
class IViewResolutions;
class IWindowResizer;
class ParamTooltipManager;

/** Turns a GUI XML view file into a live tree of SmartComponents under a root component the
    caller supplies, creates the view's UI actions, wires the declared signal connections, and
    keeps the build state (SShared) in which every built component and action is found by
    its title.
    @code
    MyBuilder builder(presets, midi, &root, 0);
    if (!builder.BuildUI(folder + "gui_xml/main_gui.xml", "", "", false, nullptr))
        ShowError(builder.GetLastError());
    auto* knob = builder.FindComponent("Volume");
    @endcode
    The sections of a view file are found by name and read in a fixed order: constants,
    look-and-feel, resolutions, predefined styles, shared components, templates, components,
    actions. Authoring faults throw CException and end the build (see TryBuildUI for the one
    place that turns them into an error text). One builder per view; GUI thread only.
*/
class UIBuilder : public IParameterControllerGenerator, public IBuilderSections
{
public:
    /** The title the root component is registered under. */
    static constexpr const char* kViewComponentTitle = "View Component";

    /** Throws when the MIDI assignment manager's table does not have 16 channels of 130
        controllers. Both managers may be null (tests, tools). An `alternateMode` builder
        makes plain components of the tags that need the product's browser (GetAlternateMode). */
    UIBuilder(IPresetManager* presetManager, IMidiAssignmentManager* midiManager, SmartComponent* root,
              std::int32_t builderIndex, bool alternateMode = false);
    ~UIBuilder() override;

    UIBuilder(const UIBuilder&) = delete;
    UIBuilder& operator=(const UIBuilder&) = delete;

    //==========================================================================
    // Parameter controllers

    /** The preset manager given to the constructor. */
    IPresetManager* GetPresetManager() override { return mPresetManager; }
    /** The constructor's alternate-mode flag: "presetbrowser" then yields a plain component. */
    bool GetAlternateMode() const noexcept { return mAlternateMode; }
    IMidiAssignmentManager* GetMidiAssignmentManager() const noexcept { return mMidiManager; }

    //==========================================================================
    // The build

    /** Builds the view file (or `alternativePath`, or only `componentsElement` of the file).
        False when the file cannot be opened (the last error tells) or a section reported a
        failure; authoring faults throw CException. */
    virtual bool BuildUI(const std::string& viewPath, const std::string& instrumentName,
                         const std::string& alternativePath, bool addResourcePaths, const XmlNode* componentsElement);

    /** Product builders accept their own shared components here; true accepts silently. */
    virtual bool BuildProductSharedComponent(const XmlNode& element);
    /** Product widgets; may clear `buildChildren`. */
    virtual std::unique_ptr<SmartComponent> CreateProductComponent(const XmlNode& element, const std::string& title,
                                                                   bool& buildChildren);
    /** The wrapper's widgets. */
    virtual std::unique_ptr<SmartComponent> CreateComponent(const XmlNode& element, const std::string& title);
    /** Product actions. */
    virtual std::unique_ptr<ISmartComponentListener> CreateProductAction(const XmlNode& element,
                                                                         const std::string& title);
    /** The parameter `reference` names; the base reads it as std::stoi does, and throws
        std::invalid_argument "invalid stoi argument" (or std::out_of_range) for a text that
        is not a number. */
    virtual std::int32_t ResolveParameter(const std::string& componentTitle, const std::string& reference,
                                          bool& found);
    /** Sliders by tag: true with `component` set when the tag names one. */
    virtual bool CreateSlider(std::unique_ptr<SmartComponent>& component, const XmlNode& element,
                              std::string_view tag, const std::string& title);
    /** Called just before a document is built. */
    virtual void PrepareBuild() {}
    virtual bool BuildUIFromXML(const std::string& path, const XmlNode* componentsElement);
    virtual bool BuildChildren(const XmlNode& element, SmartComponent& component, std::int32_t depth);
    virtual void BuildComponentNode(const XmlNode& element, SmartComponent& parent, std::int32_t depth);
    virtual void BuildXMLFileComponentNode(SmartComponent& parent, std::int32_t depth, const XmlNode& element);
    /** Remembers the preset browser's pieces from the registry, each only while not yet
        found: "ToolbarPreset", "All Sounds Button" and "Toolbar_Preset_Lib". A missing or
        wrongly typed component leaves its piece empty. */
    virtual void BindPresetToolbar();

    /** Places a new component under `parent`, applies its attributes and registers it. */
    SmartComponent& RegisterComponent(SmartComponent& parent, std::unique_ptr<SmartComponent> component,
                                      const XmlNode& element);

    /** The widget of a component element by its tag, or none when no factory knows it. */
    std::unique_ptr<SmartComponent> CreateComponentByTag(const XmlNode& element, std::string_view tag,
                                                         const std::string& title, bool& buildChildren);

    //==========================================================================
    // Actions and connections

    /** Builds the children of an "actions" section; false when a part reported failure. */
    bool BuildActionsNode(const XmlNode& section);
    /** The action of an action element by its tag, or none. */
    std::unique_ptr<ISmartComponentListener> CreateActionByTag(const XmlNode& element, std::string_view tag,
                                                               const std::string& title);
    /** Completes a tabbed group: its "controller" children become pages and its "default"
        child selects the first page. Other actions are left alone. */
    void BuildGroupController(ISmartComponentListener& action, const XmlNode& element, const std::string& title);
    bool BuildConnectNode(const XmlNode& element);
    bool BuildMultiConnectNode(const XmlNode& element);
    /** The sources whose connections a slot view leaves out. */
    static bool IsSkippedConnectionSource(std::string_view name) noexcept;
    /** The most connections the "connect" and "multi_connect" elements of one view may make: a
        fan-out or a sources-times-destinations list multiplies the work of a few lines. */
    static constexpr std::size_t kMaxXmlConnections = std::size_t(1) << 18;

    /** Attaches `listener` to every registered component (none detaches the current one). */
    void SetGlobalComponentListener(ISmartComponentListener* listener);
    /** The same for the builder's component observer (the tutorial editor): once attached, an
        observer that is a component is handed the shared state (InitAfterAllGUILoaded).
        Components registered later do not get it; the owner sets none before deleting it. */
    void SetComponentObserver(ISmartComponentListener* observer);
    ISmartComponentListener* GetComponentObserver() const noexcept { return mComponentObserver; }

    //==========================================================================
    // Lookups and state

    SmartComponent* FindComponent(std::string_view title) const { return mShared.FindComponent(title); }
    ISmartComponentListener* FindAction(std::string_view title) const { return mShared.FindAction(title); }
    SShared& GetShared() noexcept { return mShared; }
    const SShared& GetShared() const noexcept { return mShared; }
    SmartComponent* GetRootComponent() const noexcept { return mRootComponent; }
    const std::string& GetLastError() const noexcept { return mLastError; }
    const std::string& GetInstrumentName() const noexcept { return mInstrumentName; }
    /** Whether this builder makes the view of an instrument slot embedded in another view (any
        builder index but 0) for the instrument named `instrument`. */
    bool IsSlotViewOf(std::string_view instrument) const noexcept
    {
        return mShared.mBuilderIndex != 0 && mInstrumentName == instrument;
    }

    /** The preset browser pieces BindPresetToolbar found; none while not found or gone. */
    BrowserToolbarPreset* GetToolbarPreset() const;
    Button* GetAllSoundsButton() const;
    Button* GetPresetLibButton() const;
    SmartSearchBarPresetBrowser* GetPresetSearchBar() const;
    TagsListComponent* GetTagsList() const;

    /** The action of the last "tuto_action" built; the builder owns it. None before. */
    TutorialAction* GetTutorialAction() const noexcept { return mTutorialAction; }
    /** The last "tuto_zones_selection" and "sample-missing-popup" built; none before, and
        none once they went with the tree. */
    TutoZoneSelection* GetTutoZoneSelection() const;
    SampleMissingPopup* GetSampleMissingPopup() const;
    /** Called by their creators: a later one replaces the remembered one. */
    void SetTutoZoneSelection(TutoZoneSelection& picker);
    void SetSampleMissingPopup(SampleMissingPopup& popup);

    /** Each build reports its duration to `recorder` as "UIBuilder::BuildUI" in "ms"; not
        owned, none switches it off. */
    void SetPerformanceRecorder(Performance::IPerformanceManager* recorder) noexcept { mPerformanceRecorder = recorder; }

    /** Bit 0 is the components' debug behaviour (SmartComponent::kDebugOutline). */
    static constexpr std::int32_t kGuiFlagStrictParameterNames = 1 << 1;
    static constexpr std::int32_t kGuiFlagRecordUsedTags = 1 << 2;
    /** The editor's builds: strict names, and with the case check also the used tags record. */
    static constexpr std::int32_t kGuiFlagsNormal = kGuiFlagStrictParameterNames;
    static constexpr std::int32_t kGuiFlagsCaseCheck = kGuiFlagStrictParameterNames | kGuiFlagRecordUsedTags;
    /** Bit 1: strict parameter names; bit 2: record the used tags. Every component takes the
        whole value as its debug flags. */
    void SetGuiFlags(std::int32_t flags);
    std::int32_t GetGuiFlags() const noexcept { return mGuiFlags; }
    /** Marks a view built inside another view ("__HOSTED__" is 1). */
    void SetHosted(bool hosted) noexcept { mShared.mHosted = hosted; }
    /** Replaces the builder's own sizes and skins; not owned, and kept alive while set (the
        builder listens to its resolution changes); null: no skins, no resolutions. */
    void SetViewResolutions(IViewResolutions* resolutions);
    /** The resolution list of the view's sizes; none when they are not a ViewResolutions. */
    GuiResolutions* GetGuiResolutions() const;

    /** The view's keyboard-navigation layers. */
    AccessibilityLayersManager& GetAccessibilityLayers() noexcept { return *mAccessibilityLayers; }

    //==========================================================================
    // Shared services of the "sharedcomponents" section

    /** The title the message manager is registered under. */
    static constexpr const char* kMessageManagerTitle = "Message Manager";
    MessageManager* GetMessageManager() const noexcept { return mShared.mMessageManager; }
    ParamTooltipManager* GetParamTooltipManager() const noexcept { return mParamTooltips.get(); }
    TextTooltipManager* GetTextTooltipManager() const noexcept { return mTextTooltips.get(); }
    /** The bubble of "text_tooltip"; none otherwise. */
    Tooltip* GetTooltip() const noexcept { return mTooltip.get(); }
    ColorSelector* GetColorSelector() const noexcept { return mColorSelector.get(); }
    /** A message manager built but not yet placed under its parent. */
    bool HasPendingMessageManager() const noexcept { return mPendingMessageManager != nullptr; }

    /** The first memory whose index is the element's required "memory-index"; none when no
        memory has it. */
    MultiSampleMemory* GetMultiSampleMemory(const XmlNode& element);
    /** Every memory of the "multi_sample_memory" elements, in creation order; they live as
        long as the builder. */
    const std::vector<std::unique_ptr<MultiSampleMemory>>& GetMultiSampleMemories() const noexcept
    {
        return mMultiSampleMemories;
    }
    /** Keeps a memory a product builder made from its own element. */
    void AddMultiSampleMemory(std::unique_ptr<MultiSampleMemory> memory);
    /** The folders sample files of the view may come from: the resource folders. */
    std::vector<std::filesystem::path> GetSampleRoots() const;

    //==========================================================================
    // Window resizers

    /** Remembers the resizer part of `component`; from then on every remembered resizer whose
        component still exists re-applies its growth after each resolution change. */
    void AddWindowResizer(SmartComponent& component, IWindowResizer& resizer);
    /** The remembered resizers whose components still exist, in creation order. */
    std::vector<IWindowResizer*> GetWindowResizers() const;
    /** ReapplyResize on every resizer of GetWindowResizers. */
    void ReapplyWindowResizers();

    /** Microseconds spent per component tag and per action tag, over the builder's life. */
    const std::map<std::string, std::int32_t>& GetComponentBuildTimes() const noexcept { return mComponentTimes; }
    const std::map<std::string, std::int32_t>& GetActionBuildTimes() const noexcept { return mActionTimes; }

    //==========================================================================
    // Debug tools

    /** Opens the debug tool window (placed on the desktop only where there is a display) and
        makes its controller the listener of every registered component; nothing while one
        is open. A view rebuilt while its window was open passes the old window's bounds. */
    void OpenDebugWindow(bool optionFlag, std::optional<juce::Rectangle<int>> bounds = std::nullopt);
    /** Detaches the window's controller from the components and deletes the window. */
    void CloseDebugWindow();
    Debug::DebugWindow* GetDebugWindow() const noexcept { return mDebugWindow.get(); }

    /** Opens the view's "AboutPanel" (an about panel); logs when the view has none. */
    void OpenAboutBox();

    /** True when the marker file "<name>mode.txt" in the maker's data folder can be opened. */
    static bool ReadModeFile(const std::string& name);
    /** The path ReadModeFile tests. */
    static std::string ModeFilePath(const std::string& name);
    /** Where the used tags of the view file `viewPath` are recorded:
        "<data root>/usedcomponents_<file stem>.csv"; empty without a data root. */
    static std::string UsedComponentsRecordPath(const std::string& viewPath);

    //==========================================================================
    // IBuilderSections
    void DefineBuiltInConstants() override;
    void ReadResolutions(const XmlNode& section) override;
    void ReadLookAndFeel(const XmlNode& section) override;
    void ReadTemplates(const XmlNode& section) override;
    bool ReadSkinConstant(const XmlNode& element) override;
    void ReadSizeConstant(const XmlNode& element) override;

protected:
    /** Resets "PW" to "FILL" (the layout constants) to 0. */
    void ResetLayoutConstants();
    /** "PW"/"PH" from `component`, the previous-sibling constants from its last child. */
    void SetParentConstants(const SmartComponent& component);
    /** A whole decimal number as a parameter id; -1 and not found otherwise. Never throws, for
        builders that look names up first. */
    static std::int32_t ParseParameterId(const std::string& reference, bool& found) noexcept;

    SShared mShared;

private:
    bool BuildSharedComponentsNode(const XmlNode& section);
    void BuildMessageManager(const XmlNode& element);
    /** Puts the pending message manager under its parent, once the components exist. */
    void PlacePendingMessageManager();
    /** Drops the shared services of a previous build; with `deletePlaced`, also the message
        manager that build put into the tree. */
    void ReleaseSharedServices(bool deletePlaced);
    void BuildComponentsNode(const XmlNode& components);
    /** The root's descendant named `title` (the components element's "opengl-bg") draws the
        background of the root view (the root, or the ViewComp above it); none for "". */
    void SetOpenGLBackground(const std::string& title);
    /** The resource folders of the view file: its own folder, or the slot instrument's. */
    void AddResourcePaths(const std::string& viewPath, const std::string& instrumentName);
    void RunFinalPasses();
    void LogBuildTimes() const;
    void RecordUsedComponents() const;
    void AddBuildTime(std::map<std::string, std::int32_t>& times, std::string_view tag, std::int64_t startNs);
    void DeleteActions();
    /** The registered components still in the view's tree. */
    void ForEachLiveComponent(const std::function<void(SmartComponent&)>& apply);

    std::int32_t mGuiFlags = 0;
    ISmartComponentListener* mGlobalListener = nullptr;
    ISmartComponentListener* mComponentObserver = nullptr;
    std::string mViewPath;
    std::string mInstrumentName;
    std::string mLastError;
    SmartComponent* mRootComponent = nullptr;
    IPresetManager* mPresetManager = nullptr;
    IMidiAssignmentManager* mMidiManager = nullptr;
    bool mAlternateMode = false;
    Performance::IPerformanceManager* mPerformanceRecorder = nullptr;
    // Other editor parts read them; the components go with the tree.
    juce::Component::SafePointer<SmartComponent> mToolbarPreset;
    juce::Component::SafePointer<SmartComponent> mAllSoundsButton;
    juce::Component::SafePointer<SmartComponent> mPresetLibButton;
    juce::Component::SafePointer<SmartComponent> mPresetSearchBar;
    juce::Component::SafePointer<SmartComponent> mTagsList;
    juce::Component::SafePointer<SmartComponent> mTutoZoneSelection;
    juce::Component::SafePointer<SmartComponent> mSampleMissingPopup;
    /** One of mOwnedActions; cleared with them. */
    TutorialAction* mTutorialAction = nullptr;
    /** The builder's own sizes and skins (no stored skin choice); SetViewResolutions may
        replace them. */
    std::unique_ptr<IViewResolutions> mOwnResolutions;
    IViewResolutions* mResolutions = nullptr;

    std::map<std::string, std::int32_t> mComponentTimes;
    std::map<std::string, std::int32_t> mActionTimes;
    /** Connections the view's connection elements made so far (at most kMaxXmlConnections). */
    std::size_t mXmlConnections = 0;
    /** Takes `count` more connections from the view's allowance; throws when it is spent. */
    void TakeXmlConnections(std::size_t count);
    /** Actions in creation order; deleted in reverse. */
    std::vector<std::unique_ptr<ISmartComponentListener>> mOwnedActions;
    /** Every "layout" and "animated-layout" of the actions section being read. */
    std::vector<ISmartComponentListener*> mLayouts;

    /** The components go with the tree, which may be torn down before the builder. */
    struct WindowResizerEntry
    {
        juce::Component::SafePointer<juce::Component> mComponent;
        IWindowResizer* mResizer = nullptr;
    };
    std::vector<WindowResizerEntry> mWindowResizers;
    std::unique_ptr<AccessibilityLayersManager> mAccessibilityLayers;

    // The managers listen to components and go before the displays they show on.
    std::unique_ptr<Tooltip> mTooltip;
    std::unique_ptr<MessageManagerControlled> mPendingMessageManager;
    std::string mMessageManagerParent;
    /** The message manager once its parent owns it. */
    juce::Component::SafePointer<MessageManager> mPlacedMessageManager;
    std::unique_ptr<ColorSelector> mColorSelector;
    std::unique_ptr<ParamTooltipManager> mParamTooltips;
    std::unique_ptr<TextTooltipManager> mTextTooltips;
    std::vector<std::unique_ptr<MultiSampleMemory>> mMultiSampleMemories;
    std::unique_ptr<Debug::DebugWindow> mDebugWindow;
    /** Told by the view's resolutions; registered with the first window resizer. */
    std::unique_ptr<IResolutionListener> mResizerReapplier;
};

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
