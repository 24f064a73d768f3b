// The publishing options' own rules: their words and numbers, the tags, excerpt and cover they make
// of an article, and the dates of a spread.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "collect/ArticleDates.h"
#include "collect/ArticleExtras.h"
#include "collect/PublishOptions.h"
#include "text/Cp936.h"

namespace {

using collect::PublishOptions;
using collect::SpreadMinutes;

// Literals here are UTF-8 while the publishing code works on CP936 bytes, so Chinese input is
// converted on the way in.
std::string Cp936(std::string_view utf8) {
    return text::Utf8ToCp936(utf8);
}

// Results are turned back to UTF-8 before comparing, so that a failed expectation prints readable
// text.
std::vector<std::string> Utf8All(const std::vector<std::string>& programTexts) {
    std::vector<std::string> out;
    for (const std::string& text : programTexts) out.push_back(text::Cp936ToUtf8(text));
    return out;
}

// Each table pairs a typed text with the value it must give; nullopt means the text is refused as
// a whole, not repaired or partly read.
TEST(PublishOptions, SpreadAndStartTakeOnlyWhatTheyName) {
    // A lone number is a range with equal ends, "30" giving 30 to 30. The upper limit is 10080
    // minutes, 7 * 24 * 60, so 10081 is refused, as are a reversed range and a missing end.
    const std::vector<std::pair<std::string, std::optional<SpreadMinutes>>> spreads = {
        {"30", SpreadMinutes{30, 30}},
        {"10-20", SpreadMinutes{10, 20}},
        {"0", SpreadMinutes{0, 0}},
        {"10080", SpreadMinutes{10080, 10080}},
        {"20-10", std::nullopt},
        {"10081", std::nullopt},
        {"-5", std::nullopt},
        {"5-", std::nullopt},
        {"", std::nullopt},
        {"1.5", std::nullopt},
        {"a", std::nullopt},
        {"10-20-30", std::nullopt},
    };
    for (const auto& [text, expected] : spreads) {
        EXPECT_EQ(collect::ParseSpread(text), expected) << text;
        // Only accepted texts make the round trip: a refused one has no value to dereference. The
        // written form need not equal what was typed, it only has to parse to the same range.
        if (expected) {
            EXPECT_EQ(collect::ParseSpread(collect::SpreadText(*expected)), expected) << text;
        }
    }
    // Seconds are accepted but cut off, not rounded: 03:04:59 gives 03:04. February 30 and hour 24
    // have the right shape and are still refused, because no such day or hour exists.
    const std::vector<std::pair<std::string, std::optional<std::string>>> starts = {
        {"2027-01-02 03:04", "2027-01-02 03:04"},
        {"2027-01-02 03:04:59", "2027-01-02 03:04"},
        {"2027-02-30 03:04", std::nullopt},
        {"2027-01-02 24:00", std::nullopt},
        {"2027-01-02", std::nullopt},
        {"2027/01/02 03:04", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : starts) EXPECT_EQ(collect::ParseStartTime(text), expected) << text;
    EXPECT_EQ(collect::ParseStatusWord("draft"), collect::PublishStatus::Draft);
    // The words are matched with their case, so a capital letter makes a word unknown.
    EXPECT_EQ(collect::ParseStatusWord("Draft"), std::nullopt);
    EXPECT_EQ(collect::ParseCoverWord("first-image"), collect::CoverSource::FirstImage);
    EXPECT_EQ(collect::ParseExcerptWord("markers"), collect::ExcerptSource::Markers);
}

// The second case runs through full-width comma, enumeration comma, bar, tab, line break and
// ideographic space. Separators with nothing between them give no empty tags, a repeat keeps its
// first place, and of the twelve letters the cap of 10 drops k and l.
TEST(ArticleTags, SplitOnEverySeparatorTrimmedOnceEachAndCapped) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"甲,乙", {"甲", "乙"}},
        {" 甲 ，乙、丙|丁\t戊\r\n己　庚 ", {"甲", "乙", "丙", "丁", "戊", "己", "庚"}},
        {",,、 |", {}},
        {"甲,甲, 乙", {"甲", "乙"}},
        {"a,b,c,d,e,f,g,h,i,j,k,l", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Utf8All(collect::SplitTags(Cp936(text), 10)), expected) << text;
}

