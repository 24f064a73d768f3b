#include "support/FakeEmlog.h"

#include <mutex>
#include <random>

namespace testsupport {
namespace {

std::string RandomText(size_t length) {
    static constexpr std::string_view kAlphabet = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    std::uniform_int_distribution<size_t> pick(0, kAlphabet.size() - 1);
    std::string out;
    for (size_t i = 0; i < length; ++i) out += kAlphabet[pick(device)];
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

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
    size_t pos = 0;
    while (pos <= header.size()) {
        size_t end = header.find(';', pos);
        if (end == std::string_view::npos) end = header.size();
        std::string_view pair = header.substr(pos, end - pos);
        while (!pair.empty() && pair.front() == ' ') pair.remove_prefix(1);
        const size_t equals = pair.find('=');
        if (equals != std::string_view::npos && pair.substr(0, equals) == name)
            return std::string(pair.substr(equals + 1));
        pos = end + 1;
    }
    return std::nullopt;
}

std::string Page(std::string_view statusLine, std::string_view body,
                 const std::vector<std::string>& headers = {}) {
    std::string headerLines = "Content-Type: text/html; charset=UTF-8\r\n";
    for (const std::string& header : headers) headerLines.append(header).append("\r\n");
    return Respond(statusLine, body, headerLines);
}

}  // namespace

std::optional<std::vector<MultipartField>> ParseMultipart(std::string_view body, std::string_view boundary) {
    const std::string delimiter = "--" + std::string(boundary);
    if (!body.starts_with(delimiter + "\r\n")) return std::nullopt;
    std::vector<MultipartField> fields;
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
        if (!header.starts_with(kPrefix) || !header.ends_with("\"") ||
            header.find("\r\n") != std::string_view::npos)
            return std::nullopt;
        fields.push_back({std::string(header.substr(kPrefix.size(), header.size() - kPrefix.size() - 1)),
                          std::string(part.substr(headerEnd + 4))});
        pos = end + next.size();
        if (body.substr(pos) == "--") return fields;
        if (!body.substr(pos).starts_with("\r\n")) return std::nullopt;
        pos += 2;
    }
}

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

std::string SavedArticle::Field(std::string_view name) const {
    for (const MultipartField& field : fields)
        if (field.name == name) return field.value;
    return {};
}

struct FakeEmlog::Impl {
    mutable std::mutex mutex;
    // guarded by mutex:
    std::string user = "admin";
    std::string password = "secret";
    Version version = Version::Emlog6;
    Refusal refusal = Refusal::VersionMarkup;
    std::vector<FakeCategory> categories = {{"1", "Tech"}, {"2", "生活"}};
    const std::string sessionId = RandomText(26);
    const std::string authName = "EM_AUTHCOOKIE_" + RandomText(32);
    const std::string authValue = "admin%7C0%7C" + RandomText(32);
    const std::string tokenName = "EM_TOKENCOOKIE_" + RandomText(32);
    const std::string token = RandomText(32);
    std::vector<SavedArticle> saved;

    std::string Answer(const RawRequest& request) {
        std::lock_guard lock(mutex);
        // Like the web servers emlog runs on, repeated slashes in the path name the same script.
        std::string target = request.target;
        for (size_t pos; (pos = target.find("//")) != std::string::npos && pos < target.find('?');)
            target.erase(pos, 1);
        if (request.method == "POST" && target == "/admin/index.php?action=login") return Login(request);
        if (request.method == "GET" && target == "/admin/write_log.php") {
            if (!LoggedIn(request)) return Page("200 OK", LoginPage(false));
            return Page("200 OK", WritePage(), {"Set-Cookie: " + tokenName + "=" + token + "; path=/"});
        }
        if (request.method == "POST" && target == "/admin/save_log.php?action=add") return Save(request);
        return Page("404 Not Found", "not found");
    }

    bool LoggedIn(const RawRequest& request) const {
        return CookieValue(request.Header("Cookie"), authName) == authValue;
    }

