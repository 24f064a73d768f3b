// The sections a configuration keeps beside its boxes, as bytes: what a save writes for every part set
// is compared with a file kept under tests/data/rules, and that file reads back to the same parts, so
// a change to how the parts are stored cannot go unnoticed by configurations already saved.
#include <string>

#include "RulesTestEnvironment.h"
#include "SectionSamples.h"
#include "collect/ContentProcessingSection.h"
#include "collect/PageRenderingSection.h"
#include "collect/PublishOptionsSection.h"
#include "form/MemoryControlModel.h"
#include "rules/RuleFile.h"

namespace rules {
namespace {

using testing::Fixture;
using testing::Gbk;
using testing::ReadBytes;
using testing::WriteBytes;

struct Parts {
    collect::PublishOptions publish;
    collect::ContentProcessing processing;
    collect::PageRendering rendering;
};

// Every value away from its default, with texts a settings line could not hold as they are. The
// cookie stays empty: its sealed form differs on every save (its own test checks it).
Parts EveryPartSet() {
    collect::ContentProcessing processing = testing::EveryPart();
    processing.cookie.clear();
    return {.publish = testing::EveryOptionSet(),
            .processing = processing,
            .rendering = {.pages = collect::RenderedPages::Lists,
                          .waitFor = "#正文 p, div[data-x=\"1\"]",
                          .timeLimitSeconds = 25}};
}

bool operator==(const Parts& a, const Parts& b) {
    return a.publish == b.publish && a.processing == b.processing && a.rendering == b.rendering;
}

class ConfigurationSectionsFormatTest : public testing::RulesTest {
protected:
    ConfigurationSections Sections() { return {&publishSection_, &processingSection_, &renderingSection_}; }

    // The file's bytes from the first section that is not the boxes' own.
    static std::string PartsOf(const std::string& file) {
        const size_t first = file.find(Gbk("[发布选项]"));
        return first == std::string::npos ? std::string() : file.substr(first);
    }

    form::MemoryControlModel boxes_;
    Parts parts_;
    collect::PublishOptionsSection publishSection_{parts_.publish};
    collect::ContentProcessingSection processingSection_{parts_.processing};
    collect::PageRenderingSection renderingSection_{parts_.rendering};
};

TEST_F(ConfigurationSectionsFormatTest, EveryPartIsStoredAsTheKeptFileHoldsIt) {
    const std::string file = ScratchFile("every-part.ini");
    parts_ = EveryPartSet();
    ASSERT_TRUE(SaveRuleFile(boxes_, file, {}, {}, Sections()));
    EXPECT_EQ(PartsOf(ReadBytes(file)), Fixture("configuration-sections.ini"));

    // The kept file, as an older save left it, reads back to every part.
    WriteBytes(file, Fixture("configuration-sections.ini"));
    parts_ = {};
    LoadRuleFile(boxes_, file, {}, Sections());
    EXPECT_EQ(parts_, EveryPartSet());
}

// Saved at their defaults, the parts write the values a later load turns back into the defaults,
// whatever the file held before.
TEST_F(ConfigurationSectionsFormatTest, DefaultsOverwriteWhatWasThere) {
    const std::string file = ScratchFile("defaults.ini");
    WriteBytes(file, Fixture("configuration-sections.ini"));
    parts_ = {};
    ASSERT_TRUE(SaveRuleFile(boxes_, file, {}, {}, Sections()));
    parts_ = EveryPartSet();
    LoadRuleFile(boxes_, file, {}, Sections());
    EXPECT_EQ(parts_, Parts{});
}

}  // namespace
}  // namespace rules
