/*
 * Plays the admin side of a blog over HTTP and remembers what was posted to it. A request enters
 * at AnswerOrDrop, which gets the page from Answer; Answer offers it to the test's own pages
 * first, then tidies the target and passes it to the classic or the pro routes, depending on the
 * version set. Accepted saves become SavedArticle records, which the article lists and
 * SavedArticles read back. The test changes the settings while the server answers, so both sides
 * share them under one mutex; the cookie and token values are fixed at construction.
 */
#include "support/FakeEmlog.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <utility>

#include "support/WallTime.h"

namespace testsupport {
namespace {

// The distribution includes both of its ends, hence the size minus one: it draws 0 to 35 for the
// 36 characters.
std::string RandomText(size_t length) {
    static constexpr std::string_view kAlphabet = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    std::uniform_int_distribution<size_t> pick(0, kAlphabet.size() - 1);
    std::string out;
    for (size_t i = 0; i < length; ++i) out += kAlphabet[pick(device)];
    return out;
}

// Gives -1 for a character that is no hex digit, which FormDecode checks before it combines two
// digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Undoes form encoding: a plus becomes a space and "%41" becomes 4 * 16 + 1 = 65, the letter A. A
// percent sign without two hex digits behind it, as in "5%" or "%zz", stays in the text as it is.
std::string FormDecode(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
                   HexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The value of one cookie in a Cookie header, or nullopt.
std::optional<std::string> CookieValue(std::string_view header, std::string_view name) {
    // In "a=1; b=2" the first pair ends at 3, the search goes on at 4, and the blank before b is
    // stripped. After the last pair pos is one past the size, which ends the loop; an empty header
    // takes one pass and finds nothing.
    size_t pos = 0;
    while (pos <= header.size()) {
        size_t end = header.find(';', pos);
        if (end == std::string_view::npos) end = header.size();
        std::string_view pair = header.substr(pos, end - pos);
        while (!pair.empty() && pair.front() == ' ') pair.remove_prefix(1);
        // Splits at the first equals sign, so a value may hold more of them. A pair without one is
        // skipped.
        const size_t equals = pair.find('=');
        if (equals != std::string_view::npos && pair.substr(0, equals) == name)
            return std::string(pair.substr(equals + 1));
        pos = end + 1;
    }
    return std::nullopt;
}

// As PHP's htmlspecialchars writes a title into a page.
std::string HtmlEscaped(std::string_view text) {
    // Goes through the input once, character by character, so the ampersand of an entity just
    // written is not escaped again.
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#039;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Callers give the extra headers without a line end; the CRLF is added here.
std::string Page(std::string_view statusLine, std::string_view body,
                 const std::vector<std::string>& headers = {}) {
    std::string headerLines = "Content-Type: text/html; charset=UTF-8\r\n";
    for (const std::string& header : headers) headerLines.append(header).append("\r\n");
    return Respond(statusLine, body, headerLines);
}

}  // namespace

// Strict on purpose of form checking: a missing closing delimiter, a part with a second header
// line, or bytes after the final "--" (a CRLF too) make the whole body nullopt. Fields keep the
// order and the duplicates they came with.
std::optional<std::vector<MultipartField>> ParseMultipart(std::string_view body, std::string_view boundary) {
    const std::string delimiter = "--" + std::string(boundary);
    if (!body.starts_with(delimiter + "\r\n")) return std::nullopt;
    std::vector<MultipartField> fields;
    // Starts behind the first delimiter and its CRLF. Later delimiters are searched together with
    // the CRLF before them, which belongs to the delimiter and so must not end up in the value.
    size_t pos = delimiter.size() + 2;
    const std::string next = "\r\n" + delimiter;
    while (true) {
        const size_t end = body.find(next, pos);
        if (end == std::string_view::npos) return std::nullopt;
        const std::string_view part = body.substr(pos, end - pos);
        const size_t headerEnd = part.find("\r\n\r\n");
        if (headerEnd == std::string_view::npos) return std::nullopt;
        const std::string_view header = part.substr(0, headerEnd);
        constexpr std::string_view kPrefix = "Content-Disposition: form-data; name=\"";
        // The part's header has to be this one line. The name is what remains between the prefix
        // and the last quote.
        if (!header.starts_with(kPrefix) || !header.ends_with("\"") ||
            header.find("\r\n") != std::string_view::npos)
            return std::nullopt;
        fields.push_back({std::string(header.substr(kPrefix.size(), header.size() - kPrefix.size() - 1)),
                          std::string(part.substr(headerEnd + 4))});
        pos = end + next.size();
        // Behind a delimiter, "--" ends the body and a CRLF opens the next part; anything else is
        // refused.
        if (body.substr(pos) == "--") return fields;
        if (!body.substr(pos).starts_with("\r\n")) return std::nullopt;
        pos += 2;
    }
}

// Finds the first field whose decoded name matches. In "user=a%20b&pw" it gives "a b" for user, an
// empty string for pw, which has no equals sign, and nullopt for a name that is not there.
// ArticleList uses it on a query string as well.
std::optional<std::string> FormValue(std::string_view body, std::string_view name) {
    size_t pos = 0;
    while (pos <= body.size()) {
        size_t end = body.find('&', pos);
        if (end == std::string_view::npos) end = body.size();
        const std::string_view pair = body.substr(pos, end - pos);
        const size_t equals = pair.find('=');
        const std::string key = FormDecode(pair.substr(0, equals));
        if (key == name) return equals == std::string_view::npos ? "" : FormDecode(pair.substr(equals + 1));
        pos = end + 1;
    }
    return std::nullopt;
}

std::string TrimmedLikeTheBlog(std::string_view text) {
    // The length is spelled out because the set ends in a NUL character, at which a view made from
    // the bare literal would stop. These six are the characters that PHP's trim() strips by
    // default.
    constexpr std::string_view kBlank = std::string_view(" \t\r\n\v\0", 6);
    const size_t first = text.find_first_not_of(kBlank);
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(kBlank) - first + 1));
}

std::string SavedArticle::Field(std::string_view name) const {
    // The first field of that name wins. A missing field and an empty one both give an empty
    // string, so callers can't tell them apart.
    for (const MultipartField& field : fields)
        if (field.name == name) return field.value;
    return {};
}

namespace {

std::string Trim(std::string_view text) {
    return TrimmedLikeTheBlog(text);
}

// Characters of UTF-8 text, as the database counts a varchar column.
size_t CharacterCount(std::string_view utf8) {
    // Counts the bytes that don't have the form 10xxxxxx, since those continue a character: "生活"
    // is six bytes and counts as 2.
    size_t count = 0;
    for (const char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

// What strtotime() takes of the time box, near enough: "YYYY-MM-DD HH:MM:SS" with real numbers.
bool ParsableTime(std::string_view time) {
    // Six conversions mean six numbers with nothing behind them. "2026-01-02 03:04" stops at five,
    // and "2026-01-02 03:04:05x" also fills `tail` and makes seven, so both are refused. The day
    // is checked against 31 whatever the month.
    int year, month, day, hour, minute, second;
    char tail;
    const std::string text(time);
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &year, &month, &day, &hour, &minute, &second,
                    &tail) != 6)
        return false;
    return month >= 1 && month <= 12 && day >= 1 && day <= 31 && hour < 24 && minute < 60 && second < 60;
}

// emlog's message page (emMsg), which carries its refusals and SQL errors.
std::string MessagePage(std::string_view message) {
    return "<!doctype html><html><head><title>提示信息</title><style type=\"text/css\">\n"
           "body { background-color:#F7F7F7; }\n.main { width:650px; }\n</style></head>\n<body>\n"
           "<div class=\"main\">\n<p>" +
           std::string(message) +
           "</p><p><a href=\"javascript:history.back(-1);\">&laquo;点击返回</a></p></div>\n</body>\n</html>";
}

// Both save routes send this with the status 200 OK, so a client has to read the body to learn
// that nothing was saved.
std::string SqlErrorPage(std::string_view title) {
    return MessagePage(
        "SQL语句执行错误: INSERT INTO emlog_blog (title,content) VALUES ('" + std::string(title) +
        "','')<br />Incorrect integer value: '' for column `emlog`.`emlog_blog`.`date` at row 1");
}

}  // namespace

// Holds the state and the routes. Answer takes the mutex and keeps it while the route methods
// below it run, so these must not lock it themselves: a std::mutex can't be taken twice by one
// thread.
struct FakeEmlog::Impl {
    mutable std::mutex mutex;
    // guarded by mutex:
    std::string user = "admin";
    std::string password = "secret";
    Version version = Version::Emlog6;
    Refusal refusal = Refusal::VersionMarkup;
    bool captcha = false;
    bool jsonSignIn = true;
    bool freeLimitReached = false;
    // Unset, the pro write page shows a fixed time and the classic one has no time box. Set, both
    // show the running time with this offset.
    std::optional<std::chrono::seconds> clockOffset;
    std::vector<FakeCategory> categories = {{"1", "Tech"}, {"2", "生活"}};
    const std::string sessionId = RandomText(26);
    // Cookie names and values are drawn anew for each object, so a cookie kept from one fake blog
    // doesn't log into another.
    const std::string authName = "EM_AUTHCOOKIE_" + RandomText(32);
    // LoggedIn compares this as it was sent, percent signs included, so a client has to return it
    // without decoding it.
    const std::string authValue = "admin%7C0%7C" + RandomText(32);
    const std::string tokenName = "EM_TOKENCOOKIE_" + RandomText(32);
    const std::string token = RandomText(32);
    std::vector<SavedArticle> saved;
    // pro shows a refused sign-in's reason once, on the next sign-in page of that session.
    std::string flashReason;
    std::function<std::optional<std::string>(const RawRequest&)> extraPages;
    bool listsAnswer = true;
    bool dropSaveAnswers = false;