    std::string LoginPage(bool refused) const {
        std::string body =
            "<!doctype html><html><head><title>signin</title></head><body>\n<form method=\"post\">\n";
        if (refused && refusal == Refusal::VersionMarkup) {
            if (version == Version::Emlog5) {
                body += "<div class=\"login-error\">" + std::string(kRefusalText) + "</div>\n";
            } else {
                body +=
                    "<div class=\"alert alert-danger alert-dismissable\">\n"
                    "<button type=\"button\" class=\"close\" data-dismiss=\"alert\" "
                    "aria-hidden=\"true\">×</button>\n" +
                    std::string(kRefusalText) + "\n</div>\n";
            }
        }
        body +=
            "<input name=\"user\" type=\"text\"><input name=\"pw\" type=\"password\">\n</form></body></html>";
        return body;
    }

    std::string WritePage() const {
        // 5.x writes <option value="1">, 6.x <option value="1" > and indents sub-categories.
        const std::string close = version == Version::Emlog5 ? "\">" : "\" >";
        std::string body =
            "<html><body><form action=\"save_log.php?action=add\" method=\"post\">\n"
            "<select name=\"sort\" id=\"sort\" class=\"form-control\">\n"
            "<option value=\"-1\">选择分类...</option>\n";
        for (const FakeCategory& category : categories) {
            body += "<option value=\"" + category.id + close;
            if (category.child) body += "&nbsp; &nbsp; &nbsp; ";
            body += category.name + "</option>\n";
        }
        body += "</select>\n<input type=\"hidden\" name=\"token\" id=\"token\" value=\"" + token + "\" />\n";
        body += "<input type=\"hidden\" name=\"author\" id=\"author\" value=\"1\" />\n";
        body += "</form></body></html>";
        return body;
    }

    std::string Login(const RawRequest& request) const {
        const bool good =
            FormValue(request.body, "user") == user && FormValue(request.body, "pw") == password;
        if (!good) return Page("200 OK", LoginPage(true));
        return Page("302 Found", "",
                    {"Set-Cookie: PHPSESSID=" + sessionId + "; path=/",
                     "Set-Cookie: " + authName + "=" + authValue + "; path=/; HttpOnly", "Location: ./"});
    }

    std::string Save(const RawRequest& request) {
        if (!LoggedIn(request)) return Page("200 OK", LoginPage(false));
        const std::string contentType = request.Header("Content-Type");
        constexpr std::string_view kMultipart = "multipart/form-data; boundary=";
        if (!contentType.starts_with(kMultipart)) return Page("200 OK", "bad form");
        const auto fields =
            ParseMultipart(request.body, std::string_view(contentType).substr(kMultipart.size()));
        if (!fields) return Page("200 OK", "bad form");
        SavedArticle article{*fields};
        const bool tokenGood =
            article.Field("token") == token && CookieValue(request.Header("Cookie"), tokenName) == token;
        if (!tokenGood) return Page("200 OK", "token error");
        saved.push_back(std::move(article));
        return Page("302 Found", "", {"Location: ./admin_log.php?active_post=1"});
    }

    // Last, so it stops before the state its handler uses goes away.
    ScriptedServer server;
};

FakeEmlog::FakeEmlog() : impl_(std::make_unique<Impl>()) {
    Impl* impl = impl_.get();
    impl_->server.Handle([impl](const RawRequest& request) { return Reply(impl->Answer(request)); });
}

FakeEmlog::~FakeEmlog() = default;

std::string FakeEmlog::SiteAddress() const {
    return impl_->server.BaseUrl();
}

void FakeEmlog::SetAccount(std::string user, std::string password) {
    std::lock_guard lock(impl_->mutex);
    impl_->user = std::move(user);
    impl_->password = std::move(password);
}

void FakeEmlog::SetVersion(Version version) {
    std::lock_guard lock(impl_->mutex);
    impl_->version = version;
}

void FakeEmlog::SetRefusal(Refusal refusal) {
    std::lock_guard lock(impl_->mutex);
    impl_->refusal = refusal;
}

void FakeEmlog::SetCategories(std::vector<FakeCategory> categories) {
    std::lock_guard lock(impl_->mutex);
    impl_->categories = std::move(categories);
}

std::string FakeEmlog::SessionCookie() const {
    return "PHPSESSID=" + impl_->sessionId;
}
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
    std::lock_guard lock(impl_->mutex);
    return impl_->saved;
}

}  // namespace testsupport
