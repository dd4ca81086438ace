/*
 * Builds a JUCE component tree from a GUI XML file and keeps the state the build needs in mShared:
 * constants, styles, templates, the registry of components by title, and the actions. BuildUI
 * checks the file and hands it to BuildUIFromXML, which reads the sections in a fixed order and
 * then descends through BuildChildren and BuildComponentNode, one call per element. Each component
 * is owned by its parent in the tree, while the registry only points at it. Layout constants such
 * as PW and PXE are shared by the whole recursion, so they are set again around each child. When
 * the tree stands, the final passes run over the registered components and actions. Authoring
 * faults leave as exceptions; a view file that cannot be opened gives false and a text in
 * mLastError.
 */
#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"

#include "basictools/log/CLog.h"
#include "basictools/perf/CTiming.h"
#include "basictools/resources/Paths.h"
#include "basictools/resources/Resources.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/BuildHooks.h"
#include "jucecorvelllib/src/DeclarativeUI/ComponentTemplate.h"
#include "jucecorvelllib/src/DeclarativeUI/ExpandNodeChildren.h"
#include "jucecorvelllib/src/DeclarativeUI/GuiConstants.h"
#include "jucecorvelllib/src/DeclarativeUI/GuiXmlFiles.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewResolutions.h"
#include "jucecorvelllib/src/DeclarativeUI/ParamTooltipManager.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/PredefinedStyles.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewResolutions.h"
#include "jucecorvelllib/src/DeclarativeUI/WindowResizer.h"
#include "jucecorvelllib/src/Midi/IMidiAssignmentManager.h"
#include "jucecorvelllib/src/Performance/ScopedTimer.h"
#include "jucecorvelllib/src/widgets/presetbrowser/toolbar/BrowserToolbarPreset.h"
#include "jucecorvelllib/src/widgets/presetbrowser/search/SmartSearchBarPresetBrowser.h"
#include "jucecorvelllib/src/UserPresets/views/TagsListComponent.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/dialogs/SampleMissingPopup.h"
#include "jucecorvelllib/src/tutorials/TutoZoneSelection.h"
#include "jucecorvelllib/src/Samples/MultiSampleMemory.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "jucecorvelllib/src/graphics/ALookAndFeel.h"
#include "jucecorvelllib/src/graphics/CorvellImageManager.h"
#include "jucecorvelllib/src/actions/AccessibilityLayersManager.h"
#include "jucecorvelllib/src/debug/DebugController.h"
#include "jucecorvelllib/src/debug/DebugWindow.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/windows/AboutPanel.h"
#include "jucecorvelllib/src/widgets/windows/ColorSelector.h"
#include "jucecorvelllib/src/widgets/text/MessageManagerControlled.h"
#include "jucecorvelllib/src/widgets/text/TextTooltipManager.h"
#include "jucecorvelllib/src/widgets/text/Tooltip.h"
#include "jucecorvelllib/src/widgets/sliders/Sliders.h"

#include <charconv>
#include <chrono>
#include <fstream>
#include <limits>
#include <stdexcept>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

using namespace XMLUtilsInternal;

namespace
{

// Both numbers are only compared with the assignment manager's own layout. The constructor throws
// when they differ, so a change here has to go together with a change on that side.
constexpr std::int32_t kMidiChannels = 16;
constexpr std::int32_t kMidiControllersPerChannel = 130;

// Steady clock: a change of the system time cannot make a measured span negative. The value has no
// meaning by itself, only the difference of two readings has.
std::int64_t NowNs() noexcept
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Elements under a component that the widget owning them reads itself.
bool IsDataTag(std::string_view tag) noexcept
{
    // BuildComponentNode returns on these tags before it looks for a title, so such an element
    // needs none. A new data element that is not listed here is taken for a component and fails
    // the build.
    static constexpr std::string_view kDataTags[] = { "graphics", "multiple_params", "input-submenu",
                                                      "output-submenu", "submenu", "signals", "point",
                                                      "content", "lookandfeel", "project-save-popup" };
    for (const std::string_view data : kDataTags)
        if (tag == data)
            return true;
    return false;
}

// Generated GUI files a slot view replaces by an empty component.
bool IsSlotSkippedComponentFile(std::string_view fileName) noexcept
{
    // The whole string is compared, folder included. The same file written with another relative
    // path is not recognised and gets built.
    return fileName == "gui_xml/gui-tuto-instrument-view-generated.xml" || fileName == "gui_xml/gui-macro-generated.xml";
}

// Generated GUI files whose actions a slot view leaves out.
bool IsSlotSkippedActionsFile(std::string_view fileName) noexcept
{
    // Only the actions are left out: the components of these files are still built in a slot view.
    // No name stands in both lists, as a file skipped by IsSlotSkippedComponentFile never gets as
    // far as its actions.
    static constexpr std::string_view kFiles[] = {
        "gui_xml/gui-preset-info-generated.xml",          "gui_xml/gui-side-panel-generated.xml",
        "gui_xml/gui-about-generated.xml",                "gui_xml/ZY7-tutorial-generated.xml",
        "gui_xml/gui-tuto-generated.xml",                 "gui_xml/gui-preset-browser-generated.xml",
        "gui_xml/gui-preset-browser-common-generated.xml", "gui_xml/gui-preset-browser-with-info-generated.xml",
        "gui_xml/gui-toolbar-generated.xml",              "gui_xml/gui-bottom-toolbar-generated.xml",
        "gui_xml/gui-preset-browser-common-overriden.xml", "gui_xml/gui-preset-browser-with-info-overriden.xml",
        "gui_xml/gui-preset-info-overriden.xml"
    };
    for (const std::string_view file : kFiles)
        if (fileName == file)
            return true;
    return false;
}

} // namespace

UIBuilder::UIBuilder(IPresetManager* presetManager, IMidiAssignmentManager* midiManager, SmartComponent* root,
                     std::int32_t builderIndex, bool alternateMode)
    : mRootComponent(root), mPresetManager(presetManager), mMidiManager(midiManager), mAlternateMode(alternateMode)
{
    // Expressions can name the layout constants before any component has been placed, so they
    // start out as zeros.
    ResetLayoutConstants();
    mShared.mRootComponent = root;
    mShared.mBuilderIndex = builderIndex;
    mShared.mBuilderSections = this;
    mShared.mParameterControllerGenerator = this;
    // The builder owns this default. SetViewResolutions only moves the mResolutions pointer, so a
    // replacement stays with its owner and has to outlive its use here.
    mOwnResolutions = std::make_unique<ViewResolutions>(mShared, SkinStore {});
    mResolutions = mOwnResolutions.get();
    try
    {
        mShared.mResourcesFolder = Resources::GetInstance()->GetResourcesFolder();
    }
    catch (const CException&)
    {
        // Tools and tests build views before any resources folder is known.
    }
    // Readers get the id, or -1 when the reference was not found. The lambda captures this, so
    // mShared's copy of it must not be called after the builder is gone. An exception from
    // ResolveParameter passes through and is not turned into -1.
    mShared.mParameterResolver = [this](const std::string& title, const std::string& reference, bool) {
        bool found = false;
        const std::int32_t id = ResolveParameter(title, reference, found);
        return found ? id : -1;
    };
    mShared.mStandalone = juce::JUCEApplicationBase::isStandaloneApp();
    if (mMidiManager != nullptr && !mMidiManager->CheckControllerLayout(kMidiChannels, kMidiControllersPerChannel))
        CORVELL_THROW("MidiAssignmentConfig NbChannels/kNbControllersPerChannel not linked to values on VST3 side");
    // The registry starts with the root alone, under the fixed view title, which is where
    // SetOpenGLBackground looks for it in a slot view.
    mShared.mComponents.clear();
    if (root != nullptr)
        mShared.RegisterComponent(kViewComponentTitle, root);
    CorvellImageManager::GetInstance()->InitSharedFolder();
    mAccessibilityLayers = std::make_unique<AccessibilityLayersManager>();
}