    // The saves keep the article and then drop the connection without an answer when asked to.
    Reply AnswerOrDrop(const RawRequest& request) {
        // Must come before the lock below, because Answer takes the same mutex itself. By then an
        // accepted article is stored, which is what makes a dropped answer look like a lost one.
        std::string answer = Answer(request);
        // The last address has no route in this class; it counts when the test's extra pages serve
        // it.
        const bool save =
            request.method == "POST" &&
            (request.target.starts_with("/admin/save_log.php?action=add") ||
             request.target == "/admin/article_save.php" || request.target == "/?rest-api=article_post");
        std::lock_guard lock(mutex);
        if (save && dropSaveAnswers) return Reply::CutAfter("");
        return Reply(std::move(answer));
    }

    // The admin article lists searched by keyword (LIKE '%keyword%'), 15 rows a page on 5.x/6.x and
    // 20 on pro, in the markup of the real blogs: the title linked to its edit page, the date in the
    // first small cell that holds plain text.
    std::string ArticleList(const RawRequest& request, const std::string& target, bool drafts) {
        // Without the login cookie pro redirects to its sign-in page, while the classic versions
        // send the login form with 200 OK in place of the list.
        if (!LoggedIn(request))
            return version == Version::Pro ? Page("302 Found", "", {SignInLocation(request)})
                                           : Page("200 OK", LoginPage(false));
        if (!listsAnswer) return Page("500 Internal Server Error", "busy");
        const std::string query = target.substr(target.find('?') + 1);
        const std::string keyword = FormValue(query, "keyword").value_or("");
        // A page that is missing, zero, negative or not a number is taken as page 1.
        const auto page =
            static_cast<size_t>(std::max(1, std::atoi(FormValue(query, "page").value_or("1").c_str())));
        const size_t perPage = version == Version::Pro ? 20 : 15;
        std::vector<size_t> matching;
        // Collects positions in `saved`, not copies. The row's gid is the position plus one, and
        // since articles are just appended, an article keeps its gid whatever the keyword or page.
        for (size_t i = 0; i < saved.size(); ++i)
            if (saved[i].published != drafts && saved[i].Field("title").find(keyword) != std::string::npos)
                matching.push_back(i);
        const bool pro = version == Version::Pro;
        std::string body = "<html><body><table><tbody>\n";
        // Page 2 at 15 rows a page covers rows 15 to 29. A page past the last match gives an empty
        // table, not an error.
        for (size_t row = (page - 1) * perPage; row < matching.size() && row < page * perPage; ++row) {
            const SavedArticle& article = saved[matching[row]];
            const std::string gid = std::to_string(matching[row] + 1);
            body += "<tr><td><input type=\"checkbox\" name=\"blog[]\" value=\"" + gid +
                    "\" class=\"ids\" /></td>\n";
            body += std::string(pro ? "<td>\n<a href=\"article.php"
                                    : "<td width=\"490\"><a href=\"write_log.php") +
                    "?action=edit&gid=" + gid + "\">" + HtmlEscaped(article.Field("title")) + "</a>\n";
            if (pro) body += "<br>\n<span class=\"small\"> ID:" + gid + "</span>\n</td>\n";
            body += "</td>\n";
            if (pro) body += "<td class=\"small\"><a href=\"article.php?uid=1\">blogger</a></td>\n";
            // Cuts the seconds off: "2026-01-02 03:04:05" becomes "2026-01-02 03:04".
            body += "<td class=\"small\">" + article.Field("postdate").substr(0, 16) + "</td>\n</tr>\n";
        }
        body += "</tbody></table>\n";
        // With 16 matches at 15 a page, page 1 links to page 2 (16 > 15) and page 2 has no further
        // link (16 < 30).
        if (matching.size() > page * perPage)
            body += "<a href=\"" + std::string(pro ? "article.php" : "admin_log.php") +
                    "?keyword=" + keyword + "&page=" + std::to_string(page + 1) + "\">&raquo;</a>\n";
        return Page("200 OK", body + "</body></html>");
    }

