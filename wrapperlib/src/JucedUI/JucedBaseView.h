#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"

#include <functional>
#include <string>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{
class UIBuilder;
}

namespace Corvell::WrapperLib
{

/** The editor's view in the plug-in: the component the main GUI is built into, owned by the
    root view. It finds the built components by their GUI XML titles, rebuilds the GUI through
    the controller, and can show the zones being repainted.
    @code
    view.SetBuilder(&builder);                        // after each build
    juce::Component* popup = view.FindNamedComponent("First Start MessagePopup");
    view.mRebuild = [&] { return controller.BuildMainGui(false); };
    @endcode
    Message thread only. */
class JucedBaseView : public JuceCorvellLib::DeclarativeUI::BaseView
{
public:
    explicit JucedBaseView(JuceCorvellLib::DeclarativeUI::ViewComp* rootView);
    ~JucedBaseView() override;

    /** The builder that filled the view (none while it is rebuilt). */
    void SetBuilder(JuceCorvellLib::DeclarativeUI::UIBuilder* builder,
                    JuceCorvellLib::DeclarativeUI::IViewBuilder* viewBuilder) noexcept;
    JuceCorvellLib::DeclarativeUI::UIBuilder* GetUIBuilder() const noexcept { return mUIBuilder; }

    /** The built component titled `name`; null when there is none. */
    juce::Component* FindNamedComponent(const std::string& name) const;

    /** Shows the error screen with `text` while no builder can tell it (none could be made). */
    void ShowError(std::string text);

    /** Rebuilds through mRebuild, then re-creates the OpenGL context when one was active. */
    bool RebuildGUI() override;
    /** The controller's main GUI build; unset, RebuildGUI answers false. */
    std::function<bool()> mRebuild;

    /** Ctrl with "+" (or "=") and "-" step to the next and the previous resolution. With the
        "debug" marker file: Ctrl+Shift+D opens and closes the builder's debug window, and F5
        copies the developer's GUI files (development builds) and rebuilds the view 200 ms
        later. Other keys go to the view. */
    bool keyPressed(const juce::KeyPress& key) override;

    /** The rebuild the debug key asks for. */
    static constexpr int kDebugRebuildDelayMs = 200;

    /** Debug: tints every repainted zone while set; switching it from on to off repaints the view. */
    void SetShowRepaintZones(bool show);
    bool GetShowRepaintZones() const noexcept { return mShowRepaintZones; }

private:
    bool HandleZoomKey(const juce::KeyPress& key);
    bool HandleRebuildKey(const juce::KeyPress& key);

    /** Tells the error screen a text of the view's own. */
    struct FixedError : JuceCorvellLib::DeclarativeUI::IViewBuilder
    {
        std::string mText;
        std::string GetLastErrorMessage() const override { return mText; }
        void SelectImageSize() override {}
    };

    JuceCorvellLib::DeclarativeUI::UIBuilder* mUIBuilder = nullptr;
    FixedError mFixedError;
    bool mShowRepaintZones = false;
};

} // namespace Corvell::WrapperLib
