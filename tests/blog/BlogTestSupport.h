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
#include "form/DialogAnswers.h"
#include "form/MemoryControlModel.h"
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

class BlogFixture : public ::testing::Test {
protected:
    void SetUp() override {
        blog::InstallBlogHandlers(model, session,
                                  {.afterLogin = [this] { ++afterLoginRuns; },
                                   .readEditorContent = [this] { return editorContent; }});
        model.SetText(blog::kSiteAddressBox, fake.SiteAddress());
        model.SetText(blog::kAccountCombo, "admin");
        model.SetText(blog::kPasswordBox, "secret");
        form::DialogAnswers answers;
        answers.message = [this](std::string_view text, form::MessageIcon icon) {
            messages.push_back({std::string(text), icon});
        };
        form::SetDialogAnswers(std::move(answers));
    }
    void TearDown() override { form::SetDialogAnswers({}); }

    void ClickLogin() { model.Raise(blog::kLoginButton, form::ControlEvent::Clicked); }
    void ClickPublish() { model.Raise(blog::kPublishButton, form::ControlEvent::Clicked); }

    // The requests the fake blog saw for one script, in order.
    std::vector<testsupport::RawRequest> RequestsFor(std::string_view script) const {
        std::vector<testsupport::RawRequest> found;
        for (const auto& request : fake.Requests())
            if (request.target.find(script) != std::string::npos) found.push_back(request);
        return found;
    }

    testsupport::FakeEmlog fake;
    form::MemoryControlModel model;
    blog::BlogSession session;
    std::string editorContent;
    int afterLoginRuns = 0;
    std::vector<ShownMessage> messages;
};

}  // namespace blogtest
