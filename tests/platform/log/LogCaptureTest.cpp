/*
 * Adds texts to a LogCapture and checks counting by substring, the last line, the listing, and how
 * the oldest lines make room once the bound is passed.
 */
#include "platform/log/LogCapture.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace platform {
namespace {

TEST(LogCaptureTest, CountsLastAndListsWhatWasAdded) {
    LogCapture capture;
    EXPECT_EQ(capture.last(), "");
    capture.add("coins 10");
    capture.add("");
    // A text with a line break stays one entry, so the size below is 3 and its second row is found
    // by count().
    capture.add("coins 20\nand a second row");
    EXPECT_EQ(capture.size(), 3u);
    EXPECT_EQ(capture.count("coins"), 2u);
    EXPECT_EQ(capture.count("second row"), 1u);
    EXPECT_EQ(capture.count(""), 3u) << "an empty text is in every line";
    EXPECT_EQ(capture.last(), "coins 20\nand a second row");
    EXPECT_EQ(capture.lines(), (std::deque<std::string>{"coins 10", "", "coins 20\nand a second row"}));

    capture.add("after the listing");
    EXPECT_EQ(capture.lines().back(), "after the listing") << "the listing follows later lines";
    capture.clear();
    EXPECT_EQ(capture.size(), 0u);
    EXPECT_EQ(capture.count("coins"), 0u);
    EXPECT_EQ(capture.last(), "");
    EXPECT_TRUE(capture.lines().empty());
}

// Past the bound the oldest lines go, a block at a time; the newest are all kept, in order.
TEST(LogCaptureTest, PastTheBoundTheOldestLinesGoFirst) {
    LogCapture capture;
    const std::size_t total = LogCapture::kMaxLines + LogCapture::kBlockLines + 10;
    for (std::size_t i = 0; i < total; ++i) {
        capture.add(std::to_string(i));
    }
    EXPECT_LE(capture.size(), LogCapture::kMaxLines);
    // Lines go a block at a time, so the size may fall below the bound, but by less than one
    // block.
    EXPECT_GT(capture.size(), LogCapture::kMaxLines - LogCapture::kBlockLines);
    EXPECT_EQ(capture.last(), std::to_string(total - 1));
    const std::deque<std::string>& lines = capture.lines();
    ASSERT_EQ(lines.size(), capture.size());
    // Each line holds its own number, so if only the oldest went, entry i reads first + i. With 30
    // of 100 lines kept, the first would read "70".
    const std::size_t first = total - lines.size();
    for (std::size_t i = 0; i < lines.size(); i += 997) {
        ASSERT_EQ(lines[i], std::to_string(first + i));
    }
}

}  // namespace
}  // namespace platform