TEST(ArticleTags, FixedTagsReplaceTheBoxAndCutTagsFollow) {
    const std::string page = Cp936("<div class=\"tags\"><a>新闻</a>、<a>科技</a> | 甲</div>");
    PublishOptions options;
    // With neither fixed tags nor markers the box's text is passed on exactly as typed, spaces
    // included; it is not split and joined again.
    EXPECT_EQ(collect::ArticleTags(options, Cp936(" 框 , 标签 "), page), Cp936(" 框 , 标签 "));
    options.fixedTags = Cp936("甲，乙");
    // Once fixed tags are set the list is rebuilt, so the full-width comma comes out as a plain
    // one.
    EXPECT_EQ(text::Cp936ToUtf8(collect::ArticleTags(options, Cp936("框"), page)), "甲,乙");
    options.tagsLeft = Cp936("<div class=\"tags\">");
    options.tagsRight = "</div>";
    // The cut holds links, whose markup is removed before splitting. It yields 新闻, 科技 and 甲, and 甲
    // is dropped because the fixed tags already have it.
    EXPECT_EQ(text::Cp936ToUtf8(collect::ArticleTags(options, Cp936("框"), page)), "甲,乙,新闻,科技");
    options.fixedTags.clear();
    // The box counts again once the fixed tags are empty. It has no 甲, so this time the page's 甲
    // is kept, at the end.
    EXPECT_EQ(text::Cp936ToUtf8(collect::ArticleTags(options, Cp936("框"), page)), "框,新闻,科技,甲");
    // Markers that find nothing add nothing.
    options.tagsLeft = "<nav>";
    EXPECT_EQ(text::Cp936ToUtf8(collect::ArticleTags(options, Cp936("框"), page)), "框");
}

TEST(ArticleExcerpt, FirstCharactersOfTheTextOrTheMarkedHtml) {
    const std::string content = Cp936("\r\n<p>第一段 &lt;b&gt; &amp;</p>\r\n<p>second  part</p>");
    const std::string page =
        Cp936("<meta name=\"description\" content=\"x\"><em id=\"sum\">  摘<b>要</b> </em>");
    PublishOptions options;
    // By default no excerpt is made, whatever the content holds.
    EXPECT_EQ(collect::ArticleExcerpt(options, content, page), "");
    options.excerpt = collect::ExcerptSource::FirstCharacters;
    // Length counts characters of the readable text, and the result is escaped again after the
    // cut, so no entity is split. For 7: three Chinese characters, a space, then "<b>" as three
    // more. For 4 the last character is a space, which is trimmed. Line breaks between paragraphs
    // and double spaces count as one space.
    const std::vector<std::pair<int, std::string>> lengths = {
        {1, "第"},
        {4, "第一段"},
        {7, "第一段 &lt;b&gt;"},
        {9, "第一段 &lt;b&gt; &amp;"},
        {13, "第一段 &lt;b&gt; &amp; sec"},
        {1000, "第一段 &lt;b&gt; &amp; second part"},
        {0, ""},
    };
    for (const auto& [length, expected] : lengths) {
        options.excerptLength = length;
        EXPECT_EQ(text::Cp936ToUtf8(collect::ArticleExcerpt(options, content, page)), expected) << length;
    }
    // Markers cut from the page, not from the content, and keep inner markup while trimming the
    // ends. The length is still 0 from the last row above, so it plays no part here.
    options.excerpt = collect::ExcerptSource::Markers;
    options.excerptLeft = Cp936("<em id=\"sum\">");
    options.excerptRight = "</em>";
    EXPECT_EQ(text::Cp936ToUtf8(collect::ArticleExcerpt(options, content, page)), "摘<b>要</b>");
    // A left marker alone cuts nothing; the excerpt is then empty instead of running to the end of
    // the page.
    options.excerptRight.clear();
    EXPECT_EQ(collect::ArticleExcerpt(options, content, page), "");
}

TEST(ArticleCover, TheFirstImageOfTheContentWhenAskedFor) {
    // The first image carries inline data in src and its real address in data-src, without a
    // scheme. The expected cover takes data-src and completes it with the page's "http:", and the
    // second image is passed over.
    const std::string content =
        R"(<p>x<img src="data:image/gif;base64,R0l" data-src="//site.test/a.png"><img src="http://site.test/b.jpg"></p>)";
    PublishOptions options;
    EXPECT_EQ(collect::ArticleCover(options, content, "http://site.test/p/1.html"), "");
    options.cover = collect::CoverSource::FirstImage;
    EXPECT_EQ(collect::ArticleCover(options, content, "http://site.test/p/1.html"), "http://site.test/a.png");
    // Content without an image gives an empty cover, the same result as not asking for one.
    EXPECT_EQ(collect::ArticleCover(options, "<p>no image</p>", "http://site.test/p/1.html"), "");
}

