#pragma once

#include <functional>
#include <string>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

/** Where the user gets the product's resources again when the editor cannot load them: the
    product's web page ("<base address><web name>/resources"), opened in the default browser.
    Both parts are settings of the product; without them there is no page, and the user is
    told where the resources are expected instead.
    @code
    SetProductWebPage("https://example.org/products/", "keystrand");
    if (!OpenProductResourcesPage())
        ShowMessagePopup(popup, "Reinstall", ProductResourcesLocationText());
    @endcode
    Message thread only. */
void SetProductWebPage(std::string baseAddress, std::string webName);

/** The resources page's address; empty when no base address or web name is set. */
std::string ProductResourcesPageAddress();

/** Opens the resources page in the default browser; false (nothing opened) without a page or
    when no browser could be started. */
bool OpenProductResourcesPage();

/** "The product's resources are expected in " followed by the resources folder. */
std::string ProductResourcesLocationText();

/** What opens an address; the default launches the desktop's browser. Tests replace it. */
std::function<bool(const std::string&)>& ProductPageLauncher();

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
