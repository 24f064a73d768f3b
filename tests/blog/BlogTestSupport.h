#pragma once
// What the login and publish tests share: a window model, a session and a fake blog wired together.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "blog/BlogHandlers.h"
#include "blog/BlogNames.h"
#include "blog/BlogSession.h"
#include "form/MemoryControlModel.h"
#include "support/DialogAnswers.h"
#include "support/FakeEmlog.h"
#include "text/Cp936.h"

namespace blogtest {

inline std::string Cp936(std::string_view utf8) {
    return text::Utf8ToCp936(utf8);
}

// The bytes of a fixture under tests/data/blog.
inline std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(QUILLMERE_TEST_DATA_DIR) + "/blog/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct ShownMessage {
    std::string text;  // program text
    form::MessageIcon icon;
};

// The generations whose admin pages differ but whose behaviour for the user is the same.
inline const std::vector<testsupport::FakeEmlog::Version> kBothGenerations = {
    testsupport::FakeEmlog::Version::Emlog6, testsupport::FakeEmlog::Version::Pro};

inline std::string GenerationName(const ::testing::TestParamInfo<testsupport::FakeEmlog::Version>& info) {
    return info.param == testsupport::FakeEmlog::Version::Pro ? "Pro" : "Emlog6";
}

class BlogFixture : public ::testing::Test {
protected:
    void SetUp() override {
        blog::InstallBlogHandlers(
            model, session,
            {.afterLogin = [this](const blog::LoginOutcome& outcome) { logins.push_back(outcome); },
             .readEditorContent = [this] { return editorContent; }});
        model.SetText(blog::kSiteAddressBox, fake.SiteAddress());
        model.SetText(blog::kAccountCombo, "admin");
        model.SetText(blog::kPasswordBox, "secret");
        dialogs.Set({.message = [this](std::string_view text, form::MessageIcon icon) {
            messages.push_back({std::string(text), icon});
        }});
    }

    void ClickLogin() { model.Raise(blog::kLoginButton, form::ControlEvent::Clicked); }
    // A good login; the status label must say so.
    void LogIn() {
        ClickLogin();
        ASSERT_EQ(model.Text(blog::kStatusLabel), Cp936("登录成功！！"));
    }
    void ClickPublish() { model.Raise(blog::kPublishButton, form::ControlEvent::Clicked); }

    // The requests the fake blog saw for one script, in order.
    std::vector<testsupport::RawRequest> RequestsFor(std::string_view script) const {
        std::vector<testsupport::RawRequest> found;
        for (const auto& request : fake.Requests())
            if (request.target.find(script) != std::string::npos) found.push_back(request);
        return found;
    }

    testsupport::FakeEmlog fake;
    test_support::AnsweredDialogs dialogs;
    form::MemoryControlModel model{dialogs};
    blog::BlogSession session;
    std::string editorContent;
    std::vector<blog::LoginOutcome> logins;  // what afterLogin was told, in order
    std::vector<ShownMessage> messages;
};

}  // namespace blogtest

namespace blogtest {

// The same cases against a 6.x and a pro blog.
class BothGenerations : public BlogFixture,
                        public ::testing::WithParamInterface<testsupport::FakeEmlog::Version> {
protected:
    void SetUp() override {
        BlogFixture::SetUp();
        fake.SetVersion(GetParam());
    }
    bool Pro() const { return GetParam() == testsupport::FakeEmlog::Version::Pro; }
    // The save page of the generation.
    std::string SaveScript() const { return Pro() ? "article_save.php" : "save_log.php"; }
};

}  // namespace blogtest
