#pragma once
// A stand-in for an emlog blog's admin pages on loopback, answering as a real emlog 6.0.0 was measured
// to answer (5.x markup on request): a good login is 302 with a session cookie and an auth cookie
// whose name ends in a random per-install suffix; the write page sets a token cookie that the save
// must send back, or the save answers 200 "token error"; a refused login or a missing login answers
// 200. Texts in and out are UTF-8, as the blog speaks. It runs on the scripted loopback server.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/ScriptedServer.h"

namespace testsupport {

struct MultipartField {
    std::string name;
    std::string value;
};

// The fields of a multipart/form-data body in order; nullopt when the body does not follow the
// delimiter rules (every part opened by "--boundary" CR LF, the last closed by "--boundary--").
std::optional<std::vector<MultipartField>> ParseMultipart(std::string_view body, std::string_view boundary);

// Decodes application/x-www-form-urlencoded text ("+" and %XX); the value of `name`, or nullopt.
std::optional<std::string> FormValue(std::string_view body, std::string_view name);

struct FakeCategory {
    std::string id;
    std::string name;  // UTF-8
    bool child = false;
};

struct SavedArticle {
    std::vector<MultipartField> fields;
    std::string Field(std::string_view name) const;
};

class FakeEmlog {
public:
    enum class Version { Emlog5, Emlog6 };
    // What a refused login shows: the markup of its version, or a page with no message at all.
    enum class Refusal { VersionMarkup, NoMessage };

    FakeEmlog();
    ~FakeEmlog();
    FakeEmlog(const FakeEmlog&) = delete;
    FakeEmlog& operator=(const FakeEmlog&) = delete;

    // "http://127.0.0.1:<port>", without a trailing slash.
    std::string SiteAddress() const;

    void SetAccount(std::string user, std::string password);
    void SetVersion(Version version);
    void SetRefusal(Refusal refusal);
    void SetCategories(std::vector<FakeCategory> categories);

    // Names and values of the cookies it sets.
    std::string SessionCookie() const;  // "PHPSESSID=..."
    std::string AuthCookie() const;     // "EM_AUTHCOOKIE_<suffix>=..."
    std::string TokenCookie() const;    // "EM_TOKENCOOKIE_<suffix>=<token>"
    std::string Token() const;

    // Every request it was sent, in arrival order.
    std::vector<RawRequest> Requests() const;
    std::vector<SavedArticle> SavedArticles() const;
    // The error text a refused login shows, in UTF-8.
    static constexpr std::string_view kRefusalText = "密码错误，请重新输入";

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace testsupport
