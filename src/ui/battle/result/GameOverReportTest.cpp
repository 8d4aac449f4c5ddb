// The result report's fields and its verification text: a draw is not a loss,
// the text names exactly the step count, result and hash it was made from,
// and a malformed or inconsistent text is rejected.

#include <gtest/gtest.h>

#include <string>

#include "ui/battle/result/GameOverReport.h"

namespace naval {
namespace {

TEST(GameOverReportTest, EachResultKeepsItsOwnFieldsAndRoundTrips) {
    struct Case {
        BattleResult result;
        bool isWin;
        int32_t code;
    };
    for (const Case c : {Case{BattleResult::Win, true, 1}, Case{BattleResult::Lose, false, 2},
                         Case{BattleResult::None, false, 0}}) {
        const GameOverReport report{c.result, 48'213, 0x00c0ffee12345678ull};
        const lobby::GameOverReq req = report.Request();
        EXPECT_EQ(req.iswin(), c.isWin) << c.code;
        EXPECT_EQ(req.result(), c.code);
        EXPECT_EQ(req.stepcount(), 48'213);
        EXPECT_EQ(req.verifydata(), "1:48213:" + std::to_string(c.code) + ":00c0ffee12345678");
        const auto back = GameOverReport::Parse(req.verifydata());
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->result, c.result);
        EXPECT_EQ(back->stepCount, 48'213u);
        EXPECT_EQ(back->stateHash, 0x00c0ffee12345678ull);
    }
}

TEST(GameOverReportTest, MalformedVerificationTextsAreRejected) {
    for (const char* text :
         {"", "1", "1:10:1", "2:10:1:00c0ffee12345678", "1:10:3:00c0ffee12345678", "1:-4:1:00c0ffee12345678",
          "1:10:1:00c0ffee1234567", "1:10:1:00c0ffee123456789", "1:10:1:00c0ffee1234567g",
          "1:1x:1:00c0ffee12345678", "1:10:1:00c0ffee12345678:", "1::1:00c0ffee12345678"})
        EXPECT_FALSE(GameOverReport::Parse(text).has_value()) << text;
}

}  // namespace
}  // namespace naval