    static std::string SignInLocation(const RawRequest& request) {
        return "Location: http://" + request.Header("Host") + "/admin/account.php?action=signin";
    }

    std::string Answer(const RawRequest& request) {
        // The function is copied under the lock and called without it, so a test's extra pages may
        // themselves call the setters or SavedArticles. When it returns nullopt, the normal routes
        // answer.
        decltype(extraPages) pages;
        {
            std::lock_guard lock(mutex);
            pages = extraPages;
        }
        if (pages)
            if (std::optional<std::string> answer = pages(request)) return *answer;
        std::lock_guard lock(mutex);
        // Like the web servers emlog runs on, repeated slashes in the path name the same script.
        std::string target = request.target;
        // Removes one slash per pass, which also shortens runs of three or more.
        // "//admin//index.php?u=a//b" becomes "/admin/index.php?u=a//b": the query keeps its
        // slashes. Without a question mark the whole target is treated as path.
        for (size_t pos; (pos = target.find("//")) != std::string::npos && pos < target.find('?');)
            target.erase(pos, 1);
        return version == Version::Pro ? ProAnswer(request, target) : ClassicAnswer(request, target);
    }

    // Apart from the article list, targets are compared whole with their query, so an additional
    // parameter leads to the 404.
    std::string ClassicAnswer(const RawRequest& request, const std::string& target) {
        if (request.method == "POST" && target == "/admin/index.php?action=login") return Login(request);
        if (request.method == "GET" && target == "/admin/write_log.php") {
            if (!LoggedIn(request)) return Page("200 OK", LoginPage(false));
            std::vector<std::string> headers;
            // The token cookie is handed out here and Save asks for it back, so a client has to
            // open the write page and keep its cookies before it posts. A request that already
            // carries a cookie of this name gets no new one.
            if (!CookieValue(request.Header("Cookie"), tokenName))
                headers.push_back("Set-Cookie: " + tokenName + "=" + token + "; path=/");
            return Page("200 OK", WritePage(), headers);
        }
        if (request.method == "POST" && target == "/admin/save_log.php?action=add") return Save(request);
        if (request.method == "GET" && target.starts_with("/admin/admin_log.php?"))
            return ArticleList(request, target, target.find("pid=draft") != std::string::npos);
        return Page("404 Not Found", "not found");
    }

