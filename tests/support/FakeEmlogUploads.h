#pragma once
// The pages a FakeEmlog needs for images, added to it through its extra pages: both generations'
// uploads, the saves that name an article's id, and the uploaded files themselves, answering as the
// real blogs were measured to answer.
//   6.x: POST admin/save_log.php?action=autosave (the write form's fields and token) saves the
//        article and answers 200 "autosave_gid:<id>_df:0_"; action=edit with as_logid=<id> saves it
//        again and answers 302. admin/attachment.php?action=upload&logid=<id> takes `attach[]`
//        (gif, jpg, jpeg, png only: 6.x refuses webp) and redirects to action=attlib&logid=<id>,
//        which links each file of the article as `<a href="…" target="_blank" title="<name>">`.
//   pro: POST admin/article_save.php?action=autosave answers "autosave_gid:<id>_"; without an
//        action and with as_logid=<id> it saves again and answers 302 ./article.php.
//        admin/media.php?action=upload&editor=1 takes `editormd-image-file` (webp too) and answers
//        JSON {"success":1,"message":"…","url":"http:\/\/…"}.
// Without a login the uploads answer as the blogs do (6.x the sign-in page, pro a redirect to it).
// Files are served at /content/uploadfile/<yyyymm>/<name of the blog's own>.

#include <memory>
#include <string>
#include <vector>

#include "support/FakeEmlog.h"

namespace testsupport {

struct UploadedFile {
    std::string address;       // where the blog serves it
    std::string uploadedName;  // the file name the upload gave
    std::string bytes;
    std::string articleId;  // 6.x: the logid it was filed under; empty for pro's media library
};

struct IdentifiedArticle {
    std::string id;
    std::vector<MultipartField> fields;  // of the last save
    int saves = 0;
    std::string Field(std::string_view name) const;
};

class FakeEmlogUploads {
public:
    // Adds its pages to the blog, which must outlive it.
    explicit FakeEmlogUploads(FakeEmlog& blog);
    ~FakeEmlogUploads();
    FakeEmlogUploads(const FakeEmlogUploads&) = delete;
    FakeEmlogUploads& operator=(const FakeEmlogUploads&) = delete;

    // Every upload refused from now on (a full disk, a type the admin switched off).
    void RefuseUploads(bool refuse);
    // Saves that name an id (autosave, edit) refused from now on.
    void RefuseSaves(bool refuse);

    std::vector<UploadedFile> Files() const;
    std::vector<IdentifiedArticle> Articles() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace testsupport
