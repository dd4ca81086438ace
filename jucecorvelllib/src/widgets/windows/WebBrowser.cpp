#include "jucecorvelllib/src/widgets/windows/WebBrowser.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/widgets/files/FileNavigator.h"

#include <filesystem>
#include <system_error>

namespace Corvell::JuceCorvellLib
{

WebBrowser::WebBrowser(const std::string& name, std::string webViewFolder)
    : SmartComponent(name), mWebViewFolder(std::move(webViewFolder))
{
    SetBackgroundColour(juce::Colour(0xFFFFFFFFu));
    SetText("Loading...");
    // The drawable's text has no colour of its own; dark, so that the text shows on the white.
    SetTextColour(juce::Colours::black);
    RegisterSignal<void(const std::string&)>("newurl", &mNewUrlSignal);
    RegisterSignal<void(const std::string&)>("newurlfinished", &mNewUrlFinishedSignal);
}

WebBrowser::~WebBrowser() = default;

std::string WebBrowser::GetWebViewCandidateFolder()
{
    // The runtime is shared by the maker's products: no product level under "Corvell".
    const auto programData = FileNavigator::ProgramDataFolder();
    if (!programData)
        return {};
    return *programData + "/Corvell/Shared/x64/webview2";
}

std::unique_ptr<WebBrowser> WebBrowser::Create(const XmlNode& /*node*/, const std::string& name)
{
    const std::string candidate = GetWebViewCandidateFolder();
    std::error_code error;
    std::string folder;
    if (!candidate.empty() && std::filesystem::exists(candidate, error))
        folder = candidate;
    else
        CLog::Log("gui", kLogError, "[WebBrowser] unable to find webview2 folder in ProgramData folder: ", candidate);
    return std::make_unique<WebBrowser>(name, std::move(folder));
}

} // namespace Corvell::JuceCorvellLib
