// The payment a guest leaves: R(v) rounding, hearts and the kind bonus.

#include <gtest/gtest.h>

#include "shift/Guest.h"

namespace {

// Checks the guest's payment arithmetic as pure functions, with tables of worked numbers and no
// scene. The payment rounds the dish price, scales it by the hearts, rounds again and then adds
// the bonus for the guest's kind; separate tables pin down the rounding and the bonus alone.
struct PaymentCase {
    float dishPrice, drinkPrice;
    int hearts, kind;
    int payment;
};

class PaymentTest : public ::testing::TestWithParam<PaymentCase> {};

TEST_P(PaymentTest, FollowsHeartsAndKind) {
    const PaymentCase& c = GetParam();
    EXPECT_EQ(Guest::paymentFor(c.dishPrice, c.drinkPrice, c.hearts, c.kind), c.payment);
}

// In these rows 5 hearts pay in full, 3 pay 80 %, 2 pay 70 % and 0 pay half. The bonus comes after
// rounding: 18 at 3 hearts is 14.4, so 14, and kind 6 makes it 19.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, PaymentTest,
    ::testing::Values(PaymentCase{18, 0, 5, 1, 18},    // full price
                      PaymentCase{18, 0, 3, 6, 19},    // R(14.4) = 14, + 5
                      PaymentCase{18, 0, 2, 1, 13},    // R(12.6) = 13
                      PaymentCase{18, 0, 2, 7, 18},    // 13 + 5
                      PaymentCase{18, 0, 0, 1, 9},     // half the price
                      PaymentCase{18, 10, 5, 3, 30},   // dish and drink, kind 3 adds 2
                      PaymentCase{17.6f, 0, 5, 1, 18}, // the dish price is rounded first
                      PaymentCase{17.4f, 0, 5, 1, 17},
                      PaymentCase{9, 0, 0, 4, 7}));    // R(4.5) = 5, + 2

struct RoundCase {
    float v;
    int r;
};
class RoundTest : public ::testing::TestWithParam<RoundCase> {};
TEST_P(RoundTest, FractionsAboveFortyFiveHundredthsGoUp) { EXPECT_EQ(Guest::roundPrice(GetParam().v), GetParam().r); }
INSTANTIATE_TEST_SUITE_P(Boundaries, RoundTest,
                         ::testing::Values(RoundCase{12.6f, 13}, RoundCase{14.4f, 14}, RoundCase{14.45f, 14},
                                           RoundCase{14.46f, 15}, RoundCase{0, 0}, RoundCase{7.0f, 7}));

TEST(KindBonusTest, ByKind) {
    // Indexed by kind, so entry 0 is only padding; kinds 0 and 8, just outside the range, must
    // give no bonus.
    const int expected[8] = {0, 0, 0, 2, 2, 3, 5, 5};
    for (int kind = 1; kind <= 7; ++kind) EXPECT_EQ(Guest::kindBonus(kind), expected[kind]) << kind;
    EXPECT_EQ(Guest::kindBonus(0), 0);
    EXPECT_EQ(Guest::kindBonus(8), 0);
}

}  // namespace
