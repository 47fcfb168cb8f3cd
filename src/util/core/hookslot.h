#pragma once
// A replaceable function for a seam that tests fill in (message boxes, shell
// opening): one static slot per tag type.
#include <functional>

namespace util {
template <typename Tag, typename Signature>
std::function<Signature> &hookSlot()
{
    static std::function<Signature> slot;
    return slot;
}
} // namespace util
