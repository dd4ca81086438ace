#pragma once

#include "fuzz/support/FuzzHost.h"

#include "jucecorvelllib/src/DeclarativeUI/BasicUIBuilder.h"
#include "jucecorvelllib/src/DeclarativeUI/TryBuildUI.h"

#include <fstream>
#include <string>

namespace KeystrandFuzz
{

/** A view of one "actions" section over the basic parameters, built afresh for every input. */
class FuzzActionView
{
public:
    /** Writes the view file once per process, under a folder named after `hint`. */
    static std::filesystem::path WriteView(const char* hint, const std::string& actions)
    {
        const auto file = FreshFolder(hint) / "view.xml";
        std::ofstream(file) << "<rootnode><components x=\"0\" y=\"0\" w=\"100\" h=\"100\"/><actions>" << actions
                            << "</actions></rootnode>";
        return file;
    }

    explicit FuzzActionView(const std::filesystem::path& view) { mBuilt = !TryBuildUI(mBuilder, view.string()).Failed(); }

    /** The action `title` as T; none when the build failed or it is another class. */
    template <typename T>
    T* Find(const std::string& title) const
    {
        return mBuilt ? dynamic_cast<T*>(mBuilder.FindAction(title)) : nullptr;
    }

private:
    Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent mRoot {"root"};
    Corvell::JuceCorvellLib::DeclarativeUI::BasicUIBuilder mBuilder {&mRoot};
    bool mBuilt = false;
};

} // namespace KeystrandFuzz