UIBuilder::~UIBuilder()
{
    // The component tree may already be gone: components and listeners detach from each other
    // themselves, so the registry's pointers are not followed here.
    // The controller leaves the components it listens to by itself.
    if (mDebugWindow != nullptr && mGlobalListener == &mDebugWindow->GetController())
        mGlobalListener = nullptr;
    // The window owns the controller, so mGlobalListener had to let go of it first.
    mDebugWindow.reset();
    // In the order they were made; their listening widgets detach themselves.
    for (auto& memory : mMultiSampleMemories)
        memory.reset();
    // With false, a message manager that is already in the tree is left to the parent that owns
    // it; only the pending one and the tooltip services are deleted here.
    ReleaseSharedServices(false);
    // The layers are unregistered while the actions still exist, and the manager object itself
    // goes only after the actions have been deleted.
    mAccessibilityLayers->UnregisterLayers(mShared);
    DeleteActions();
    mAccessibilityLayers.reset();
    // The listener holds a reference to this builder. If it stayed registered with resolutions
    // that live longer, the next resolution change would call into a destroyed object.
    if (mResizerReapplier != nullptr && mResolutions != nullptr)
        mResolutions->RemoveResolutionListener(mResizerReapplier.get());
}

namespace
{
// A resolution change sets the root view's size afresh: the resizers that are on grow it again.
class ResizerReapplier : public IResolutionListener
{
public:
    explicit ResizerReapplier(UIBuilder& builder) : mBuilder(builder) {}
    void ResolutionChanged() override { mBuilder.ReapplyWindowResizers(); }

private:
    UIBuilder& mBuilder;
};
} // namespace

void UIBuilder::SetViewResolutions(IViewResolutions* resolutions)
{
    // Moves the listener from the old resolutions to the new ones. Before the first window resizer
    // there is no listener yet; AddWindowResizer then registers it with whichever resolutions are
    // set at that time. Null is accepted and leaves the view without resolutions.
    if (mResizerReapplier != nullptr && mResolutions != nullptr)
        mResolutions->RemoveResolutionListener(mResizerReapplier.get());
    mResolutions = resolutions;
    if (mResizerReapplier != nullptr && mResolutions != nullptr)
        mResolutions->AddResolutionListener(mResizerReapplier.get());
}

GuiResolutions* UIBuilder::GetGuiResolutions() const
{
    // Null both when no resolutions are set and when they are another implementation of
    // IViewResolutions, so callers must check the result.
    auto* sizes = dynamic_cast<ViewResolutions*>(mResolutions);
    return sizes != nullptr ? &sizes->GetResolutions() : nullptr;
}

void UIBuilder::AddWindowResizer(SmartComponent& component, IWindowResizer& resizer)
{
    // The first resizer creates the one listener that serves them all; later calls only add an
    // entry. Registering again for each resizer would reapply every resize several times per
    // resolution change.
    mWindowResizers.push_back(WindowResizerEntry { &component, &resizer });
    if (mResizerReapplier != nullptr)
        return;
    mResizerReapplier = std::make_unique<ResizerReapplier>(*this);
    if (mResolutions != nullptr)
        mResolutions->AddResolutionListener(mResizerReapplier.get());
}

std::vector<IWindowResizer*> UIBuilder::GetWindowResizers() const
{
    // Entries are never taken out of mWindowResizers here, only passed over once their component
    // pointer reads null. The resizer pointer is therefore not to be used without checking the
    // component beside it.
    std::vector<IWindowResizer*> live;
    for (const WindowResizerEntry& entry : mWindowResizers)
        if (entry.mComponent != nullptr)
            live.push_back(entry.mResizer);
    return live;
}

void UIBuilder::ReapplyWindowResizers()
{
    // Walks a copy of the list, so a resizer added during ReapplyResize does not disturb the loop.
    for (IWindowResizer* resizer : GetWindowResizers())
        resizer->ReapplyResize();
}

void UIBuilder::DeleteActions()
{
    // The pointers to the actions are dropped before the actions themselves are destroyed. These
    // then go one by one from the back, so an action is deleted before those that were made
    // earlier; clearing the vector would not promise that order.
    mTutorialAction = nullptr;
    mShared.mActions.clear();
    mLayouts.clear();
    while (!mOwnedActions.empty())
        mOwnedActions.pop_back();
}

//==============================================================================
// The build

bool UIBuilder::BuildUI(const std::string& viewPath, const std::string& instrumentName,
                        const std::string& alternativePath, bool addResourcePaths, const XmlNode* componentsElement)
{
    const Performance::ScopedTimer timing("UIBuilder::BuildUI", mPerformanceRecorder, kLogNotice);
    mViewPath = viewPath;
    mInstrumentName = instrumentName;

    bool result = false;
    // Only viewPath is tested here, even when an alternative file is to be built. A file that does
    // not open is the one failure reported by return value; a document that cannot be used throws
    // further down.
    if (!std::ifstream(Utf8ToPath(viewPath)).is_open())
    {
        mLastError = "[XML] File not existing " + viewPath;
        CLog::Log("gui", kLogError, mLastError);
    }
    else
    {
        CLog::Log("gui", kLogNotice, "[XML] Parse file ", viewPath);
        if (addResourcePaths)
            AddResourcePaths(viewPath, instrumentName);
        PrepareBuild();
        // An alternative file is built whole, from its own components element: componentsElement
        // is not passed on. The qualified call stays with this class's method and does not
        // dispatch to an override.
        result = !alternativePath.empty() ? UIBuilder::BuildUIFromXML(alternativePath, nullptr)
                                          : BuildUIFromXML(viewPath, componentsElement);
    }
    // Also reached when the file did not open. It writes only if the flag for recording used tags
    // is on.
    RecordUsedComponents();
    // The main view is built again: a rebuild that was asked for is over.
    if (IPresetManager* presets = GetPresetManager(); mShared.mBuilderIndex == 0 && presets != nullptr)
        presets->SetGuiRebuilding(false);
    return result;
}

