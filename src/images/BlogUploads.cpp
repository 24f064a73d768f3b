#include "images/BlogUploads.h"

#include <nlohmann/json.hpp>

#include "blog/BlogExchange.h"
#include "images/UploadBody.h"
#include "text/Cp936.h"

namespace images {
namespace {

// How the attachment library links a file: `<a href="ADDRESS" target="_blank" title="NAME">`.
constexpr std::string_view kLinkStart = "<a href=\"";
constexpr std::string_view kLinkTitle = "\" target=\"_blank\" title=\"";

// The address of the last file of that name the library lists.
std::optional<std::string> LibraryAddress(std::string_view page, std::string_view fileName) {
    // The closing quote is part of the search text, so that a title which merely begins with the
    // name does not match.
    const std::string tail = std::string(kLinkTitle) + std::string(fileName) + "\"";
    const std::size_t titleAt = page.rfind(tail);
    if (titleAt == std::string_view::npos) return std::nullopt;
    // The nearest link start before the title, which is the one of the same link when the page is
    // written as above.
    const std::size_t linkAt = page.rfind(kLinkStart, titleAt);
    if (linkAt == std::string_view::npos) return std::nullopt;
    const std::string_view address =
        page.substr(linkAt + kLinkStart.size(), titleAt - linkAt - kLinkStart.size());
    // Markup between the two means that the link start belongs to another link, whose address must
    // not be taken.
    if (address.empty() || address.find_first_of("\"<>") != std::string_view::npos) return std::nullopt;
    return text::Utf8ToCp936(address);
}

// 6.x stores a file as the first digits of its name's MD5 and the second it arrived, so the same
// name twice in one second is one file, which the first article's deletion takes from the second.
// The article's id in the name keeps each article's file its own.
std::string AttachmentName(std::string_view fileName, std::string_view articleId) {
    std::string id;
    for (const char c : articleId)
        if (c >= '0' && c <= '9') id += c;
    const std::size_t dot = fileName.rfind('.');
    std::string name(fileName.substr(0, dot));
    name.append("-").append(id);
    if (dot != std::string_view::npos) name.append(fileName.substr(dot));
    return name;
}

blog::BlogAnswer Post(blog::BlogSession& session, std::string path, const UploadBody& upload) {
    return blog::AskBlog(session, {.path = std::move(path),
                                   .post = true,
                                   .postBytes = upload.body,
                                   .extraHeaders = upload.contentTypeHeader});
}

}  // namespace

std::optional<std::string> UploadAttachment(blog::BlogSession& session, std::string_view articleId,
                                            const FetchedImage& image) {
    const std::string fileName = AttachmentName(image.fileName, articleId);
    const UploadBody upload = FileUploadBody("attach[]", fileName, ImageMimeType(image.kind), image.bytes);
    const std::string query = "logid=" + std::string(articleId);
    const blog::BlogAnswer answer = Post(session, "admin/attachment.php?action=upload&" + query, upload);
    // Saved: the redirect to the library; a refusal is a message page (200), no login the sign-in page.
    if (answer.status < 300 || answer.status > 399 ||
        answer.location.find("action=attlib") == std::string::npos)
        return std::nullopt;
    const blog::BlogAnswer library =
        blog::AskBlog(session, {.path = "admin/attachment.php?action=attlib&" + query});
    if (library.status != 200) return std::nullopt;
    return LibraryAddress(library.body, fileName);
}

std::optional<std::string> UploadMedia(blog::BlogSession& session, const FetchedImage& image) {
    const UploadBody upload =
        FileUploadBody("editormd-image-file", image.fileName, ImageMimeType(image.kind), image.bytes);
    const blog::BlogAnswer answer = Post(session, "admin/media.php?action=upload&editor=1", upload);
    if (answer.status != 200) return std::nullopt;
    // {"success":1,"message":"上传成功","url":"http:\/\/…","file_info":{…}}, or {"message":"…"}.
    const nlohmann::json json = nlohmann::json::parse(answer.body, nullptr, false);
    // With exceptions switched off, parse hands back a discarded value for text that is not JSON,
    // such as an HTML page.
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    const auto success = json.find("success");
    const auto url = json.find("url");
    // The number 1 is required: a JSON `true` or a string does not compare equal to it.
    if (success == json.end() || *success != 1 || url == json.end() || !url->is_string()) return std::nullopt;
    const std::string address = url->get<std::string>();
    if (address.empty()) return std::nullopt;
    return text::Utf8ToCp936(address);
}

std::optional<std::string> UploadThroughApi(blog::BlogSession& session, const FetchedImage& image) {
    UploadBody upload = FileUploadBody("file", image.fileName, ImageMimeType(image.kind), image.bytes);
    // The key as a field before the file: never in the address, where server logs would keep it.
    const std::string boundary = upload.contentTypeHeader.substr(upload.contentTypeHeader.find("boundary=") +
                                                                 std::string_view("boundary=").size());
    const std::string key = session.ApiKey();
    if (key.find("--" + boundary) != std::string::npos) return std::nullopt;
    upload.body = "--" + boundary + "\r\nContent-Disposition: form-data; name=\"api_key\"\r\n\r\n" + key +
                  "\r\n" + upload.body;
    const blog::BlogAnswer answer = blog::AskBlog(session, {.path = "?rest-api=upload",
                                                            .post = true,
                                                            .postBytes = upload.body,
                                                            .extraHeaders = upload.contentTypeHeader,
                                                            .sendCookies = false});
    // {"code":0,"msg":"ok","data":{"media_id":5,"url":"http:\/\/…","file_info":{…}}}
    const nlohmann::json json = nlohmann::json::parse(answer.body, nullptr, false);
    if (answer.status != 200 || json.is_discarded() || !json.is_object() || !json.contains("code") ||
        json["code"] != 0 || !json.contains("data") || !json["data"].is_object())
        return std::nullopt;
    const auto url = json["data"].find("url");
    if (url == json["data"].end() || !url->is_string() || url->get<std::string>().empty())
        return std::nullopt;
    return text::Utf8ToCp936(url->get<std::string>());
}

}  // namespace images
