#include "blog/PublishTemplate.h"

#include <array>

namespace blog {
namespace {

struct TemplateField {
    std::string_view name;
    std::string_view value;
};

constexpr std::array<TemplateField, 14> kFields = {{
    {"title", kTitlePlaceholder},
    {"as_logid", kNewArticleId},
    {"content", kContentPlaceholder},
    {"tag", kTagsPlaceholder},
    {"sort", kCategoryPlaceholder},
    {"postdate", kTimePlaceholder},
    {"date", ""},
    {"excerpt", ""},
    {"alias", ""},
    {"password", ""},
    {"allow_remark", "y"},
    {"token", kTokenPlaceholder},
    {"ishide", ""},
    {"author", kAuthorPlaceholder},
}};

}  // namespace

std::string PublishTemplateWithBoundary(std::string_view boundary, std::string_view articleId,
                                        const TemplateExtras& extras) {
    std::string body;
    for (const TemplateField& field : kFields) {
        std::string_view value = field.value;
        if (field.name == "as_logid") value = articleId;
        if (field.name == "excerpt" && extras.excerpt) value = kExcerptPlaceholder;
        if (field.name == "ishide" && extras.hide) value = kHidePlaceholder;
        body.append("--").append(boundary).append("\r\n");
        body.append("Content-Disposition: form-data; name=\"").append(field.name).append("\"\r\n");
        body.append("\r\n");
        body.append(value).append("\r\n");
    }
    body.append("--").append(boundary).append("--");
    return body;
}

// Built on the first call and then shared, so callers get a reference that stays valid.
const std::string& PublishTemplate() {
    static const std::string kTemplate = PublishTemplateWithBoundary(kPublishBoundary);
    return kTemplate;
}

}  // namespace blog