void UIBuilder::AddResourcePaths(const std::string& viewPath, const std::string& instrumentName)
{
    Resources* resources = Resources::GetInstance();
    const std::filesystem::path folder = Utf8ToPath(viewPath).parent_path();
    // Without an instrument name, the folder that holds the view file is itself the resources
    // folder.
    if (instrumentName.empty())
    {
        resources->AddNewResourcesPath(ToGenericPath(folder) + "/");
        return;
    }
    // A slot's resources sit beside its instrument, three levels above its view file; an
    // instrument installed under a "data" folder keeps them beside that folder too.
    const std::filesystem::path base = folder.parent_path().parent_path().parent_path();
    std::string dataBase;
    Resources::FindDataFolder(ToGenericPath(base / Utf8ToPath(instrumentName)), dataBase);
    // For view "/lib/Main/resources/gui_xml/v.xml" the folder is "/lib/Main/resources/gui_xml" and
    // the base "/lib". Instrument "Bass" then gives "/lib/Bass/resources/".
    const std::string beside = ToGenericPath(base / Utf8ToPath(instrumentName) / "resources") + "/";
    const std::string inData = ToGenericPath(Utf8ToPath(dataBase) / Utf8ToPath(instrumentName) / "resources") + "/";
    CLog::Log("init", kLogNotice, "[BuildUI Slot] Patchery : instrument_resources_path : ", inData);
    // The folder beside the view goes in last: it is searched first.
    if (inData != beside)
        resources->AddNewResourcesPath(inData);
    resources->AddNewResourcesPath(beside);
}

bool UIBuilder::BuildUIFromXML(const std::string& path, const XmlNode* componentsElement)
{
    std::unique_ptr<xml_tools::XmlDocument> parsed;
    bool loaded = false;
    try
    {
        // A parse error is only logged here with its own text. What the caller gets is the
        // exception about the missing rootnode below, the same as for a document with another root
        // element.
        loaded = xml_tools::LoadXmlDocument(Utf8ToPath(path), parsed);
    }
    catch (const CException& error)
    {
        CLog::Log("gui", kLogError, error.what());
    }
    // The order of the tests matters: parsed may still be null when loading failed, and is
    // followed only if loaded is true.
    if (!loaded || parsed->mRoot == nullptr || NameOf(parsed->mRoot) != "rootnode")
    {
        CLog::Log("gui", kLogError, " Error on opening XML document ", mViewPath);
        CORVELL_THROW("Node (rootnode) required not defined ");
    }
    // Styles and templates point into the document: it lives as long as the build state.
    const XmlNode& root = *mShared.KeepDocument(std::move(parsed)).mRoot;

    // Scanned ahead of the constants, so that the skins are known when a __SKIN__ constant asks
    // for one.
    if (mResolutions != nullptr)
        mResolutions->ScanSkinsFolder(mShared);
    // The order of the sections is part of the format. Constants come first because the later
    // sections use them in their attributes; styles and templates have to be there before the
    // components that name them; actions follow when the components are registered.
    bool result = SetConstants(FirstChildElement(&root, "constants"), true, mShared);
    // The look and feel is one object for the whole process, so only the main view sets it up; a
    // slot view would change the look of everything around it. The call stands left of the && so
    // that it runs even after the constants returned false.
    if (mShared.mBuilderIndex == 0)
        if (const XmlNode* lookAndFeel = FirstChildElement(&root, "lookandfeel"))
            result = ALookAndFeel::GetInstance()->InitFromXML(lookAndFeel) && result;
    if (const XmlNode* resolutions = FirstChildElement(&root, "resolutions"))
        ReadResolutions(*resolutions);
    if (const XmlNode* styles = FirstChildElement(&root, "predefined-styles"))
        BuildPredefinedStylesNode(*styles, mShared);
    if (const XmlNode* shared = FirstChildElement(&root, "sharedcomponents"))
        BuildSharedComponentsNode(*shared);
    if (const XmlNode* templates = FirstChildElement(&root, "templates"))
        BuildComponentTemplates(*templates, mShared);

    // A caller can pass its own components element to build from. The file still supplies
    // constants, styles and templates, but its actions are not built and a message manager is not
    // placed.
    const XmlNode* components = componentsElement != nullptr ? componentsElement : FirstChildElement(&root, "components");
    if (components == nullptr)
        CORVELL_THROW("Node (components) required not defined ");
    BuildComponentsNode(*components);
    if (componentsElement == nullptr)
        if (const XmlNode* actions = FirstChildElement(&root, "actions"))
            result = BuildActionsNode(*actions) && result;
    // Templates serve one build only.
    mShared.mComponentTemplates.clear();
    // Placed after all other components: its parent can be any title in the view, and as the last
    // child added it lies above its siblings.
    if (componentsElement == nullptr)
        PlacePendingMessageManager();

    RunFinalPasses();
    // Comes after the final passes, when the tree is complete and each component has been told so.
    if (mResolutions != nullptr)
        mResolutions->ChooseResolution(mShared);
    LogBuildTimes();
    return result;
}

void UIBuilder::BuildComponentsNode(const XmlNode& components)
{
    CTiming timing("BuildComponentsNode", kLogInfo, "timing");
    if (mRootComponent == nullptr)
        CORVELL_THROW("UIBuilder: no root component to build into");
    // A root without a parent has nothing to take PW and PH from, so its own size is used. A side
    // that is still 0 leaves its constant as it was: a root of 1200 by 0 sets PW to 1200 and does
    // not touch PH.
    if (mRootComponent->getParentComponent() == nullptr)
    {
        if (mRootComponent->getWidth() != 0)
            mShared.mNumericConstants["PW"] = mRootComponent->getWidth();
        if (mRootComponent->getHeight() != 0)
            mShared.mNumericConstants["PH"] = mRootComponent->getHeight();
    }
    // A bare components element leaves the root as its owner sized it (the attribute
    // reader would require x, y, w and h).
    if (components.first_attribute() != nullptr)
        BuildHooks::ApplyComponentAttributes(*mRootComponent, components, mShared);
    // Read here together with the other attributes, but applied only after the children are built,
    // since it names one of them.
    const std::string background =
        mShared.GetOptionalStringAttribute("opengl-bg", &components, GetPredefinedStyleNode(mShared, &components), "");
    BuildChildren(components, *mRootComponent, 0);
    // The main view's previous tree is gone: its background must not outlive it.
    if (!background.empty() || mShared.mBuilderIndex == 0)
        SetOpenGLBackground(background);
}

namespace
{
// Depth first, in child order, and the first match wins. The parent itself is not tested. Plain
// JUCE components cannot match but are searched through, so a smart component inside one is still
// found.
SmartComponent* FindDescendant(juce::Component& parent, const juce::String& title)
{
    for (juce::Component* child : parent.getChildren())
    {
        if (auto* smart = dynamic_cast<SmartComponent*>(child); smart != nullptr && child->getName() == title)
            return smart;
        if (SmartComponent* found = FindDescendant(*child, title))
            return found;
    }
    return nullptr;
}
} // namespace

