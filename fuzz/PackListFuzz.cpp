// The store's pack list as the account service delivers it: every accepted pack must have a
// name that stays one component below its root, and a product id the tables can key on.

#include "jucecorvelllib/src/Tonebazaar/PackFields.h"
#include "jucecorvelllib/src/Tonebazaar/PackListReader.h"

#include <cstdlib>
#include <set>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Corvell::JuceCorvellLib;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto packs = ReadPackList(bytes);
    if (!packs)
        return 0;
    if (packs->size() > PackListLimits::kMaxPacks)
        std::abort();
    const std::filesystem::path root = "/store-root";
    std::set<std::int32_t> ids;
    for (const auto& pack : *packs)
    {
        if (pack.product_id <= 0 || !ids.insert(pack.product_id).second || !pack.hash)
            std::abort();
        const auto folder = PackPathUnderRoot(root, pack.name);
        if (!folder || folder->parent_path() != root)
            std::abort();
        if (DecodeIssuedOn(EncodeIssuedOn(pack.issued_on)) != (pack.issued_on.is_special()
                                                                   ? std::nullopt
                                                                   : std::optional(pack.issued_on)))
            std::abort();
        if (DecodeParents(EncodeParents(pack.parents)).size() > pack.parents.size())
            std::abort();
    }
    return 0;
}
