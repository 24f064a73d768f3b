/*
 * Prepares a blog session to publish with an API key instead of an admin login. The key goes from
 * its file into the session and the blog checks it; only then are the form's category list and
 * time box set and the session marked as logged in. Each refusal returns early with its reason in
 * UTF-8.
 */
#include "batchrun/ApiAccess.h"

#include "batchrun/PasswordSource.h"
#include "blog/BlogNames.h"
#include "blog/ProApi.h"
#include "text/Cp936.h"

namespace batchrun {

std::string OpenProApi(BatchConsole& console, blog::BlogSession& session, const std::string& keyFile,
                       std::string_view siteAddressUtf8) {
    const PasswordRead read = ReadPasswordFile(keyFile);
    if (!read.password) return "API 密钥文件不能用 (the API key file cannot be used)：" + read.error;
    if (read.password->empty()) return "API 密钥文件是空的 (the API key file is empty): " + keyFile;
    // CheckProApi is given nothing but the session, so the address, generation and key must be in
    // it first.
    session.SetSiteAddress(text::Utf8ToCp936(siteAddressUtf8));
    session.SetGeneration(blog::BlogGeneration::Pro);
    session.SetApiKey(*read.password);
    if (const std::string refusal = blog::CheckProApi(session); !refusal.empty())
        return "无法通过 API 发布 (the blog's API refused)：" + text::Cp936ToUtf8(refusal);
    console.ClearCombo(blog::kCategoryCombo);
    for (const blog::CategoryOption& option : blog::ProApiCategories(session))
        console.AddComboItem(blog::kCategoryCombo, option.name, option.value);
    console.SetComboIndex(blog::kCategoryCombo, 0);
    // No time of the write page: the API dates each article at the blog's own now.
    console.SetText(blog::kTimeBox, "");
    session.SetLoggedIn(true);
    return {};
}

}  // namespace batchrun