void UIBuilder::SetOpenGLBackground(const std::string& title)
{
    // The built view may be the content the root view holds while it is built.
    SmartComponent* candidate = mShared.mBuilderIndex == 0 ? mRootComponent : mShared.FindComponent(kViewComponentTitle);
    // The candidate may be the view itself or something inside it; in the second case the nearest
    // ViewComp above it is taken. With neither there is nothing to draw behind, and the call does
    // nothing.
    auto* view = dynamic_cast<ViewComp*>(candidate);
    if (view == nullptr && candidate != nullptr)
        view = candidate->findParentComponentOfClass<ViewComp>();
    if (view == nullptr)
        return;
    juce::OpenGLRenderer* renderer = nullptr;
    if (!title.empty())
    {
        // Searches the tree below this builder's root, not the registry, so a slot finds only
        // components of its own view. A component that exists but is no OpenGL renderer counts as
        // not found.
        renderer = dynamic_cast<juce::OpenGLRenderer*>(FindDescendant(*mRootComponent, juce::String(title)));
        if (renderer == nullptr)
            CLog::Log("gui", kLogError, "[UIBuilder] opengl-bg: no OpenGL component ", title);
    }
    // A slot view only ever adds its background to the view that hosts it.
    if (renderer == nullptr && mShared.mBuilderIndex != 0)
        return;
    // For the main view the renderer may be null here, which takes away the background of the
    // previous tree. That happens for an empty title and for one that was not found.
    view->SetOpenGLBackground(renderer);
}

void UIBuilder::RunFinalPasses()
{
    {
        CTiming timing("InitAfterAllGUILoaded", kLogInfo, "timing");
        // Each pass covers all components before the next one starts, so a hook can count on the
        // previous pass being finished everywhere. A hook must not remove the entry being visited
        // from the registry, as the loop would go on from an erased element.
        for (auto& [title, component] : mShared.mComponents)
            BuildHooks::AllGuiLoaded(*component, mShared);
    }
    for (auto& [title, action] : mShared.mActions)
        action->onAllGUILoaded();
    mAccessibilityLayers->AddLayer(mShared);
    // In either test host the pieces are not looked up, and the toolbar getters return null unless
    // something was bound before.
    if (!IsLibraryTestHost() && !IsWrapperTestHost())
        BindPresetToolbar();
    CTiming timing("InitAsynchronouslyAtTheEnd (not asynchronous for now)", kLogInfo, "timing");
    // The last pass: by now the actions know the view is loaded and the accessibility layer has
    // been added.
    for (auto& [title, component] : mShared.mComponents)
        BuildHooks::InitAtTheEnd(*component);
}

bool UIBuilder::BuildChildren(const XmlNode& element, SmartComponent& component, std::int32_t depth)
{
    // The first child needs the parent's size before its attributes are expanded.
    SetParentConstants(component);
    ExpandNodeChildren(&element, mShared, "", [&](XmlNode& child) {
        // A nested "components" element makes no component of its own: its children go into the
        // same parent at the same depth. "params" is passed over.
        const std::string_view name = NameOf(&child);
        if (name == "components")
            BuildChildren(child, component, depth);
        else if (name != "params")
            BuildComponentNode(child, component, depth);
        // The constants are shared with the recursion, which leaves them describing the child. In
        // a panel 800 wide with a child 200 wide, PW is 200 after the child has been built; this
        // puts it back to 800 and sets PXE to the child's right edge, so that the next element can
        // be placed beside it.
        SetParentConstants(component);
    }, kExpandNumericConstants | kExpandTimeArrays);
    return true;
}

void UIBuilder::BuildComponentNode(const XmlNode& element, SmartComponent& parent, std::int32_t depth)
{
    const std::string tag(NameOf(&element));
    // Recorded before the data tags are sorted out, so those appear in the record too.
    if (mShared.mRecordUsedTags)
        mShared.mUsedTags.insert(tag);
    if (IsDataTag(tag))
        return;
    if (tag == "xmlfile_component")
    {
        BuildXMLFileComponentNode(parent, depth, element);
        return;
    }
    const XmlAttribute* titleAttribute = OwnAttribute(&element, "title");
    if (titleAttribute == nullptr)
        CORVELL_THROW(tag + ": Attribute (title) required not defined. Parent: " + parent.getName().toStdString());
    const std::int64_t start = NowNs();
    // Constants are replaced before the component is made, because its final name is the key in
    // the registry and has to be unique there.
    const std::string title = mShared.ReplaceConstants(ValueOf(titleAttribute));

    // The creating code can set this to false when the widget reads its child elements itself.
    // ChildrenLoaded is called in both cases.
    bool buildChildren = true;
    std::unique_ptr<SmartComponent> created = CreateComponentByTag(element, tag, title, buildChildren);
    // No component means that nobody knows the tag. The text is indented by four spaces per level,
    // so depth 2 gives eight; the max keeps a negative depth from turning into a huge string
    // length.
    if (created == nullptr)
        CORVELL_THROW("[XML] " + std::string(static_cast<std::size_t>(std::max(depth, 0)) * 4, ' ') + "("
                      + std::to_string(depth) + ") Node not existing " + tag + " title = " + title);
    SmartComponent& component = RegisterComponent(parent, std::move(created), element);
    // Covers creation, attributes and registration but not the children, which add their own time
    // under their own tags. The span around ChildrenLoaded is added separately below, so nested
    // time is not counted twice.
    AddBuildTime(mComponentTimes, tag, start);

    if (buildChildren && !BuildChildren(element, component, depth + 1))
        CORVELL_THROW("[XML] Error to build children of node " + tag + " title = " + title);
    const std::int64_t loaded = NowNs();
    BuildHooks::ChildrenLoaded(component);
    AddBuildTime(mComponentTimes, tag, loaded);
}

SmartComponent& UIBuilder::RegisterComponent(SmartComponent& parent, std::unique_ptr<SmartComponent> component,
                                             const XmlNode& element)
{
    // The reference is taken while the pointer still owns the component. It stays valid after the
    // move to the parent, since only the ownership changes hands.
    SmartComponent& placed = *component;
    const std::string title = placed.getName().toStdString();
    // The registry is checked first so that a refused component is never part of the tree.
    if (mShared.FindComponent(title) != nullptr)
        CORVELL_THROW("Component " + title + " already found.");
    // The attribute reader sets the parent and previous-sibling constants again.
    ResetLayoutConstants();
    placed.setVisible(true);
    // In the tree before the attributes are read, because positions are worked out from the parent
    // and the previous sibling. If an attribute throws, the unique_ptr still owns the component,
    // and JUCE takes it out of its parent as it is deleted.
    parent.addAndMakeVisible(placed);
    placed.AttachRenderState();
    BuildHooks::ApplyComponentAttributes(placed, element, mShared);
    // Must follow the attributes, which fill in mTooltip. A view without a tooltip service skips
    // this.
    if (mTextTooltips != nullptr && !placed.mTooltip.empty())
        mTextTooltips->AddComponent(placed);
    BuildHooks::SetGuiFlags(placed, mGuiFlags);
    // The owner records the child's bounds as it hands it over: after its attributes.
    BuildHooks::AdoptChild(parent, std::move(component));
    // Registered last, so a component whose attributes threw never leaves its title behind in the
    // registry.
    mShared.RegisterComponent(title, &placed);
    return placed;
}

