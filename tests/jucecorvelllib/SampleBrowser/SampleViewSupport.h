#pragma once

#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/ModelBuilder.h"

#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvelllib/src/SampleBrowser/SampleWidgetsManager.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace KeystrandTest
{

/** A view of its own over `model` for the sample widgets' tests: the shared "MessagePopup" is
    registered and `manager` (may be null) is the view's samples manager while it lives. */
class SampleWidgetView
{
public:
    SampleWidgetView(TestParameterModel& model, SmartComponent& popup, Corvell::JuceCorvellLib::ISamplesManager* manager,
                     std::filesystem::path folder)
        : mFolder(std::move(folder)), mBuilder(&mRoot, model)
    {
        mRoot.setSize(600, 400);
        mBuilder.GetShared().RegisterComponent("MessagePopup", &popup);
        Corvell::JuceCorvellLib::SetSampleWidgetsManager(mBuilder.GetShared(), manager);
    }
    ~SampleWidgetView() { Corvell::JuceCorvellLib::SetSampleWidgetsManager(mBuilder.GetShared(), nullptr); }

    /** Builds the components, given as the text inside "components". */
    ViewBuildResult Build(const std::string& components)
    {
        const auto path = mFolder / "second_view.xml";
        WriteFile(path, "<rootnode><components>" + components + "</components></rootnode>");
        return TryBuildUI(mBuilder, path.string());
    }

    std::filesystem::path mFolder;
    Corvell::JuceCorvellLib::DeclarativeUI::ViewComp mRoot {"View"};
    ModelBuilder<BasicUIBuilder> mBuilder;
};

/** One key pressed on a bank column whose rows are A, B (factory banks) and My Samples (the
    default user bank), one after the other from no selection: what the owner hears and the
    index then selected. Both bank columns answer the same. */
struct BankKeyCase
{
    int key;
    bool handled;
    std::vector<std::string> calls;
    std::int64_t index;
};

inline const std::vector<BankKeyCase>& BankKeyCases()
{
    static const std::vector<BankKeyCase> cases {
        {juce::KeyPress::downKey, true, {"bank A factory"}, 0}, // Down from nothing: the first row
        {juce::KeyPress::upKey, true, {"bank My Samples user"}, 2}, // Up on the first row wraps
        {juce::KeyPress::downKey, true, {"bank A factory"}, 0}, // Down on the last row wraps
        {juce::KeyPress::downKey, true, {"bank B factory"}, 1},
        {juce::KeyPress::rightKey, true, {"focus samples"}, 1}, // Right
        {juce::KeyPress::leftKey, false, {}, 1}, // Left is not a bank column's
    };
    return cases;
}

} // namespace KeystrandTest
