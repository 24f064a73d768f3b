// What the session keeps of the work in progress on it: the run with the blog it began with, and the
// write page's publish, each asked by whoever would start another, whatever the buttons show.
#include <gtest/gtest.h>

#include "BlogTestSupport.h"
#include "blog/BlogNames.h"
#include "blog/PublishArticle.h"

namespace {

using blogtest::Cp936;

TEST(SessionTurns, ARunKeepsTheBlogItBeganWithUntilItEnds) {
    blog::BlogSession session;
    session.SetSiteAddress("http://first.test");
    EXPECT_EQ(session.RunBlog(), "");
    ASSERT_TRUE(session.BeginRun());  // the press
    session.SetSiteAddress("http://second.test");
    ASSERT_TRUE(session.BeginRun());  // its worker
    EXPECT_TRUE(session.RunInProgress());
    EXPECT_EQ(session.RunBlog(), "http://first.test");
    EXPECT_FALSE(session.BeginLogin());
    session.EndRun();
    EXPECT_FALSE(session.RunInProgress());
    EXPECT_EQ(session.RunBlog(), "");
    ASSERT_TRUE(session.BeginRun());
    EXPECT_EQ(session.RunBlog(), "http://second.test");
}

class WritePagePublishTest : public blogtest::BlogFixture {};

// A press served while the article is read for its save starts no second save, even with the
// button turned on again meanwhile.
TEST_F(WritePagePublishTest, APressWhileOneIsUnderWayStartsNoSecondSave) {
    LogIn();
    model.SetText(blog::kTitleBox, Cp936("只发一次"));
    model.SetText(blog::kTimeBox, "2020-05-20 08:03:07");
    editorContent = Cp936("<p>第二次</p>");
    blog::OnPublishClicked(model, session, [this] {
        model.SetDisabled(blog::kPublishButton, false);
        ClickPublish();
        return Cp936("<p>一次</p>");
    });
    const auto saved = fake.SavedArticles();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].Field("content"), "<p>一次</p>");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, Cp936("发表成功！！"));
    // Over: the next press publishes.
    model.SetText(blog::kTitleBox, Cp936("下一篇"));
    ClickPublish();
    EXPECT_EQ(fake.SavedArticles().size(), 2u);
}

}  // namespace
