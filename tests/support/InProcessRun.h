#pragma once
// quillmere-batch's routine run in this process, with what it prints caught, and the files such a
// run reads: the rule of a list of plain links, as "另存为此规则" writes it, and a file only its owner
// may read (the runner refuses a password or key file others can read).

#include <filesystem>
#include <string>

#include "batchrun/BatchOptions.h"
#include "batchrun/BatchRun.h"

namespace test_support {

struct InProcessRun {
    int status = -1;
    std::string out, errors;  // standard output and standard error, UTF-8
};

InProcessRun RunInProcess(const batchrun::BatchOptions& options, const batchrun::RunInput& input = {});

// The title and content markers of a rule, as typed into its boxes (UTF-8).
struct RuleMarkers {
    std::string titleLeft = "<h1>", titleRight = "</h1>", contentLeft = "<article>",
                contentRight = "</article>";
};

// A rule whose list is `listAddress`, each article a link <a href="…">title</a>; saved to `path`.
void WriteLinkListRule(const std::filesystem::path& path, const std::string& listAddress,
                       const RuleMarkers& markers = {});

// `text` in a file only its owner may read or write.
void WriteOwnerOnlyFile(const std::filesystem::path& path, const std::string& text);

}  // namespace test_support