void UIBuilder::BuildXMLFileComponentNode(SmartComponent& parent, std::int32_t depth, const XmlNode& element)
{
    const std::string title = mShared.GetRequiredStringAttribute("title", &element, nullptr, "");
    if (FirstChildElement(&element, "") != nullptr)
        CORVELL_THROW("XML File component " + title + " Should not have children");
    CTiming timing("XML File component " + title, kLogInfo, "timing");
    const std::string fileName = mShared.GetOptionalStringAttribute("filename", &element, nullptr, "");

    // A stand-in the parent owns: not registered, so a holder of the same title may exist.
    auto placeholder = [&] { BuildHooks::AdoptChild(parent, std::make_unique<SmartComponent>(title)); };
    // For a slot the file is not even looked up: an empty component takes its place in the parent,
    // and a missing file is no error there.
    if (mShared.mBuilderIndex != 0 && IsSlotSkippedComponentFile(fileName))
    {
        placeholder();
        return;
    }
    const std::string path = FindIncludedGuiFile(fileName);
    if (path.empty())
        CORVELL_THROW("File \"" + fileName + "\" not found. Absolute path : " + ExpectedIncludedGuiFilePath(fileName));
    // Set only once mShared has taken over the parsed document, since styles and templates go on
    // pointing into it. It stays null when loading failed, and that ends in the exception below,
    // with the path in its text.
    xml_tools::XmlDocument* document = nullptr;
    try
    {
        std::unique_ptr<xml_tools::XmlDocument> parsed;
        if (xml_tools::LoadXmlDocument(Utf8ToPath(path), parsed))
            document = &mShared.KeepDocument(std::move(parsed));
    }
    catch (const CException& error)
    {
        CLog::Log("gui", kLogError, error.what());
    }
    if (document == nullptr || document->mRoot == nullptr || NameOf(document->mRoot) != "rootnode")
        CORVELL_THROW("Node (rootnode in file " + path + ") required not defined ");
    const XmlNode& root = *document->mRoot;

    // Lives until the method returns, so it spans the components, the actions and the removal of
    // styles and templates.
    const IncludedGuiFileScope scope(mShared, path, "XML File component " + title);

    SetConstants(FirstChildElement(&root, "constants"), false, mShared);
    const XmlNode* styles = FirstChildElement(&root, "predefined-styles");
    if (styles != nullptr)
        BuildPredefinedStylesNode(*styles, mShared);
    const XmlNode* templates = FirstChildElement(&root, "templates");
    if (templates != nullptr)
        BuildComponentTemplates(*templates, mShared);

    if (const XmlNode* components = FirstChildElement(&root, "components"))
    {
        // With attributes, the components element becomes a holder of its own, registered under
        // the title of the including element but sized by the included file. Without them, the
        // children go straight into the parent, and the title is not registered.
        if (components->first_attribute() != nullptr)
        {
            SmartComponent& holder = RegisterComponent(parent, std::make_unique<SmartComponent>(title), *components);
            BuildChildren(*components, holder, depth);
            BuildHooks::ChildrenLoaded(holder);
        }
        else
            BuildChildren(*components, parent, depth);
    }
    // Keeps the file's styles from reaching elements that come after the include. They are taken
    // back before the actions are built, whereas the templates stay until the actions are done.
    if (styles != nullptr)
        RemoveIncludedPredefinedStyles(*styles, mShared);
    if (const XmlNode* actions = FirstChildElement(&root, "actions"))
    {
        // The file's components have already been built at this point. In a slot view an empty
        // component is added instead of its actions.
        if (mShared.mBuilderIndex != 0 && IsSlotSkippedActionsFile(fileName))
            placeholder();
        else
            BuildActionsNode(*actions);
    }
    if (templates != nullptr)
        RemoveComponentTemplates(*templates, mShared);
}

bool UIBuilder::BuildSharedComponentsNode(const XmlNode& section)
{
    CTiming timing("BuildSharedComponentsNode", kLogInfo, "timing");
    // A rebuild brings its services anew, so the previous ones go first, including a message
    // manager that is already in the view. Otherwise its title would still be taken and
    // BuildMessageManager would throw.
    ReleaseSharedServices(true);
    // A return inside the lambda ends one element, not the section. That is how
    // "dialog_midi_assign" is accepted and ignored.
    ExpandNodeChildren(&section, mShared, "", [&](XmlNode& element) {
        const std::string name(NameOf(&element));
        if (mShared.mRecordUsedTags)
            mShared.mUsedTags.insert(name);
        if (name == "text_tooltip")
        {
            // After a message manager, the bubble takes the text tooltips over from it.
            mTextTooltips.reset();
            // The text tooltip manager refers to the bubble, so it is reset before this assignment
            // destroys an earlier one.
            mTooltip = std::make_unique<Tooltip>();
            mTextTooltips = std::make_unique<TextTooltipManager>(*mTooltip);
            mShared.mTextTooltipManager = mTextTooltips.get();
        }
        else if (name == "messagemanager")
            BuildMessageManager(element);
        else if (name == "color_selector")
        {
            mColorSelector = std::make_unique<ColorSelector>();
            mColorSelector->AddEntry("MyColor", juce::Colour(0xFFFF0000));
            mColorSelector->SelectEntry(0);
            // A window of its own on the desktop; without a display it exists but is not placed.
            if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr)
            {
                mColorSelector->addToDesktop();
                mColorSelector->setVisible(true);
            }
        }
        else if (name == "predef-xml-file")
            LoadPredefXmlFile(element, mShared);
        else if (name == "predefined-style")
            AddPredefinedStyle(element, mShared);
        else if (name == "template-xml-file")
            LoadTemplateXmlFile(element, mShared);
        else if (name == "dialog_midi_assign")
            return;
        else if (name == "multi_sample_memory")
            AddMultiSampleMemory(MultiSampleMemory::Create(element, mShared, GetSampleRoots()));
        else if (!BuildProductSharedComponent(element))
            CORVELL_THROW("sharedcomponent - Node not existing " + name);
    }, 0);
    return true;
}