// Seconds pass through unchanged. 2028 is a leap year, so an hour after 23:00 on February 28 is
// the 29th there and March 1 in 2027.
TEST(ArticleDates, MinutesCarryOverDaysMonthsAndYears) {
    struct Case {
        text::DateTime from;
        long long minutes;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {{2027, 1, 2, 3, 4, 5}, 30, "2027-01-02 03:34:05"},
        {{2027, 12, 31, 23, 50, 0}, 20, "2028-01-01 00:10:00"},
        {{2028, 2, 28, 23, 0, 0}, 60, "2028-02-29 00:00:00"},
        {{2027, 2, 28, 23, 0, 0}, 60, "2027-03-01 00:00:00"},
        {{2027, 3, 1, 0, 0, 0}, 7 * 24 * 60, "2027-03-08 00:00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text::DateTimeText(collect::AddMinutes(c.from, c.minutes), "-", ":", 3), c.expected)
            << c.expected;
}

TEST(ArticleDates, ASpreadStartsAtItsStartOrNowAndMovesOnlyAfterASave) {
    std::mt19937 random(7);
    int asked = 0;
    // Counts how often the schedule asks for the time, which is checked further down.
    const auto now = [&asked] {
        ++asked;
        return text::DateTime{2027, 5, 6, 7, 8, 9};
    };
    collect::DateSchedule none(PublishOptions{}, now);
    EXPECT_EQ(none.Current(), "");
    none.Advance(random);
    EXPECT_EQ(none.Current(), "");

    // Equal ends leave one possible gap, so the dates can be foretold whatever the generator
    // draws.
    PublishOptions options{.spread = SpreadMinutes{30, 30}};
    collect::DateSchedule fromNow(options, now);
    EXPECT_EQ(fromNow.Current(), "2027-05-06 07:08:09");
    EXPECT_EQ(fromNow.Current(), "2027-05-06 07:08:09");  // a failed article keeps its slot
    fromNow.Advance(random);
    EXPECT_EQ(fromNow.Current(), "2027-05-06 07:38:09");
    // One call for both schedules: the one without a spread never asked, and the other asked once
    // and then counted from its own last date.
    EXPECT_EQ(asked, 1);

    options.start = "2027-12-31 23:45";
    options.spread = SpreadMinutes{10, 20};
    collect::DateSchedule fromStart(options, now);
    EXPECT_EQ(fromStart.Current(), "2027-12-31 23:45:00");
    std::set<int> gaps;
    text::DateTime last{2027, 12, 31, 23, 45, 0};
    // With even draws over 11 values, the chance that 200 draws miss one of them is below one in a
    // million.
    for (int i = 0; i < 200; ++i) {
        fromStart.Advance(random);
        // Finds the gap that was drawn by trying each allowed one from the last known date. A gap
        // above 20 matches none, so last falls behind for good and the comparison after the loop
        // fails.
        for (int gap = 10; gap <= 20; ++gap) {
            if (text::DateTimeText(collect::AddMinutes(last, gap), "-", ":", 3) == fromStart.Current()) {
                gaps.insert(gap);
                last = collect::AddMinutes(last, gap);
                break;
            }
        }
    }
    EXPECT_EQ(gaps.size(), 11u);  // every whole number of the range, and nothing outside it
    EXPECT_EQ(text::DateTimeText(last, "-", ":", 3), fromStart.Current());
}

// The clock here returns no time, so the schedule has no base until a saved article's date is
// handed to Advance.
TEST(ArticleDates, WithoutTheBlogsNowTheFirstDateIsTheBlogsOwnAndTheSpreadCountsFromIt) {
    std::mt19937 random(7);
    collect::DateSchedule dates({.spread = SpreadMinutes{30, 30}},
                                [] { return std::optional<text::DateTime>(); });
    EXPECT_EQ(dates.Current(), "");
    dates.Advance(random);  // saved, but its date could not be read: the next goes without one too
    EXPECT_EQ(dates.Current(), "");
    // This date becomes the base and the gap is added at once: 23:50:09 plus 30 minutes is
    // 00:20:09 on the next day.
    dates.Advance(random, "2027-05-06 23:50:09");
    EXPECT_EQ(dates.Current(), "2027-05-07 00:20:09");
    // With a base in place the date passed in is ignored; otherwise the next one would fall in the
    // year 2000.
    dates.Advance(random, "2000-01-01 00:00:00");  // later articles carry their own dates
    EXPECT_EQ(dates.Current(), "2027-05-07 00:50:09");
}

}  // namespace
