// The fields the publishing options fill: left at their defaults the blog gets the bytes a publish
// without options sends; set, each lands in the field its generation reads.
#include <gtest/gtest.h>

#include "BlogTestSupport.h"
#include "blog/PostArticle.h"
#include "blog/PublishTemplate.h"

namespace {

using blogtest::BothGenerations;
using blogtest::Cp936;
using blogtest::ReadFixture;

const blog::PublishFields kArticle{.title = "Title",
                                   .content = "<p>Body</p>",
                                   .tags = "a,b",
                                   .category = "7",
                                   .time = "2020-05-20 08:03:07"};

TEST(PublishOptionFields, AtTheirDefaultsTheClassicBodyIsTheTemplatesBytes) {
    blog::PublishFields fields{.category = "-1"};
    fields.draft = false;
    fields.excerpt.clear();
    fields.cover.clear();
    EXPECT_EQ(blog::FillPublishTemplate(fields, "t", "a").body, ReadFixture("empty-fields-body.txt"));
}

TEST_P(BothGenerations, AtTheirDefaultsTheSaveBodyIsTodays) {
    LogIn();
    ASSERT_TRUE(blog::PostArticle(session, kArticle).saved);
    const auto saves = RequestsFor(SaveScript());
    ASSERT_EQ(saves.size(), 1u);
    if (Pro()) {
        EXPECT_EQ(saves[0].body,
                  "title=Title&logcontent=%3Cp%3EBody%3C%2Fp%3E&logexcerpt=&sort=7&tag=a%2Cb"
                  "&postdate=2020-05-20+08%3A03%3A07&author=1&allow_remark=y&ishide=&as_logid=-1"
                  "&pubPost=%E7%AB%8B%E5%8D%B3%E5%8F%91%E5%B8%83");
    } else {
        EXPECT_EQ(saves[0].body, blog::FillPublishTemplate(kArticle, session).body);
        EXPECT_EQ(blog::FillPublishTemplate(kArticle, session).boundary, blog::kPublishBoundary);
        const auto parsed = testsupport::ParseMultipart(saves[0].body, blog::kPublishBoundary);
        ASSERT_TRUE(parsed.has_value());
        ASSERT_EQ(parsed->size(), 14u);
        EXPECT_EQ((*parsed)[7].value, "");    // excerpt
        EXPECT_EQ((*parsed)[10].value, "y");  // allow_remark
        EXPECT_EQ((*parsed)[12].value, "");   // ishide
    }
}

TEST_P(BothGenerations, DraftExcerptAndCoverLandInTheFieldsEachGenerationReads) {
    LogIn();
    blog::PublishFields fields = kArticle;
    fields.draft = true;
    fields.excerpt = Cp936("摘要 & <b>[token]</b>");
    fields.cover = "http://img.test/c.png?a=1&b=2";
    ASSERT_TRUE(blog::PostArticle(session, fields).saved);
    const auto saved = fake.SavedArticles();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].Field("excerpt"), "摘要 & <b>[token]</b>");
    EXPECT_EQ(saved[0].Field("ishide"), "y");
    EXPECT_EQ(saved[0].Field("allow_remark"), "y");
    EXPECT_EQ(saved[0].Field("content"), "<p>Body</p>");
    EXPECT_EQ(saved[0].Field("tag"), "a,b");
    if (Pro()) {
        EXPECT_FALSE(saved[0].published);
        EXPECT_EQ(saved[0].Field("cover"), fields.cover);
    } else {
        // 6.x has no cover: the form keeps its fourteen fields.
        EXPECT_EQ(saved[0].fields.size(), 14u);
        EXPECT_EQ(saved[0].Field("token"), fake.Token());
    }
}

}  // namespace
