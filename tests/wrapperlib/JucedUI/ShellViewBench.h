#pragma once

// A view built by the shell's own builder over a recording parameter manager: widgets bound this
// way write through the controller the product uses, so what reaches the host can be checked.

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "tests/support/TestEnvironment.h"
#include "tests/wrapperlib/JucedUI/RecordingParamManager.h"
#include "wrapperlib/src/JucedUI/JucedUIBuilder.h"
#include "wrapperlib/src/Params/GlobalParamId.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace KeystrandTest
{

class ShellViewBench
{
public:
    ShellViewBench()
    {
        mRoot.setSize(400, 300);
        Corvell::WrapperLib::JucedUIBuilderContext context;
        context.mParamManager = &mParams;
        context.mFindParamByName = [this](const std::string& name) { return mParams.FindIdByName(name); };
        mBuilder = std::make_unique<Corvell::WrapperLib::JucedUIBuilder>(std::move(context), &mRoot, 0);
    }

    /** Builds `components` as a 400 x 300 view; false with the builder's reason otherwise. */
    bool Build(const std::string& components)
    {
        const auto path = mFolder / "view.xml";
        std::ofstream(path) << R"(<rootnode><components x="0" y="0" w="400" h="300">)" << components
                            << "</components></rootnode>";
        mParams.mEdits.clear();
        return mBuilder->BuildView(path.string());
    }

    template <typename T>
    T& Find(const std::string& title)
    {
        auto* found = dynamic_cast<T*>(mBuilder->FindComponent(title));
        if (found == nullptr)
            throw std::runtime_error("not found: " + title);
        return *found;
    }

    /** The edit path's verbs on `id`, in order ("begin", "set", "end"). */
    std::vector<std::string> VerbsOn(uint32_t id) const
    {
        const std::string suffix = " " + std::to_string(id);
        std::vector<std::string> verbs;
        for (const std::string& edit : mParams.mEdits)
            if (edit.size() > suffix.size() && edit.compare(edit.size() - suffix.size(), suffix.size(), suffix) == 0
                && edit.rfind("select ", 0) != 0)
                verbs.push_back(edit.substr(0, edit.find(' ')));
        return verbs;
    }

    juce::ScopedJuceInitialiser_GUI mJuce;
    std::filesystem::path mFolder = MakeTempFolder("shell-view");
    RecordingParamManager mParams;
    Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent mRoot { "root" };
    std::unique_ptr<Corvell::WrapperLib::JucedUIBuilder> mBuilder;
};

} // namespace KeystrandTest
