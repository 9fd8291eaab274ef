// Work in a process of its own: it begins when the answer is first asked for;
// the answer comes whole, however long; a child that ends otherwise than with
// its answer has failed; a child can be ended, at work or before; the child
// holds none of the parent's descriptors but standard ones.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <thread>
#include <unistd.h>

#include "platform/core/child_answer.h"
#include "tests/support/scratch_dir.h"

namespace {

using State = ChildAnswer::State;

TEST(ChildAnswer, GivesTheWholeAnswerOfAChildThatEndsWell) {
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"a line", "Harare\tZimbabwe\n"},
        // More than a pipe holds at once: the child waits for the reader.
        {"four megabytes", std::string(4 * 1024 * 1024, 'x') + "end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChildAnswer child;
        const std::string text = c.text;
        ASSERT_TRUE(child.Start([text] { return text; }));
        // Looking without waiting never blocks; the answer comes whole in the end.
        State state = child.Poll(false);
        for (int i = 0; i < 5000 && state == State::Working; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            state = child.Poll(false);
        }
        ASSERT_EQ(state, State::Ready);
        EXPECT_EQ(child.Text(), c.text);
        EXPECT_EQ(child.Poll(true), State::Ready);
    }
}

TEST(ChildAnswer, AChildThatDoesNotEndWellHasFailed) {
    struct Case {
        const char* what;
        std::string (*work)();
    } cases[] = {
        {"killed by a signal midway",
         [] {
             (void)!write(3, "half", 4);
             raise(SIGKILL);
             return std::string("never");
         }},
        {"ended with status 1",
         []() -> std::string {
             (void)!write(3, "half", 4);
             _exit(1);
         }},
        {"longer than an answer may be", [] { return std::string(ChildAnswer::kLimit + 1, 'x'); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChildAnswer child;
        ASSERT_TRUE(child.Start(c.work));
        EXPECT_EQ(child.Poll(true), State::Failed);
        EXPECT_EQ(child.Text(), "");
    }
}

TEST(ChildAnswer, EndingStopsAChildAtWork) {
    ChildAnswer child;
    EXPECT_EQ(child.Poll(true), State::None);
    ASSERT_TRUE(child.Start([] {
        pause(); // until it is killed
        return std::string("never");
    }));
    EXPECT_EQ(child.Poll(false), State::Working);
    const auto start = std::chrono::steady_clock::now();
    child.End();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(child.Current(), State::None);
    EXPECT_EQ(child.Poll(true), State::None);
}

TEST(ChildAnswer, TheWorkBeginsWhenTheAnswerIsFirstAskedFor) {
    ScratchDir dir;
    const std::string mark = dir.Path() + "/worked";
    const auto work = [mark] {
        close(open(mark.c_str(), O_CREAT | O_WRONLY, 0600));
        return std::string("done");
    };
    {
        ChildAnswer never;
        ASSERT_TRUE(never.Start(work));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_FALSE(dir.Exists("worked"));
        never.End(); // never asked: it never works
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(dir.Exists("worked"));
    ChildAnswer asked;
    ASSERT_TRUE(asked.Start(work));
    ASSERT_EQ(asked.Poll(true), State::Ready);
    EXPECT_EQ(asked.Text(), "done");
    EXPECT_TRUE(dir.Exists("worked"));
}

// What the parent holds open (an instance lock, a socket) is not the child's.
TEST(ChildAnswer, TheChildKeepsOnlyTheStandardDescriptors) {
    ScratchDir dir;
    const int held = open((dir.Path() + "/held").c_str(), O_CREAT | O_RDWR, 0600);
    ASSERT_GE(held, 0);
    const int high = fcntl(held, F_DUPFD, 40);
    ASSERT_GE(high, 0);
    ChildAnswer child;
    ASSERT_TRUE(child.Start([held, high] {
        std::string open;
        for (int fd : {0, 1, 2, held, high})
            open += fcntl(fd, F_GETFD) >= 0 ? '1' : '0';
        return open;
    }));
    ASSERT_EQ(child.Poll(true), State::Ready);
    // Standard input, output and error stay; `held` is the answer's own number
    // (3) where it was 3, else closed like every other.
    EXPECT_EQ(child.Text(), held == 3 ? "11110" : "11100");
    close(held);
    close(high);
}

} // namespace
