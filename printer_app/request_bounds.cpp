// SPDX-License-Identifier: GPL-3.0-or-later
#include "printer_app/request_bounds.h"

namespace glypho {

// Walks the request's attributes once, adding up attributes and values, and returns at the first
// bound passed, so an oversized request is not walked to its end. Exactly 1000 attributes or 10000
// values still pass.
std::string refusedRequest(ipp_t* request) {
    int attributes = 0;
    long values = 0;
    for (ipp_attribute_t* attribute = ippFirstAttribute(request); attribute != nullptr;
         attribute = ippNextAttribute(request)) {
        ++attributes;
        values += ippGetCount(attribute);
        if (attributes > kMostRequestAttributes)
            return "The request has more than " + std::to_string(kMostRequestAttributes) +
                   " attributes";
        if (values > kMostRequestValues)
            return "The request has more than " + std::to_string(kMostRequestValues) +
                   " attribute values";
    }
    return {};
}

}  // namespace glypho