    std::string ProAnswer(const RawRequest& request, const std::string& target) {
        const std::string signIn =
            "Location: http://" + request.Header("Host") + "/admin/account.php?action=signin";
        // Whatever the method, the classic login address leads to pro's own sign-in page; the
        // posted account isn't looked at.
        if (target == "/admin/index.php?action=login") return Page("302 Found", "", {signIn});
        if (request.method == "POST" && target == "/admin/account.php?action=dosignin&s=")
            return ProSignIn(request);
        if (request.method == "GET" && target == "/admin/account.php?action=signin") {
            std::string reason = std::exchange(flashReason, {});
            return Page("200 OK", ProSignInPage(reason));
        }
        if (request.method == "GET" && target == "/admin/article.php?action=write") {
            if (!LoggedIn(request)) return Page("302 Found", "", {signIn});
            if (freeLimitReached) {
                // This answer doesn't tell the reason. It waits for the next page that takes it
                // out, which is auth.php below or the sign-in page, whichever is fetched first.
                flashReason = std::string(kFreeLimitText);
                return Page("302 Found", "", {"Location: ./auth.php"});
            }
            return Page("200 OK", WritePage());
        }
        if (request.method == "GET" && target == "/admin/auth.php") {
            if (!LoggedIn(request)) return Page("302 Found", "", {signIn});
            // The exchange empties the stored reason, so a second visit shows the page without it.
            std::string reason = std::exchange(flashReason, {});
            return Page("200 OK",
                        "<html><body>" +
                            (reason.empty() ? "" : "<div class=\"alert alert-danger\">" + reason + "</div>") +
                            "<form action=\"auth.php?action=auth\"></form></body></html>");
        }
        if (request.method == "POST" && target == "/admin/article_save.php") {
            if (!LoggedIn(request)) return Page("302 Found", "", {signIn});
            return ProSave(request);
        }
        if (request.method == "GET" && (target.starts_with("/admin/article.php?keyword=") ||
                                        target.starts_with("/admin/article.php?draft=1&keyword=")))
            return ArticleList(request, target, target.find("draft=1") != std::string::npos);
        return Page("404 Not Found", "not found");
    }

