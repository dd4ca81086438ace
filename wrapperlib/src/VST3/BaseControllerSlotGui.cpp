// The GUIs of part slots 1 and 2: built from their own GUI XML into the placeholders of the
// main GUI, and torn down again when the part's instrument changes or the editor goes.

#include "wrapperlib/src/VST3/BaseController.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Resources.h"
#include "basictools/stlutils/ScopeExit.h"
#include "jucecorvelllib/src/DeclarativeUI/SignalConnector.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/Utils/MessageDispatch.h"
#include "jucecorvelllib/src/graphics/ScopedCaseCheck.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "wrapperlib/src/JucedUI/InstrumentSplash.h"
#include "wrapperlib/src/JucedUI/JucedBaseView.h"
#include "wrapperlib/src/JucedUI/JucedUIBuilder.h"
#include "wrapperlib/src/JucedUI/JucedViewComp.h"
#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/VST3/BaseControllerGuard.h"
#include "wrapperlib/src/VST3/HostType.h"
#include "wrapperlib/src/VST3/BaseControllerReservedParams.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ParameterDeclarations.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace Corvell::WrapperLib
{

namespace
{

using JuceCorvellLib::DeclarativeUI::IViewRenderState;
using JuceCorvellLib::DeclarativeUI::SignalConnector;
using JuceCorvellLib::DeclarativeUI::Signals;
using JuceCorvellLib::DeclarativeUI::Slots;
using JuceCorvellLib::DeclarativeUI::SmartComponent;
using JuceCorvellLib::DeclarativeUI::UIBuilder;

constexpr uint32_t kReservedGuiVisibleIndex = 14;
static_assert(kReservedInternalParamNames[kReservedGuiVisibleIndex] == "GUI Visible");
/** How long the splash may paint before the build takes the message thread. */
constexpr int kSplashPaintMs = 100;
/** The instrument whose part GUI lays its bottom out with a padding of its own. */
constexpr const char* kPaddedBottomInstrument = "Rhombe V";
constexpr const char* kBottomPaddingConstant = "PATCHERY_BOTTOM_PADDING";
constexpr double kBottomPadding = 30.0;
/** The part GUI's colours: the close button's background, then its text and the toolbar buttons' on state. */
constexpr const char* kPartBackgroundConstant = "BROWSER_SPEC_COLOR_1";
constexpr const char* kPartTextConstant = "BROWSER_SPEC_COLOR_2";

/** The colour constant `name` of the part GUI's builder; logged and none when it is missing. */
std::optional<juce::Colour> FindPartColour(const UIBuilder& builder, const char* name)
{
    const auto& colours = builder.GetShared().mColourConstants;
    const auto found = colours.find(name);
    if (found != colours.end())
        return juce::Colour(found->second);
    CLog::Log("gui", kLogError, std::string("Error when loading color on slot ui ") + "Color constant " + name
                                    + " not defined");
    return std::nullopt;
}

std::string SlotName(const char* prefix, uint32_t slot, const char* suffix)
{
    return prefix + std::to_string(slot) + suffix;
}

bool IsPartSlot(uint32_t slot) noexcept
{
    return slot == 1 || slot == 2;
}

/** Ends the recorded signal connections, either way, between `root` and what `builder`
    registered. A registered component may already be gone, so only the components still
    under `trees` are reached (the builder's actions live as long as it does). */
void DisconnectFromRoot(SmartComponent& root, const UIBuilder& builder, const std::vector<juce::Component*>& trees)
{
    std::unordered_set<const SmartComponent*> registered;
    for (const auto& [title, component] : builder.GetShared().mComponents)
        registered.insert(component);
    const auto disconnect = [&root](Signals* signals, Slots* slots) {
        if (slots != nullptr)
            SignalConnector::DisconnectAll(root, *slots);
        if (signals != nullptr)
            SignalConnector::DisconnectAll(*signals, root);
    };
    std::vector<juce::Component*> pending(trees.begin(), trees.end());
    while (!pending.empty())
    {
        juce::Component* component = pending.back();
        pending.pop_back();
        if (component == nullptr)
            continue;
        auto* smart = dynamic_cast<SmartComponent*>(component);
        if (smart != nullptr && smart != &root && registered.count(smart) != 0)
            disconnect(smart, smart);
        for (juce::Component* child : component->getChildren())
            pending.push_back(child);
    }
    for (const auto& [title, action] : builder.GetShared().mActions)
        disconnect(dynamic_cast<Signals*>(action), dynamic_cast<Slots*>(action));
}

/** Makes `child` a shown child that `parent` owns, wherever it was shown before. */
void Adopt(SmartComponent& parent, std::unique_ptr<SmartComponent> child)
{
    parent.addAndMakeVisible(*child);
    parent.AddOwnedChild(std::move(child));
}

/** Moves a slot toolbar into its main-GUI placeholder, right-aligned and centred vertically.
    False when the toolbar is wider than the placeholder (it is moved all the same). */
bool MoveToolbarInto(std::unique_ptr<SmartComponent> toolbar, SmartComponent& placeholder)
{
    int right = 0;
    for (int i = 0; i < toolbar->getNumChildComponents(); ++i)
    {
        const juce::Component* child = toolbar->getChildComponent(i);
        right = std::max(right, child->getX() + child->getWidth());
    }
    const int width = toolbar->getWidth();
    const int height = toolbar->getHeight();
    const bool fits = width <= placeholder.getWidth();
    toolbar->setBounds(placeholder.getWidth() - right - height / 4, std::max((placeholder.getHeight() - height) / 2, 0),
                       right, height);
    Adopt(placeholder, std::move(toolbar));
    return fits;
}

/** Takes the component out of the smart component that owns it. */
std::unique_ptr<SmartComponent> ReleaseFromOwner(SmartComponent& component)
{
    auto* owner = dynamic_cast<SmartComponent*>(component.getParentComponent());
    return owner != nullptr ? owner->ReleaseChild(component.getName().toStdString()) : nullptr;
}

} // namespace

SmartComponent* BaseController::FindMainGuiComponent(const std::string& name) const
{
    if (mRootViewComponent == nullptr || mRootViewComponent->GetBaseView() == nullptr)
        return nullptr;
    return mRootViewComponent->GetBaseView()->FindChildComponent(name, true);
}

bool BaseController::BuildLightSlotGui(uint32_t)
{
    return true;
}

bool BaseController::IsHostedByOwnStandalone() const
{
    return ContentLoading::QueryHostType() == kHostTypeOwnStandalone;
}

void BaseController::BuildSlotGui(uint32_t slot)
{
    GuardHostCallVoid("BuildSlotGui", [&] {
        JuceCorvellLib::IPresetManager* presets = GetPresetManager();
        if (!IsPartSlot(slot) || presets == nullptr || mRootViewComponent == nullptr)
            return;
        // The GUI is the message thread's; a part chosen elsewhere gets its GUI when the
        // editor is built next.
        if (!IsMessageThread())
        {
            CLog::Log("gui", kLogWarning, "BuildSlotGui called outside the message thread for slot ", slot);
            return;
        }
        const auto& children = presets->GetEditedPreset().mChildren;
        if (children.size() < slot)
            return;
        const auto key = static_cast<int32_t>(children[slot - 1].mInstrumentKey);
        JucedViewComp* root = GetRootViewComponent();
        if (key == 0 || root == nullptr)
            return;

        SlotRecord& record = mSlots[slot];
        const std::string name = GetInstrumentDisplayName(key, false);
        const bool changed = name != record.mInstrumentUI;
        root->mCurrentSlotEdited(static_cast<int>(slot));
        bool failed = false;
        if (changed)
        {
            DestroySlotGui(slot, true);
            // The splash names the instrument as the browser lists it, when there is a browser.
            const JuceCorvellLib::PresetBrowserController* browser = presets->FindPresetBrowserController();
            ShowInstrumentSplash(*root, browser != nullptr ? browser->GetInstrumentNameFromKey(key) : name);
            const juce::Component::SafePointer<JucedViewComp> rootWatch(root);
            JuceCorvellLib::DispatchMessagesFor(kSplashPaintMs);
            // The messages run meanwhile may have closed the editor.
            if (rootWatch == nullptr || GetRootViewComponent() != root)
                return;
            if (BuildSlotGuiFromXml(slot, name, false))
            {
                record.mInstrumentUI = name;
            }
            else
            {
                failed = true;
                CLog::Log("gui", kLogError, "Building gui failed for " + name);
                DestroySlotGui(slot, true);
            }
        }
        root->mSlotLoaded();
        ShowInstrumentSplash(*root, "");
        if (failed)
            root->mCurrentGuiBuildInvalid();
    });
}

bool BaseController::BuildSlotGuiFromXml(uint32_t slot, const std::string& name, bool caseCheck)
{
    if (!IsPartSlot(slot))
        return false;
    // A throwing step counts as a failed build: the caller tears the partial GUI down.
    return GuardHostCall("BuildSlotGuiFromXml", false, [&] {
        SlotRecord& record = mSlots[slot];
        record.mBuildingGui.store(true);
        const ScopeExit notBuilding([&record] { record.mBuildingGui.store(false); });

        const std::string file = name + "_gui.xml";
        std::string folder;
        Resources& resources = *Resources::GetInstance();
        if (mRootViewComponent == nullptr || !resources.FindFile(file, folder, false))
            return false;
        const std::string resourcesFolder = resources.GetResourcesFolder();
        const ScopeExit restoreFolder([&] {
            if (!resourcesFolder.empty())
                resources.AddNewResourcesPath(resourcesFolder);
        });

        SmartComponent* placeholder = FindMainGuiComponent(SlotName("Slot ", slot, " View"));
        if (placeholder == nullptr)
        {
            CLog::Log("gui", kLogError, "The GUI file does not contain any instrument View");
            return false;
        }

        // An earlier GUI of the slot gives back what it moved into the main GUI before its
        // builder goes: those components use the builder's parameter controllers.
        if (record.mUIBuilder != nullptr)
            DestroySlotGui(slot, false);
        placeholder->DeleteAllChildren();
        auto viewComponent = std::make_unique<JucedBaseView>(mRootViewComponent.get());
        viewComponent->setName(SlotName("Slot ", slot, " View Comp"));
        JucedUIBuilder* mainBuilder = GetJucedUIBuilder();
        const std::string resolution = mainBuilder != nullptr ? mainBuilder->GetShared().mCurrentResolutionName : "";

        CreateSlotUIBuilder(static_cast<int32_t>(slot), name, viewComponent.get());
        // Until the view is placed, a failure takes the builder down before the view it built
        // into: its actions and parameter controllers use the view's components.
        const ScopeExit builderBeforeView([&] {
            if (viewComponent != nullptr)
                record.mUIBuilder.reset();
        });
        auto* builder = dynamic_cast<JucedUIBuilder*>(record.mUIBuilder.get());
        if (builder == nullptr)
            return false;
        builder->SetGuiFlags(UIBuilder::kGuiFlagsNormal);
        if (name == kPaddedBottomInstrument)
            builder->GetShared().mNumericConstants[kBottomPaddingConstant] = kBottomPadding;
        // The part's view draws with the main view's render state, its scale holder; it is
        // built in unscaled units and the main GUI's scale comes back after.
        IViewRenderState* scaleHolder = placeholder->GetRenderState();
        viewComponent->SetRenderState(scaleHolder);
        bool result = false;
        {
            const float mainScale = scaleHolder != nullptr ? scaleHolder->mScaleFactor : 1.0f;
            const ScopeExit restoreScale([&] {
                if (scaleHolder != nullptr)
                    scaleHolder->mScaleFactor = mainScale;
            });
            if (scaleHolder != nullptr)
                scaleHolder->mScaleFactor = 1.0f;
            const JuceCorvellLib::ScopedCaseCheck check(caseCheck);
            result = builder->BuildView(folder + file);
        }
        if (!result)
        {
            CLog::Log("gui", kLogError, builder->GetLastErrorMessage());
            return false;
        }
        if (!resolution.empty())
            builder->GetViewResolutions().GetResolutions().SetResolution(resolution);
        placeholder->setSize(viewComponent->getWidth(), viewComponent->getHeight());
        viewComponent->setBounds(0, 0, placeholder->getWidth(), placeholder->getHeight());
        viewComponent->SetBuilder(builder, builder);
        viewComponent->SetGuiOk(true);

        // Top toolbar.
        SmartComponent* toolbar = builder->FindComponent("Toolbar_Specific");
        SmartComponent* toolbarFile = builder->FindComponent("toolbarfile");
        SmartComponent* toolbarPlace = FindMainGuiComponent(SlotName("Slot ", slot, " Toolbar_Specific"));
        if (toolbar == nullptr)
        {
            CLog::Log("gui", kLogError, "Cannot find Toolbar_Specific component on slot " + std::to_string(slot));
            result = false;
        }
        else if (toolbarFile != nullptr && toolbarPlace != nullptr)
        {
            const int width = toolbar->getWidth();
            if (auto moved = ReleaseFromOwner(*toolbar); moved != nullptr && !MoveToolbarInto(std::move(moved), *toolbarPlace))
            {
                CLog::Log("gui", kLogError, "Error when loading specific toolbar - w:" + std::to_string(width) +
                                                " must be < " + std::to_string(toolbarPlace->getWidth()));
                result = false;
            }
            // The moved toolbar's buttons and the main GUI's close button take the part GUI's colours.
            const std::optional<juce::Colour> text = FindPartColour(*builder, kPartTextConstant);
            if (text)
                for (juce::Component* child : toolbar->getChildren())
                    if (auto* button = dynamic_cast<JuceCorvellLib::Button*>(child))
                        button->SetActiveTextColour(*text);
            if (auto* close = dynamic_cast<JuceCorvellLib::Button*>(FindMainGuiComponent(SlotName("Close Instrument View ", slot, ""))))
            {
                const std::optional<juce::Colour> background = FindPartColour(*builder, kPartBackgroundConstant);
                if (background && text)
                {
                    close->SetInactiveBackgroundColour(*background);
                    close->SetHoverBackgroundColour(*background);
                    close->SetInactiveTextColour(*text);
                }
            }
            toolbarFile->setVisible(false);
        }

        // Bottom toolbar.
        SmartComponent* bottomFile = builder->FindComponent("bottomtoolbarfile");
        SmartComponent* bottomBg = builder->FindComponent("Toolbar_bottom_BG");
        SmartComponent* bottomPlace = FindMainGuiComponent(SlotName("Slot ", slot, " Toolbar_bottom_Specific"));
        if (bottomFile != nullptr && bottomBg != nullptr && bottomPlace != nullptr)
        {
            if (auto bottom = bottomBg->ReleaseChild("Toolbar_bottom_Specific"))
            {
                const int width = bottom->getWidth();
                if (!MoveToolbarInto(std::move(bottom), *bottomPlace))
                {
                    CLog::Log("gui", kLogError, "Error when loading specific bottom toolbar - w:" + std::to_string(width) +
                                                    " must be < " + std::to_string(bottomPlace->getWidth()));
                    result = false;
                }
            }
            bottomFile->setVisible(false);
        }

        // Settings.
        SmartComponent* settingsFixed = builder->FindComponent("Settings_Content_Fixed");
        SmartComponent* settingsPlace = FindMainGuiComponent(SlotName("Settings Slot ", slot, " Content"));
        if (settingsFixed != nullptr && settingsPlace != nullptr)
            if (auto settings = settingsFixed->ReleaseChild("settingsPanel"))
            {
                settings->setSize(settingsPlace->getWidth(), settings->getHeight());
                settingsPlace->setSize(settingsPlace->getWidth(), settings->getHeight());
                settings->setTopLeftPosition(0, 0);
                Adopt(*settingsPlace, std::move(settings));
                if (SmartComponent* panel = FindMainGuiComponent("settingsPanel"))
                    panel->UpdateChildrenBounds();
                settingsPlace->UpdateChildrenBounds();
            }

        Adopt(*placeholder, std::move(viewComponent));
        NotifySlotParams(slot, ChangeSource::kShell);
        // The main view's render state, which the part now draws with, starts its OpenGL
        // resources afresh for the new widgets.
        if (placeholder->GetRenderState() == &mRootViewComponent->GetViewRenderState())
            mRootViewComponent->ReleaseRenderStateResources();
        placeholder->repaint();

        mSlotGuiVisible[slot].store(true, std::memory_order_release);
        if (const auto id = GetReservedInternalParamId(kReservedGuiVisibleIndex, slot))
            SetParamValue(ChangeSource::kShell, *id, ParamValue(1.0f));
        return result;
    });
}

bool BaseController::DestroySlotGui(uint32_t slot, bool updateParam)
{
    if (!IsPartSlot(slot))
        return false;
    SlotRecord& record = mSlots[slot];
    record.mInstrumentUI.clear();
    const bool wasVisible = mSlotGuiVisible[slot].load(std::memory_order_acquire);
    if (mRootViewComponent == nullptr)
        return wasVisible;
    GuardHostCallVoid("DestroySlotGui", [&] {
        // Moved components with no home left go after the builder, like the GUI's own.
        std::vector<std::unique_ptr<SmartComponent>> homeless;
        if (auto* builder = dynamic_cast<JucedUIBuilder*>(record.mUIBuilder.get()))
        {
            // What moved into the main GUI goes back before the builder that made it goes.
            const auto giveBack = [&](const std::string& placeName, const std::string& child, const char* owner) {
                SmartComponent* place = FindMainGuiComponent(placeName);
                SmartComponent* home = builder->FindComponent(owner);
                std::unique_ptr<SmartComponent> moved = place != nullptr ? place->ReleaseChild(child) : nullptr;
                if (moved == nullptr)
                    return;
                if (home == nullptr)
                {
                    homeless.push_back(std::move(moved));
                    return;
                }
                Adopt(*home, std::move(moved));
            };
            giveBack(SlotName("Slot ", slot, " Toolbar_Specific"), "Toolbar_Specific", "toolbarfile");
            giveBack(SlotName("Slot ", slot, " Toolbar_bottom_Specific"), "Toolbar_bottom_Specific", "bottomtoolbarfile");
            giveBack(SlotName("Settings Slot ", slot, " Content"), "settingsPanel", "Settings_Content_Fixed");
            // The root view outlives the part: nothing of the part may be reached through it,
            // nor reach it, while the part's GUI goes.
            std::vector<juce::Component*> trees { FindMainGuiComponent(SlotName("Slot ", slot, " View")) };
            for (const auto& moved : homeless)
                trees.push_back(moved.get());
            DisconnectFromRoot(*mRootViewComponent, *builder, trees);
        }
        SmartComponent* placeholder = FindMainGuiComponent(SlotName("Slot ", slot, " View"));
        if (placeholder != nullptr)
        {
            // The part's widgets drew with the main view's context, which stays: they let their
            // OpenGL resources go on its render thread before they go.
            mRootViewComponent->ReleaseOpenGLResourcesOf(*placeholder);
            // The builder's actions and parameter controllers go before the components they use.
            if (auto* base = dynamic_cast<JucedBaseView*>(
                    placeholder->FindChildComponent(SlotName("Slot ", slot, " View Comp"), false)))
                base->SetBuilder(nullptr, nullptr);
            record.mUIBuilder.reset();
            placeholder->DeleteAllChildren();
        }
        else
        {
            record.mUIBuilder.reset();
        }
        homeless.clear();
        // Images only the part's GUI held can go now.
        juce::ImageCache::releaseUnusedImages();
    });
    mSlotGuiVisible[slot].store(false, std::memory_order_release);
    if (updateParam && !IsTerminating())
        if (const auto id = GetReservedInternalParamId(kReservedGuiVisibleIndex, slot))
            GuardHostCallVoid("DestroySlotGui", [&] { SetParamValue(ChangeSource::kShell, *id, ParamValue(0.0f)); });
    return wasVisible;
}

void BaseController::DestroyPartGuis()
{
    for (uint32_t slot = 1; slot <= 2; ++slot)
        if (mSlots[slot].mUIBuilder != nullptr)
        {
            DestroySlotGui(slot, true);
            mSlots[slot].mUIBuilder.reset();
        }
}

} // namespace Corvell::WrapperLib