void UIBuilder::BuildMessageManager(const XmlNode& element)
{
    // Depends on the order in the section: a message manager after a text_tooltip fails here,
    // while a text_tooltip after a message manager is allowed and takes over the tooltips. A
    // second messagemanager ends here as well, because the first one has set mTextTooltips.
    if (mTextTooltips != nullptr)
        CORVELL_THROW("Can't have both \"text_tooltip\" and \"messagemanager\".");
    auto manager = MessageManagerControlled::Create(element, kMessageManagerTitle, mShared);
    // Registered before it has a parent, so that components built later can already find it by its
    // title.
    if (!mShared.RegisterComponent(kMessageManagerTitle, manager.get()))
        CORVELL_THROW(std::string("Component ") + kMessageManagerTitle + " already found.");
    mShared.mMessageManager = manager.get();
    mMessageManagerParent = mShared.GetOptionalStringAttribute("parent", &element, nullptr, "");
    mParamTooltips = std::make_unique<ParamTooltipManager>(manager.get());
    mShared.mParamTooltipManager = mParamTooltips.get();
    mTextTooltips = std::make_unique<TextTooltipManager>(*manager);
    mShared.mTextTooltipManager = mTextTooltips.get();
    // Ownership waits here until PlacePendingMessageManager hands it to the parent. The raw
    // pointers given out above stay good, as moving the unique_ptr does not move the object.
    mPendingMessageManager = std::move(manager);
}

void UIBuilder::PlacePendingMessageManager()
{
    if (mPendingMessageManager == nullptr)
        return;
    // An empty parent name means the root. A named parent has to be registered by now, otherwise
    // the build fails.
    SmartComponent* parent = mMessageManagerParent.empty() ? mRootComponent : mShared.FindComponent(mMessageManagerParent);
    if (parent == nullptr)
        CORVELL_THROW("Couldn't find component " + mMessageManagerParent + " (parent of messagemanager)");
    // The steps match RegisterComponent, except that the title is already registered and the
    // attributes were read on creation. The reference is taken before the pointer is moved away.
    MessageManager& manager = *mPendingMessageManager;
    manager.setVisible(true);
    parent->addAndMakeVisible(manager);
    manager.AttachRenderState();
    BuildHooks::AdoptChild(*parent, std::move(mPendingMessageManager));
    mPlacedMessageManager = &manager;
    BuildHooks::ChildrenLoaded(manager);
}

void UIBuilder::ReleaseSharedServices(bool deletePlaced)
{
    // Listeners first: they point at the displays released below.
    mParamTooltips.reset();
    mTextTooltips.reset();
    mShared.mParamTooltipManager = nullptr;
    mShared.mTextTooltipManager = nullptr;
    mTooltip.reset();
    mColorSelector.reset();
    // Erases the title only if the entry is this very manager, so another component registered
    // under it stays. A null manager changes nothing.
    auto forget = [this](MessageManager* manager) {
        const auto found = mShared.mComponents.find(kMessageManagerTitle);
        if (manager != nullptr && found != mShared.mComponents.end() && found->second == manager)
            mShared.mComponents.erase(found);
        if (mShared.mMessageManager == manager)
            mShared.mMessageManager = nullptr;
    };
    // Has to come before the reset, since the entry is recognised by comparing pointers.
    forget(mPendingMessageManager.get());
    mPendingMessageManager.reset();
    mMessageManagerParent.clear();
    if (MessageManager* placed = mPlacedMessageManager.getComponent(); placed != nullptr && deletePlaced)
    {
        // A new build brings its own message manager: the previous one leaves the view.
        forget(placed);
        if (auto* owner = dynamic_cast<SmartComponent*>(placed->getParentComponent()))
            owner->DeleteChild(placed);
    }
    mPlacedMessageManager = nullptr;
}

MultiSampleMemory* UIBuilder::GetMultiSampleMemory(const XmlNode& element)
{
    const int index = GetRequiredAttribute<int>("memory-index", &element, nullptr, mShared.mNumericConstants,
                                                mShared.GetOptionalStringAttribute("title", &element, nullptr, ""),
                                                std::numeric_limits<std::int32_t>::max());
    // The first memory made with the index wins; with no match the result is null and the caller
    // must check it.
    for (const auto& memory : mMultiSampleMemories)
        if (memory->GetMemoryIndex() == index)
            return memory.get();
    return nullptr;
}

void UIBuilder::AddMultiSampleMemory(std::unique_ptr<MultiSampleMemory> memory)
{
    // Null is accepted and ignored, so a factory result can be passed in unchecked.
    if (memory != nullptr)
        mMultiSampleMemories.push_back(std::move(memory));
}

std::vector<std::filesystem::path> UIBuilder::GetSampleRoots() const
{
    // The resources folder comes first, then the search list in its own order. Empty entries are
    // left out because an empty path would make file names resolve against the working directory.
    std::vector<std::filesystem::path> roots;
    if (!mShared.mResourcesFolder.empty())
        roots.push_back(Utf8ToPath(mShared.mResourcesFolder));
    for (const std::string& folder : Resources::GetInstance()->GetSearchList())
        if (!folder.empty())
            roots.push_back(Utf8ToPath(folder));
    return roots;
}

bool UIBuilder::BuildProductSharedComponent(const XmlNode& element)
{
    (void) element;
    // True stands for handled. BuildSharedComponentsNode throws "Node not existing" only when this
    // gives false, so a product that wants unknown names refused has to return false for them.
    return true;
}

std::unique_ptr<SmartComponent> UIBuilder::CreateProductComponent(const XmlNode& element, const std::string& title,
                                                                  bool& buildChildren)
{
    (void) element;
    (void) title;
    buildChildren = true;
    return nullptr;
}

std::unique_ptr<SmartComponent> UIBuilder::CreateComponent(const XmlNode& element, const std::string& title)
{
    (void) element;
    (void) title;
    return nullptr;
}

std::unique_ptr<ISmartComponentListener> UIBuilder::CreateProductAction(const XmlNode& element,
                                                                        const std::string& title)
{
    (void) element;
    (void) title;
    return nullptr;
}

std::int32_t UIBuilder::ResolveParameter(const std::string& componentTitle, const std::string& reference, bool& found)
{
    (void) componentTitle;
    // The messages are the ones GUI files have always reported, whatever the C++ library.
    std::int32_t id = 0;
    try
    {
        // stoi skips leading blanks and stops at the first character that is no digit: "12abc"
        // gives 12. "abc" and a number too large for int throw, and are thrown again with a fixed
        // text. ParseParameterId is the strict counterpart that does not throw.
        id = std::stoi(reference);
    }
    catch (const std::invalid_argument&)
    {
        throw std::invalid_argument("invalid stoi argument");
    }
    catch (const std::out_of_range&)
    {
        throw std::out_of_range("stoi argument out of range");
    }
    found = true;
    return id;
}

std::int32_t UIBuilder::ParseParameterId(const std::string& reference, bool& found) noexcept
{
    std::int32_t id = 0;
    const char* end = reference.data() + reference.size();
    const auto parsed = std::from_chars(reference.data(), end, id);
    // The whole text must be a number: "12" is found, while "12abc", " 12" and "+12" are not and
    // give -1. Since "-1" parses and also returns -1, only found tells the two apart.
    found = !reference.empty() && parsed.ec == std::errc() && parsed.ptr == end;
    return found ? id : -1;
}

