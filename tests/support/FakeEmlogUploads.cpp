/*
 * Answers the upload, autosave and edit requests of an emlog admin, plus GETs of the uploaded
 * files, ahead of the blog's own pages. The constructor registers Impl::Answer with the FakeEmlog,
 * which calls it on server threads; a nullopt hands the request back to the blog. Login and token
 * checks are asked of that blog, while stored files, articles and the refusal switches live in
 * Impl under one mutex. An autosave creates an article and returns its id, which later saves must
 * send to update it. The blog must outlive the object registered on it, because the destructor
 * still calls it.
 */
#include "support/FakeEmlogUploads.h"

#include <mutex>
#include <optional>

namespace testsupport {
namespace {

// Member order matters: PostedParts fills it by position as name, file name, value.
struct FormPart {
    std::string name{};
    std::string fileName{};  // empty for a plain field
    std::string value{};
};

// Gives the text after the first `left` up to the next `right`; a missing marker gives an empty
// string, the same as an empty value.
std::string Between(std::string_view text, std::string_view left, std::string_view right) {
    const std::size_t start = text.find(left);
    if (start == std::string_view::npos) return {};
    const std::size_t from = start + left.size();
    const std::size_t end = text.find(right, from);
    return end == std::string_view::npos ? std::string() : std::string(text.substr(from, end - from));
}

// The parts of a multipart/form-data body, file parts included; nullopt for a broken body.
std::optional<std::vector<FormPart>> ParseParts(std::string_view body, std::string_view boundary) {
    // With boundary "B" the delimiter is "--B", so the first part's headers start at offset 5,
    // after the CR LF.
    const std::string delimiter = "--" + std::string(boundary);
    if (!body.starts_with(delimiter + "\r\n")) return std::nullopt;
    std::vector<FormPart> parts;
    std::size_t pos = delimiter.size() + 2;
    // The CR LF before a delimiter belongs to the delimiter, so it is kept out of the part's value
    // while line breaks inside a file's bytes survive.
    const std::string next = "\r\n" + delimiter;
    while (true) {
        const std::size_t end = body.find(next, pos);
        const std::size_t headerEnd = body.find("\r\n\r\n", pos);
        // A blank line found only past the next delimiter belongs to a later part, which means
        // this part has no end of headers.
        if (end == std::string_view::npos || headerEnd == std::string_view::npos || headerEnd > end)
            return std::nullopt;
        const std::string head(body.substr(pos, headerEnd - pos));
        // The first `name="` wins, and `filename="` contains that text too, so the name attribute
        // must come before the file name in the header.
        FormPart part{.name = Between(head, "name=\"", "\""),
                      .value = std::string(body.substr(headerEnd + 4, end - headerEnd - 4))};
        if (head.find("filename=\"") != std::string::npos) part.fileName = Between(head, "filename=\"", "\"");
        parts.push_back(std::move(part));
        pos = end + next.size();
        // After a delimiter, "--" closes the body and CR LF opens another part; anything else
        // makes the body broken.
        if (body.substr(pos).starts_with("--")) return parts;
        if (!body.substr(pos).starts_with("\r\n")) return std::nullopt;
        pos += 2;
    }
}

// The fields of a post, multipart or form-encoded.
std::vector<FormPart> PostedParts(const RawRequest& request) {
    const std::string contentType = request.Header("Content-Type");
    constexpr std::string_view kMultipart = "multipart/form-data; boundary=";
    // The rest of the header is taken as the boundary exactly as sent. A broken multipart body
    // gives an empty list, so callers see it as a post without fields.
    if (contentType.starts_with(kMultipart))
        return ParseParts(request.body, std::string_view(contentType).substr(kMultipart.size()))
            .value_or(std::vector<FormPart>{});
    std::vector<FormPart> parts;
    for (std::size_t pos = 0; pos < request.body.size();) {
        std::size_t end = request.body.find('&', pos);
        if (end == std::string::npos) end = request.body.size();
        const std::string pair = request.body.substr(pos, end - pos);
        // A pair without "=" is taken as a name in full, since substr accepts npos as a length.
        // The name stays as encoded in the body; only the value goes through FormValue. That looks
        // up by name, so a repeated name gets the same value each time.
        const std::string name = pair.substr(0, pair.find('='));
        parts.push_back({name, "", FormValue(request.body, name).value_or("")});
        pos = end + 1;
    }
    return parts;
}

// The first part of that name wins; an absent field and an empty one both give an empty string.
std::string ValueOf(const std::vector<FormPart>& parts, std::string_view name) {
    for (const FormPart& part : parts)
        if (part.name == name) return part.value;
    return {};
}

// "a.tar.png" gives "png" and a name without a dot gives an empty string. Case is kept, so "PNG"
// does not match the lower-case list in UploadAttachment.
std::string Extension(std::string_view fileName) {
    const std::size_t dot = fileName.rfind('.');
    return dot == std::string_view::npos ? std::string() : std::string(fileName.substr(dot + 1));
}

// `headers` must be complete lines, each ending in CR LF, because they are appended straight after
// the Content-Type line.
std::string Html(std::string_view statusLine, std::string_view body, std::string_view headers = {}) {
    return Respond(statusLine, body, "Content-Type: text/html; charset=UTF-8\r\n" + std::string(headers));
}

// What PHP's json_encode makes of an address: every "/" escaped.
std::string JsonEscaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '/' || c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

}  // namespace

// First match wins; a field that was not sent reads as an empty string.
std::string IdentifiedArticle::Field(std::string_view name) const {
    for (const MultipartField& field : fields)
        if (field.name == name) return field.value;
    return {};
}

// Requests arrive on server threads while a test reads and sets state from its own, hence the
// mutex. The helpers that take no lock themselves, such as StoredAddress, rely on the caller
// holding it, as std::mutex cannot be locked twice by one thread.
struct FakeEmlogUploads::Impl {
    FakeEmlog& blog;
    mutable std::mutex mutex;
    // guarded by mutex:
    std::vector<UploadedFile> files;
    std::vector<IdentifiedArticle> articles;
    bool refuseUploads = false;
    bool refuseSaves = false;
    // Ids are given out by autosave only: the first new article is "10", the next "11".
    int nextArticleId = 10;

