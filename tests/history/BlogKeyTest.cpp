#include <gtest/gtest.h>

#include <string>

#include "history/BlogKey.h"
#include "text/Cp936.h"

namespace history {
namespace {

struct Spelling {
    const char* typed;
    const char* key;
};

TEST(BlogKeyTest, EverySpellingOfABlogGivesOneKeyThatStaysItself) {
    const Spelling spellings[] = {
        {"http://blog.example.com", "blog.example.com"},
        {"https://Blog.Example.COM/", "blog.example.com"},
        {"  http://blog.example.com:80//  ", "blog.example.com"},
        {"https://blog.example.com:443", "blog.example.com"},
        {"blog.example.com", "blog.example.com"},
        {"http://blog.example.com:8080/emlog/", "blog.example.com:8080/emlog"},
        {"HTTP://BLOG.EXAMPLE.COM:08080/emlog", "blog.example.com:8080/emlog"},
        // The path is the server's: its case names another folder.
        {"http://blog.example.com/Emlog", "blog.example.com/Emlog"},
        {"http://localhost:8080", "localhost:8080"},
        {"http://127.0.0.1:8080/", "localhost:8080"},
        {"http://[::1]:8080", "localhost:8080"},
        {"http://[0:0::1]:8080", "localhost:8080"},
        {"http://LOCALHOST:8080/blog", "localhost:8080/blog"},
        {"http://127.0.0.2:8080", "127.0.0.2:8080"},
        {"http://[2001:DB8::1]:8080/", "[2001:db8::1]:8080"},
        // A password in the address must not be kept in the history.
        {"http://admin:secret@blog.example.com/", "blog.example.com"},
        {"http://blog.example.com/#top", "blog.example.com"},
        {"http://blog.example.com/?blog=2", "blog.example.com?blog=2"},
        {"http://blog.example.com/a/../emlog/", "blog.example.com/emlog"},
        // Not an address at all: the text is kept, only its trailing slashes go.
        {"::not an address//", "::not an address"},
        {"", ""},
    };
    for (const Spelling& spelling : spellings) {
        SCOPED_TRACE(spelling.typed);
        EXPECT_EQ(BlogKey(spelling.typed), spelling.key);
        EXPECT_EQ(BlogKey(BlogKey(spelling.typed)), spelling.key);
    }
}

// In program text the second byte of a Chinese character may look like a capital letter; lower-casing
// it would name another host.
TEST(BlogKeyTest, AChineseHostOrPathKeepsItsBytes) {
    // "門" is E9 54 in program text: 54 is "T".
    const std::string host = text::Utf8ToCp936("http://門戶.Example.com/");
    EXPECT_EQ(BlogKey(host), text::Utf8ToCp936("門戶.example.com"));
    const std::string path = text::Utf8ToCp936("http://Example.com/長文/");
    EXPECT_EQ(BlogKey(path), text::Utf8ToCp936("example.com/長文"));
}

}  // namespace
}  // namespace history
