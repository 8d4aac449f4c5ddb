/*
 * Checks the argument reader and the text parsers by their results and by the error lines they
 * leave. LogCapture collects the log, so each group of calls is followed by a count or a text
 * match that tells quiet fallbacks from reported ones.
 */
#include "app/windows/CorvaneExtensions.h"

#include <gtest/gtest.h>

#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

TEST(CorvaneExtensionsTest, GetConvertsOrGivesTheEmptyValue) {
    testing::LogCapture log;
    // Position 1 is an empty text and position 4 an absent value; they take different paths in
    // Get, yet both must stay quiet.
    const ArgList args{Boxed::Of("12"), Boxed::Of(""), Boxed::Of("x"),
                       Boxed::Of(7),    Boxed(),       Boxed::Of(2.5f)};
    EXPECT_EQ(CorvaneExtensions::Get<int>(args, 0), 12);
    EXPECT_EQ(CorvaneExtensions::Get<int>(args, 3), 7);
    EXPECT_EQ(CorvaneExtensions::Get<std::string>(args, 3), "7");
    EXPECT_EQ(CorvaneExtensions::Get<std::string>(args, 0), "12");
    EXPECT_FLOAT_EQ(CorvaneExtensions::Get<float>(args, 5), 2.5f);
    // The cast cuts toward zero, so 2.5 gives 2.
    EXPECT_EQ(CorvaneExtensions::Get<int>(args, 5), 2);
    EXPECT_EQ(log.Count(LogType::Error), 0);

    // An empty text and an absent value: the empty value, quietly.
    EXPECT_EQ(CorvaneExtensions::Get<int>(args, 1), 0);
    EXPECT_EQ(CorvaneExtensions::Get<int>(args, 4), 0);
    EXPECT_EQ(log.Count(LogType::Error), 0);

    EXPECT_EQ(CorvaneExtensions::Get<int>(args, 2), 0);
    EXPECT_TRUE(log.Has(LogType::Error, "[Error get from object[],  'x' change to type int"));

    const ArgList two{Boxed::Of(1), Boxed::Of(2)};
    // Valid positions are 0 and 1, so 2 is the first one beyond the list.
    EXPECT_EQ(CorvaneExtensions::Get<int>(two, 2), 0);
    EXPECT_TRUE(log.Has(LogType::Error, "[GetArg] 2 args - offset: 2"));
    const int before = log.Count(LogType::Error);
    EXPECT_EQ(CorvaneExtensions::Get<int>(two, 2, false), 0);
    EXPECT_EQ(log.Count(LogType::Error), before);
}

TEST(CorvaneExtensionsTest, NumberTextsParseOrGiveZeroWithALine) {
    testing::LogCapture log;
    EXPECT_EQ(CorvaneExtensions::ToInt32(""), 0);
    EXPECT_EQ(CorvaneExtensions::ToInt32("-42"), -42);
    EXPECT_EQ(CorvaneExtensions::ToInt64("9000000000"), 9000000000LL);
    EXPECT_EQ(CorvaneExtensions::ToByte("255"), 255);
    EXPECT_FLOAT_EQ(CorvaneExtensions::ToFloat("1.5"), 1.5f);
    EXPECT_EQ(log.Count(LogType::Error), 0);
    EXPECT_EQ(CorvaneExtensions::ToInt32("12a"), 0);
    // 300 is over a byte's 255 and must give 0, not the wrapped value 44.
    EXPECT_EQ(CorvaneExtensions::ToByte("300"), 0);
    EXPECT_EQ(CorvaneExtensions::ToFloat("x"), 0.0f);
    // One line for each of the three malformed texts above.
    EXPECT_EQ(log.Count(LogType::Error), 3);
}

}  // namespace
}  // namespace naval