    // The auth cookie alone decides; PHPSESSID is not checked. A missing cookie gives nullopt,
    // which equals no string.
    bool LoggedIn(const RawRequest& request) const {
        return CookieValue(request.Header("Cookie"), authName) == authValue;
    }

    // A field left out of the form doesn't match even an empty account name or password, because
    // nullopt differs from an empty string.
    bool GoodPassword(const RawRequest& request) const {
        return FormValue(request.body, "user") == user && FormValue(request.body, "pw") == password;
    }

    std::vector<std::string> AuthCookies() const {
        return {"Set-Cookie: PHPSESSID=" + sessionId + "; path=/",
                "Set-Cookie: " + authName + "=" + authValue + "; path=/; HttpOnly"};
    }

    std::string LoginPage(bool refused) const {
        std::string body =
            "<!doctype html><html><head><title>signin</title></head><body>\n"
            "<form name=\"f\" method=\"post\" action=\"./index.php?action=login\">\n";
        // Under another refusal setting, the page after a wrong password is the same as the one a
        // visitor gets who hasn't tried yet. With markup, 5.x uses a plain div, while 6.x puts a
        // close button before the text and blanks around it.
        if (refused && refusal == Refusal::VersionMarkup) {
            if (version == Version::Emlog5) {
                body += "<div class=\"login-error\">" + std::string(kRefusalText) + "</div>\n";
            } else {
                body +=
                    "<div class=\"alert alert-danger alert-dismissible\" role=\"alert\">\n"
                    "<button type=\"button\" class=\"close\" data-dismiss=\"alert\" aria-label=\"Close\">"
                    "<span aria-hidden=\"true\">&times;</span></button>\n  " +
                    std::string(kRefusalText) + "\t\t\t\t</div>\n";
            }
        }
        body +=
            "<input name=\"user\" type=\"text\"><input type=\"password\" name=\"pw\">\n</form></body></html>";
        return body;
    }

    std::string ProSignInPage(std::string_view reason) const {
        std::string body = "<html><body>\n";
        if (!reason.empty()) body += "<div class=\"alert alert-danger\">" + std::string(reason) + "</div>\n";
        body +=
            "<form method=\"post\" class=\"user\" action=\"./account.php?action=dosignin&s=\">\n"
            "<input type=\"text\" id=\"user\" name=\"user\"><input type=\"password\" id=\"pw\" "
            "name=\"pw\">\n";
        // The additional input box is how a client can see from the page that a code is asked for.
        if (captcha) body += "<input type=\"text\" name=\"login_code\" id=\"login_code\">\n";
        return body + "</form></body></html>";
    }