    explicit Impl(FakeEmlog& owner) : blog(owner) {}

    // Routes by method and target. Save's flags are autosave and pro; an empty id there means the
    // id is read from the form's as_logid.
    std::optional<std::string> Answer(const RawRequest& request) {
        const std::string& target = request.target;
        if (request.method == "GET" && target.starts_with("/content/uploadfile/")) return ServeFile(target);
        const bool post = request.method == "POST";
        if (post && target == "/admin/save_log.php?action=autosave") return Save(request, "", true, false);
        if (post && target == "/admin/save_log.php?action=edit") return Save(request, "", false, false);
        if (post && target == "/admin/article_save.php?action=autosave") return Save(request, "", true, true);
        if (post && target == "/admin/article_save.php") {
            // A new article is the blog's own save; only the second save of a known one is ours.
            const std::string id = ValueOf(PostedParts(request), "as_logid");
            // Both an absent id and "-1" mark an article that has no id yet.
            if (id.empty() || id == "-1") return std::nullopt;
            return Save(request, id, false, true);
        }
        if (post && target.starts_with("/admin/attachment.php?action=upload&logid="))
            return UploadAttachment(request);
        if (request.method == "GET" && target.starts_with("/admin/attachment.php?action=attlib&logid="))
            return Library(request);
        if (post && target == "/admin/media.php?action=upload&editor=1") return UploadMedia(request);
        return std::nullopt;
    }

    // Needs no login, and compares the complete address, so a query string added to the target
    // gives a 404.
    std::string ServeFile(const std::string& target) {
        std::lock_guard lock(mutex);
        for (const UploadedFile& file : files)
            if (file.address == blog.SiteAddress() + target)
                return Respond("200 OK", file.bytes, "Content-Type: application/octet-stream\r\n");
        return Html("404 Not Found", "not found");
    }

