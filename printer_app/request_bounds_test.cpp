// SPDX-License-Identifier: GPL-3.0-or-later
#include "printer_app/request_bounds.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace glypho {
namespace {

// Builds real IPP requests in memory and checks on which side of each bound refusedRequest puts
// them. requestOf makes a request of a given shape, owned through this deleter, and the test's
// table pairs shapes with a word expected in the refusal.
struct IppDeleter {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};

// A request of so many attributes, each of so many values, beside the two every request starts
// with (its charset and language).
std::unique_ptr<ipp_t, IppDeleter> requestOf(int attributes, int valuesEach) {
    std::unique_ptr<ipp_t, IppDeleter> request(ippNewRequest(IPP_OP_PRINT_JOB));
    std::vector<int> values(static_cast<std::size_t>(valuesEach), 1);
    for (int i = 0; i < attributes; ++i) {
        // Each attribute gets a name of its own, x-0, x-1 and so on.
        std::string name = "x-" + std::to_string(i);
        ippAddIntegers(request.get(), IPP_TAG_JOB, IPP_TAG_INTEGER, name.c_str(), valuesEach,
                       values.data());
    }
    return request;
}

// The charset and language count too: 998 added attributes make exactly 1000 and pass, 999 make
// 1001. Twenty attributes of 1000 values pass the attribute bound but not that of values.
TEST(RequestBoundsTest, RequestsPastTheBoundsAreRefused) {
    const struct {
        int attributes, valuesEach;
        const char* refusal;  // null: taken
    } cases[] = {
        {kMostRequestAttributes - 2, 1, nullptr},
        {kMostRequestAttributes - 1, 1, "attributes"},
        {1, kMostRequestValues - 2, nullptr},
        {1, kMostRequestValues + 1, "attribute values"},
        {20, kMostRequestValues / 10, "attribute values"},
    };
    for (const auto& c : cases) {
        // The temporary request lives until the call returns, and the refusal is a string of its
        // own.
        std::string refusal = refusedRequest(requestOf(c.attributes, c.valuesEach).get());
        if (c.refusal == nullptr)
            EXPECT_EQ(refusal, "") << c.attributes << " x " << c.valuesEach;
        else
            EXPECT_NE(refusal.find(c.refusal), std::string::npos) << refusal;
    }
}

}  // namespace
}  // namespace glypho
