#include "blog/BlogSession.h"

#include "http/CookieText.h"

namespace blog {

std::string BlogSession::SiteAddress() const {
    std::lock_guard lock(mutex_);
    return siteAddress_;
}

void BlogSession::SetSiteAddress(std::string_view siteAddress) {
    std::lock_guard lock(mutex_);
    siteAddress_ = siteAddress;
}

std::string BlogSession::CookieText() const {
    std::lock_guard lock(mutex_);
    return cookieText_;
}

void BlogSession::SetCookieText(std::string_view cookieText) {
    std::lock_guard lock(mutex_);
    cookieText_ = cookieText;
}

std::string BlogSession::MergeCookies(std::string_view receivedCookies) {
    std::lock_guard lock(mutex_);
    // Reads and changes the cookie text under one lock, which CookieText followed by SetCookieText
    // would not do.
    return http::MergeCookieText(cookieText_, receivedCookies);
}

BlogGeneration BlogSession::Generation() const {
    std::lock_guard lock(mutex_);
    return generation_;
}

void BlogSession::SetGeneration(BlogGeneration generation) {
    std::lock_guard lock(mutex_);
    generation_ = generation;
}

std::string BlogSession::ApiKey() const {
    std::lock_guard lock(mutex_);
    return apiKey_;
}

void BlogSession::SetApiKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    apiKey_ = std::string(key);
}

WriteFormValues BlogSession::WriteForm() const {
    std::lock_guard lock(mutex_);
    // One copy carries token, author and refusal together.
    return writeForm_;
}

void BlogSession::SetWriteForm(WriteFormValues values) {
    std::lock_guard lock(mutex_);
    writeForm_ = std::move(values);
}

BlogClock BlogSession::Clock() const {
    std::lock_guard lock(mutex_);
    return clock_;
}

void BlogSession::SetClock(BlogClock clock) {
    std::lock_guard lock(mutex_);
    clock_ = clock;
}

std::string BlogSession::BlogTimeNow() const {
    return Clock().Now();
}

std::string BlogSession::OfferedTime() const {
    std::lock_guard lock(mutex_);
    return offeredTime_;
}

void BlogSession::SetOfferedTime(std::string_view time) {
    std::lock_guard lock(mutex_);
    offeredTime_ = time;
}

bool BlogSession::LoggedIn() const {
    std::lock_guard lock(mutex_);
    return loggedIn_;
}

void BlogSession::SetLoggedIn(bool loggedIn) {
    std::lock_guard lock(mutex_);
    loggedIn_ = loggedIn;
}

std::string BlogSession::WritePageArticle() const {
    std::lock_guard lock(mutex_);
    return writePageArticle_;
}

void BlogSession::SetWritePageArticle(std::string_view articleId) {
    std::lock_guard lock(mutex_);
    writePageArticle_ = articleId;
}

bool BlogSession::BeginLogin() {
    std::lock_guard lock(mutex_);
    if (loggingIn_ || runBlog_) return false;
    loggingIn_ = true;
    return true;
}

void BlogSession::EndLogin() {
    std::lock_guard lock(mutex_);
    loggingIn_ = false;
}

bool BlogSession::BeginRun() {
    std::lock_guard lock(mutex_);
    if (loggingIn_) return false;
    if (!runBlog_) runBlog_ = siteAddress_;
    return true;
}

void BlogSession::EndRun() {
    std::lock_guard lock(mutex_);
    runBlog_.reset();
}

bool BlogSession::RunInProgress() const {
    std::lock_guard lock(mutex_);
    return runBlog_.has_value();
}

std::string BlogSession::RunBlog() const {
    std::lock_guard lock(mutex_);
    return runBlog_.value_or(std::string());
}

bool BlogSession::BeginWritePagePublish() {
    std::lock_guard lock(mutex_);
    if (publishingWritePage_) return false;
    publishingWritePage_ = true;
    return true;
}

void BlogSession::EndWritePagePublish() {
    std::lock_guard lock(mutex_);
    publishingWritePage_ = false;
}

}  // namespace blog