namespace
{
// Keeps the registered component only when it has the type its readers expect.
template <typename Type>
void BindPiece(juce::Component::SafePointer<SmartComponent>& piece, SmartComponent* component)
{
    // A piece that is already bound is kept; a new one is taken only after the old component was
    // deleted, when the SafePointer reads null. A missing component fails the cast and leaves the
    // piece null.
    if (piece == nullptr && dynamic_cast<Type*>(component) != nullptr)
        piece = component;
}
} // namespace

void UIBuilder::BindPresetToolbar()
{
    // The titles are fixed names that GUI files have to use. A view lacking one of them builds all
    // the same, and the getter for that piece returns null.
    BindPiece<BrowserToolbarPreset>(mToolbarPreset, FindComponent("ToolbarPreset"));
    BindPiece<SmartSearchBarPresetBrowser>(mPresetSearchBar, FindComponent("searchbar"));
    BindPiece<Button>(mAllSoundsButton, FindComponent("All Sounds Button"));
    BindPiece<Button>(mPresetLibButton, FindComponent("Toolbar_Preset_Lib"));
    BindPiece<TagsListComponent>(mTagsList, FindComponent("Tags List"));
}

BrowserToolbarPreset* UIBuilder::GetToolbarPreset() const
{
    // The SafePointer turns null when the component is deleted, so the getter returns null then
    // too. Callers should ask again each time and not keep the pointer.
    return dynamic_cast<BrowserToolbarPreset*>(mToolbarPreset.getComponent());
}

Button* UIBuilder::GetAllSoundsButton() const
{
    return dynamic_cast<Button*>(mAllSoundsButton.getComponent());
}

Button* UIBuilder::GetPresetLibButton() const
{
    return dynamic_cast<Button*>(mPresetLibButton.getComponent());
}

SmartSearchBarPresetBrowser* UIBuilder::GetPresetSearchBar() const
{
    return dynamic_cast<SmartSearchBarPresetBrowser*>(mPresetSearchBar.getComponent());
}

TagsListComponent* UIBuilder::GetTagsList() const
{
    return dynamic_cast<TagsListComponent*>(mTagsList.getComponent());
}

TutoZoneSelection* UIBuilder::GetTutoZoneSelection() const
{
    return dynamic_cast<TutoZoneSelection*>(mTutoZoneSelection.getComponent());
}

SampleMissingPopup* UIBuilder::GetSampleMissingPopup() const
{
    return dynamic_cast<SampleMissingPopup*>(mSampleMissingPopup.getComponent());
}

void UIBuilder::SetTutoZoneSelection(TutoZoneSelection& picker)
{
    // Set by the caller and not looked up by title as the toolbar pieces are. The builder does not
    // own it.
    mTutoZoneSelection = &picker;
}

void UIBuilder::SetSampleMissingPopup(SampleMissingPopup& popup)
{
    mSampleMissingPopup = &popup;
}

bool UIBuilder::CreateSlider(std::unique_ptr<SmartComponent>& component, const XmlNode& element, std::string_view tag,
                             const std::string& title)
{
    // The result tells whether the tag belongs to a slider, not whether one was made. On false,
    // component is left untouched so that the caller can try other kinds.
    if (!Sliders::IsSliderElement(tag))
        return false;
    component = Sliders::CreateSlider(element, title, mMidiManager, mShared);
    return true;
}

//==============================================================================
// Constants and sections

void UIBuilder::ResetLayoutConstants()
{
    for (const char* name : { "PW", "PH", "PXB", "PXE", "PYB", "PYE", "FILL" })
        mShared.mNumericConstants[name] = 0.0;
}

void UIBuilder::SetParentConstants(const SmartComponent& component)
{
    auto& constants = mShared.mNumericConstants;
    constants["PW"] = component.getWidth();
    constants["PH"] = component.getHeight();
    const int count = component.getNumChildComponents();
    // Without a child there is no previous sibling, and the constants for it keep the values they
    // had.
    if (count == 0)
        return;
    // The last child in JUCE's stacking order, which is the one added last as long as none was
    // brought to the front or kept on top.
    const juce::Rectangle<int> previous = component.getChildComponent(count - 1)->getBounds();
    constants["PXB"] = previous.getX();
    constants["PXE"] = previous.getRight();
    constants["PYB"] = previous.getY();
    constants["PYE"] = previous.getBottom();
    // Whole-number halves: a sibling at x 10 with width 101 gives PXB 10, PXE 111 and PXC 60.
    constants["PXC"] = previous.getX() + previous.getWidth() / 2;
    constants["PYC"] = previous.getY() + previous.getHeight() / 2;
}

void UIBuilder::DefineBuiltInConstants()
{
    ResetLayoutConstants();
    mShared.mNumericConstants["__HOSTED__"] = mShared.mHosted ? 1.0 : 0.0;
    mShared.mNumericConstants["SOUND_DESIGN_MODE"] =
        mPresetManager != nullptr && mPresetManager->IsSoundDesignMode() ? 1.0 : 0.0;
    // The instrument counts are defined only for the main view and only with a preset manager.
    if (mShared.mBuilderIndex != 0 || mPresetManager == nullptr)
        return;
    if (const std::vector<std::string>* instruments = mPresetManager->GetInstrumentList())
    {
        // One more than the list holds: five instruments give 6.
        mShared.mNumericConstants["INSTRUMENTS_NB"] = static_cast<double>(instruments->size() + 1);
        mShared.mNumericConstants["VARIATIONS_NB"] = CountVariationEntries(*instruments);
    }
}

void UIBuilder::ReadResolutions(const XmlNode& section)
{
    if (mResolutions != nullptr)
        mResolutions->ReadResolutions(section, mShared);
}

void UIBuilder::ReadLookAndFeel(const XmlNode& section)
{
    ALookAndFeel::GetInstance()->InitFromXML(&section);
}

void UIBuilder::ReadTemplates(const XmlNode& section)
{
    BuildComponentTemplates(section, mShared);
}

bool UIBuilder::ReadSkinConstant(const XmlNode& element)
{
    // True in either case: a view that asks for a skin where there are none still builds, with
    // only a notice in the log.
    if (mResolutions != nullptr && mResolutions->ReadSkinConstant(element, mShared))
        return true;
    CLog::Log("gui", kLogNotice, "[UIBuilder] Found __SKIN__ macro definition but no skins are available. Let's ignore it.");
    return true;
}

void UIBuilder::ReadSizeConstant(const XmlNode& element)
{
    if (mResolutions != nullptr)
        mResolutions->ReadSizeConstant(element, mShared);
}

//==============================================================================
// Flags, timing and the used-tags record

void UIBuilder::SetGuiFlags(std::int32_t flags)
{
    // Kept so that RegisterComponent can give the flags to components made later; the loop below
    // serves those that exist already. It follows each pointer in the registry, so the registered
    // components must still be alive.
    mGuiFlags = flags;
    mShared.mStrictParameterNames = (flags & kGuiFlagStrictParameterNames) != 0;
    mShared.mRecordUsedTags = (flags & kGuiFlagRecordUsedTags) != 0;
    if (mRootComponent != nullptr)
        BuildHooks::SetGuiFlags(*mRootComponent, flags);
    for (auto& [title, component] : mShared.mComponents)
        BuildHooks::SetGuiFlags(*component, flags);
}

