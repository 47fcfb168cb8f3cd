#pragma once
// Reads one XML part of an .xlsx with every core busy, on the process's thread pool:
// the part is inflated ahead on a pool thread, the calling thread cuts the text into
// fragments of whole items, pool threads parse the fragments, and the results come
// back to the calling thread in document order.
#include "catalogue/core/readerror.h"
#include "catalogue/core/xlsx_split.h"

#include <functional>
#include <memory>
#include <string>

namespace wb::xlsx {

class ZipArchive;

struct PartSource {
    ZipArchive &zip;       // the archive
    std::string part;      // name of the part inside it
    std::string container; // local name of the element that holds the items
    std::string item;      // local name of one item
    std::string subItem;   // where a long item may be cut (the cells of a row); none when empty
    size_t maxItem;        // the most that is held uncut
    // Hears of the part's bytes inflated so far, on the calling thread; may be empty.
    std::function<void(uint64_t done, uint64_t total)> progress = {};
};

// Runs on a pool thread; returns what to do with the result back in order,
// which returns false (and sets the error) to stop the read.
using FragmentTask = std::function<std::function<bool(ReadError *)>(Fragment &fragment)>;

bool parseFragments(const PartSource &source, const FragmentTask &task, ReadError *error);

// parse: fragment → R on a pool thread; merge: R, in document order.
template <typename R>
bool parseFragments(const PartSource &source, std::function<R(Fragment &)> parse,
                    std::function<bool(R &&, ReadError *)> merge, ReadError *error)
{
    return parseFragments(source, [&](Fragment &fragment) -> std::function<bool(ReadError *)> {
        auto result = std::make_shared<R>(parse(fragment));
        return [result, &merge](ReadError *e) { return merge(std::move(*result), e); };
    }, error);
}

} // namespace wb::xlsx
