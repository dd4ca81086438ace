/*
 * Builds the address of the product's resources page from two process-wide settings and hands it
 * to a replaceable launcher. Without both settings nothing is launched and the expected folder is
 * logged instead; a false result lets the caller show that text itself.
 */
#include "jucecorvelllib/src/DeclarativeUI/ProductResourcesPage.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Resources.h"

#include <juce_core/juce_core.h>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

namespace
{
struct WebPage
{
    std::string mBaseAddress;
    std::string mWebName;
};

WebPage& Page()
{
    static WebPage page;
    return page;
}
} // namespace

void SetProductWebPage(std::string baseAddress, std::string webName)
{
    Page() = { std::move(baseAddress), std::move(webName) };
}

// No slash is added between the base address and the web name, so the base must bring its own.
std::string ProductResourcesPageAddress()
{
    const WebPage& page = Page();
    if (page.mBaseAddress.empty() || page.mWebName.empty())
        return {};
    return page.mBaseAddress + page.mWebName + "/resources";
}

std::function<bool(const std::string&)>& ProductPageLauncher()
{
    static std::function<bool(const std::string&)> launcher = [](const std::string& address) {
        return juce::URL(juce::String::fromUTF8(address.c_str())).launchInDefaultBrowser();
    };
    return launcher;
}

bool OpenProductResourcesPage()
{
    const std::string address = ProductResourcesPageAddress();
    if (address.empty())
    {
        CLog::Log("gui", kLogNotice, ProductResourcesLocationText());
        return false;
    }
    // An emptied launcher is tested first, since calling an empty std::function throws; it counts
    // as a failure to open.
    const auto& launcher = ProductPageLauncher();
    const bool opened = launcher && launcher(address);
    if (!opened)
        CLog::Log("gui", kLogError, "Could not open ", address, " in a browser");
    return opened;
}

std::string ProductResourcesLocationText()
{
    return "The product's resources are expected in " + Resources::GetInstance()->GetResourcesFolder();
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
