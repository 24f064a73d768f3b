#include <gtest/gtest.h>

#include "collect/AddressCompletion.h"
#include "collect/PublishQueue.h"
#include "form/MemoryControlModel.h"
#include "text/Cp936.h"

namespace collect {
namespace {

TEST(AddressCompletion, OnlyRelativeAddressesGetThePrefix) {
    struct Case {
        const char* prefix;
        std::string address, expected;
    };
    const Case cases[] = {
        {"http://h/utf8/", "u5.html", "http://h/utf8/u5.html"},
        // The prefix goes in front as written: the user chooses it for the list's relative links.
        {"http://h", "/utf8/u5.html", "http://h/utf8/u5.html"},
        {"http://h/utf8/", "http://host/utf8/u5.html", "http://host/utf8/u5.html"},
        {"http://h/utf8/", "HTTPS://host/a.html", "HTTPS://host/a.html"},
        {"http://h/", "git+ssh://host/a", "git+ssh://host/a"},
        {"https://h/list/", "//cdn.host/a.html", "https://cdn.host/a.html"},
        {"h/list/", "//cdn.host/a.html", "//cdn.host/a.html"},
        // Not a scheme: no "//" after the colon, or a character a scheme cannot hold.
        {"http://h/", "a:b.html", "http://h/a:b.html"},
        {"http://h/", "1http://x", "http://h/1http://x"},
        {"http://h/", text::Utf8ToCp936("新闻/1.html"), "http://h/" + text::Utf8ToCp936("新闻/1.html")},
        {"", "u5.html", "u5.html"},
        {"", "//cdn.host/a.html", "//cdn.host/a.html"},
    };
    for (const Case& c : cases) EXPECT_EQ(CompletedAddress(c.prefix, c.address), c.expected) << c.address;
}

TEST(AddressCompletion, TheQueueCompletesRelativeRowsAndKeepsAbsoluteOnes) {
    form::MemoryControlModel model;
    for (const char* address : {"a.html", "http://other/b.html", "//cdn/c.html"}) {
        const int row = model.InsertRow("超级列表框1", -1);
        model.SetCellText("超级列表框1", row, 2, address);
        model.SetRowChecked("超级列表框1", row, true);
    }
    model.SetText("编辑框14", "http://site/list/");
    model.SetChecked("选择框2", true);
    QueueCheckedArticles(model);
    // Queued last row first, as the window queues them.
    EXPECT_EQ(model.Text("编辑框6"),
              "http://cdn/c.html\r\nhttp://other/b.html\r\nhttp://site/list/a.html\r\n");

    // With 选择框2 off nothing is completed.
    model.SetText("编辑框6", "");
    model.SetChecked("选择框2", false);
    QueueCheckedArticles(model);
    EXPECT_EQ(model.Text("编辑框6"), "//cdn/c.html\r\nhttp://other/b.html\r\na.html\r\n");
}

}  // namespace
}  // namespace collect
