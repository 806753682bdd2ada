#pragma once

#include "text/ShownText.h"

#include <cstddef>
#include <string>

// "argument N" for the argument at this 1-based position.
inline std::string ArgumentPosition(std::size_t position)
{
    return "argument " + std::to_string(position);
}