    std::string WritePage() const {
        // 5.x writes <option value="1">, 6.x and pro <option value="1" > and indent sub-categories.
        const std::string close = version == Version::Emlog5 ? "\">" : "\" >";
        // The first option, -1, is the prompt and not one of the categories.
        std::string body =
            "<html><body><form action=\"save_log.php?action=add\" method=\"post\">\n"
            "<select name=\"sort\" id=\"sort\" class=\"form-control\">\n"
            "<option value=\"-1\">选择分类...</option>\n";
        for (const FakeCategory& category : categories) {
            body += "<option value=\"" + category.id + close;
            // Indents with entities inside the option's text, so a client has to strip them to get
            // the bare name.
            if (category.child) body += "&nbsp; &nbsp; &nbsp; ";
            body += category.name + "</option>\n";
        }
        body += "</select>\n";
        if (version == Version::Pro) {
            body += "<input type=\"hidden\" name=\"author\" id=\"author\" value=\"1\" />\n";
            body +=
                "<input type=\"text\" maxlength=\"200\" name=\"postdate\" id=\"postdate\" "
                "value=\"" +
                (clockOffset ? BlogTimeNow() : "2026-12-24 17:48:16") +
                "\" class=\"form-control datepicker\" required />\n";
            // Pro carries the token under another id and without a name attribute, and ProSave
            // doesn't compare it; the classic Save does.
            body += "<input type=\"hidden\" id=\"media_lib_token\" value=\"" + token + "\">\n";
        } else {
            body += "<input name=\"token\" id=\"token\" value=\"" + token + "\" type=\"hidden\" />\n";
            body += "<input type=\"hidden\" name=\"author\" id=\"author\" value=1 />\n";
            if (clockOffset)
                body += "<input maxlength=\"200\" name=\"postdate\" id=\"postdate\" value=\"" +
                        BlogTimeNow() + "\" class=\"form-control\" />\n";
        }
        body += "</form></body></html>";
        return body;
    }

    std::string BlogTimeNow() const { return WallTimeNow(clockOffset.value_or(std::chrono::seconds{0})); }

    std::string Login(const RawRequest& request) const {
        // The status tells the outcomes apart: a refusal is 200 OK with the form again, a success
        // is a 302 with the cookies.
        if (!GoodPassword(request)) return Page("200 OK", LoginPage(true));
        std::vector<std::string> headers = AuthCookies();
        headers.push_back("Location: ./");
        return Page("302 Found", "", headers);
    }

    std::string ProSignIn(const RawRequest& request) {
        // JSON needs both sides: the blog has to offer it and the form has to ask with resp=json.
        // Otherwise the outcome comes as a redirect.
        const bool json = jsonSignIn && FormValue(request.body, "resp") == "json";
        std::string reason;
        // Checked before the password, and the code typed is not looked at, so with the captcha on
        // even the right account is refused.
        if (captcha) {
            reason = "验证码错误";
        } else if (!GoodPassword(request)) {
            reason = std::string(kProRefusalText);
        }
        // A refused sign-in gets a session cookie too. On success this list is replaced, not
        // extended, because AuthCookies contains the same cookie.
        std::vector<std::string> headers = {"Set-Cookie: PHPSESSID=" + sessionId + "; path=/"};
        if (reason.empty()) {
            headers = AuthCookies();
            if (json) return Respond("200 OK", R"({"code":0,"msg":"ok","data":""})", JsonHeaders(headers));
            headers.push_back("Location: ./");
            return Page("302 Found", "", headers);
        }
        if (json)
            return Respond("400 Bad Request", R"({"code":1,"msg":")" + reason + R"(","data":""})",
                           JsonHeaders(headers));
        // Kept for a later page, since a redirect has no text to show. The JSON refusal above
        // carries its reason itself and leaves this untouched.
        flashReason = reason;
        headers.push_back("Location: ./account.php?action=signin&s=");
        return Page("302 Found", "", headers);
    }

    static std::string JsonHeaders(const std::vector<std::string>& headers) {
        std::string lines = "Content-Type: application/json; charset=UTF-8\r\n";
        for (const std::string& header : headers) lines.append(header).append("\r\n");
        return lines;
    }

    // Title, content and tags trimmed as the blog trims them; tags one by one.
    static void TrimFields(SavedArticle& article) {
        for (MultipartField& field : article.fields) {
            if (field.name == "title" || field.name == "content") field.value = Trim(field.value);
            if (field.name == "tag") {
                // Rebuilds the list from trimmed pieces and drops the blank ones: " a, ,b "
                // becomes "a,b".
                std::string tags;
                size_t pos = 0;
                while (pos <= field.value.size()) {
                    size_t end = field.value.find(',', pos);
                    if (end == std::string::npos) end = field.value.size();
                    const std::string tag = Trim(std::string_view(field.value).substr(pos, end - pos));
                    if (!tag.empty()) tags += (tags.empty() ? "" : ",") + tag;
                    pos = end + 1;
                }
                field.value = tags;
            }
        }
    }

