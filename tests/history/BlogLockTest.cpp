/*
 * Exercises the lock that keeps two runs from publishing to one blog at a time, with several
 * BlogLock objects in this process playing the competing runs. An attempt ends as Taken, Held or
 * Failed, and a run that is turned away can ask who holds the lock. The tests follow the lock from
 * a free blog through a waiting run to a folder that cannot hold the lock file.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

#include "form/DataDirectory.h"
#include "history/BlogLock.h"
#include "support/FixedClock.h"
#include "support/TemporaryHome.h"

namespace history {
namespace {

using namespace std::chrono_literals;

class BlogLockTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(home_.Create("quillmere-blog-lock")); }
    test_support::TemporaryHome home_;
};

TEST_F(BlogLockTest, OneRunPerBlogHoweverItsAddressIsWritten) {
    // The holder takes its start time from this clock, so Holder() ends in exactly "2031-05-06
    // 07:08:09" and the suffix can be compared below.
    const test_support::FixedClock clock({2031, 5, 6, 7, 8, 9});
    BlogLock first(clock);
    ASSERT_EQ(first.TryTake("http://localhost:8080/blog", "quillmere-batch，配置 新闻"),
              BlogLock::Outcome::Taken)
        << first.Error();
    // These addresses differ in host name, scheme, letter case and final slash, yet reach the lock
    // taken on localhost:8080/blog. Port and path still count, as the two locks taken after the
    // loop show.
    for (const char* spelling :
         {"http://127.0.0.1:8080/blog/", "https://[::1]:8080/blog", "LOCALHOST:8080/blog"}) {
        SCOPED_TRACE(spelling);
        BlogLock second;
        EXPECT_EQ(second.TryTake(spelling, "窗口程序"), BlogLock::Outcome::Held);
        EXPECT_FALSE(second.IsHeld());
        // Who holds it, as the holder described itself.
        EXPECT_NE(second.Holder().find("quillmere-batch，配置 新闻"), std::string::npos) << second.Holder();
        // Both locks live in this process, so the holder's process number is the test's own.
        EXPECT_NE(second.Holder().find("进程 " + std::to_string(::getpid())), std::string::npos)
            << second.Holder();
        EXPECT_TRUE(second.Holder().ends_with("，2031-05-06 07:08:09 开始")) << second.Holder();
        EXPECT_EQ(HeldMessage(second), "另一次发布正在向此博客进行（" + second.Holder() + "）");
    }
    BlogLock otherBlog;
    EXPECT_EQ(otherBlog.TryTake("http://localhost:8080/other", "窗口程序"), BlogLock::Outcome::Taken);
    BlogLock otherPort;
    EXPECT_EQ(otherPort.TryTake("http://localhost:8081/blog", "窗口程序"), BlogLock::Outcome::Taken);
}

TEST_F(BlogLockTest, AWaitingRunGetsTheLockWhenTheHolderEndsOrGivesUp) {
    // Kept behind a pointer so that the thread can destroy the lock while the rest of the test
    // goes on.
    auto holder = std::make_unique<BlogLock>();
    ASSERT_EQ(holder->TryTake("http://b.test", "first"), BlogLock::Outcome::Taken);
    std::jthread release([&holder] {
        std::this_thread::sleep_for(300ms);
        holder.reset();
    });
    BlogLock waiting;
    // A limit of -1ms means no limit: the call starts while "first" holds the lock and returns
    // once the thread has destroyed it, after about 300 ms.
    EXPECT_EQ(waiting.Take("http://b.test", "second", -1ms), BlogLock::Outcome::Taken);
    release.join();

    // While it is held: a bounded wait ends without it, and so does a stop.
    BlogLock bounded;
    // "second" now holds the lock until the test ends, so the 250 ms run out.
    EXPECT_EQ(bounded.Take("http://b.test", "third", 250ms), BlogLock::Outcome::Held);
    int asked = 0;
    BlogLock stopped;
    // The callback answers whether to go on waiting. It returns true for 1 and 2 and false for 3,
    // which ends a wait that has no time limit.
    EXPECT_EQ(stopped.Take("http://b.test", "fourth", -1ms, [&asked] { return ++asked < 3; }),
              BlogLock::Outcome::Held);
    EXPECT_EQ(asked, 3);
    // The run turned away names the run holding the lock now, not the one that ended.
    EXPECT_NE(bounded.Holder().find("second"), std::string::npos) << bounded.Holder();
    EXPECT_EQ(bounded.Holder().find("first"), std::string::npos) << bounded.Holder();
}

TEST_F(BlogLockTest, AFolderThatCannotHoldTheLockFileIsAnErrorNotALock) {
    const std::filesystem::path folder = form::UserDataFolder();
    std::filesystem::create_directories(folder);
    // A plain file takes the name the lock folder needs, so the folder cannot be created, whatever
    // rights the user has.
    test_support::WriteBytes(folder / "locks", "a file where the folder should be");
    BlogLock lock;
    EXPECT_EQ(lock.TryTake("http://b.test", "run"), BlogLock::Outcome::Failed);
    EXPECT_FALSE(lock.IsHeld());
    EXPECT_NE(lock.Error().find("locks"), std::string::npos) << lock.Error();
}

TEST(BlogLockFile, NamedByTheBlogsKeyAndNothingElse) {
    const std::string one = BlogLock::LockFilePath("/d", "http://b.test");
    EXPECT_TRUE(one.starts_with("/d/locks/blog-")) << one;
    // Scheme, capital letters, the port 443 of https and the final slash all drop out of the key,
    // so both addresses give one file name.
    EXPECT_EQ(one, BlogLock::LockFilePath("/d", "https://B.test:443/"));
    EXPECT_NE(one, BlogLock::LockFilePath("/d", "http://c.test"));
    // The name holds no part of the address, so no text of it can lead elsewhere.
    EXPECT_EQ(BlogLock::LockFilePath("/d", "../../x").find(".."), std::string::npos);
}

}  // namespace
}  // namespace history
