#pragma once
// quillmere-batch's routine run in this process through a real pro's REST API: a rule for a list of
// plain links to pages with an <h1> title and an <article> body, and the blog's API key in a file only
// its owner may read, both written into `folder`.

#include <filesystem>
#include <string>

#include "batchrun/BatchOptions.h"

namespace peertest {

class RealEmlog;

struct ApiRunOutcome {
    int status = -1;
    std::string said;  // standard output and error
};

// `options` names the blog (and anything else the run needs); the rule, the address prefix and the
// key file are filled in here.
ApiRunOutcome RunThroughApi(const RealEmlog& peer, const std::filesystem::path& folder,
                            const std::string& listAddress, const std::string& addressPrefix,
                            batchrun::BatchOptions options);

}  // namespace peertest