    // Compares the text of title and time with what is stored, so the new article has to be
    // trimmed first, as the stored ones were. Save asks this; ProSave doesn't, and there the same
    // article posted twice is kept twice.
    bool Repeats(const SavedArticle& article) const {
        for (const SavedArticle& earlier : saved)
            if (earlier.Field("title") == article.Field("title") &&
                earlier.Field("postdate") == article.Field("postdate"))
                return true;
        return false;
    }

    std::string Save(const RawRequest& request) {
        if (!LoggedIn(request)) return Page("200 OK", LoginPage(false));
        const std::string contentType = request.Header("Content-Type");
        constexpr std::string_view kMultipart = "multipart/form-data; boundary=";
        // What follows the prefix is taken as the boundary to the end of the header, quotes or
        // further parameters included. Unlike ProSave, this route takes no URL-encoded form.
        if (!contentType.starts_with(kMultipart)) return Page("200 OK", "bad form");
        const auto fields =
            ParseMultipart(request.body, std::string_view(contentType).substr(kMultipart.size()));
        if (!fields) return Page("200 OK", "bad form");
        SavedArticle article{*fields};
        // The form field and the cookie must both carry the token; one of them isn't enough.
        const bool tokenGood =
            article.Field("token") == token && CookieValue(request.Header("Cookie"), tokenName) == token;
        if (!tokenGood) return Page("200 OK", MessagePage(kTokenErrorText));
        // Comes before the checks below, so blanks around a title don't count towards its length
        // and don't hide a repeat.
        TrimFields(article);
        const std::string success = "Location: ./admin_log.php?active_post=1";
        // The limit is in characters: 255 Chinese characters pass although they are 765 bytes. An
        // empty time fails here, while ProSave lets it through.
        if (CharacterCount(article.Field("title")) > 255 || !ParsableTime(article.Field("postdate")))
            return Page("200 OK", SqlErrorPage(article.Field("title")));
        // The blog takes the same title at the same time for a repeat: not saved, still "saved".
        if (!Repeats(article)) saved.push_back(std::move(article));
        return Page("302 Found", "", {success});
    }

    std::string ProSave(const RawRequest& request) {
        SavedArticle article;
        const std::string contentType = request.Header("Content-Type");
        constexpr std::string_view kMultipart = "multipart/form-data; boundary=";
        if (contentType.starts_with(kMultipart)) {
            const auto fields =
                ParseMultipart(request.body, std::string_view(contentType).substr(kMultipart.size()));
            if (!fields) return Page("200 OK", "bad form");
            article.fields = *fields;
        } else {
            // From a URL-encoded form just these names are taken, in this order and not the order
            // sent, and names left out of the form add no field. A multipart form keeps whatever
            // fields it brings.
            for (const char* name : {"title", "logcontent", "logexcerpt", "sort", "tag", "postdate", "author",
                                     "allow_remark", "ishide", "as_logid", "cover", "pubPost"}) {
                if (std::optional<std::string> value = FormValue(request.body, name))
                    article.fields.push_back({name, *value});
            }
        }
        // The article counts as published when pubPost has a value; without one it is a draft,
        // which moves it to the other list and changes the redirect below.
        article.published = !article.Field("pubPost").empty();
        // Gives pro's fields the names that the classic form uses, so tests read both alike. It
        // has to happen before TrimFields, which looks for "content" and would pass over
        // "logcontent".
        for (MultipartField& field : article.fields) {
            if (field.name == "logcontent") field.name = "content";
            if (field.name == "logexcerpt") field.name = "excerpt";
        }
        TrimFields(article);
        const std::string time = article.Field("postdate");
        // Pro's title limit is 512 characters, and a form without a time is accepted.
        if (CharacterCount(article.Field("title")) > 512 || (!time.empty() && !ParsableTime(time)))
            return Page("200 OK", SqlErrorPage(article.Field("title")));
        saved.push_back(std::move(article));
        // Reads the flag from the stored record, because `article` has just been moved from.
        return Page("302 Found", "",
                    {saved.back().published ? "Location: ./article.php" : "Location: ./article.php?draft=1"});
    }

