#include "icon_resource.h"

#include <cstddef>

// Made from assets/icon.png by the build.
extern const unsigned char kIconPng[];
extern const std::size_t kIconPngSize;

std::span<const unsigned char> IconResource(int resourceId)
{
    if (resourceId != kGameIconResource) return {};
    return {kIconPng, kIconPngSize};
}
