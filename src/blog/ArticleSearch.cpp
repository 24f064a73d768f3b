#include "blog/ArticleSearch.h"

#include "blog/BlogExchange.h"
#include "blog/BlogNames.h"
#include "blog/BlogReasons.h"
#include "blog/LoginBody.h"
#include "text/Cp936.h"
#include "text/HtmlToText.h"

namespace blog {
namespace {

constexpr std::string_view kEditLink = "action=edit&gid=";
constexpr std::string_view kDateCell = "<td class=\"small\">";

bool IsSpecial(unsigned char c) {
    return c == '\\' || c == '\'' || c == '"' || c == '%' || c == '_' || c == '<' || c == '>' || c == '&' ||
           c < 0x20;
}

std::string Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return std::string(text);
}

// The list's address for a page: `first` with "&page=N" from the second page on.
std::string PagePath(bool pro, bool draft, std::string_view keywordUtf8, int page) {
    std::string path = pro ? "admin/article.php?" : "admin/admin_log.php?";
    if (draft) path += pro ? "draft=1&" : "pid=draft&";
    path += "keyword=" + FormEncode(keywordUtf8);
    if (page > 1) path += "&page=" + std::to_string(page);
    return path;
}

// Reads one list to its end; false with the reason when it cannot be read.
bool ReadList(BlogSession& session, bool draft, std::string_view keywordUtf8, ArticleSearch& search) {
    const bool pro = session.Generation() == BlogGeneration::Pro;
    for (int page = 1; page <= kMostListPages; ++page) {
        const BlogAnswer answer = AskBlog(session, {.path = PagePath(pro, draft, keywordUtf8, page)});
        if (answer.status == 0) {
            search.failure = text::Utf8ToCp936(kListUnreadable) + http::FetchMessage(answer.failure);
            return false;
        }
        if (IsSignInAnswer(answer)) {
            search.failure = text::Utf8ToCp936(kListUnreadable) + text::Utf8ToCp936(kLoginExpired);
            return false;
        }
        if (answer.status != 200) {
            search.failure = text::Utf8ToCp936(kListUnreadable) + std::to_string(answer.status);
            return false;
        }
        for (ListedArticle& article : ListedArticles(answer.page, draft))
            search.articles.push_back(std::move(article));
        // Both generations link the next page as "...page=N" while there is one.
        if (answer.page.find("page=" + std::to_string(page + 1) + "\"") == std::string::npos) return true;
    }
    search.failure = text::Utf8ToCp936(kListTooLong);
    return false;
}

}  // namespace

std::string SearchKeyword(std::string_view programTitle) {
    std::string_view best;
    size_t start = 0;
    for (size_t i = 0; i <= programTitle.size(); ++i) {
        // A trail byte is stepped over: it may look like a backslash or an underscore.
        const bool ends = i == programTitle.size() || IsSpecial(static_cast<unsigned char>(programTitle[i]));
        if (!ends) {
            if (static_cast<unsigned char>(programTitle[i]) >= 0x81 && i + 1 < programTitle.size()) ++i;
            continue;
        }
        const std::string_view piece = programTitle.substr(start, i - start);
        if (Trimmed(piece).size() > Trimmed(best).size()) best = piece;
        start = i + 1;
    }
    return Trimmed(best);
}

std::vector<ListedArticle> ListedArticles(std::string_view page, bool draft) {
    std::vector<ListedArticle> articles;
    for (size_t at = page.find(kEditLink); at != std::string_view::npos;) {
        const size_t next = page.find(kEditLink, at + kEditLink.size());
        const std::string_view row =
            page.substr(at + kEditLink.size(), next == std::string_view::npos ? std::string_view::npos
                                                                              : next - at - kEditLink.size());
        at = next;
        const size_t digits = row.find_first_not_of("0123456789");
        if (digits == 0 || digits == std::string_view::npos || !row.substr(digits).starts_with("\">"))
            continue;
        const size_t titleEnd = row.find("</a>", digits);
        if (titleEnd == std::string_view::npos) continue;
        ListedArticle article{.id = std::string(row.substr(0, digits)),
                              .title = text::HtmlToText(row.substr(digits + 2, titleEnd - digits - 2)),
                              .draft = draft};
        // The date is the first small cell holding plain text (pro's author cell holds a link).
        for (size_t cell = row.find(kDateCell, titleEnd); cell != std::string_view::npos;
             cell = row.find(kDateCell, cell + 1)) {
            const std::string_view text = row.substr(cell + kDateCell.size());
            const size_t end = text.find('<');
            if (end == 0 || end == std::string_view::npos || !text.substr(end).starts_with("</td>")) continue;
            article.date = Trimmed(text.substr(0, end));
            break;
        }
        if (!article.date.empty()) articles.push_back(std::move(article));
    }
    return articles;
}

ArticleSearch SearchArticles(BlogSession& session, std::string_view programTitle) {
    ArticleSearch search;
    const std::string keyword = text::Cp936ToUtf8(SearchKeyword(programTitle));
    search.answered = ReadList(session, false, keyword, search) && ReadList(session, true, keyword, search);
    if (!search.answered) search.articles.clear();
    return search;
}

}  // namespace blog