    std::string SignInPage() const {
        return Html("200 OK", "<html><body><form><input name=\"user\"></form></body></html>");
    }

    // The token must come back twice, as the form field and as the cookie. The cookie is searched
    // as "name=value" inside the header, so other cookies may stand around it.
    bool TokenGood(const RawRequest& request, const std::vector<FormPart>& parts) const {
        const std::string tokenCookie = blog.TokenCookie();
        return ValueOf(parts, "token") == blog.Token() &&
               request.Header("Cookie").find(tokenCookie) != std::string::npos;
    }

    // Checks run in the order login, token (not for pro), refusal switch, then article lookup, and
    // the first that fails decides the answer. Autosave and edit share this path but differ in
    // their success answer.
    std::string Save(const RawRequest& request, std::string id, bool autosave, bool pro) {
        if (!blog.IsLoggedIn(request)) {
            if (pro) return Html("302 Found", "", "Location: ./account.php?action=signin\r\n");
            return SignInPage();
        }
        const std::vector<FormPart> parts = PostedParts(request);
        if (!pro && !TokenGood(request, parts)) return Html("200 OK", "<p>权限不足，token error</p>");
        std::lock_guard lock(mutex);
        if (refuseSaves) return Html("200 OK", "<p>保存失败</p>");
        if (id.empty()) id = ValueOf(parts, "as_logid");
        IdentifiedArticle* article = nullptr;
        for (IdentifiedArticle& known : articles)
            if (known.id == id) article = &known;
        if (article == nullptr) {
            // Only an autosave may create. It ignores an unknown id it was sent: as_logid "-1" on
            // a fresh blog is stored as "10" and answered "autosave_gid:10_df:0_", or
            // "autosave_gid:10_" for pro.
            if (!autosave) return Html("200 OK", "<p>no such article</p>");
            articles.push_back(IdentifiedArticle{.id = std::to_string(nextArticleId++), .fields = {}});
            article = &articles.back();
        }
        // A save replaces the earlier fields rather than merging, so a field left out of the last
        // post is gone.
        article->fields.clear();
        // Named as FakeEmlog names what it saved: pro's logcontent is the content.
        for (const FormPart& part : parts)
            article->fields.push_back({part.name == "logcontent" ? "content" : part.name, part.value});
        ++article->saves;
        if (autosave)
            return Html("200 OK",
                        pro ? "autosave_gid:" + article->id + "_" : "autosave_gid:" + article->id + "_df:0_");
        return Html("302 Found", "",
                    pro ? "Location: ./article.php\r\n" : "Location: ./admin_log.php?active_savelog=1\r\n");
    }

    // The blog's own name for a stored file: four hex digits and a number, as both generations do.
    std::string StoredAddress(const std::string& extension) const {
        // Call with the mutex held and before the push_back: the count of files so far is the
        // number, so the first upload ends in "0" and the second in "1". Addresses stay distinct
        // because files are never removed.
        return blog.SiteAddress() + "/content/uploadfile/202612/9f3a17667" + std::to_string(files.size()) +
               "." + extension;
    }

    std::optional<FormPart> FilePart(const RawRequest& request, std::string_view field) const {
        for (FormPart& part : PostedParts(request))
            if (part.name == field && !part.fileName.empty()) return part;
        return std::nullopt;
    }

