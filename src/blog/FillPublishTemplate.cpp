#include "blog/FillPublishTemplate.h"

#include <sodium.h>

#include <array>
#include <utility>

#include "blog/BlogSession.h"
#include "blog/PublishTemplate.h"

namespace blog {
namespace {

struct Placeholder {
    std::string_view marker;
    std::string_view value;
};

bool ContainsDelimiterLine(std::string_view value, std::string_view boundary) {
    std::string delimiter = "--";
    delimiter.append(boundary);
    return value.find(delimiter) != std::string_view::npos;
}

bool AnyContains(const std::array<Placeholder, 9>& placeholders, std::string_view boundary) {
    for (const Placeholder& placeholder : placeholders)
        if (ContainsDelimiterLine(placeholder.value, boundary)) return true;
    return false;
}

// Four hyphens and 34 random letters and digits, the shape and length of the fixed boundary.
std::string RandomBoundary() {
    static constexpr std::string_view kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    if (sodium_init() < 0) return {};
    std::string boundary = "----";
    for (int i = 0; i < 34; ++i)
        boundary += kAlphabet[randombytes_uniform(static_cast<uint32_t>(kAlphabet.size()))];
    return boundary;
}

// One pass over the template: an inserted value is never searched again.
std::string FillOnce(std::string_view templateText, const std::array<Placeholder, 9>& placeholders) {
    std::string out;
    out.reserve(templateText.size() + 256);
    size_t pos = 0;
    while (pos < templateText.size()) {
        const Placeholder* found = nullptr;
        if (templateText[pos] == '[') {
            for (const Placeholder& placeholder : placeholders) {
                if (templateText.substr(pos).starts_with(placeholder.marker)) {
                    found = &placeholder;
                    break;
                }
            }
        }
        if (found) {
            out.append(found->value);
            pos += found->marker.size();
        } else {
            out += templateText[pos++];
        }
    }
    return out;
}

}  // namespace

std::string FilledBody::ContentTypeHeader() const {
    return "Content-Type: multipart/form-data; boundary=" + boundary;
}

FilledBody FillPublishTemplate(const PublishFields& fields, std::string_view formToken,
                               std::string_view authorId) {
    const std::array<Placeholder, 9> placeholders = {{
        {kTitlePlaceholder, fields.title},
        {kContentPlaceholder, fields.content},
        {kTagsPlaceholder, fields.tags},
        {kCategoryPlaceholder, fields.category},
        {kTimePlaceholder, fields.time},
        {kTokenPlaceholder, formToken},
        {kAuthorPlaceholder, authorId},
        {kExcerptPlaceholder, fields.excerpt},
        {kHidePlaceholder, fields.draft ? std::string_view("y") : std::string_view()},
    }};
    const TemplateExtras extras{.excerpt = !fields.excerpt.empty(), .hide = fields.draft};
    const bool plain = !extras.excerpt && !extras.hide;
    // Only digits the blog gave go into the body this way, never text that could end the field.
    const bool known =
        !fields.articleId.empty() && fields.articleId.find_first_not_of("0123456789") == std::string::npos;
    const std::string_view articleId = known ? std::string_view(fields.articleId) : kNewArticleId;
    if (!AnyContains(placeholders, kPublishBoundary)) {
        const std::string& templateText =
            !known && plain ? PublishTemplate()
                            : PublishTemplateWithBoundary(kPublishBoundary, articleId, extras);
        return {FillOnce(templateText, placeholders), std::string(kPublishBoundary)};
    }

    // The check against every value is what keeps fields from being forged; randomness only keeps the
    // boundary from being guessed in advance. Without a random source a numbered one serves.
    std::string boundary = RandomBoundary();
    for (int n = 1; boundary.empty() || AnyContains(placeholders, boundary); ++n) {
        std::string next = RandomBoundary();
        boundary = next.empty() ? std::string(kPublishBoundary) + std::to_string(n) : std::move(next);
    }
    return {FillOnce(PublishTemplateWithBoundary(boundary, articleId, extras), placeholders), boundary};
}

FilledBody FillPublishTemplate(const PublishFields& fields, const BlogSession& session) {
    const WriteFormValues form = session.WriteForm();
    return FillPublishTemplate(fields, form.formToken, form.authorId);
}

}  // namespace blog