    // Last, so it stops before the state its handler uses goes away.
    ScriptedServer server;
};

FakeEmlog::FakeEmlog() : impl_(std::make_unique<Impl>()) {
    // The handler keeps a bare pointer, which holds because Impl stays at one place on the heap
    // until the destructor, where its server goes first.
    Impl* impl = impl_.get();
    impl_->server.Handle([impl](const RawRequest& request) { return impl->AnswerOrDrop(request); });
}

// Defaulted here and not in the class, because unique_ptr needs the complete Impl to delete it.
FakeEmlog::~FakeEmlog() = default;

std::string FakeEmlog::SiteAddress() const {
    return impl_->server.BaseUrl();
}

// Counts from the next sign-in on. Cookies handed out before stay good, since LoggedIn compares
// them with fixed values and not with the account.
void FakeEmlog::SetAccount(std::string user, std::string password) {
    std::lock_guard lock(impl_->mutex);
    impl_->user = std::move(user);
    impl_->password = std::move(password);
}

// Switches routes, markup and list length from the next request on; saved articles and cookies
// carry over.
void FakeEmlog::SetVersion(Version version) {
    std::lock_guard lock(impl_->mutex);
    impl_->version = version;
}

void FakeEmlog::SetRefusal(Refusal refusal) {
    std::lock_guard lock(impl_->mutex);
    impl_->refusal = refusal;
}

void FakeEmlog::SetCaptcha(bool on) {
    std::lock_guard lock(impl_->mutex);
    impl_->captcha = on;
}

void FakeEmlog::SetJsonSignIn(bool on) {
    std::lock_guard lock(impl_->mutex);
    impl_->jsonSignIn = on;
}

// Acts on pro's write page; ProSave doesn't look at it, so a direct post is still saved.
void FakeEmlog::SetFreeLimitReached(bool reached) {
    std::lock_guard lock(impl_->mutex);
    impl_->freeLimitReached = reached;
}

// Zero is not the same as unset: it too makes the write pages show the running time.
void FakeEmlog::SetClockOffset(std::chrono::seconds offset) {
    std::lock_guard lock(impl_->mutex);
    impl_->clockOffset = offset;
}

// With false the lists answer 500, though a request without the login cookie still gets the
// sign-in answer first.
void FakeEmlog::SetArticleListsAnswer(bool answer) {
    std::lock_guard lock(impl_->mutex);
    impl_->listsAnswer = answer;
}

// Goes by the address posted to, so the answer to a refused save is dropped as well.
void FakeEmlog::SetDropSaveAnswers(bool drop) {
    std::lock_guard lock(impl_->mutex);
    impl_->dropSaveAnswers = drop;
}

// Changes what the write page offers; the save routes don't compare the posted sort with it.
void FakeEmlog::SetCategories(std::vector<FakeCategory> categories) {
    std::lock_guard lock(impl_->mutex);
    impl_->categories = std::move(categories);
}

// An empty function turns the extra pages off again.
void FakeEmlog::SetExtraPages(std::function<std::optional<std::string>(const RawRequest&)> pages) {
    std::lock_guard lock(impl_->mutex);
    impl_->extraPages = std::move(pages);
}

// Needs no lock, because LoggedIn reads two constant members.
bool FakeEmlog::IsLoggedIn(const RawRequest& request) const {
    return impl_->LoggedIn(request);
}

std::string FakeEmlog::SessionCookie() const {
    return "PHPSESSID=" + impl_->sessionId;
}
// Enough by itself to count as logged in, so a test can skip the sign-in.
std::string FakeEmlog::AuthCookie() const {
    return impl_->authName + "=" + impl_->authValue;
}
std::string FakeEmlog::TokenCookie() const {
    return impl_->tokenName + "=" + impl_->token;
}
std::string FakeEmlog::Token() const {
    return impl_->token;
}

std::vector<RawRequest> FakeEmlog::Requests() const {
    return impl_->server.Requests();
}

std::vector<SavedArticle> FakeEmlog::SavedArticles() const {
    // Returns a copy made under the lock, so the caller can read it while further saves arrive.
    std::lock_guard lock(impl_->mutex);
    return impl_->saved;
}

}  // namespace testsupport