    std::string UploadAttachment(const RawRequest& request) {
        if (!blog.IsLoggedIn(request)) return SignInPage();
        // Everything after "logid=" is the id; Answer has already matched that text in the target,
        // so the find succeeds.
        const std::string logid = request.target.substr(request.target.find("logid=") + 6);
        const std::optional<FormPart> file = FilePart(request, "attach[]");
        std::lock_guard lock(mutex);
        const std::string extension = file ? Extension(file->fileName) : "";
        // A missing file, the refusal switch and a wrong extension share one answer, sent with
        // status 200, so a client has to read the page to notice the refusal.
        if (!file || refuseUploads ||
            (extension != "gif" && extension != "jpg" && extension != "jpeg" && extension != "png"))
            return Html("200 OK", "<div class=\"main\">\n<p>错误的文件类型</p>\n</div>");
        files.push_back({StoredAddress(extension), file->fileName, file->value, logid});
        // The redirect leads to the page Library serves, where the client finds the address of its
        // file.
        return Html("302 Found", "", "Location: attachment.php?action=attlib&logid=" + logid + "\r\n");
    }

    std::string Library(const RawRequest& request) {
        if (!blog.IsLoggedIn(request)) return SignInPage();
        const std::string logid = request.target.substr(request.target.find("logid=") + 6);
        std::lock_guard lock(mutex);
        std::string page = "<html><body><div id=\"media-upload-body\">\n";
        for (const UploadedFile& file : files) {
            // Ids are compared as text, so the list holds just the files uploaded under exactly
            // this logid.
            if (file.articleId != logid) continue;
            page += "<li id=\"attlist\"><a href=\"" + file.address + "\" target=\"_blank\" title=\"" +
                    file.uploadedName + "\"><img src=\"" + file.address + "\" width=\"90\"/></a></li>\n";
        }
        return Html("200 OK", page + "</div></body></html>");
    }

    std::string UploadMedia(const RawRequest& request) {
        if (!blog.IsLoggedIn(request))
            return Html("302 Found", "",
                        "Location: " + blog.SiteAddress() + "/admin/account.php?action=signin\r\n");
        const std::optional<FormPart> file = FilePart(request, "editormd-image-file");
        std::lock_guard lock(mutex);
        // Unlike UploadAttachment there is no extension check, and the refusal is JSON without a
        // "success" key.
        if (!file || refuseUploads)
            return Html("200 OK",
                        "{\"message\":\"\\u4e0d\\u80fd\\u4e0a\\u4f20\\u8be5\\u7c7b\\u578b\\u6587\\u4ef6\"}");
        // This upload names no article, so the file is stored with an empty article id.
        files.push_back({StoredAddress(Extension(file->fileName)), file->fileName, file->value, ""});
        return Html("200 OK", "{\"success\":1,\"message\":\"\\u4e0a\\u4f20\\u6210\\u529f\",\"url\":\"" +
                                  JsonEscaped(files.back().address) + "\",\"file_info\":{\"file_name\":\"" +
                                  file->fileName + "\"}}");
    }
};

// The handler keeps a raw pointer to the heap-allocated Impl, which stays valid until impl_ is
// destroyed.
FakeEmlogUploads::FakeEmlogUploads(FakeEmlog& blog) : impl_(std::make_unique<Impl>(blog)) {
    Impl* impl = impl_.get();
    blog.SetExtraPages([impl](const RawRequest& request) { return impl->Answer(request); });
}

FakeEmlogUploads::~FakeEmlogUploads() {
    // Has to happen here, before impl_ is released, or the blog would go on calling a handler
    // whose pointer dangles.
    impl_->blog.SetExtraPages({});
}

// Affects later uploads only; files already stored are still listed and served.
void FakeEmlogUploads::RefuseUploads(bool refuse) {
    std::lock_guard lock(impl_->mutex);
    impl_->refuseUploads = refuse;
}

// Covers autosaves as well as edits, but not pro's first save without an id, which the blog
// answers itself.
void FakeEmlogUploads::RefuseSaves(bool refuse) {
    std::lock_guard lock(impl_->mutex);
    impl_->refuseSaves = refuse;
}

// Returns a copy made under the lock, so the caller can read it while requests keep arriving.
std::vector<UploadedFile> FakeEmlogUploads::Files() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->files;
}

std::vector<IdentifiedArticle> FakeEmlogUploads::Articles() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->articles;
}

}  // namespace testsupport