void UIBuilder::AddBuildTime(std::map<std::string, std::int32_t>& times, std::string_view tag, std::int64_t startNs)
{
    // Whole microseconds, the rest is dropped: 2,500,999 ns counts as 2500. One span is capped at
    // the largest 32-bit value before it is added.
    const std::int64_t us = (NowNs() - startNs) / 1000;
    times[std::string(tag)] += static_cast<std::int32_t>(std::min<std::int64_t>(us, 2147483647));
}

void UIBuilder::LogBuildTimes() const
{
    std::int64_t totalMs = 0;
    for (const auto* times : { &mComponentTimes, &mActionTimes })
        for (const auto& [tag, us] : *times)
        {
            // Rounded down per tag before adding up, so the total can lie below the real time: two
            // tags of 1900 us each count as 2 ms, not 3.
            const std::int64_t ms = us / 1000;
            CLog::Log("timing", kLogDebug, "[", tag, "] BuildUI Loading time : ", ms, " ms.");
            totalMs += ms;
        }
    CLog::Log("timing", kLogInfo, "[CONSTANTS] BuildUI Loading time : ", mShared.mConstantsTimeUs / 1000, " ms.");
    CLog::Log("timing", kLogInfo, "[COMPONENTS+ACTIONS] BuildUI Loading time : ", totalMs, " ms.");
    CLog::Log("timing", kLogInfo, "[IMAGES] BuildUI Loading time : ",
              CorvellImageManager::GetInstance()->GetLoadTimeMicros() / 1000, " ms.");
    CLog::Log("timing", kLogInfo, "[XML] Parse file OK. (", mShared.mComponents.size(), " Components)");
}

void UIBuilder::RecordUsedComponents() const
{
    if (!mShared.mRecordUsedTags || mViewPath.empty())
        return;
    const std::string path = UsedComponentsRecordPath(mViewPath);
    if (path.empty())
    {
        CLog::Log("description", kLogError, "No data root for the record of used components of ", mViewPath);
        return;
    }
    const std::filesystem::path record = Utf8ToPath(path);
    CLog::Log("description", kLogNotice, "Record all used components on file ", path);
    std::error_code error;
    // The error_code form keeps a folder that cannot be made from throwing out of the build.
    std::filesystem::create_directories(record.parent_path(), error);
    // Replaces the record of an earlier build. Each tag is followed by a comma, the last one too.
    std::ofstream out(record, std::ios::binary | std::ios::trunc);
    for (const std::string& tag : mShared.mUsedTags)
        out << tag << ',';
}

//==============================================================================
// Debug tools

void UIBuilder::OpenDebugWindow(bool optionFlag, std::optional<juce::Rectangle<int>> bounds)
{
    // One window per builder: while it is open, a second call changes nothing, not even its
    // bounds.
    if (mDebugWindow != nullptr)
        return;
    mDebugWindow = std::make_unique<Debug::DebugWindow>(mPresetManager, optionFlag);
    mDebugWindow->mOnClose = [this] {
        // Deleting the window from its own close button: the toolkit's button callback has
        // returned into the window by then, so the deletion waits for the message loop.
        juce::MessageManager::callAsync([safe = juce::Component::SafePointer<juce::Component>(mDebugWindow.get()), this] {
            // The builder or CloseDebugWindow may have deleted the window before this message
            // arrives. The pointer is null then and this is not touched, which matters because the
            // builder may be gone as well.
            if (safe != nullptr)
                CloseDebugWindow();
        });
    };
    // Either cast gives null when the root is not of that type, and the controller is then handed
    // null.
    mDebugWindow->GetController().SetRootView(dynamic_cast<ViewComp*>(mRootComponent));
    mDebugWindow->GetController().SetViewToRebuild(dynamic_cast<BaseView*>(mRootComponent));
    mDebugWindow->setBounds(bounds.value_or(juce::Rectangle<int>(100, 100, 500, 500)));
    // Without a display (tests, headless tools) the window exists but is not placed.
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr)
    {
        mDebugWindow->addToDesktop();
        mDebugWindow->setVisible(true);
    }
    SetGlobalComponentListener(&mDebugWindow->GetController());
}

void UIBuilder::CloseDebugWindow()
{
    if (mDebugWindow == nullptr)
        return;
    // The controller leaves every component it listens to as it goes; the registry may hold
    // components deleted since, so it is not walked here.
    if (mGlobalListener == &mDebugWindow->GetController())
        mGlobalListener = nullptr;
    // The controller goes with the window, which is why mGlobalListener was cleared above. A
    // listener set by someone else stays in place.
    mDebugWindow.reset();
}

std::string UIBuilder::UsedComponentsRecordPath(const std::string& viewPath)
{
    // Data root "/d" and view "/b/main.xml" give "/d/usedcomponents_main.csv". Only the file name
    // counts, so views of the same name in different folders share one record.
    const std::string& root = Resources::GetInstance()->GetDataRoot();
    if (root.empty() || viewPath.empty())
        return {};
    // Below the data root, never beside the view's file: the bundle is read-only.
    return ToGenericPath(Utf8ToPath(root) / ("usedcomponents_" + Utf8ToPath(viewPath).stem().string() + ".csv"));
}

std::string UIBuilder::ModeFilePath(const std::string& name)
{
    // Data root "/data/Maker/Product" and name "debug" give "/data/Maker/debugmode.txt". Without a
    // data root the result is empty, which ReadModeFile takes as mode off.
    const std::string root = Resources::GetInstance()->GetDataRoot();
    if (root.empty())
        return {};
    // Marker files live in the maker's folder, beside the product folders.
    return ToGenericPath(Utf8ToPath(root).parent_path() / (name + "mode.txt"));
}

void UIBuilder::OpenAboutBox()
{
    // Needs a component registered as "AboutPanel" that is also of that type; if either is
    // missing, the call only logs an error.
    if (auto* panel = dynamic_cast<AboutPanel*>(mShared.FindComponent("AboutPanel")))
    {
        panel->OpenComponent();
        return;
    }
    CLog::Log("gui", kLogError, CORVELL_LOG_FILE_NAME, ":", __LINE__, " [OpenAboutBox] ", "No component called AboutPanel");
}

bool UIBuilder::ReadModeFile(const std::string& name)
{
    const std::string path = ModeFilePath(name);
    // A name with a separator is refused, so that it cannot lead out of the marker folder.
    if (path.empty() || name.find_first_of("/\\") != std::string::npos)
        return false;
    std::error_code error;
    if (!std::filesystem::is_regular_file(Utf8ToPath(path), error))
        return false;
    // The content is never read: a regular file that can be opened is the whole signal. The
    // error_code above makes an unreachable path count as mode off instead of throwing.
    return std::ifstream(Utf8ToPath(path)).is_open();
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
